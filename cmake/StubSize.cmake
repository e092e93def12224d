# The size report of a program that carries the payload: its file size less
# the embedded payload and language texts, which is what the program's own
# code, data and layout cost (the stub). Fails when LIMIT is set and the stub
# exceeds it.
#   cmake -DPROGRAM=patch.exe "-DEMBEDDED=file;..." [-DLIMIT=bytes] -P StubSize.cmake
file(SIZE "${PROGRAM}" total)
set(embedded 0)
foreach(f IN LISTS EMBEDDED)
  file(SIZE "${f}" size)
  math(EXPR embedded "${embedded} + ${size}")
endforeach()
math(EXPR stub "${total} - ${embedded}")
get_filename_component(name "${PROGRAM}" NAME)
set(report "${name}: ${total} bytes, of which ${embedded} payload and language texts, stub ${stub} bytes")
if(LIMIT AND stub GREATER LIMIT)
  message(FATAL_ERROR "${report}, more than the limit of ${LIMIT} bytes. The link map beside the program "
                      "(${name}.map) shows what each library member adds.")
endif()
if(LIMIT)
  string(APPEND report " (limit ${LIMIT})")
endif()
message(STATUS "${report}")
