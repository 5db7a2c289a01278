# What `cmake --install` puts where: the program, and on freedesktop
# systems its desktop entry, icons, AppStream data and man page.
include(GNUInstallDirs)

set(GSOD_APP_ID io.github.gs_od_editor.gs_od_editor)
set(GSOD_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# The program tells an installed copy by the desktop entry beside bin/.
target_compile_definitions(gs-od-editor PRIVATE
  GSOD_VERSION="${PROJECT_VERSION}"
  GSOD_INSTALLED_DESKTOP_FILE="${CMAKE_INSTALL_DATADIR}/applications/${GSOD_APP_ID}.desktop")

install(TARGETS gs-od-editor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
  install(FILES ${GSOD_PACKAGING_DIR}/${GSOD_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${GSOD_PACKAGING_DIR}/${GSOD_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${GSOD_PACKAGING_DIR}/${GSOD_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  # The licence in Debian's machine-readable form, where dpkg looks for it.
  install(FILES ${GSOD_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

  # PNG sizes for menus and docks that take no SVG, rendered at build time.
  find_program(GSOD_RSVG_CONVERT rsvg-convert REQUIRED)
  set(GSOD_ICON_SIZES 16 24 32 48 64 128 256)
  set(GSOD_ICON_PNGS "")
  foreach(size ${GSOD_ICON_SIZES})
    set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${GSOD_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${GSOD_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${GSOD_PACKAGING_DIR}/${GSOD_APP_ID}.svg
      DEPENDS ${GSOD_PACKAGING_DIR}/${GSOD_APP_ID}.svg
      COMMENT "Rendering the ${size}x${size} icon")
    list(APPEND GSOD_ICON_PNGS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()

  # Man pages go compressed, as man-db and Debian expect them.
  find_program(GSOD_GZIP gzip REQUIRED)
  set(GSOD_MAN_PAGE ${PROJECT_BINARY_DIR}/man/gs-od-editor.1.gz)
  add_custom_command(OUTPUT ${GSOD_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${GSOD_GZIP} -9nc ${GSOD_PACKAGING_DIR}/gs-od-editor.1 > ${GSOD_MAN_PAGE}
    DEPENDS ${GSOD_PACKAGING_DIR}/gs-od-editor.1
    COMMENT "Compressing the man page")
  install(FILES ${GSOD_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  add_custom_target(gsod_install_data ALL DEPENDS ${GSOD_ICON_PNGS} ${GSOD_MAN_PAGE})
endif()
