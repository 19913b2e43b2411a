# --set KEY=VALUE's parser of untrusted text. Included by the application
# library and by the libFuzzer build, which fuzzes it alone.
add_library(suite_setting STATIC ${CMAKE_CURRENT_LIST_DIR}/setting.cpp)
target_include_directories(suite_setting PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(suite_setting PUBLIC suite_core suite_document)
set_target_properties(suite_setting PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
