#include "export/MuseText.h"

#include <algorithm>
#include <cstdint>

#include "effect/EffectParameters.h"

namespace gsod {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kDataTag = "*DATA\"41,";
constexpr const char* kHeaderTail = ",42,12(";
constexpr const char* kDataClose = ")\"";

void appendHex(std::string& out, std::uint8_t byte) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

// `*DATA"41,dd,42,12(` with the device byte dd.
std::string dataOpen(std::uint8_t deviceByte) {
  std::string open = kDataTag;
  appendHex(open, std::clamp(deviceByte, kDefaultDeviceByte, kMaxDeviceByte));
  open += kHeaderTail;
  return open;
}

}  // namespace

std::string buildMuseText(const std::array<int, 16>& positions, std::uint8_t deviceByte) {
  const std::string header = dataOpen(deviceByte);
  std::string out;
  out.reserve(34 * 44);

  out += header;
  out += "40,03,00,11,03";
  out += kDataClose;
  out += kLineEnd;

  static_assert(kEffectSliders.size() == 16);
  for (std::size_t i = 0; i < kEffectSliders.size(); ++i) {
    out += header;
    out += "40,03,";
    appendHex(out, kEffectSliders[i].addressLow);
    out += ',';
    appendHex(out, static_cast<std::uint8_t>(std::clamp(positions[i], 0, 127)));
    out += kDataClose;
    out += kLineEnd;
  }

  out += kLineEnd;

  // EFX assign on for part blocks 1..F then 0, lettered A..O then Z.
  for (int n = 1; n <= 16; ++n) {
    const int block = n % 16;
    out += ';';
    out += header;
    out += "40,";
    appendHex(out, static_cast<std::uint8_t>(0x40 + block));
    out += ",22,01";
    out += kDataClose;
    out += ";";
    out += n < 16 ? static_cast<char>('A' + n - 1) : 'Z';
    out += " Member";
    out += kLineEnd;
  }
  return out;
}

}  // namespace gsod
