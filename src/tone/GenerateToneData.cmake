# Turns the tone-name TSV (header line, then program<TAB>bank<TAB>column<TAB>name)
# into a C++ source defining ToneTable::kEntries.
#   cmake -DINPUT=tone-names.tsv -DOUTPUT=ToneData.cpp -P GenerateToneData.cmake
# A malformed, out-of-range or unsorted line stops the build with its line
# number, so a bad edit of the TSV never reaches the program.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "usage: cmake -DINPUT=<tsv> -DOUTPUT=<cpp> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

file(READ "${INPUT}" text)

# ';', '\' and square brackets are list syntax in CMake; park them in
# control characters while the text is split into lines, put them back per
# name.
string(ASCII 1 semicolon)
string(ASCII 2 openBracket)
string(ASCII 3 closeBracket)
string(ASCII 4 backslash)
string(REPLACE "\\" "${backslash}" text "${text}")
string(REPLACE ";" "${semicolon}" text "${text}")
string(REPLACE "[" "${openBracket}" text "${text}")
string(REPLACE "]" "${closeBracket}" text "${text}")
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(body "")
set(lineNo 0)
set(count 0)
set(lastKey -1)
foreach(line IN LISTS lines)
  math(EXPR lineNo "${lineNo} + 1")
  if(lineNo EQUAL 1)
    if(NOT line STREQUAL "program\tbank\tcolumn\tname")
      message(FATAL_ERROR "${INPUT}:1: expected the header program<TAB>bank<TAB>column<TAB>name")
    endif()
    continue()
  endif()
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9]+)\t([0-9]+)\t([0-9]+)\t([^\t]+)$")
    message(FATAL_ERROR "${INPUT}:${lineNo}: expected program<TAB>bank<TAB>column<TAB>name")
  endif()
  set(program ${CMAKE_MATCH_1})
  set(bank ${CMAKE_MATCH_2})
  set(column ${CMAKE_MATCH_3})
  set(name "${CMAKE_MATCH_4}")
  if(program LESS 1 OR program GREATER 128 OR bank GREATER 127 OR column GREATER 4)
    message(FATAL_ERROR "${INPUT}:${lineNo}: program ${program}, bank ${bank}, column ${column} out of range")
  endif()
  math(EXPR key "((${program} - 1) * 128 + ${bank}) * 5 + ${column}")
  if(NOT key GREATER lastKey)
    message(FATAL_ERROR "${INPUT}:${lineNo}: not sorted by (program, bank, column), or repeated")
  endif()
  set(lastKey ${key})

  string(REPLACE "${semicolon}" ";" name "${name}")
  string(REPLACE "${openBracket}" "[" name "${name}")
  string(REPLACE "${closeBracket}" "]" name "${name}")
  string(REPLACE "${backslash}" "\\" name "${name}")
  if(NOT name MATCHES "^[ -~]+$")
    message(FATAL_ERROR "${INPUT}:${lineNo}: name has a character outside printable ASCII")
  endif()
  string(REPLACE "\\" "\\\\" name "${name}")
  string(REPLACE "\"" "\\\"" name "${name}")

  string(APPEND body "    {${program}, ${bank}, ${column}, \"${name}\"},\n")
  math(EXPR count "${count} + 1")
endforeach()

if(count EQUAL 0)
  message(FATAL_ERROR "${INPUT}: no entries")
endif()

file(WRITE "${OUTPUT}" "// Generated from data/tone-names.tsv by GenerateToneData.cmake; edit the TSV.
#include \"tone/ToneTable.h\"

namespace gsod {

namespace {

constexpr ToneEntry kNamed[] = {
${body}};

// ToneTable::name relies on this order for its binary search.
constexpr bool keysIncrease() {
  int last = -1;
  for (const ToneEntry& e : kNamed) {
    const int key = ((e.program - 1) * 128 + e.bank) * 5 + e.column;
    if (key <= last) return false;
    last = key;
  }
  return true;
}
static_assert(keysIncrease(), \"tone entries must be sorted by (program, bank, column)\");

}  // namespace

constinit const std::span<const ToneEntry> ToneTable::kEntries{kNamed};

}  // namespace gsod
")
