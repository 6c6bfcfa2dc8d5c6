# The screen harness of the UI layer: a fresh client with a window, boards
# opened on it, taps, typing, swipes and reads through hit testing.
add_library(qzv_support_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ui/FixedTextMetrics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ScreenHarness.cpp)
target_link_libraries(qzv_support_ui PUBLIC qzv_test_support qzv_ui)
