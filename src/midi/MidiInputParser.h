#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "midi/InputMessage.h"
#include "midi/ReceivedBytes.h"

namespace gsod {

// Turns received bytes, however they are chunked, into whole messages in
// the order they came: running status written out (channel messages
// only: system common and SysEx cancel it, real-time does not), SysEx
// put together across chunks, real-time bytes delivered on their own
// where they interrupt a message (inside SysEx they are ignored). What
// cannot be delivered whole is dropped and reported once, when the parser
// knows it is lost: at the status byte (or hole, or new port) that cuts it
// off, or at the F7 that ends an over-long SysEx. A half message never
// comes out.
class MidiInputParser {
 public:
  // The longest SysEx delivered, F0 and F7 included.
  static constexpr std::size_t kMaxSysExBytes = 4096;
  // How much of dropped input a report keeps to show.
  static constexpr std::size_t kDroppedBytesKept = 16;

  // Appends the messages `bytes` complete to `out`.
  void feed(std::span<const std::uint8_t> bytes, std::vector<InputMessage>& out);
  // One run as the input service hands it over: a new port starts over,
  // a hole is reported, then the bytes.
  void feed(const ReceivedBytes& received, std::vector<InputMessage>& out);
  // Forgets the stream so far (a new port): a message in progress is
  // dropped, running status cleared.
  void restart(std::vector<InputMessage>& out);
  // `count` bytes of the stream are missing here.
  void lose(std::size_t count, std::vector<InputMessage>& out);

 private:
  enum class State {
    Idle,       // between messages
    Message,    // a channel or system common message waiting for data
    SysEx,      // inside SysEx, kept
    SysExSkip,  // inside SysEx grown too long, counted only
    Stray,      // inside a run of data bytes with no status
  };

  void takeRealTime(std::uint8_t byte, std::vector<InputMessage>& out);
  void takeData(std::uint8_t byte, std::vector<InputMessage>& out);
  void takeEnd(std::vector<InputMessage>& out);
  void takeStatus(std::uint8_t byte, std::vector<InputMessage>& out);
  void startMessage(std::uint8_t status, std::vector<InputMessage>& out);
  void completeIfWhole(std::vector<InputMessage>& out);
  // Reports what is in progress as dropped and returns to Idle.
  void dropPending(std::vector<InputMessage>& out);
  void report(InputMessage::DropReason reason, std::size_t size, std::vector<InputMessage>& out);
  void keep(std::uint8_t byte);

  State state_ = State::Idle;
  // The message in progress; in Stray and SysExSkip only its first bytes.
  std::vector<std::uint8_t> pending_;
  // Length of the message in progress (Message), or bytes counted so far
  // (SysExSkip, Stray).
  std::size_t length_ = 0;
  // The channel status that data bytes with no status of their own take;
  // 0 for none.
  std::uint8_t runningStatus_ = 0;
};

}  // namespace gsod
