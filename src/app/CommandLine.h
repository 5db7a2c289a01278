#pragma once
#include <optional>
#include <string>
#include <vector>

namespace gsod {

// The program's options, read before any window or display exists.
// GNU conventions: long options take their value as "--opt VALUE" or
// "--opt=VALUE"; "--" ends the options. Qt's own single-dash options
// (-platform, -style, ...) are left for Qt.
class CommandLine {
 public:
  enum class Action { Run, Help, Version, ListDevices, UsageError };

  // The arguments after the program's name.
  static CommandLine parse(const std::vector<std::string>& args);
  static std::string helpText();
  // GNU style: the name and version, then the copyright and licence.
  static std::string versionText(const std::string& version);

  Action action = Action::Run;
  std::optional<std::string> device;    // --device NAME
  std::optional<std::string> input;     // --input NAME
  std::optional<std::string> language;  // --lang: "ja" or "en"
  std::string error;                    // one line, for UsageError
};

}  // namespace gsod
