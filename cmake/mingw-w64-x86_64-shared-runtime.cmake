# The same cross toolchain with the MinGW runtime as DLLs: Qt's DLLs and
# the program then share one libstdc++ and one libgcc (one heap for C++
# objects, one unwinder for exceptions) instead of a copy in each file.
set(GSOD_MINGW_SHARED_RUNTIME ON)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
