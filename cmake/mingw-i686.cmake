# The shipped 32-bit program. Its default thread model is win32: it makes its
# one thread with CreateThread, so it needs no winpthreads (MINGW_THREADS_i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
