// The Editor's typed values: a number or reading typed into a box is
// applied like the control it stands for, or refused with the reason on
// the status line. The rest of the Editor is in Editor.cpp.
#include <charconv>
#include <string>

#include "editor/Editor.h"
#include "effect/TypedValue.h"
#include "text/Translated.h"

namespace gsod {

namespace {

constexpr const char* kProgramText = QT_TRANSLATE_NOOP("Editor", "Program");
constexpr const char* kBankText = QT_TRANSLATE_NOOP("Editor", "Bank");
// %1 what was typed into, %2 the number, %3..%4 the range.
constexpr const char* kOutOfRangeText = QT_TRANSLATE_NOOP("Editor", "%1 %2 is out of range %3..%4");
// %1 what was typed, %2 the setting's caption.
constexpr const char* kNoValueText = QT_TRANSLATE_NOOP("Editor", "\"%1\" is not a value of %2");

// The whole text is a whole number.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A text that starts like a number reads as one out of range.
bool startsLikeNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first != std::string_view::npos && std::string_view("+-.0123456789").find(text[first]) != std::string_view::npos;
}

}  // namespace

const EffectSetting& Editor::sourcePanSetting() {
  static const EffectSetting pan{0, "Source Pan", 0, ToneSelection::kMaxPan, ToneSelection::kCentrePan,
                                 Readout::parse("pan"), 0, false};
  return pan;
}

std::optional<int> Editor::typedNumber(const char* what, std::string_view text, int first, int last) {
  const std::optional<int> value = wholeNumber(text);
  if (value && *value >= first && *value <= last) return value;
  note(withArgs(translated("Editor", kOutOfRangeText),
                {translated("Editor", what), text, std::to_string(first), std::to_string(last)}));
  return std::nullopt;
}

bool Editor::typeProgram(std::string_view text) {
  const std::optional<int> program =
      typedNumber(kProgramText, text, ToneSelection::kFirstProgram, ToneSelection::kLastProgram);
  if (program) setProgram(*program);
  return program.has_value();
}

bool Editor::typeBank(std::string_view text) {
  const std::optional<int> bank = typedNumber(kBankText, text, ToneSelection::kFirstBank, ToneSelection::kLastBank);
  if (bank) setBank(*bank);
  return bank.has_value();
}

std::optional<int> Editor::typedSetting(const EffectSetting& setting, std::string_view text) {
  const std::optional<int> value = typedValue(setting, text);
  if (value) return value;
  if (startsLikeNumber(text))
    note(withArgs(translated("Editor", kOutOfRangeText),
                  {setting.caption, text, setting.valueText(setting.min), setting.valueText(setting.max)}));
  else
    note(withArgs(translated("Editor", kNoValueText), {text, setting.caption}));
  return std::nullopt;
}

bool Editor::typeParameter(std::uint8_t offset, std::string_view text) {
  const EffectSetting* setting = catalog().param(effectType(), offset);
  if (!setting) return false;
  const std::optional<int> value = typedSetting(*setting, text);
  if (value) setParameter(offset, *value);
  return value.has_value();
}

bool Editor::typeSourcePan(std::string_view text) {
  const std::optional<int> pan = typedSetting(sourcePanSetting(), text);
  if (pan) setSourcePan(*pan);
  return pan.has_value();
}

void Editor::note(const std::string& text) {
  if (observer_) observer_->statusNote(text);
}

}  // namespace gsod
