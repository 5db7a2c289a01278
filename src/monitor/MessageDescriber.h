#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "effect/EffectCatalog.h"
#include "gs/GsAddress.h"

namespace gsod {

// The bytes as upper-case hex pairs separated by single spaces:
// "F0 41 10 42 12 40 00 7F 00 41 F7". A monitor line lives long and a
// message may be 4 KB: the first kMaxHexBytes, then the whole length
// ("… 4096 bytes").
inline constexpr std::size_t kMaxHexBytes = 256;
std::string hexText(std::span<const std::uint8_t> bytes);

// Turns the bytes of one outgoing MIDI message into its meaning for the
// monitor: "GS reset", "+OD1 Drive = 49", "CC32 tone map 4 (SC-8850)",
// "Program 1 Piano 1", "All sound off ch 10".
//
// Channel messages name their channel only when it is not channel 1 (" ch 10"),
// where the editor sends everything but the all-sound-off. GS messages name the
// device only when it is not the default 17 (" (dev 18)"). Another DT1 reads
// "DT1 40 03 1A = 05", other exclusive data "SysEx 6 bytes", and a message that
// is not well-formed (bad length, stray status byte, bad checksum) reads "?".
//
// A program change is named from the tone-name table with the bank (CC0) and
// tone map (CC32) last described on its channel, which is what the module
// plays: the describer follows them per channel, and a GS reset puts them back
// to 0 as it does on the module. So one describer must see every message sent,
// in order.
class MessageDescriber {
 public:
  explicit MessageDescriber(const EffectCatalog& catalog = EffectCatalog::builtIn())
      : catalog_(catalog), assumed_(&catalog.defaultType()) {}

  std::string describe(std::span<const std::uint8_t> message);
  // Settings of the effect block are named by `type` until the stream
  // sets one of its own (or resets the module).
  void assumeType(const EffectType& type) { assumed_ = &type; }

 private:
  struct ToneContext {
    int bank = 0;
    int map = 0;
  };
  static constexpr std::size_t kChannels = 16;

  std::string describeChannelMessage(std::span<const std::uint8_t> message);
  std::string describeControlChange(int channel, int controller, int value);
  std::string describeExclusive(std::span<const std::uint8_t> message);
  std::string describeGsDt1(GsAddress address, std::span<const std::uint8_t> data);
  void resetToneContext();

  const EffectCatalog& catalog_;
  const EffectType* namingType() const { return typeSet_ ? type_ : assumed_; }

  // Parameter captions follow the last type message seen; null for a type
  // the catalog does not describe.
  const EffectType* type_ = nullptr;
  bool typeSet_ = false;
  const EffectType* assumed_;
  std::array<ToneContext, kChannels> tones_{};
};

}  // namespace gsod
