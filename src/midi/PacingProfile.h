#pragma once
#include <algorithm>
#include <optional>
#include <string_view>

namespace gsod {

// Every wait the program puts between MIDI steps, in one table.
struct PacingProfile {
  int afterFixedMs;          // after effect type or effect assign
  int afterResetMs;          // after the GS reset of start-up
  int beforeParameterMs;     // between preparing a parameter message and sending it
  int afterParameterMs;      // after a parameter message
  int openRetryMs;           // between two attempts to open the port
  int switchAfterResetMs;    // device switch: after its GS reset
  int switchHoldMs;          // device switch: the two waits where the old
  int switchSettleMs;        //   switch block was sent

  // The pacing the editor has always had.
  static constexpr PacingProfile classic() { return {100, 100, 300, 0, 500, 200, 300, 1000}; }
  // The modules' own limits: 40 ms between exclusive messages, 50 ms for a
  // GS reset to take effect. A parameter goes out at once and holds the
  // next one back, so a value merged while it waits leaves 40 ms later.
  static constexpr PacingProfile module() { return {40, 50, 0, 40, 500, 50, 0, 0}; }

  // The closest this profile puts two exclusive messages: after a type or
  // an assign, or from one parameter to the next. No exclusive message
  // leaves sooner after the one before, whatever path queued the two.
  constexpr int exclusiveGapMs() const {
    return std::min(afterFixedMs, beforeParameterMs + afterParameterMs);
  }

  friend bool operator==(const PacingProfile&, const PacingProfile&) = default;
};

// Which waits the user chose; Custom takes its waits from the settings file.
enum class PacingKind { Classic, Module, Custom };

// "classic", "module", "custom": the settings file's and the list's names.
const char* pacingKindName(PacingKind kind);
// ASCII case is ignored (the file may be edited by hand); nothing for any
// other text.
std::optional<PacingKind> parsePacingKind(std::string_view name);

// How many times an open is tried before the failure is shown.
inline constexpr int kOpenAttempts = 6;

}  // namespace gsod
