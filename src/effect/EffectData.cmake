# The effect description is compiled into the program like the tone names:
# data/effect-types.tsv becomes a C++ source in the build tree, again
# whenever the data or the generator changes.
# gsod_generate_effect_rows(<data file> <output .cpp> <function name>)
# Callable from any folder (the tests compile a description of their own).
function(gsod_generate_effect_rows input output function)
  set(GSOD_EFFECT_GENERATOR ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GenerateEffectData.cmake)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DFUNCTION=${function}
            -P ${GSOD_EFFECT_GENERATOR}
    DEPENDS ${input} ${GSOD_EFFECT_GENERATOR}
    COMMENT "Generating effect rows ${function} from ${input}"
    VERBATIM)
endfunction()

set(GSOD_EFFECT_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/effect/EffectData.cpp)
gsod_generate_effect_rows(${PROJECT_SOURCE_DIR}/data/effect-types.tsv ${GSOD_EFFECT_SOURCE}
                          builtInEffectRows)
list(APPEND GSOD_GENERATED_SOURCES ${GSOD_EFFECT_SOURCE})
