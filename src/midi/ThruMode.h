#pragma once
#include <optional>
#include <string_view>

namespace gsod {

// Where MIDI thru sends what arrives at the input: to the selected part's
// channel, on the channel it came on, or nowhere.
enum class ThruMode { Part, AsIs, Off };

// "part", "as_is", "off": the settings file's names.
const char* thruModeName(ThruMode mode);
// ASCII case is ignored (the file may be edited by hand); nothing for any
// other text.
std::optional<ThruMode> parseThruMode(std::string_view name);

}  // namespace gsod
