#include "support/GsModuleModel.h"

#include <algorithm>

namespace gsod::test {

namespace {
constexpr int kOdType = 0x1103;
constexpr int kKeyCount = 128;
constexpr std::uint8_t kDataSet = 0x12, kDataRequest = 0x11;
constexpr std::size_t kRequestLength = 13;
}

GsModuleState::GsModuleState() { effectParams.fill(kUnknown); }

const std::map<int, int>& GsModuleModel::typeDefaults() {
  // Address → value the module holds right after the OD1/OD2 type.
  static const std::map<int, int> defaults{
      {0x03, 0},  {0x04, 48}, {0x05, 1},  {0x06, 1},  {0x08, 1},   {0x09, 76},
      {0x0A, 3},  {0x0B, 1},  {0x12, 0},  {0x13, 96}, {0x14, 127}, {0x15, 84},
      {0x16, 127}};
  return defaults;
}

const std::map<int, int>& GsModuleModel::resetSends() {
  static const std::map<int, int> sends{{0x17, 40}, {0x18, 0}, {0x19, 0}};
  return sends;
}

std::string GsModuleModel::receive(unsigned device, const std::vector<std::uint8_t>& b) {
  GsModuleState& m = modules_[device];
  if (b.empty()) return "empty message";
  if (b[0] == 0xF0) return receiveExclusive(m, b);
  const int status = b[0] & 0xF0, channel = b[0] & 0x0F;
  const std::size_t length = (status == 0xC0 || status == 0xD0) ? 2 : 3;
  if (b[0] < 0x80 || b[0] >= 0xF0 || b.size() != length) return "malformed channel message";
  for (std::size_t i = 1; i < b.size(); ++i)
    if (b[i] >= 0x80) return "data byte with the top bit set";
  auto& notes = m.soundingNotes;
  const int note = channel * kKeyCount + b[1];
  const auto stop = [&notes](int n) { notes.erase(std::remove(notes.begin(), notes.end(), n), notes.end()); };
  if (status == 0x90 && b[2] != 0 && std::find(notes.begin(), notes.end(), note) == notes.end())
    notes.push_back(note);
  if (status == 0x80 || (status == 0x90 && b[2] == 0)) stop(note);
  if (status == 0xB0 && (b[1] == 0x78 || b[1] == 0x7B))
    std::erase_if(notes, [channel](int n) { return n / kKeyCount == channel; });
  // The tone is part 1's only.
  if (channel != 0) return {};
  switch (status) {
    case 0xB0:
      if (b[1] == 0x0A) m.pan = b[2];
      if (b[1] == 0x00) m.bankSelected = b[2];
      if (b[1] == 0x20) m.toneMapSelected = b[2];
      break;
    case 0xC0:
      // Bank select and map take effect with the program change.
      m.program = b[1] + 1;
      m.bank = m.bankSelected;
      m.toneMap = m.toneMapSelected;
      break;
    default: break;
  }
  return {};
}

std::string GsModuleModel::receiveExclusive(GsModuleState& m, const std::vector<std::uint8_t>& b) {
  if (b.back() != 0xF7) return "exclusive without F7";
  for (std::size_t i = 1; i + 1 < b.size(); ++i)
    if (b[i] >= 0x80) return "exclusive with a status byte inside";
  const bool request = b.size() == kRequestLength && b[4] == kDataRequest;
  if (b.size() < 11 || b[1] != 0x41 || b[3] != 0x42 || (b[4] != kDataSet && !request))
    return "not a GS DT1 or RQ1 message";
  if (b[2] < 0x10 || b[2] > 0x1F) return "device ID out of range";
  int sum = 0;
  for (std::size_t i = 5; i + 2 < b.size(); ++i) sum += b[i];
  if ((sum + b[b.size() - 2]) % 128 != 0) return "wrong checksum";
  if (request) return {};
  const int address = (b[5] << 16) | (b[6] << 8) | b[7];
  const std::size_t dataBytes = b.size() - 10;
  if (address == 0x40007F && dataBytes == 1 && b[8] == 0) {
    const GsModuleState fresh;
    m = fresh;  // a GS reset puts every part back to its power-on state
    for (const auto& [a, v] : resetSends()) m.effectParams[static_cast<std::size_t>(a)] = v;
    return {};
  }
  if (address == 0x400300 && dataBytes == 2) {
    m.effectType = (b[8] << 8) | b[9];
    if (m.effectType == kOdType)
      for (const auto& [a, v] : typeDefaults()) m.effectParams[static_cast<std::size_t>(a)] = v;
    return {};
  }
  if (address > 0x400300 && address <= 0x400319 && dataBytes == 1) {
    m.effectParams[static_cast<std::size_t>(address & 0xFF)] = b[8];
    return {};
  }
  if ((address & 0xFFF0FF) == 0x404022 && dataBytes == 1) {
    m.assigns[static_cast<std::size_t>(b[6] & 0x0F)] = b[8];
    return {};
  }
  return "unknown address";
}

}  // namespace gsod::test
