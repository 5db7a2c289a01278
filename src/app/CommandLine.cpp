#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace gsod {

namespace {

constexpr std::array<std::string_view, 2> kLanguages{"ja", "en"};

// Qt's command-line options, with and without a value (QGuiApplication,
// QApplication and the xcb platform read these).
constexpr std::array<std::string_view, 12> kQtOptionsWithValue{
    "-platform",  "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-session",
    "-display",   "-geometry",           "-style",         "-stylesheet"};
constexpr std::array<std::string_view, 5> kQtFlags{"-reverse", "-widgetcount", "-nograb",
                                                    "-dograb", "-sync"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// "-style=fusion" is Qt's as much as "-style fusion".
bool isQtOption(std::string_view arg, bool& takesNext) {
  const std::string_view name = arg.substr(0, arg.find('='));
  takesNext = name == arg && contains(kQtOptionsWithValue, name);
  return contains(kQtOptionsWithValue, name) || contains(kQtFlags, arg);
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
  CommandLine result;
  bool help = false;
  bool version = false;
  bool listDevices = false;
  auto usageError = [&result](std::string text) {
    result.action = Action::UsageError;
    result.error = std::move(text);
    return result;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      if (i + 1 < args.size()) return usageError("unexpected argument '" + args[i + 1] + "'");
      break;
    }
    if (arg.rfind("--", 0) != 0) {
      bool takesNext = false;
      if (arg == "-h") {
        help = true;
      } else if (isQtOption(arg, takesNext)) {
        if (takesNext) ++i;
      } else if (arg.size() > 1 && arg[0] == '-') {
        return usageError("unknown option '" + arg + "'");
      } else {
        return usageError("unexpected argument '" + arg + "'");
      }
      continue;
    }

    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    std::optional<std::string> inlineValue;
    if (equals != std::string::npos) inlineValue = arg.substr(equals + 1);

    if (name == "--help" || name == "--version" || name == "--list-devices") {
      if (inlineValue) return usageError("option '" + name + "' takes no value");
      (name == "--help" ? help : name == "--version" ? version : listDevices) = true;
      continue;
    }
    if (name != "--device" && name != "--input" && name != "--lang") return usageError("unknown option '" + name + "'");

    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    }
    if (value.empty()) return usageError("option '" + name + "' needs a value");
    if (name == "--device") {
      result.device = value;
    } else if (name == "--input") {
      result.input = value;
    } else if (contains(kLanguages, value)) {
      result.language = value;
    } else {
      return usageError("option '--lang' takes ja or en, not '" + value + "'");
    }
  }

  if (help)
    result.action = Action::Help;
  else if (version)
    result.action = Action::Version;
  else if (listDevices)
    result.action = Action::ListDevices;
  return result;
}

std::string CommandLine::helpText() {
  return "Usage: gs-od-editor [OPTION]...\n"
         "Live editor for the OD1/OD2 insertion effect of Roland GS sound modules.\n"
         "\n"
         "  -h, --help           show this help and exit\n"
         "      --version        show the version and exit\n"
         "      --list-devices   print the MIDI output ports, one a line, and exit\n"
         "      --device NAME    start on the output port NAME instead of the saved one\n"
         "      --input NAME     listen to the MIDI port NAME instead of the saved one\n"
         "      --lang ja|en     language of the window's texts\n"
         "\n"
         "Qt's own options (-platform, -style, ...) are passed on to Qt.\n"
         "Exit status: 0 on success, 2 for a wrong command line.\n";
}

std::string CommandLine::versionText(const std::string& version) {
  return "gs-od-editor " + version + "\n"
         "Copyright (C) 2026 The gs-od-editor developers\n"
         "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace gsod
