#pragma once
#include <optional>
#include <string>
#include <vector>

#include "effect/EffectCatalog.h"

namespace gsod {

// The program's options, read before any window or display exists.
// GNU conventions: long options take their value as "--opt VALUE" or
// "--opt=VALUE"; "--" ends the options. Qt's own single-dash options
// (-platform, -style, ...) are left for Qt.
class CommandLine {
 public:
  enum class Action { Run, Help, Version, ListDevices, ListTypes, UsageError };

  // The arguments after the program's name.
  static CommandLine parse(const std::vector<std::string>& args);
  // The options, then what the window holds: the types (their families
  // from `catalog`), the parts, the input row, the library.
  static std::string helpText(const EffectCatalog& catalog);
  // The output ports, one a line, as --device takes them; then the input
  // ports, each marked, as --input takes them after the mark.
  static std::string deviceListText(const std::vector<std::string>& outputs,
                                    const std::vector<std::string>& inputs);
  // Every type under its family, with the code its type message carries.
  static std::string typeListText(const EffectCatalog& catalog);
  // GNU style: the name and version, then the copyright and licence.
  static std::string versionText(const std::string& version);

  Action action = Action::Run;
  std::optional<std::string> device;    // --device NAME
  std::optional<std::string> input;     // --input NAME
  std::optional<std::string> language;  // --lang: "ja" or "en"
  std::string error;                    // one line, for UsageError
};

}  // namespace gsod
