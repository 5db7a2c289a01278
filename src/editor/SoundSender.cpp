#include "editor/SoundSender.h"

#include <string>

#include "patch/PatchMessages.h"

namespace gsod {

void SoundSender::sendParameter(EffectParam param, int value) {
  const auto index = static_cast<int>(param);
  const auto message = buildParamMessage(index, value, port_.deviceByte());
  port_.sendParameterBlock(std::vector<std::uint8_t>(message.begin(), message.end()),
                           port_.pacing().afterParameterMs, "parameter " + std::to_string(index));
}

void SoundSender::sendAssign(bool on) {
  port_.sendFixed(on ? GsFixed::EfxAssignOn : GsFixed::EfxAssignOff,
                  port_.pacing().afterFixedMs);
}

void SoundSender::sendDifferences(const EffectSound& from, const EffectSound& to) {
  port_.sendAsBatch([&] {
    for (std::size_t i : slidersInAddressOrder())
      if (from.values[i] != to.values[i]) sendParameter(static_cast<EffectParam>(i), to.values[i]);
  });
  if (from.assigned != to.assigned) sendAssign(to.assigned);
}

// The port lets no later value merge into a block queued before the type.
void SoundSender::sendType() { port_.sendFixed(GsFixed::EfxType, port_.pacing().afterFixedMs); }

void SoundSender::sendChangedFromInitial(const EffectSound& sound) {
  EffectSound values = sound;
  values.assigned = EffectSound::initial().assigned;
  sendDifferences(EffectSound::initial(), values);
}

void SoundSender::sendWithType(const EffectSound& sound, AssignAfterType assign) {
  sendType();
  sendChangedFromInitial(sound);
  if (sound.assigned || assign == AssignAfterType::Always) sendAssign(sound.assigned);
}

void SoundSender::sendEverything(const EffectSound& sound) {
  sendType();
  port_.sendAsBatch([&] {
    for (std::size_t i : slidersInAddressOrder())
      sendParameter(static_cast<EffectParam>(i), sound.values[i]);
  });
  sendAssign(sound.assigned);
}

}  // namespace gsod
