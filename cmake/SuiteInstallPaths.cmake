# Where the installed suite keeps its files, written once from GNUInstallDirs.
# The programs find them relative to their own folder (see the generated
# suite_install_paths.h); the package check reads them from install-paths.sh.
# The build tree mirrors the installed layout (programs one folder below the
# build folder, the rest linked in), so a program run from the build folder
# finds its plot libraries, the user guide, the examples and the data.
include(GNUInstallDirs)

set(SUITE_PACKAGE solvent-polymer-calculators)
set(SUITE_INSTALL_HELPERDIR ${CMAKE_INSTALL_LIBDIR}/${SUITE_PACKAGE})
set(SUITE_INSTALL_PLOTDIR ${SUITE_INSTALL_HELPERDIR}/plot)
set(SUITE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${SUITE_PACKAGE})
set(SUITE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/${SUITE_PACKAGE})
set(SUITE_INSTALL_EXAMPLESDIR ${SUITE_INSTALL_DATADIR}/examples)

# Each folder as seen from the programs' folder ("../lib/...").
foreach(what HELPERDIR PLOTDIR DOCDIR DATADIR EXAMPLESDIR)
  file(RELATIVE_PATH SUITE_RELATIVE_${what} /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${SUITE_INSTALL_${what}})
endforeach()

# The same folders in the build tree, where the programs sit in build/<program>.
foreach(what HELPERDIR PLOTDIR DOCDIR DATADIR EXAMPLESDIR)
  cmake_path(ABSOLUTE_PATH SUITE_RELATIVE_${what} BASE_DIRECTORY ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_BINDIR}
             NORMALIZE OUTPUT_VARIABLE SUITE_BUILD_${what})
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/suite_install_paths.h.in
               ${PROJECT_BINARY_DIR}/generated/suite_install_paths.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/install-paths.sh.in ${PROJECT_BINARY_DIR}/install-paths.sh @ONLY)

# The user guide (the README with its screenshots) and the examples, linked
# into the build tree from the source tree.
# An older build folder held the data folder as a link to the source's data/:
# links made through it would replace the source's files.
if(IS_SYMLINK ${SUITE_BUILD_DATADIR})
  file(REMOVE ${SUITE_BUILD_DATADIR})
endif()
file(MAKE_DIRECTORY ${SUITE_BUILD_DOCDIR}/docs ${SUITE_BUILD_DATADIR})
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH suite_source)  # the tree, in any project that includes this
file(CREATE_LINK ${suite_source}/README.md ${SUITE_BUILD_DOCDIR}/README.md SYMBOLIC)
file(CREATE_LINK ${suite_source}/docs/screenshots ${SUITE_BUILD_DOCDIR}/docs/screenshots SYMBOLIC)
file(CREATE_LINK ${suite_source}/packaging/examples ${SUITE_BUILD_EXAMPLESDIR} SYMBOLIC)

# suite_install_data(<files...>)
# Files the programs read from the data folder: installed there, and linked
# into the build tree's data folder.
function(suite_install_data)
  foreach(file ${ARGN})
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    cmake_path(GET file FILENAME name)
    file(CREATE_LINK ${file} ${SUITE_BUILD_DATADIR}/${name} SYMBOLIC)
    install(FILES ${file} DESTINATION ${SUITE_INSTALL_DATADIR})
  endforeach()
endfunction()
