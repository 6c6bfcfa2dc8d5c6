# The host of the instant-messaging administration screens in a test: the
# host of tools/imadmin-host over the client's real in-process service.
add_library(qzv_support_imadmin STATIC ${CMAKE_CURRENT_LIST_DIR}/imadmin/ImAdminHostFixture.cpp)
target_link_libraries(qzv_support_imadmin PUBLIC qzv_support_ui qzv_imadmin_host qzv_subsystems qzv_im)
