#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace gsod {

namespace {

constexpr std::array<std::string_view, 2> kLanguages{"ja", "en"};
// What marks an input port in the device list.
constexpr std::string_view kInputMark = "input: ";
constexpr std::size_t kHelpWidth = 79;

// Words run on up to the help's width, then a new line.
std::string wrapped(std::string_view text) {
  std::string out;
  std::size_t lineLength = 0;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    if (lineLength > 0 && lineLength + 1 + word.size() > kHelpWidth) {
      out += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out += word;
    lineLength += word.size();
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return out + '\n';
}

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
  bool listTypes = false;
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

    if (name == "--help" || name == "--version" || name == "--list-devices" || name == "--list-types") {
      if (inlineValue) return usageError("option '" + name + "' takes no value");
      (name == "--help"           ? help
       : name == "--version"      ? version
       : name == "--list-devices" ? listDevices
                                  : listTypes) = true;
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
  else if (listTypes)
    result.action = Action::ListTypes;
  return result;
}

std::string CommandLine::helpText(const EffectCatalog& catalog) {
  std::string families;
  for (const EffectCategory& category : catalog.categories()) {
    if (category.name.empty()) continue;
    families += (families.empty() ? "" : ", ") + category.name;
  }
  return "Usage: gs-od-editor [OPTION]...\n"
         "Live editor for the insertion effect of Roland GS sound modules (SC-8850,\n"
         "SC-88Pro, SC-88, SC-55) over one MIDI output port.\n"
         "\n"
         "  -h, --help           show this help and exit\n"
         "      --version        show the version and exit\n"
         "      --list-devices   print the MIDI output ports, one a line, then the\n"
         "                       input ports, each after \"input: \", and exit\n"
         "      --list-types     print every effect type under its family, and exit\n"
         "      --device NAME    start on the output port NAME instead of the saved one\n"
         "      --input NAME     listen to the MIDI port NAME instead of the saved one\n"
         "      --lang ja|en     language of the window's texts\n"
         "\n" +
         wrapped("Types: every insertion-effect type of the module (" + std::to_string(catalog.types().size()) +
                 " with Thru), in the type list right of the part row, by family: " + families +
                 ". \"OD1/OD2\" has its designed page; any other type gets a page of its own, its rows "
                 "grouped by the type's blocks. --list-types prints them all.") +
         "\n"
         "Parts: \"Part\" (1..16) chooses the part the tone, the play keys and the\n"
         "effect switch address; the buttons 1..16 beside it put the effect on any\n"
         "parts, several at once.\n"
         "\n"
         "Input row: \"Input\" (--input) picks a port to listen to; \"Read from module\"\n"
         "asks the module what it holds; effect messages arriving are followed,\n"
         "notes and controllers go on to the output (thru), and a slider's\n"
         "right-click menu learns a controller.\n"
         "\n"
         "Library: the folder button (Ctrl+L) shows the .syx sounds kept in\n"
         "$XDG_DATA_HOME/gs-od-editor/library (~/.local/share by default), to\n"
         "open, add, rename and delete.\n"
         "\n"
         "Qt's own options (-platform, -style, ...) are passed on to Qt.\n"
         "Exit status: 0 on success, 2 for a wrong command line.\n";
}

std::string CommandLine::deviceListText(const std::vector<std::string>& outputs,
                                        const std::vector<std::string>& inputs) {
  std::string text = outputs.empty() ? "No MIDI output ports.\n" : "";
  for (const std::string& name : outputs) text += name + '\n';
  if (inputs.empty()) text += "No MIDI input ports.\n";
  for (const std::string& name : inputs) text += std::string(kInputMark) + name + '\n';
  return text;
}

std::string CommandLine::typeListText(const EffectCatalog& catalog) {
  std::string text;
  for (const EffectCategory& category : catalog.categories()) {
    if (!category.name.empty()) text += category.name + ":\n";
    for (std::uint16_t code : category.codes) text += "  " + effectTypeText(code) + "  " + catalog.find(code)->name + '\n';
  }
  return text;
}

std::string CommandLine::versionText(const std::string& version) {
  return "gs-od-editor " + version + "\n"
         "Copyright (C) 2026 The gs-od-editor developers\n"
         "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace gsod
