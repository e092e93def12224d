# Debian's win32-thread MinGW-w64 compiler for the shipped 32-bit program: it
# makes its one thread with CreateThread, so it needs no winpthreads. The tree
# of the 32-bit Win32 tests asks for the posix-thread one with
# MINGW_THREADS_i686=posix: GoogleTest needs std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLE i686-w64-mingw32)
set(MINGW_THREADS win32)
if(MINGW_THREADS_i686)
  set(MINGW_THREADS ${MINGW_THREADS_i686})
endif()
# The checks CMake compiles in projects of their own use the same compiler.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_THREADS_i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
