# Turns the effect description (data/effect-types.tsv) into a C++ source
# defining one function that returns its rows.
#   cmake -DINPUT=effect-types.tsv -DOUTPUT=EffectData.cpp -DFUNCTION=builtInEffectRows
#         -P GenerateEffectData.cmake
# A malformed or out-of-range line stops the build with its line number,
# so a bad edit of the data never reaches the program.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT OR NOT DEFINED FUNCTION)
  message(FATAL_ERROR "usage: cmake -DINPUT=<tsv> -DOUTPUT=<cpp> -DFUNCTION=<name> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

file(READ "${INPUT}" text)
# ';' and square brackets are list syntax in CMake: park them while the
# text is split into lines.
string(ASCII 1 semicolon)
string(ASCII 2 openBracket)
string(ASCII 3 closeBracket)
string(REPLACE ";" "${semicolon}" text "${text}")
string(REPLACE "[" "${openBracket}" text "${text}")
string(REPLACE "]" "${closeBracket}" text "${text}")
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(kHex "([0-9A-F][0-9A-F])")
set(kReadout "number|pan|source|choices:[^,\t]+(,[^,\t]+)+|offset:[0-9]+:[^:\t]*|bipolar:[0-9]+:[^:\t]*")

function(fail message)
  message(FATAL_ERROR "${INPUT}:${lineNo}: ${message}")
endfunction()

function(quoted out value)
  string(REPLACE "${semicolon}" ";" value "${value}")
  string(REPLACE "${openBracket}" "[" value "${value}")
  string(REPLACE "${closeBracket}" "]" value "${value}")
  if(NOT value MATCHES "^[ -~]+$")
    fail("a text has a character outside printable ASCII")
  endif()
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

set(body "")
set(lineNo 0)
set(inType FALSE)
set(types 0)
foreach(line IN LISTS lines)
  math(EXPR lineNo "${lineNo} + 1")
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(line MATCHES "^(common|param)\t${kHex}\t([^\t]+)\t([0-9]+)\t([0-9]+)\t([0-9]+)\t([^\t]+)\t([-12])$")
    set(kind ${CMAKE_MATCH_1})
    math(EXPR offset "0x${CMAKE_MATCH_2}")
    quoted(caption "${CMAKE_MATCH_3}")
    set(min ${CMAKE_MATCH_4})
    set(max ${CMAKE_MATCH_5})
    set(initial ${CMAKE_MATCH_6})
    set(readout "${CMAKE_MATCH_7}")
    set(control "${CMAKE_MATCH_8}")
    if(control STREQUAL "-")
      set(control 0)
    endif()
    if(offset GREATER_EQUAL 32 OR offset LESS 2)
      fail("offset ${CMAKE_MATCH_2} lies outside the effect's parameters (02..1F)")
    endif()
    if(min GREATER initial OR initial GREATER max OR max GREATER 127)
      fail("expected MIN <= DEFAULT <= MAX <= 127")
    endif()
    if(NOT readout MATCHES "^(${kReadout})$")
      fail("unknown readout '${readout}'")
    endif()
    if(kind STREQUAL "param" AND NOT inType)
      fail("a param before the first type")
    endif()
    if(kind STREQUAL "common" AND inType)
      fail("common settings come before the types")
    endif()
    if(kind STREQUAL "common")
      set(kind Common)
    else()
      set(kind Param)
    endif()
    quoted(readout "${readout}")
    string(APPEND body "    {EffectRowKind::${kind}, ${offset}, ${caption}, ${min}, ${max}, ${initial}, ${readout}, ${control}},\n")
  elseif(line MATCHES "^type\t${kHex} ${kHex}\t([^\t]+)$")
    math(EXPR code "0x${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
    quoted(name "${CMAKE_MATCH_3}")
    set(inType TRUE)
    math(EXPR types "${types} + 1")
    string(APPEND body "    {EffectRowKind::Type, ${code}, ${name}, 0, 0, 0, \"\", 0},\n")
  elseif(line MATCHES "^group\t([^\t]+)$")
    if(NOT inType)
      fail("a group before the first type")
    endif()
    quoted(name "${CMAKE_MATCH_1}")
    string(APPEND body "    {EffectRowKind::Group, 0, ${name}, 0, 0, 0, \"\", 0},\n")
  elseif(line MATCHES "^show\t${kHex}$")
    if(NOT inType)
      fail("a show before the first type")
    endif()
    math(EXPR offset "0x${CMAKE_MATCH_1}")
    string(APPEND body "    {EffectRowKind::Show, ${offset}, \"\", 0, 0, 0, \"\", 0},\n")
  elseif(line MATCHES "^controls\t${kHex}( ${kHex})*$")
    if(inType)
      fail("the controls come before the types")
    endif()
    string(REPLACE "controls\t" "" offsets "${line}")
    quoted(offsets "${offsets}")
    string(APPEND body "    {EffectRowKind::Controls, 0, ${offsets}, 0, 0, 0, \"\", 0},\n")
  else()
    fail("not a common, controls, type, group, param or show line (fields are TAB-separated)")
  endif()
endforeach()

if(types EQUAL 0)
  message(FATAL_ERROR "${INPUT}: no effect type")
endif()

file(WRITE "${OUTPUT}" "// Generated from ${INPUT} by GenerateEffectData.cmake; edit the data.
#include \"effect/EffectDataRow.h\"

namespace gsod {

namespace {

constexpr EffectDataRow kRows[] = {
${body}};

}  // namespace

std::span<const EffectDataRow> ${FUNCTION}() { return kRows; }

}  // namespace gsod
")
