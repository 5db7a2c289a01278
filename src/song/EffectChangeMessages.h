#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "song/EffectState.h"

namespace gsod {

// The fewest messages that take a module holding `held` to `target`: the
// type first when it changed or is not known (then the settings that
// differ from what the type loads, and those whose loaded value nothing
// settles), otherwise the settings that differ, in address order; then
// the assigns that differ, in part order. Addressed to `deviceByte`
// (10h..1Fh, or 7Fh for every device).
std::vector<std::vector<std::uint8_t>> effectChangeMessages(const EffectState& held,
                                                            const EffectSound& target,
                                                            std::uint8_t deviceByte);

// What messages set, as the points list says it: "GS reset, Hexa Chorus,
// parts 1 and 3", "+OD1 Drive 90, part 2 off". Applied onto `held`.
std::string effectChangeSummary(EffectState held,
                                const std::vector<std::vector<std::uint8_t>>& messages);

}  // namespace gsod
