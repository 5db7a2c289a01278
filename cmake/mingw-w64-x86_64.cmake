# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# threads flavour, which std::thread and GoogleTest need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GSOD_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GSOD_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GSOD_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${GSOD_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GSOD_MINGW_TRIPLET})
# Libraries cross-built for this target into CMAKE_PREFIX_PATH (the cached
# Qt and RtMidi) are searched like the sysroot, and pkg-config sees only
# these, never the host's .pc files.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
set(ENV{PKG_CONFIG_LIBDIR} /usr/${GSOD_MINGW_TRIPLET}/lib/pkgconfig)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC 12 warns wrongly about `"text" + std::string&&` (GCC bug 105651).
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")

# One self-contained .exe: no MinGW runtime DLLs to find under Wine.
# mingw-w64-x86_64-shared-runtime.cmake (Qt builds) keeps them as DLLs.
if(NOT GSOD_MINGW_SHARED_RUNTIME)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()

# Lets ctest (and anything else that runs a built program) go through Wine.
if(EXISTS /usr/lib/wine/wine64)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
endif()
