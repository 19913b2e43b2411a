# Read by cpack when it runs: the package's members are dated by
# SOURCE_DATE_EPOCH, the latest changelog entry's time unless the caller set one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_SUITE_SOURCE_DATE_EPOCH})
endif()
