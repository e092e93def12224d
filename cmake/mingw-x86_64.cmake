# The 64-bit build that Wine runs here. Its default thread model is posix: its
# tests use std::thread, which the win32 thread model of GCC 12 lacks
# (MINGW_THREADS_x86_64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
