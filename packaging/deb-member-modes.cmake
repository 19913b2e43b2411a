# Run by cpack after it has built the package (CPACK_POST_BUILD_SCRIPTS).
# cpack writes debian-binary, control.tar.gz and data.tar.gz to disk before it
# puts them into the .deb, so their modes in the archive follow the umask of
# whoever runs cpack (0644 under 022, 0664 under 002). This sets the mode
# field of each member's header to 0644, as dpkg-deb writes it, in place.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "[.]deb$")
    continue()
  endif()
  file(SIZE "${deb}" size)
  set(offset 8) # after the "!<arch>\n" magic
  while(offset LESS size)
    file(READ "${deb}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 mode)
    string(SUBSTRING "${header}" 48 10 length)
    string(STRIP "${length}" length)
    if(NOT length MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb}: no ar member header at byte ${offset}")
    endif()
    if(NOT mode MATCHES "^([0-7]*)[0-7][0-7][0-7]( *)$")
      message(FATAL_ERROR "${deb}: no ar member header at byte ${offset}")
    endif()
    set(fixed "${CMAKE_MATCH_1}644${CMAKE_MATCH_2}")
    if(NOT fixed STREQUAL mode)
      math(EXPR at "${offset} + 40")
      execute_process(COMMAND sh -c "printf '%s' \"$1\" | dd of=\"$2\" bs=1 seek=$3 conv=notrunc status=none"
                              sh "${fixed}" "${deb}" ${at}
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "${deb}: cannot set the mode of the member at byte ${offset}")
      endif()
    endif()
    math(EXPR offset "${offset} + 60 + ${length} + ${length} % 2")
  endwhile()
endforeach()
