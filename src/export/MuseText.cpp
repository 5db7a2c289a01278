#include "export/MuseText.h"

#include <algorithm>
#include <cstdint>

#include "gs/GsMessages.h"
#include "gs/GsSysEx.h"

namespace gsod {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kDataTag = "*DATA\"";
constexpr const char* kDataClose = ")\"";
constexpr std::size_t kLineLength = 44;
constexpr int kTypeByteBits = 8;
constexpr int kByteMask = 0xFF;
constexpr int kMaxData = 127;

void appendHex(std::string& out, std::uint8_t byte) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

// `*DATA"41,dd,42,12(` with the device byte dd: Muse writes the
// exclusive's header bytes and sums the bytes in parentheses itself.
std::string dataOpen(GsDeviceId device) {
  std::string open = kDataTag;
  for (std::uint8_t b : {GsSysEx::kRolandId, device.byte(), GsSysEx::kGsModelId}) {
    appendHex(open, b);
    open += ',';
  }
  appendHex(open, GsSysEx::kDt1);
  open += '(';
  return open;
}

void appendAddress(std::string& out, GsAddress address) {
  for (std::uint8_t b : address.bytes()) {
    appendHex(out, b);
    out += ',';
  }
}

}  // namespace

std::string buildMuseText(const EffectSound& sound, GsDeviceId device, const EffectCatalog& catalog) {
  const EffectType* type = catalog.find(sound.type());
  if (!type) type = &catalog.defaultType();
  const std::vector<std::uint8_t> rows = catalog.shownOffsets(*type);
  const std::string header = dataOpen(device);
  std::string out;
  out.reserve((rows.size() + GsPart::kCount + 2) * kLineLength);

  out += header;
  appendAddress(out, GsMessages::kEffectTypeAddress);
  appendHex(out, static_cast<std::uint8_t>(sound.type() >> kTypeByteBits));
  out += ',';
  appendHex(out, static_cast<std::uint8_t>(sound.type() & kByteMask));
  out += kDataClose;
  out += kLineEnd;

  // The window's rows, in the window's order.
  for (std::uint8_t offset : rows) {
    out += header;
    appendAddress(out, GsMessages::kEffectBlock.plus(offset));
    appendHex(out, static_cast<std::uint8_t>(std::clamp(sound.value(offset), 0, kMaxData)));
    out += kDataClose;
    out += kLineEnd;
  }

  out += kLineEnd;

  // EFX assign on for part blocks 1..F then 0, lettered A..O then Z.
  for (int n = 1; n <= GsPart::kCount; ++n) {
    const GsPart part = GsPart::fromBlock(static_cast<std::uint8_t>(n % GsPart::kCount));
    out += ';';
    out += header;
    appendAddress(out, part.effectAssignAddress());
    out += "01";
    out += kDataClose;
    out += ";";
    out += n < GsPart::kCount ? static_cast<char>('A' + n - 1) : 'Z';
    out += " Member";
    out += kLineEnd;
  }
  return out;
}

}  // namespace gsod
