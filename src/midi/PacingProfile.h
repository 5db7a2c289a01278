#pragma once

namespace gsod {

// Every wait the program puts between MIDI steps, in one table. The
// classic profile is the pacing the editor has always had.
struct PacingProfile {
  int afterFixedMs;          // after GS reset, effect type or effect assign
  int beforeParameterMs;     // between preparing a parameter message and sending it
  int openRetryMs;           // between two attempts to open the port
  int switchAfterResetMs;    // device switch: after its GS reset
  int switchHoldMs;          // device switch: the two waits where the old
  int switchSettleMs;        //   switch block was sent
  static constexpr PacingProfile classic() { return {100, 300, 500, 200, 300, 1000}; }
};

// How many times an open is tried before the failure is shown.
inline constexpr int kOpenAttempts = 6;

}  // namespace gsod
