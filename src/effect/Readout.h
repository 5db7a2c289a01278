#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gsod {

// How a parameter's raw value reads beside its slider, as the effect
// description names it: "number", "pan", "source", "choices:A,B",
// "offset:64:dB", "bipolar:100:%"; or a conversion table ("table:NAME",
// which the catalog resolves).
class Readout {
 public:
  enum class Kind { Number, Pan, Source, Choices, Offset, Bipolar, Table };

  Readout() = default;
  // Anything it does not know reads as a number (the build checks the data).
  static Readout parse(std::string_view description);
  // The texts of raw values first, first + 1, ...
  static Readout table(int first, std::vector<std::string> texts);

  Kind kind() const { return kind_; }
  // The named values: a choice's words or a table's texts.
  const std::vector<std::string>& choices() const;
  // The raw value of a table's first text (0 for choices).
  int firstValue() const { return kind_ == Kind::Table ? centreOrSpan_ : 0; }
  std::string text(int value) const;
  // The number the value reads as, its unit dropped and a k prefix taken
  // ("4kHz" 4000, "+5dB" 5, "0.5"); none for a word such as "Bypass".
  std::optional<double> number(int value) const;

 private:
  Kind kind_ = Kind::Number;
  // Shared: every setting that reads through a table holds a copy of its
  // readout, and the catalog is built while the window waits for it.
  std::shared_ptr<const std::vector<std::string>> choices_;
  int centreOrSpan_ = 0;  // or a table's first raw value
  std::string unit_;
};

// A 0..127 pan value: L64 .. 0 .. R63 (64 is the centre).
std::string panText(int value);
// An EFX control source: Off, CC1 .. CC95, CAf, Bend.
std::string controlSourceText(int value);

}  // namespace gsod
