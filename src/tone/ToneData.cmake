# The tone-name table is compiled into the program: data/tone-names.tsv is
# turned into a C++ source in the build tree at build time, and again
# whenever the TSV or the generator changes. Plain CMake, so building needs
# no other tool.
set(GSOD_TONE_TSV ${PROJECT_SOURCE_DIR}/data/tone-names.tsv)
set(GSOD_TONE_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/GenerateToneData.cmake)
set(GSOD_TONE_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/tone/ToneData.cpp)

add_custom_command(
  OUTPUT ${GSOD_TONE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${GSOD_TONE_TSV} -DOUTPUT=${GSOD_TONE_SOURCE}
          -P ${GSOD_TONE_GENERATOR}
  DEPENDS ${GSOD_TONE_TSV} ${GSOD_TONE_GENERATOR}
  COMMENT "Generating the tone-name table from data/tone-names.tsv"
  VERBATIM)

list(APPEND GSOD_GENERATED_SOURCES ${GSOD_TONE_SOURCE})
