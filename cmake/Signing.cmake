# Authenticode signing of a program right after its link, when the build is
# given a certificate; without one the program is left exactly as linked.
# The cache holds only the paths: the password stays in its file.
set(SIGN_PKCS12 "" CACHE FILEPATH "PKCS #12 file with the code-signing key and its chain; empty leaves the programs unsigned")
set(SIGN_PASSWORD_FILE "" CACHE FILEPATH "File whose first line is the password of SIGN_PKCS12")
set(SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamp server used when signing; empty signs without a time stamp")

# A certificate that cannot sign is refused when the build is configured,
# before anything is compiled or linked, rather than after a long link.
function(patch_check_certificate)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/sign --check ${SIGN_PKCS12} ${SIGN_PASSWORD_FILE}
                  RESULT_VARIABLE failed ERROR_VARIABLE reason OUTPUT_QUIET)
  if(failed)
    # The refusal is the script's last line; what osslsigncode or openssl said before it is detail.
    string(STRIP "${reason}" reason)
    string(REGEX REPLACE "^.*\n" "" reason "${reason}")
    string(REGEX REPLACE "^sign: " "" reason "${reason}")
    message(FATAL_ERROR "Signing refused: ${reason}")
  endif()
endfunction()

function(patch_sign target)
  if(NOT SIGN_PKCS12)
    return()
  endif()
  foreach(file SIGN_PKCS12 SIGN_PASSWORD_FILE)
    if(NOT EXISTS "${${file}}" OR IS_DIRECTORY "${${file}}")
      message(FATAL_ERROR "Signing refused: ${file} must name an existing file; it is \"${${file}}\"")
    endif()
  endforeach()
  patch_check_certificate()
  # The link output carries every resource, so signing it is the last step;
  # the signature then travels with each copy of the program. A program whose
  # signing failed is removed: left unsigned where the signed one belongs, the
  # next build would find it up to date and ship it.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/remove-on-failure.sh $<TARGET_FILE:${target}>
            ${PROJECT_SOURCE_DIR}/scripts/sign $<TARGET_FILE:${target}> ${SIGN_PKCS12} ${SIGN_PASSWORD_FILE}
            ${SIGN_TIMESTAMP_URL}
    COMMENT "Signing ${target}"
    VERBATIM)
  # A new key or password re-links, and so re-signs; a changed setting
  # changes the link command, which re-links as well.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${SIGN_PKCS12} ${SIGN_PASSWORD_FILE})
endfunction()
