#pragma once
#include <cstdint>
#include <string>

#include "editor/ReceivedSettings.h"
#include "effect/EffectCatalog.h"
#include "effect/EffectSound.h"
#include "gs/GsDeviceId.h"
#include "gs/GsSysEx.h"

namespace gsod {

// Reads a GS message arriving at the input as the module takes it, against
// the sound the window shows.
//
//   judge(message, shown, device)
//        for the module's device (or all devices): a GS reset, or a DT1 to
//        the effect block or an assign. Follow: the sound the module holds
//        after it and what it set there. Refused: a type this program does
//        not describe, or a value out of the type's range; the window can
//        no longer show what the module holds. Ignored: anything else.
//   burstAt(nowUs)
//        the burst a followed message arriving now belongs to (messages
//        less than kInputBurstGapUs apart are one undo step), never 0.
class EffectFollower {
 public:
  struct Verdict {
    enum class Kind { Ignored, Follow, Refused };
    Kind kind = Kind::Ignored;
    EffectSound after;
    ReceivedSettings told;
    bool reset = false;
    // Refused: why, in the user's words ("out of range for Lo-Fi 1").
    std::string refusal;
  };

  explicit EffectFollower(const EffectCatalog& catalog) : catalog_(catalog) {}

  Verdict judge(const GsSysEx::Parsed& message, const EffectSound& shown, GsDeviceId device) const;
  int burstAt(std::int64_t nowUs);

 private:
  Verdict judgeData(const GsSysEx::Parsed& message, const EffectSound& shown) const;

  const EffectCatalog& catalog_;
  int burst_ = 0;
  std::int64_t lastUs_ = 0;
};

}  // namespace gsod
