# The page the screen tests open other boards over (ui/PendingPageBoard.h).
add_library(qzv_support_pages STATIC ${CMAKE_CURRENT_LIST_DIR}/ui/PendingPageBoard.cpp)
target_link_libraries(qzv_support_pages PUBLIC qzv_support_ui qzv_common)
