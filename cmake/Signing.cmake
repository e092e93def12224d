# Authenticode signing of a program right after its link, when the build is
# given a certificate; without one the program is left exactly as linked.
# The cache holds only the paths: the password stays in its file.
set(SIGN_PKCS12 "" CACHE FILEPATH "PKCS #12 file with the code-signing key and its chain; empty leaves the programs unsigned")
set(SIGN_PASSWORD_FILE "" CACHE FILEPATH "File whose first line is the password of SIGN_PKCS12")
set(SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamp server used when signing; empty signs without a time stamp")

function(patch_sign target)
  if(NOT SIGN_PKCS12)
    return()
  endif()
  foreach(file SIGN_PKCS12 SIGN_PASSWORD_FILE)
    if(NOT EXISTS "${${file}}" OR IS_DIRECTORY "${${file}}")
      message(FATAL_ERROR "Signing needs ${file}, an existing file; it is \"${${file}}\"")
    endif()
  endforeach()
  # The link output carries every resource, so signing it is the last step;
  # the signature then travels with each copy of the program.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/sign $<TARGET_FILE:${target}> ${SIGN_PKCS12} ${SIGN_PASSWORD_FILE}
      ${SIGN_TIMESTAMP_URL}
    COMMENT "Signing ${target}"
    VERBATIM)
  # A new key or password re-links, and so re-signs; a changed setting
  # changes the link command, which re-links as well.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${SIGN_PKCS12} ${SIGN_PASSWORD_FILE})
endfunction()
