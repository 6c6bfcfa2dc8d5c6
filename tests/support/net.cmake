# The server-call harness: the fake server transport, the helpers of
# ApiHarness.h, and the loopback sample server and client of Loopback.h.
if(TARGET qzv_api AND TARGET qzv_common)
  add_library(qzv_support_net STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ApiHarness.cpp ${CMAKE_CURRENT_LIST_DIR}/FakeServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Loopback.cpp ${CMAKE_CURRENT_LIST_DIR}/OperationWalker.cpp)
  # qzv_sample_server is defined in tools/, which is added after tests/.
  target_link_libraries(qzv_support_net PUBLIC qzv_test_support qzv_api qzv_common qzv_sample_server)
endif()
