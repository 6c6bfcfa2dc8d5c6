# The instant-messaging harness: a scriptable ImClient for screen tests.
if(TARGET qzv_im)
  add_library(qzv_support_im STATIC ${CMAKE_CURRENT_LIST_DIR}/ScriptedImClient.cpp)
  target_link_libraries(qzv_support_im PUBLIC qzv_test_support qzv_im)
endif()
