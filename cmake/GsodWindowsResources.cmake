# Windows: the icon and version in the .exe's resources, the icon
# rendered from the same drawing as the freedesktop one.
set(GSOD_APP_SVG ${PROJECT_SOURCE_DIR}/packaging/io.github.gs_od_editor.gs_od_editor.svg)
find_program(GSOD_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GSOD_ICOTOOL icotool REQUIRED)

# The sizes Explorer and the title bar ask for at 100 % to 200 %; the
# largest goes in as PNG, as Windows expects.
set(GSOD_ICO_SIZES 16 20 24 32 40 48 64)
set(GSOD_ICO_LARGE 256)
set(GSOD_ICO_DIR ${CMAKE_CURRENT_BINARY_DIR}/ico)
set(GSOD_ICO ${CMAKE_CURRENT_BINARY_DIR}/gs-od-editor.ico)
set(render_commands "")
set(small_pngs "")
foreach(size ${GSOD_ICO_SIZES} ${GSOD_ICO_LARGE})
  list(APPEND render_commands
    COMMAND ${GSOD_RSVG_CONVERT} -w ${size} -h ${size} -o ${GSOD_ICO_DIR}/${size}.png ${GSOD_APP_SVG})
endforeach()
foreach(size ${GSOD_ICO_SIZES})
  list(APPEND small_pngs ${GSOD_ICO_DIR}/${size}.png)
endforeach()
add_custom_command(OUTPUT ${GSOD_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GSOD_ICO_DIR}
  ${render_commands}
  COMMAND ${GSOD_ICOTOOL} -c -o ${GSOD_ICO} ${small_pngs} --raw=${GSOD_ICO_DIR}/${GSOD_ICO_LARGE}.png
  DEPENDS ${GSOD_APP_SVG}
  COMMENT "Rendering the Windows icon")

set(GSOD_RC ${CMAKE_CURRENT_BINARY_DIR}/gs-od-editor.rc)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/app/gs-od-editor.rc.in ${GSOD_RC} @ONLY)
set_source_files_properties(${GSOD_RC} PROPERTIES OBJECT_DEPENDS ${GSOD_ICO})
target_sources(gs-od-editor PRIVATE ${GSOD_RC})
