# Test doubles of the phone services and outside libraries, and the scripted
# pages they present.
if(TARGET qzv_device AND TARGET qzv_sdk)
  add_library(qzv_support_device STATIC ${CMAKE_CURRENT_LIST_DIR}/device/FakeDeviceServices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/device/MediaFixtures.cpp)
  pkg_check_modules(QZV_SUPPORT_DEVICE_SNDFILE REQUIRED IMPORTED_TARGET sndfile)
  target_link_libraries(qzv_support_device PUBLIC qzv_test_support qzv_device qzv_sdk
    PRIVATE PkgConfig::QZV_SUPPORT_DEVICE_SNDFILE)
endif()
