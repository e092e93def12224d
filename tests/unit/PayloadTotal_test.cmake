# cmake -DSCRIPT=resources/payload/PayloadTotal.cmake -DWORK=folder -P PayloadTotal_test.cmake
# The 32-bit program takes a payload of exactly its limit and refuses one byte
# more, naming the limit; the 64-bit program takes the larger one. The files
# are sparse, so a payload of gigabytes costs no disk.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(sum_payload bits last_size out_result out_error)
  execute_process(COMMAND truncate -s 1000000000 "${WORK}/a.bin" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND truncate -s ${last_size} "${WORK}/b.bin" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${WORK}/Total.cpp")
  execute_process(COMMAND ${CMAKE_COMMAND} "-DFILES=${WORK}/a.bin;${WORK}/b.bin" -DOUTPUT=${WORK}/Total.cpp
                          -DBITS=${bits} -P "${SCRIPT}"
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  set(${out_result} ${result} PARENT_SCOPE)
  string(REGEX REPLACE "[ \n]+" " " error "${error}")  # undoes the message's line breaks
  set(${out_error} "${error}" PARENT_SCOPE)
endfunction()

sum_payload(32 258291200 result error)  # 1,258,291,200 bytes in all
set(total "")
if(EXISTS "${WORK}/Total.cpp")
  file(READ "${WORK}/Total.cpp" total)
endif()
if(NOT result EQUAL 0 OR NOT total MATCHES "TotalPayloadSize = 1258291200u;")
  message(FATAL_ERROR "the 32-bit limit itself was refused or summed wrong: ${error}${total}")
endif()

sum_payload(32 258291201 result error)
if(result EQUAL 0 OR EXISTS "${WORK}/Total.cpp")
  message(FATAL_ERROR "one byte past the 32-bit limit was taken")
endif()
if(NOT error MATCHES "The payload is 1258291201 bytes; the 32-bit program can carry at most 1258291200 bytes")
  message(FATAL_ERROR "the refusal does not name the limit: ${error}")
endif()

sum_payload(64 258291201 result error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the 64-bit program refused 1,258,291,201 bytes: ${error}")
endif()

file(REMOVE_RECURSE "${WORK}")
