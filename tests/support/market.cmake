# The stand-in for the product picture API of the market tests.
if(TARGET qzv_api)
  add_library(qzv_support_market STATIC ${CMAKE_CURRENT_LIST_DIR}/TestWearsImageController.cpp)
  target_link_libraries(qzv_support_market PUBLIC qzv_test_support qzv_api)
endif()
