# The release that debian/changelog names last, and the build settings that
# make one source give the same package bytes in any build folder.
#
#   SUITE_RELEASE_VERSION    the latest changelog entry's version: the package's
#   SUITE_SOURCE_DATE_EPOCH  $ENV{SOURCE_DATE_EPOCH} when set, else the latest
#                            entry's time, as Debian's own builds take it
#   SUITE_RELEASE_DATE       that time as YYYY-MM-DD, for the man pages
#   SUITE_LICENCE            the licence the AppStream metainfo declares, for
#                            the About box and its tests
#
# Every custom command (resources, man pages, help2man) runs with
# SOURCE_DATE_EPOCH set to it, so rcc writes no file times into the programs
# and generators write no build date. Build paths are mapped to "." in debug
# information and __FILE__, so the programs' build-ids do not depend on where
# the source or the build folder lies (run gdb from the source folder).
# Installed folders get the same modes whatever the umask.
set(SUITE_CHANGELOG ${PROJECT_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SUITE_CHANGELOG})

function(suite_changelog_field field out)
  execute_process(COMMAND dpkg-parsechangelog -l ${SUITE_CHANGELOG} -S ${field}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed)
  if(failed OR value STREQUAL "")
    message(FATAL_ERROR "dpkg-parsechangelog cannot read ${field} from ${SUITE_CHANGELOG}")
  endif()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

suite_changelog_field(Version SUITE_RELEASE_VERSION)
# The launcher below marks the value it sets, so that `ninja rebuild_cache`
# reads the changelog again rather than the value of the last configure.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT DEFINED ENV{SUITE_EPOCH_FROM_CHANGELOG})
  set(SUITE_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  suite_changelog_field(Timestamp SUITE_SOURCE_DATE_EPOCH)
endif()
if(NOT SUITE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a count of seconds: ${SUITE_SOURCE_DATE_EPOCH}")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${SUITE_SOURCE_DATE_EPOCH})
string(TIMESTAMP SUITE_RELEASE_DATE "%Y-%m-%d" UTC)

set(suite_metainfo ${PROJECT_SOURCE_DIR}/packaging/org.solventsuite.Transfit.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${suite_metainfo})
file(STRINGS ${suite_metainfo} licence_line REGEX "<project_license>")
string(REGEX REPLACE ".*<project_license>(.*)</project_license>.*" "\\1" SUITE_LICENCE "${licence_line}")

set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SUITE_SOURCE_DATE_EPOCH} SUITE_EPOCH_FROM_CHANGELOG=1")

# The build folder usually lies inside the source folder; the later map wins.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
