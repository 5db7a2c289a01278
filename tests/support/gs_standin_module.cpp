// gs_standin_module: a GS module for end-to-end tests (see GsStandinModule).
//
//   gs_standin_module [--name CLIENT] [--device ID] [--reply-delay-ms N]
//                     [--reply-split N] [--silent] [--dump FILE] [--log FILE]
//
// Runs on the JACK server of JACK_DEFAULT_SERVER (never starts one) as
// CLIENT (default standin-module) with ports CLIENT:in and CLIENT:out.
// ID is the device byte it answers to besides 7Fh, 0x00..0x1F (default
// 0x10, the byte the messages carry; Roland's panels show it plus one).
// --reply-split N answers in DT1s of at most N data bytes each.
// SIGUSR1 writes the dump and goes on; SIGTERM or SIGINT write it and end
// with status 0. Status 1: JACK failed; 2: a bad command line.
#include <cstdio>

#include "support/GsStandinModule.h"
#include "support/ToolArgs.h"

using gsod::test::GsStandinConfig;
using gsod::test::GsStandinModule;
using gsod::test::ToolArgs;

namespace {

constexpr long kDefaultDevice = 0x10;
constexpr long kHighestDevice = 0x1F;
constexpr long kDefaultReplyDelayMs = 20;
constexpr long kLongestReplyDelayMs = 60000;
constexpr long kLargestSplit = 128;

int usage(const std::string& problem) {
  std::fprintf(stderr,
               "gs_standin_module: %s\n"
               "usage: gs_standin_module [--name CLIENT] [--device 0x10] [--reply-delay-ms 20]\n"
               "                         [--reply-split N] [--silent] [--dump FILE] [--log FILE]\n",
               problem.c_str());
  return ToolArgs::kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
  GsStandinConfig config{.clientName = "standin-module",
                         .device = static_cast<std::uint8_t>(kDefaultDevice),
                         .replyDelay = std::chrono::milliseconds(kDefaultReplyDelayMs)};
  ToolArgs args(argc, argv);
  while (args.more()) {
    const std::string& option = args.take();
    if (option == "--silent") {
      config.silent = true;
    } else if (option == "--name" || option == "--dump" || option == "--log") {
      const auto value = args.value();
      if (!value || value->empty()) return usage(option + " needs a value");
      (option == "--name" ? config.clientName : option == "--dump" ? config.dumpFile : config.logFile) = *value;
    } else if (option == "--device") {
      const auto id = ToolArgs::number(args.value(), 0, kHighestDevice);
      if (!id) return usage("--device takes 0x00..0x1F");
      config.device = static_cast<std::uint8_t>(*id);
    } else if (option == "--reply-delay-ms") {
      const auto ms = ToolArgs::number(args.value(), 0, kLongestReplyDelayMs);
      if (!ms) return usage("--reply-delay-ms takes 0.." + std::to_string(kLongestReplyDelayMs));
      config.replyDelay = std::chrono::milliseconds(*ms);
    } else if (option == "--reply-split") {
      const auto bytes = ToolArgs::number(args.value(), 1, kLargestSplit);
      if (!bytes) return usage("--reply-split takes 1.." + std::to_string(kLargestSplit));
      config.replySplit = static_cast<std::uint32_t>(*bytes);
    } else {
      return usage("unknown argument " + option);
    }
  }

  const sigset_t signals = gsod::test::blockToolSignals(true);
  GsStandinModule module(config);
  if (const std::string error = module.start(); !error.empty()) {
    std::fprintf(stderr, "gs_standin_module: %s\n", error.c_str());
    return 1;
  }
  for (;;) {
    int signal = 0;
    sigwait(&signals, &signal);
    if (signal != SIGUSR1) break;
    module.requestDump();
  }
  module.stop();
  return 0;
}
