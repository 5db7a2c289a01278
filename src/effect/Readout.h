#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gsod {

// How a parameter's raw value reads beside its slider, as the effect
// description names it: "number", "pan", "source", "choices:A,B",
// "offset:64:dB", "bipolar:100:%".
class Readout {
 public:
  enum class Kind { Number, Pan, Source, Choices, Offset, Bipolar };

  Readout() = default;
  // Anything it does not know reads as a number (the build checks the data).
  static Readout parse(std::string_view description);

  Kind kind() const { return kind_; }
  const std::vector<std::string>& choices() const { return choices_; }
  std::string text(int value) const;

 private:
  Kind kind_ = Kind::Number;
  std::vector<std::string> choices_;
  int centreOrSpan_ = 0;
  std::string unit_;
};

// A 0..127 pan value: L64 .. 0 .. R63 (64 is the centre).
std::string panText(int value);
// An EFX control source: Off, CC1 .. CC95, CAf, Bend.
std::string controlSourceText(int value);

}  // namespace gsod
