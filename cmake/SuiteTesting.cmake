# suite_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [WINDOW])
# One Qt Test executable registered with ctest. WINDOW tests run on the
# offscreen platform, so no display is needed.
function(suite_add_test name)
  cmake_parse_arguments(ARG "WINDOW" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} Qt6::Test)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name})
  set(env "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime")
  if(ARG_WINDOW)
    target_link_libraries(${name} PRIVATE suite_test_support)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()

# suite_add_benchmark(<name> SOURCES <files...> LIBRARIES <targets...>)
function(suite_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark)
endfunction()

# suite_main_window_test(<name>)
# A test of a program's main window: it opens the installed worked examples,
# checks the About box's version and licence, and finds the user guide of a
# program in the build tree.
function(suite_main_window_test name)
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/org.solventsuite.Transfit.metainfo.xml licence_line
       REGEX "<project_license>")
  string(REGEX REPLACE ".*<project_license>(.*)</project_license>.*" "\\1" licence "${licence_line}")
  target_compile_definitions(${name} PRIVATE
    SUITE_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/packaging/examples"
    SUITE_VERSION="${PROJECT_VERSION}" SUITE_LICENCE="${licence}"
    SUITE_BUILD_DIR="${PROJECT_BINARY_DIR}" SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
