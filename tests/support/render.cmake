# The render harness: sample pictures, a fake picture server and screen
# comparison helpers for the text, image and render tests and benchmarks.
if(TARGET qzv_ui)
  add_library(qzv_support_render STATIC
    ${CMAKE_CURRENT_LIST_DIR}/render/SamplePictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/FakeWebServer.cpp)
  target_link_libraries(qzv_support_render PUBLIC qzv_test_support qzv_ui)
endif()
