#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "support/HexBytes.h"

namespace gsod::test {

using Bytes = std::vector<std::uint8_t>;

// One event of a song built for a test: its absolute tick and its bytes,
// status included (exclusive messages F0 .. F7, meta events FF kk len ..).
struct TestEvent {
  std::uint32_t tick;
  Bytes bytes;
};

inline void putVlq(Bytes& out, std::uint32_t v) {
  Bytes groups{static_cast<std::uint8_t>(v & 0x7F)};
  while (v >>= 7) groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
  out.insert(out.end(), groups.begin(), groups.end());
}

inline void putBig(Bytes& out, std::uint32_t v, int size) {
  for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// An MTrk chunk, End of Track added; with runningStatus a channel event
// leaves out the status it shares with the channel event before.
inline Bytes trackChunk(const std::vector<TestEvent>& events, bool runningStatus = false) {
  Bytes body;
  std::uint32_t last = 0;
  std::uint8_t running = 0;
  for (const TestEvent& e : events) {
    putVlq(body, e.tick - last);
    last = e.tick;
    if (e.bytes.front() == 0xF0) {
      body.push_back(0xF0);
      putVlq(body, static_cast<std::uint32_t>(e.bytes.size() - 1));
      body.insert(body.end(), e.bytes.begin() + 1, e.bytes.end());
      continue;
    }
    const bool channel = e.bytes.front() < 0xF0;
    const bool omit = runningStatus && channel && e.bytes.front() == running;
    body.insert(body.end(), e.bytes.begin() + (omit ? 1 : 0), e.bytes.end());
    if (channel) running = e.bytes.front();
  }
  body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
  Bytes chunk{'M', 'T', 'r', 'k'};
  putBig(chunk, static_cast<std::uint32_t>(body.size()), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

inline Bytes smfFile(int format, std::uint16_t division, const std::vector<Bytes>& tracks) {
  Bytes out{'M', 'T', 'h', 'd', 0, 0, 0, 6};
  putBig(out, static_cast<std::uint32_t>(format), 2);
  putBig(out, static_cast<std::uint32_t>(tracks.size()), 2);
  putBig(out, division, 2);
  for (const Bytes& t : tracks) out.insert(out.end(), t.begin(), t.end());
  return out;
}

inline Bytes tempoEvent(std::uint32_t usPerQuarter) {
  return {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(usPerQuarter >> 16),
          static_cast<std::uint8_t>(usPerQuarter >> 8), static_cast<std::uint8_t>(usPerQuarter)};
}

inline Bytes meterEvent(std::uint8_t beats, std::uint8_t denominatorPower) {
  return {0xFF, 0x58, 0x04, beats, denominatorPower, 24, 8};
}

inline Bytes gsReset(std::uint8_t device = 0x10) { return gsDataSet({0x40, 0x00, 0x7F, 0x00}, device); }
inline Bytes effectType(std::uint8_t msb, std::uint8_t lsb, std::uint8_t device = 0x10) {
  return gsDataSet({0x40, 0x03, 0x00, msb, lsb}, device);
}
inline Bytes effectParam(std::uint8_t offset, std::uint8_t value, std::uint8_t device = 0x10) {
  return gsDataSet({0x40, 0x03, offset, value}, device);
}
// Part n's effect assign (40 4x 22, part 10 in block 0).
inline Bytes effectAssign(int part, bool on, std::uint8_t device = 0x10) {
  const int block = part == 10 ? 0 : part < 10 ? part : part - 1;
  return gsDataSet({0x40, static_cast<std::uint8_t>(0x40 | block), 0x22, static_cast<std::uint8_t>(on ? 1 : 0)}, device);
}

// A test's own reading of a plain SMF: each track's events with absolute
// ticks and whole bytes (running status filled in, exclusive events as
// F0 .. F7), End of Track left out. Also each MTrk chunk's raw bytes.
struct DecodedSong {
  std::vector<std::vector<TestEvent>> tracks;
  std::vector<Bytes> chunks;
};

inline DecodedSong decodeSong(const Bytes& file) {
  DecodedSong song;
  auto big = [&](std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i) v = (v << 8) | file.at(at + static_cast<std::size_t>(i));
    return v;
  };
  std::size_t pos = 8 + big(4, 4);
  while (pos + 8 <= file.size()) {
    const std::size_t end = pos + 8 + big(pos + 4, 4);
    song.chunks.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(pos), file.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<TestEvent> events;
    std::size_t p = pos + 8;
    std::uint32_t tick = 0;
    std::uint8_t running = 0;
    auto vlq = [&] {
      std::uint32_t v = 0;
      std::uint8_t b = 0;
      do {
        b = file.at(p++);
        v = (v << 7) | (b & 0x7F);
      } while (b & 0x80);
      return v;
    };
    while (p < end) {
      tick += vlq();
      std::uint8_t status = file.at(p);
      if (status < 0x80) status = running; else ++p;
      Bytes bytes{status};
      if (status == 0xFF) {
        const std::uint8_t type = file.at(p++);
        const std::uint32_t length = vlq();
        if (type == 0x2F) break;
        bytes.push_back(type);
        putVlq(bytes, length);
        bytes.insert(bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(p), file.begin() + static_cast<std::ptrdiff_t>(p + length));
        p += length;
      } else if (status == 0xF0 || status == 0xF7) {
        const std::uint32_t length = vlq();
        bytes.insert(bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(p), file.begin() + static_cast<std::ptrdiff_t>(p + length));
        p += length;
      } else {
        running = status;
        const int data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        for (int i = 0; i < data; ++i) bytes.push_back(file.at(p++));
      }
      events.push_back({tick, bytes});
    }
    song.tracks.push_back(std::move(events));
    pos = end;
  }
  return song;
}

inline void PrintTo(const TestEvent& e, std::ostream* os) {
  *os << e.tick << ":";
  for (std::uint8_t b : e.bytes) *os << ' ' << std::hex << std::uppercase << int{b} << std::dec;
}

inline bool operator==(const TestEvent& a, const TestEvent& b) { return a.tick == b.tick && a.bytes == b.bytes; }

}  // namespace gsod::test
