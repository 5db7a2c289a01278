#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gsod::test {

// What a GS module holds after it received a stream of messages, worked
// out from the message formats alone (it shares no code with the
// program): the insertion effect, every part's assign, part 1's tone, and
// the notes still sounding on any channel. Unknown values are -1.
struct GsModuleState {
  static constexpr int kUnknown = -1;
  int effectType = kUnknown;  // 0x1103 after the OD1/OD2 type message
  std::array<int, 0x1A> effectParams{};  // by address 40 03 00..19
  std::array<int, 16> assigns{};  // by part block, 40 4x 22
  int pan = 64, bank = 0, toneMap = kUnknown, program = 1;  // program 1-based
  int bankSelected = 0, toneMapSelected = kUnknown;        // controllers, not yet applied
  std::vector<int> soundingNotes;  // channel × 128 + key

  GsModuleState();
};

class GsModuleModel {
 public:
  // One message as it reached device `device`. Returns "" or what is
  // wrong with it (malformed, bad checksum, unknown address). A data
  // request (RQ1) changes nothing; answering it is the caller's part.
  std::string receive(unsigned device, const std::vector<std::uint8_t>& bytes);
  const GsModuleState& state(unsigned device) { return modules_[device]; }

  // The effect parameters a module loads with the OD1/OD2 type, by the
  // module's defaults table (written out here from the data sheet values).
  // A type loads parameters 1..20 (40 03 03..16) only.
  static const std::map<int, int>& typeDefaults();
  // The sends to reverb, chorus and delay (40 03 17..19) after a GS reset,
  // from the parameter map; a type message keeps them.
  static const std::map<int, int>& resetSends();

 private:
  std::string receiveExclusive(GsModuleState& m, const std::vector<std::uint8_t>& bytes);
  std::map<unsigned, GsModuleState> modules_;
};

}  // namespace gsod::test
