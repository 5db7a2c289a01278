#include "support/JackCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <utility>

namespace gsod::test {

namespace {

constexpr int kActiveTimeoutMs = 10000;
constexpr int kPortGoneTimeoutMs = 5000;

}  // namespace

JackCapture::JackCapture(std::string client, std::string dir, const std::string& serverName)
    : client_(std::move(client)), dir_(std::move(dir)), probe_(serverName) {}

bool JackCapture::start() {
  if (!toolInPath("jack_midi_dump")) {
    ADD_FAILURE() << "jack_midi_dump not found in PATH (Debian package jackd2 / jack-example-tools)";
    return false;
  }
  if (process_.running()) {
    process_.stop(1000);
    // The old port, still listed, would pass for the new one.
    if (!waitForPortGone()) {
      ADD_FAILURE() << "the port of the stopped capture " << client_ << " stayed";
      return false;
    }
  }
  if (!process_.spawn({"jack_midi_dump", "-a", client_}, dir_ + "/" + client_ + ".txt",
                      dir_ + "/" + client_ + ".log", false)) {
    ADD_FAILURE() << "cannot start jack_midi_dump";
    return false;
  }
  return probe_.waitForPort(inputPort(client_), process_, 10000) &&
         probe_.waitUntilActive(inputPort(client_), process_, kActiveTimeoutMs);
}

void JackCapture::stop() { process_.stop(1000); }

bool JackCapture::waitForPortGone() const {
  return probe_.waitForPortGone(inputPort(client_), kPortGoneTimeoutMs);
}

std::vector<std::string> JackCapture::lines() const {
  std::vector<std::string> lines;
  static const std::regex stamped(R"(^ *[0-9+-]+: (.*)$)");
  static const std::regex described(R"( (note|control).*$)");
  std::ifstream in(process_.outFile());
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (!std::regex_match(line, m, stamped)) continue;
    std::string bytes = std::regex_replace(m[1].str(), described, "");
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    lines.push_back(bytes);
  }
  return lines;
}

}  // namespace gsod::test
