# The program's version goes into the version resource, whose numbers are four
# 16-bit parts: a version of another shape breaks the resource compiler, and a
# part above 65,535 would be cut silently (6.0.70000.1 would show 6.0.4464.1).
# A part with a leading zero is refused too: the program writes its version
# back without it (6.0.01.5 shows as 6.0.1.5), so the release would not be
# called what its vendor called it.
#   include() it and call patch_check_version(VERSION), or, as a script:
#   cmake -DVERSION=6.0.1.5 -P VersionCheck.cmake
function(patch_check_version version)
  if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "The version \"${version}\" must have four parts, each a number from 0 to 65535 "
                        "(for example 6.0.1.5): set it with -DPATCH_VERSION=")
  endif()
  foreach(part ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
    string(LENGTH "${part}" digits)
    if(part MATCHES "^0.")
      message(FATAL_ERROR "The version \"${version}\" has the part ${part}: write each part without leading "
                          "zeros, as the program shows it")
    elseif(digits GREATER 5 OR part GREATER 65535)
      message(FATAL_ERROR "The version \"${version}\" has the part ${part}: each of its four "
                          "parts must be a number from 0 to 65535")
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  patch_check_version("${VERSION}")
  message(STATUS "version ${VERSION}: valid")
endif()
