# The effect description is compiled into the program like the tone names:
# data/effect-types.tsv becomes a C++ source in the build tree, again
# whenever the data or the generator changes.
# gsod_generate_effect_rows(<data file> <output .cpp> <function name> [<account .md>])
# Callable from any folder (the tests compile a description of their own).
# The account, when given, must state the data's count of unsettled defaults.
function(gsod_generate_effect_rows input output function)
  set(GSOD_EFFECT_GENERATOR ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GenerateEffectData.cmake)
  set(GSOD_EFFECT_CURVES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EffectCurveLines.cmake)
  set(account "")
  set(accountFile "")
  if(ARGC GREATER 3)
    set(accountFile ${ARGV3})
    set(account -DACCOUNT=${accountFile})
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DFUNCTION=${function}
            ${account} -P ${GSOD_EFFECT_GENERATOR}
    DEPENDS ${input} ${GSOD_EFFECT_GENERATOR} ${GSOD_EFFECT_CURVES} ${accountFile}
    COMMENT "Generating effect rows ${function} from ${input}"
    VERBATIM)
endfunction()

set(GSOD_EFFECT_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/effect/EffectData.cpp)
gsod_generate_effect_rows(${PROJECT_SOURCE_DIR}/data/effect-types.tsv ${GSOD_EFFECT_SOURCE}
                          builtInEffectRows ${PROJECT_SOURCE_DIR}/docs/effect-data.md)
list(APPEND GSOD_GENERATED_SOURCES ${GSOD_EFFECT_SOURCE})
