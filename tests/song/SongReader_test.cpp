#include <gtest/gtest.h>

#include <variant>

#include "song/SongReader.h"
#include "song/SongWriter.h"
#include "song/SongFiles.h"

namespace gsod::test {
namespace {

struct BadSong {
  const char* name;
  Bytes file;
  const char* problem;  // the start of the error's text
  const char* where;
};

Bytes withTrackBody(const Bytes& body, std::uint32_t claimed) {
  Bytes out = smfFile(0, 96, {});
  out[11] = 1;  // one track
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  putBig(out, claimed, 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes track(const Bytes& body) { return withTrackBody(body, static_cast<std::uint32_t>(body.size())); }

// Seventeen empty text events, each the longest delta time after the one
// before: the seventeenth passes the last tick a song can hold.
Bytes ticksPast32Bits() {
  Bytes body;
  for (int i = 0; i < 17; ++i) {
    const Bytes event = hexBytes("FF FF FF 7F FF 01 00");
    body.insert(body.end(), event.begin(), event.end());
  }
  return track(body);
}

class SongReaderRefuses : public ::testing::TestWithParam<BadSong> {};

TEST_P(SongReaderRefuses, WithWhatAndWhere) {
  const BadSong& c = GetParam();
  auto read = readSong(c.file);
  ASSERT_TRUE(std::holds_alternative<PatchError>(read));
  const PatchError& e = std::get<PatchError>(read);
  EXPECT_EQ(e.problem.rfind(c.problem, 0), 0u) << e.problem;
  EXPECT_EQ(e.where, c.where);
}

const BadSong kBadSongs[] = {
    {"Empty", {}, "Truncated file: the MThd header", "byte offset 0"},
    {"NoHeader", hexBytes("4D 54 72 6B 00 00 00 06 00 00 00 01 00 60"), "Not a Standard MIDI File", "byte offset 0"},
    {"Format2", smfFile(2, 96, {trackChunk({})}), "MIDI file format 2 is not read", "byte offset 8"},
    {"NoTrack", smfFile(0, 96, {}), "A song without any track", "byte offset 10"},
    {"TrackMissing", hexBytes("4D 54 68 64 00 00 00 06 00 01 00 02 00 60") , "Truncated file: track 1 of 2 is missing",
     "byte offset 14"},
    {"ChunkLongerThanFile", withTrackBody(hexBytes("00 FF 2F 00"), 40),
     "Truncated track: its chunk claims 40 bytes, the file has 4 left", "track 1, byte offset 14"},
    {"ExclusiveOverTheTrackEnd", track(hexBytes("00 F0 20 41 10 42 12 40 00 7F 00 00 FF 2F 00")),
     "Truncated event: the exclusive event claims 32 bytes, the track has 12 left", "track 1, event 1, byte offset 23"},
    {"MetaOverTheTrackEnd", track(hexBytes("00 FF 7E 05 01 02")),
     "Truncated event: the meta event claims 5 bytes, the track has 2 left", "track 1, event 1, byte offset 23"},
    {"DataByteFirst", track(hexBytes("00 3C 40 00 FF 2F 00")), "Data byte 3C without a running status",
     "track 1, event 1, byte offset 23"},
    {"StatusInsideChannelMessage", track(hexBytes("00 90 3C 90 FF 2F 00")), "Status byte 90 where a data byte belongs",
     "track 1, event 1, byte offset 23"},
    {"EndsInsideDelta", track(hexBytes("00 90 3C 40 81")), "Truncated event: the track ends inside a delta time",
     "track 1, event 2, byte offset 26"},
    {"SplitExclusiveNeverEnds", track(hexBytes("00 F0 03 41 10 42 00 90 3C 40 00 FF 2F 00")),
     "Exclusive message not finished: another event comes before its F7", "track 1, event 2, byte offset 29"},
    {"TicksPast32Bits", ticksPast32Bits(), "The track is too long: its ticks pass 2^32",
     "track 1, event 17, byte offset 134"},
    {"UndefinedStatus", track(hexBytes("00 F4 00 FF 2F 00")), "Undefined event status F4", "track 1, event 1, byte offset 23"},
    {"RiffButNotRmid", hexBytes("52 49 46 46 04 00 00 00 57 41 56 45"), "A RIFF file that is no RMID song", "byte offset 0"},
    {"RmidWithoutData", hexBytes("52 49 46 46 0C 00 00 00 52 4D 49 44 4C 49 53 54 00 00 00 00"),
     "An RMID file without a data chunk", "byte offset 12"},
};

INSTANTIATE_TEST_SUITE_P(Files, SongReaderRefuses, ::testing::ValuesIn(kBadSongs),
                         [](const auto& info) { return std::string(info.param.name); });

Song read(const Bytes& file) {
  auto r = readSong(file);
  if (auto* e = std::get_if<PatchError>(&r)) ADD_FAILURE() << e->message();
  return std::get<Song>(std::move(r));
}

// Unknown meta kinds, other chunks, bytes after End of Track and running
// status over a meta event all come back as they were.
TEST(SongReader, KeepsWhatItDoesNotKnowAndWritesItBackAsItWas) {
  Bytes body = hexBytes("00 90 3C 40 10 FF 7E 02 AA BB 00 3E 40 10 FF 01 03 61 62 63 05 80 3C 00 00 FF 2F 00 00 00");
  Bytes file = track(body);
  const Bytes extra = hexBytes("58 58 58 58 00 00 00 02 01 02");
  file.insert(file.begin() + 14, extra.begin(), extra.end());
  const Song song = read(file);
  ASSERT_EQ(song.tracks.size(), 1u);
  const SongTrack& t = song.tracks[0];
  ASSERT_EQ(t.events.size(), 6u);
  EXPECT_TRUE(t.events[2].running);
  EXPECT_EQ(t.events[2].status, 0x90);
  EXPECT_EQ(t.events[1].metaType, 0x7E);
  EXPECT_EQ(t.events[4].tick, 37u);
  EXPECT_EQ(song.endTick(), 37u);
  EXPECT_EQ(writeSong(song, {}).bytes, file);
}

// An RMID song: the SMF inside a RIFF data chunk, written back wrapped,
// its sizes grown with what was put in.
TEST(SongReader, ReadsAndRewrapsAnRmidSong) {
  const Bytes smf = smfFile(0, 96, {trackChunk({{0, {0x90, 60, 100}}})});
  Bytes file{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D', 'd', 'a', 't', 'a'};
  file.insert(file.end(), {static_cast<std::uint8_t>(smf.size()), 0, 0, 0});
  file.insert(file.end(), smf.begin(), smf.end());
  if (smf.size() % 2) file.push_back(0);
  const Bytes info = hexBytes("4C 49 53 54 02 00 00 00 61 62");
  file.insert(file.end(), info.begin(), info.end());
  file[4] = static_cast<std::uint8_t>(file.size() - 8);
  const Song song = read(file);
  ASSERT_TRUE(song.rmid);
  EXPECT_EQ(writeSong(song, {}).bytes, file);

  const Bytes reset = gsReset();
  const Bytes written = writeSong(song, {TrackEdit{0, {}, {{0, 0, reset}}}}).bytes;
  const std::size_t dataSize = written[16] | (written[17] << 8);
  EXPECT_EQ(dataSize, smf.size() + 2 + reset.size());  // delta, F0, length, the rest
  EXPECT_EQ(written[4] | (written[5] << 8), static_cast<int>(written.size() - 8));
  EXPECT_TRUE(std::equal(info.begin(), info.end(), written.end() - static_cast<std::ptrdiff_t>(info.size())));
  const Song again = read(written);
  EXPECT_EQ(again.tracks[0].events.size(), 3u);
}

}  // namespace
}  // namespace gsod::test
