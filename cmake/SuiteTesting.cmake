# suite_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [WINDOW [LARGE_SCREEN]])
# One Qt Test executable registered with ctest. WINDOW tests run on the
# offscreen platform, so no display is needed; its screen is 800 x 600, or
# 1280 x 1024 with LARGE_SCREEN, room for a plot beside a main window.
function(suite_add_test name)
  cmake_parse_arguments(ARG "WINDOW;LARGE_SCREEN" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} Qt6::Test)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name})
  # The source's property data, and no user's own rows over them; the
  # file-system helper, which the tests, deeper than the programs, would not
  # find beside them.
  set(env "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime" "SOLVENTSUITE_DATA=${PROJECT_SOURCE_DIR}/data"
          "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/xdg-data" "SOLVENTSUITE_FS_HELPER=$<TARGET_FILE:solventsuite-fs-helper>")
  if(ARG_WINDOW)
    target_link_libraries(${name} PRIVATE suite_test_support)
    if(ARG_LARGE_SCREEN)
      list(APPEND env "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/offscreen-1280x1024.json")
    else()
      list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()

# suite_add_test_on_screen(<name> <test> <width> <height> [functions...])
# Runs the window test <test> again, only its `functions`, on an offscreen
# screen of that size; never beside <test> itself, whose settings it shares.
function(suite_add_test_on_screen name test width height)
  add_test(NAME ${name} COMMAND ${test} ${ARGN})
  get_test_property(${test} ENVIRONMENT env)
  list(FILTER env EXCLUDE REGEX "^QT_QPA_PLATFORM=")
  suite_offscreen_screen(platform ${width} ${height})
  list(APPEND env "${platform}")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 RESOURCE_LOCK ${test}_settings)
  set_tests_properties(${test} PROPERTIES RESOURCE_LOCK ${test}_settings)
endfunction()

# suite_move_test_to_screen(<test> <width> <height>)
# The window test <test> runs on an offscreen screen of that size.
function(suite_move_test_to_screen test width height)
  get_test_property(${test} ENVIRONMENT env)
  list(FILTER env EXCLUDE REGEX "^QT_QPA_PLATFORM=")
  suite_offscreen_screen(platform ${width} ${height})
  list(APPEND env "${platform}")
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env}")
endfunction()

# The QT_QPA_PLATFORM setting of an offscreen screen of that size, in `var`.
function(suite_offscreen_screen var width height)
  set(config ${CMAKE_BINARY_DIR}/offscreen-${width}x${height}.json)
  file(WRITE ${config} "{ \"screens\": [ { \"name\": \"Screen${width}x${height}\", \"x\": 0, \"y\": 0, "
                       "\"width\": ${width}, \"height\": ${height}, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                       "\"dpr\": 1 } ] }\n")
  set(${var} "QT_QPA_PLATFORM=offscreen:configfile=${config}" PARENT_SCOPE)
endfunction()

# suite_link_plot_library(<test> <program>)
# Links the program's plot library into a window test, which lives deeper
# than the programs and so would not find it in their plot folder: F9 finds it
# loaded already. It stays needed although the test calls nothing in it (the
# library exports only its plugin).
function(suite_link_plot_library test program)
  target_link_libraries(${test} PRIVATE ${program}_plot)
  target_link_options(${test} PRIVATE LINKER:--no-as-needed)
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
  target_compile_definitions(${name} PRIVATE
    SUITE_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/packaging/examples"
    SUITE_VERSION="${PROJECT_VERSION}" SUITE_LICENCE="${SUITE_LICENCE}"
    SUITE_BUILD_DIR="${PROJECT_BINARY_DIR}" SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
