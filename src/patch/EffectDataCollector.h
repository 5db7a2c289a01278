#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "patch/PatchContent.h"

namespace gsod {

// Takes complete exclusive messages (F0 .. F7, only data bytes between)
// in file order and keeps what they set of the effect, as the module would:
// GS DT1 messages to the effect type (40 03 00, which must be OD1/OD2), the
// sixteen parameters and the part-1 assign (40 41 22). A DT1 message may
// write several consecutive addresses. Other well-formed messages are
// counted and ignored.
class EffectDataCollector {
 public:
  // The problem with the message, if any; the caller adds where it is.
  std::optional<std::string> take(std::span<const std::uint8_t> message);

  const PatchContent& content() const { return content_; }

 private:
  std::optional<std::string> write(std::uint32_t address, std::span<const std::uint8_t> data,
                                   std::size_t& index, bool& used);

  PatchContent content_;
};

}  // namespace gsod
