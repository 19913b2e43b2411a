# The tool's parsers of untrusted text: the CSV reader and ranges.
# Included by the tool and by the libFuzzer build, which fuzzes them alone.
# A range's steps, exact in decimal, with GMP (the shared library: Debian
# does not let a package embed a copy of it).
find_path(GMP_INCLUDE_DIR gmpxx.h REQUIRED)
find_library(GMP_LIBRARY NAMES gmp REQUIRED)
add_library(solventsuite_parsers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/csv_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_range.cpp
)
# The CSV reader throws the application's InputError (run_errors.h).
target_include_directories(solventsuite_parsers PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../application)
target_include_directories(solventsuite_parsers PRIVATE ${GMP_INCLUDE_DIR})
target_link_libraries(solventsuite_parsers PUBLIC suite_core suite_document PRIVATE ${GMP_LIBRARY})
set_target_properties(solventsuite_parsers PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
