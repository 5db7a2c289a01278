# A Windows build runs from its folder as the installed copy does: the
# program and the test programs go to bin/, and beside them the DLLs they
# load (Qt's, RtMidi's and the MinGW runtime's), the platform and style
# plugins, and qt.conf, which tells Qt that its plugins and its own texts
# in Japanese (translations/qtbase_ja.qm) sit there too. The program's
# texts are compiled in.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(GSOD_WINDOWS_BIN ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

# The MinGW runtime Qt's DLLs (and so ours) are linked against.
set(GSOD_MINGW_RUNTIME_DLLS "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
  endif()
  list(APPEND GSOD_MINGW_RUNTIME_DLLS ${path})
endforeach()

# RtMidi as scripts/build-qt-windows.sh installs it: a DLL, found
# through pkg-config.
pkg_get_variable(GSOD_RTMIDI_PREFIX rtmidi prefix)
file(GLOB GSOD_RTMIDI_DLL ${GSOD_RTMIDI_PREFIX}/bin/*rtmidi*.dll)
if(NOT GSOD_RTMIDI_DLL)
  message(FATAL_ERROR "No RtMidi DLL in ${GSOD_RTMIDI_PREFIX}/bin")
endif()

# Qt's texts come from the host's qt6-translations-l10n: .qm files are
# the same on every system.
find_file(GSOD_QTBASE_JA_QM qtbase_ja.qm PATHS ${QT_HOST_PATH}/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

file(GENERATE OUTPUT ${GSOD_WINDOWS_BIN}/qt.conf CONTENT "[Paths]
Prefix = .
Plugins = .
Translations = translations
")

add_custom_target(gsod_windows_runtime ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GSOD_WINDOWS_BIN}/platforms ${GSOD_WINDOWS_BIN}/styles
          ${GSOD_WINDOWS_BIN}/translations
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> $<TARGET_FILE:Qt6::Test>
          ${GSOD_RTMIDI_DLL} ${GSOD_MINGW_RUNTIME_DLLS} ${GSOD_WINDOWS_BIN}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>
          ${GSOD_WINDOWS_BIN}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> ${GSOD_WINDOWS_BIN}/styles
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GSOD_QTBASE_JA_QM} ${GSOD_WINDOWS_BIN}/translations
  COMMENT "Putting the DLLs, plugins and Qt's texts the Windows programs load beside them"
  VERBATIM)
