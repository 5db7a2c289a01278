#pragma once
#include <QString>
#include <span>
#include <string>

namespace gsod {

// The engine has no Qt: its messages reach the window as Japanese UTF-8
// text and are translated here, looked up by that text.
inline constexpr const char* kEngineMessageContext = "EngineMessages";

// Every Japanese text the engine can show, as lupdate extracts them.
std::span<const char* const> engineMessageTexts();

// `text` in the chosen language. Texts without a translation (the English
// error codes, messages naming a file) come back unchanged.
QString translateEngineMessage(const std::string& text);

}  // namespace gsod
