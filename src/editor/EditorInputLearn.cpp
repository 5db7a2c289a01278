// EditorInput's MIDI learn: a control change arriving binds to the slider
// being learned, a bound one drives it, and a learn nobody answers ends.
// The rest of EditorInput is in EditorInput.cpp.
#include <variant>

#include "editor/EditorInput.h"
#include "text/Translated.h"

namespace gsod {

namespace {

// How a learn ended: %1 the controller, %2 its channel, %3 the slider's caption.
constexpr const char* kLearnedText = QT_TRANSLATE_NOOP("Editor", "CC %1 on channel %2 now moves %3");
constexpr const char* kLearnExpiredText =
    QT_TRANSLATE_NOOP("Editor", "No knob moved for %1 in 30 s: learning stopped");

// The setting a learning slider stands for; null for a type or offset the
// catalog lacks.
const EffectSetting* settingOf(const EffectCatalog& catalog, LearnedSlider slider) {
  const EffectType* type = catalog.find(slider.type);
  return type ? catalog.param(*type, slider.offset) : nullptr;
}

}  // namespace

bool EditorInput::learnFrom(const InputMessage& message) {
  // A knob turned after the wait ran out is no answer to it.
  expireLearning();
  const ControllerLearn::Answer answer = learn_.offer(message, host_.effectType().code);
  if (const auto* drive = std::get_if<ControllerLearn::Drive>(&answer)) {
    host_.setParameterInGesture(drive->offset, drive->value, drive->gesture);
    return true;
  }
  if (const auto* learned = std::get_if<ControllerLearn::Learned>(&answer)) {
    const EffectSetting* setting = settingOf(model_.catalog(), learned->binding.slider);
    if (EditorObserver* observer = host_.observer()) {
      observer->learnedControllersChanged();
      observer->learningChanged();
      if (setting)
        observer->statusNote(withArgs(translated("Editor", kLearnedText),
                                      {std::to_string(learned->binding.controller.controller),
                                       std::to_string(learned->binding.controller.channel + 1), setting->caption}));
    }
    return true;
  }
  return false;
}

void EditorInput::startLearning(std::uint8_t offset) {
  learn_.startLearning(host_.effectType().code, offset);
  learningChanged();
}

void EditorInput::cancelLearning() {
  if (!learn_.learning()) return;
  learn_.cancelLearning();
  learningChanged();
}

void EditorInput::expireLearning() {
  const std::optional<LearnedSlider> waiting = learn_.learning();
  if (!waiting || !learn_.expire()) return;
  learningChanged();
  const EffectSetting* setting = settingOf(model_.catalog(), *waiting);
  if (EditorObserver* observer = host_.observer(); observer && setting)
    observer->statusNote(withArgs(translated("Editor", kLearnExpiredText), {setting->caption}));
}

void EditorInput::learningChanged() {
  if (EditorObserver* observer = host_.observer()) observer->learningChanged();
}

bool EditorInput::learning(std::uint8_t offset) const {
  const std::optional<LearnedSlider>& waiting = learn_.learning();
  return waiting && waiting->type == host_.effectType().code && waiting->offset == offset;
}

void EditorInput::forgetController(std::uint8_t offset) {
  learn_.forget(host_.effectType().code, offset);
  if (EditorObserver* observer = host_.observer()) observer->learnedControllersChanged();
}

}  // namespace gsod
