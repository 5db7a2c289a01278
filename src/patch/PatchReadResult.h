#pragma once
#include <utility>
#include <variant>

#include "patch/PatchContent.h"
#include "patch/PatchError.h"

namespace gsod {

// A patch reader's answer: all the content, or one error and nothing else.
class PatchReadResult {
 public:
  PatchReadResult(PatchContent content) : value_(std::move(content)) {}
  PatchReadResult(PatchError error) : value_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<PatchContent>(value_); }
  const PatchContent& content() const { return std::get<PatchContent>(value_); }
  const PatchError& error() const { return std::get<PatchError>(value_); }
  PatchError& error() { return std::get<PatchError>(value_); }

 private:
  std::variant<PatchContent, PatchError> value_;
};

}  // namespace gsod
