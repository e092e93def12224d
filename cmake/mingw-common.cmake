# The compilers' thread model of each architecture, a setting of the tree that
# a preset can choose: posix (winpthreads, which std::thread and std::mutex
# need) or win32 (no winpthreads in the program). Both are kept, since the
# demo payload builds a driver with each architecture's compiler.
set(MINGW_THREADS_i686 win32 CACHE STRING "Thread model of the i686 MinGW-w64 compilers (win32 or posix)")
set(MINGW_THREADS_x86_64 posix CACHE STRING "Thread model of the x86_64 MinGW-w64 compilers (win32 or posix)")
foreach(arch i686 x86_64)
  set_property(CACHE MINGW_THREADS_${arch} PROPERTY STRINGS win32 posix)
  if(NOT MINGW_THREADS_${arch} MATCHES "^(win32|posix)$")
    message(FATAL_ERROR "MINGW_THREADS_${arch} is '${MINGW_THREADS_${arch}}': it must be win32 or posix")
  endif()
endforeach()
# CMake's own test projects read this file again: they get the tree's choice, not the defaults.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_THREADS_i686 MINGW_THREADS_x86_64)
set(MINGW_THREADS ${MINGW_THREADS_${CMAKE_SYSTEM_PROCESSOR}})
set(MINGW_TRIPLE ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-${MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-${MINGW_THREADS})
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Everything is linked in: the program must run with nothing but the DLLs Windows ships.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
