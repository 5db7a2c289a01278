#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "effect/EffectCatalog.h"
#include "gs/GsAddress.h"
#include "patch/PatchContent.h"

namespace gsod {

// Takes complete exclusive messages (F0 .. F7, only data bytes between)
// in file order and keeps what they set of the effect, as the module would:
// GS DT1 messages to the effect type (40 03 00, a type the catalog
// describes), the type's settings and the parts' assigns (40 4x 22). A
// DT1 message may write several consecutive addresses. Other well-formed
// messages are counted and ignored.
class EffectDataCollector {
 public:
  explicit EffectDataCollector(const EffectCatalog& catalog = EffectCatalog::builtIn());

  // The problem with the message, if any; the caller adds where it is.
  std::optional<std::string> take(std::span<const std::uint8_t> message);

  const PatchContent& content() const { return content_; }

 private:
  std::optional<std::string> write(GsAddress at, std::span<const std::uint8_t> data,
                                   std::size_t& index, bool& used);
  std::optional<std::string> writeType(GsAddress at, std::span<const std::uint8_t> data,
                                       std::size_t& index);

  const EffectCatalog& catalog_;
  const EffectType* type_;
  PatchContent content_;
};

}  // namespace gsod
