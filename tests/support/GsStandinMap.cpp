#include "support/GsStandinMap.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace gsod::test {

namespace {

constexpr GsAddress kEffectBlock = GsAddress::of(0x40, 0x03, 0x00);
constexpr GsAddress kTypeSecondByte = GsAddress::of(0x40, 0x03, 0x01);
constexpr GsAddress kGsReset = GsAddress::of(0x40, 0x00, 0x7F);
constexpr std::uint8_t kGsResetValue = 0x00;
// 40 4x 22: the middle byte's high nibble, and the assign's last byte.
constexpr std::uint8_t kPartBlockBase = 0x40;
constexpr std::uint8_t kAssignOffset = 0x22;
constexpr int kBlockMask = 0x0F;
constexpr std::size_t kFirstParameter = 0x03;
constexpr std::size_t kTypeMsb = 0x00;
constexpr std::size_t kTypeLsb = 0x01;

using Parameters = std::array<std::uint8_t, GsStandinMap::kParameters>;

// The effect block after power-on or a GS reset (SC-8850 owner's manual
// p.237): type Thru (00 00); send to reverb 28h, to chorus and delay 00;
// control sources off (00) with depths 40h (0 %); send EQ on. Thru has no
// parameters: 1-20 hold 00, as do the unlisted 40 03 02 and 40 03 1A.
constexpr std::array<std::uint8_t, GsStandinMap::kEffectBytes> kPowerOnEffect{
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x40, 0x01};

// Parameters 1-20 a type message sets, transcribed from TiMidity++ 2.14's
// GS table (effect_parameter_gs, as in Debian 12's timidity binary). The
// manuals print no default for OD1/OD2's pans; TiMidity centres them.
struct TypeDefaults {
  std::uint8_t msb, lsb;
  Parameters parameters;
};
constexpr TypeDefaults kTypeDefaults[] = {
    // Overdrive: Drive 48, Amp Built-in, Amp on, Low/High Gain 0 dB,
    // Pan centre, Level 96.
    {0x01, 0x10, {0x30, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x40, 0x40, 0x60}},
    // OD1/OD2: OD1 Overdrive, Drive 48, Amp Built-in, on; OD2 Distortion,
    // Drive 76, Amp 3-Stack, on; OD1 Pan, OD1 Level 96, OD2 Pan, OD2
    // Level 84, Level 127.
    {0x11, 0x03,
     {0x00, 0x30, 0x01, 0x01, 0x00, 0x01, 0x4C, 0x03, 0x01, 0, 0, 0, 0, 0, 0, 0x40, 0x60, 0x40, 0x54, 0x7F}},
};

// Thru's parameters: those of the power-on state.
constexpr Parameters kThruParameters{};

// Any other type: parameter n holds n (01 .. 14h), so a test sees that
// the type message set them and which byte went where.
constexpr Parameters numberedParameters() {
  Parameters p{};
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i + 1);
  return p;
}

std::optional<int> assignBlock(GsAddress a) {
  if (a.byte(0) != kPartBlockBase || (a.byte(1) & ~kBlockMask) != kPartBlockBase || a.byte(2) != kAssignOffset)
    return std::nullopt;
  return a.byte(1) & kBlockMask;
}

bool inEffectBlock(GsAddress a) {
  return a >= kEffectBlock && a < kEffectBlock.plus(GsStandinMap::kEffectBytes);
}

}  // namespace

GsStandinMap::GsStandinMap() { reset(); }

void GsStandinMap::reset() {
  effect_ = kPowerOnEffect;
  assigns_.fill(0);
}

void GsStandinMap::write(GsAddress address, std::span<const std::uint8_t> data) {
  if (address == kGsReset) {
    if (data.size() == 1 && data.front() == kGsResetValue) reset();
    return;
  }
  for (std::size_t i = 0; i < data.size(); ++i) {
    const GsAddress at = address.plus(static_cast<std::uint32_t>(i));
    std::uint8_t* p = slot(at);
    if (!p) continue;
    *p = data[i];
    if (at == kTypeSecondByte) applyTypeMacro();
  }
}

void GsStandinMap::applyTypeMacro() {
  const std::uint8_t msb = effect_[kTypeMsb], lsb = effect_[kTypeLsb];
  Parameters parameters = msb == 0 && lsb == 0 ? kThruParameters : numberedParameters();
  for (const TypeDefaults& t : kTypeDefaults)
    if (t.msb == msb && t.lsb == lsb) parameters = t.parameters;
  std::copy(parameters.begin(), parameters.end(), effect_.begin() + kFirstParameter);
}

const std::uint8_t* GsStandinMap::slot(GsAddress a) const {
  if (inEffectBlock(a)) return &effect_[a.packed - kEffectBlock.packed];
  if (const auto block = assignBlock(a)) return &assigns_[static_cast<std::size_t>(*block)];
  return nullptr;
}

std::uint8_t* GsStandinMap::slot(GsAddress a) {
  return const_cast<std::uint8_t*>(std::as_const(*this).slot(a));
}

std::optional<GsAddress> GsStandinMap::regionEnd(GsAddress a) {
  if (inEffectBlock(a)) return kEffectBlock.plus(kEffectBytes);
  if (assignBlock(a)) return a.plus(1);
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> GsStandinMap::read(GsAddress address, std::uint32_t size) const {
  const auto end = regionEnd(address);
  if (!end || size == 0) return std::nullopt;
  const std::uint32_t n = std::min(size, end->packed - address.packed);
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t i = 0; i < n; ++i)
    bytes.push_back(*slot(address.plus(i)));
  return bytes;
}

std::string GsStandinMap::dump() const {
  std::string text;
  const auto line = [&text](GsAddress a, std::uint8_t value) {
    char v[sizeof "00"];
    std::snprintf(v, sizeof v, "%02X", value);
    text += a.text() + " = " + v + "\n";
  };
  for (int i = 0; i < kEffectBytes; ++i) line(kEffectBlock.plus(static_cast<std::uint32_t>(i)), effect_[i]);
  for (int block = 0; block < kParts; ++block)
    line(GsAddress::of(kPartBlockBase, static_cast<std::uint8_t>(kPartBlockBase | block), kAssignOffset),
         assigns_[static_cast<std::size_t>(block)]);
  return text;
}

}  // namespace gsod::test
