# Man pages, made at build time and installed as troff; the package build
# (dh_compress) compresses them as Debian wants them.
#
# suite_install_man_page(<page>)
#   Installs a troff page named <name>.<section>, written by hand or made by a
#   custom command of the calling folder (help2man, say), to
#   share/man/man<section>.
#
# suite_add_calculator_man_page(<program> SEE_ALSO <name(section)>...)
#   Renders packaging/man/<program>.man into the calculators' frame
#   packaging/man/calculator.1.in (see cmake/RenderManPage.cmake), dated and
#   versioned by the latest changelog entry, and installs it as <program>(1).
include_guard(GLOBAL)
include(GNUInstallDirs)

function(suite_install_man_page page)
  get_filename_component(name ${page} NAME)
  string(REGEX MATCH "[.]([0-9][a-z]*)$" section_suffix ${name})
  if(section_suffix STREQUAL "")
    message(FATAL_ERROR "man page ${page}: the name does not end in .<section>")
  endif()
  set(section ${CMAKE_MATCH_1})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

function(suite_add_calculator_man_page program)
  cmake_parse_arguments(ARG "" "" "SEE_ALSO" ${ARGN})
  set(sources ${PROJECT_SOURCE_DIR}/packaging/man)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1)
  if(NOT EXISTS ${sources}/${program}.man)
    message(FATAL_ERROR "${program} has no man page parts: write ${sources}/${program}.man")
  endif()
  list(JOIN ARG_SEE_ALSO "," see_also)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND}
            -DTEMPLATE=${sources}/calculator.1.in -DPARTS=${sources}/${program}.man
            -DOUTPUT=${page} -DPROGRAM=${program} -DVERSION=${SUITE_RELEASE_VERSION}
            -DDATE=${SUITE_RELEASE_DATE} -DSEE_ALSO=${see_also}
            -P ${PROJECT_SOURCE_DIR}/cmake/RenderManPage.cmake
    DEPENDS ${sources}/calculator.1.in ${sources}/${program}.man
            ${PROJECT_SOURCE_DIR}/cmake/RenderManPage.cmake
    COMMENT "Writing man page ${program}(1)"
    VERBATIM)
  add_custom_target(${program}_man_page ALL DEPENDS ${page})
  suite_install_man_page(${page})
endfunction()
