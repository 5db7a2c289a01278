#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Marks a literal for lupdate where the text is looked up later. The same
// as Qt's, for the engine, which has no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace gsod {

// The engine words its texts in their source language (English, or the
// original's Japanese) and has them translated through a lookup that the
// window installs; with none (the engine's tests, the fuzzers, the command
// line) every text is its source. lupdate reads the calls of `translated`
// as those of QCoreApplication::translate: context and source must be
// literals there, with any variable part a %1..%9 filled in by withArgs.
using TranslationLookup = std::string (*)(const char* context, const char* source);

// nullptr: the sources again.
void setTranslationLookup(TranslationLookup lookup);

// `source` in the chosen language (UTF-8).
std::string translated(const char* context, const char* source);

// `pattern` with each %1..%9 replaced by that argument, in one pass: a
// "%2" inside an argument (a file name) stays as it is, and so does a
// placeholder without an argument.
std::string withArgs(std::string_view pattern, std::initializer_list<std::string_view> args);

// A count with its thousands grouped, as both languages write it ("17,049").
std::string groupedCount(std::uint64_t count);

}  // namespace gsod
