#pragma once
#include <string>
#include <utility>

#include "text/Translated.h"

namespace gsod {

// Why a patch could not be read: the problem, where it is in the input
// ("byte offset 11", "track 1, event 3, byte offset 40", "line 5"; empty
// when it concerns the whole input), and the file when one was opened.
struct PatchError {
  PatchError(std::string problemText, std::string whereText)
      : problem(std::move(problemText)), where(std::move(whereText)) {}

  std::string problem;
  std::string where;
  std::string file;

  std::string message() const {
    std::string text = file.empty() ? problem : withArgs(translated("PatchError", "\"%1\": %2"), {file, problem});
    if (!where.empty()) text = withArgs(translated("PatchError", "%1 (%2)"), {text, where});
    return text;
  }
};

}  // namespace gsod
