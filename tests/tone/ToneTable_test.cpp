#include "tone/ToneTable.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gsod {
namespace {

struct TsvRow {
  int program;
  int bank;
  int column;
  std::string name;
};

std::vector<TsvRow> readProjectTsv() {
  std::ifstream in(std::string(GSOD_SOURCE_DIR) + "/data/tone-names.tsv", std::ios::binary);
  std::vector<TsvRow> rows;
  std::string line;
  if (!in || !std::getline(in, line)) return rows;  // header
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string p, b, c, name;
    std::getline(fields, p, '\t');
    std::getline(fields, b, '\t');
    std::getline(fields, c, '\t');
    std::getline(fields, name);
    rows.push_back({std::stoi(p), std::stoi(b), std::stoi(c), name});
  }
  return rows;
}

TEST(ToneTableTest, EveryTsvEntryReadsBackByteExact) {
  const auto rows = readProjectTsv();
  ASSERT_EQ(rows.size(), 2988u) << "could not read data/tone-names.tsv";
  EXPECT_EQ(ToneTable::size(), 2988u);
  for (const auto& r : rows) {
    EXPECT_EQ(ToneTable::name(r.program, r.bank, r.column), r.name)
        << "program " << r.program << " bank " << r.bank << " column " << r.column;
  }
}

// The named entries plus every empty entry of the full 128 x 128 x 5 grid:
// exactly size() lookups may be non-empty, so nothing else leaks a name.
TEST(ToneTableTest, OnlyListedEntriesHaveNames) {
  std::size_t named = 0;
  for (int p = 1; p <= 128; ++p)
    for (int b = 0; b <= 127; ++b)
      for (int c = 0; c <= 4; ++c)
        if (!ToneTable::name(p, b, c).empty()) ++named;
  EXPECT_EQ(named, ToneTable::size());
}

TEST(ToneTableTest, EntriesIterateInKeyOrder) {
  const auto all = ToneTable::entries();
  ASSERT_EQ(all.size(), ToneTable::size());
  EXPECT_EQ(all.front().program, 1);
  EXPECT_EQ(all.front().name, "Piano 1");
  EXPECT_EQ(all.back().program, 128);
  EXPECT_EQ(all.back().bank, 127);
  EXPECT_EQ(all.back().name, "Jugle Tune");
}

struct RowCase {
  int program;
  int bank;
  std::array<std::string_view, 5> columns;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.program << "/" << c.bank; }

class ToneTableRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(ToneTableRowTest, ColumnsHoldExactly) {
  const RowCase& c = GetParam();
  for (int col = 0; col < 5; ++col) {
    EXPECT_EQ(ToneTable::name(c.program, c.bank, col), c.columns[static_cast<std::size_t>(col)])
        << "program " << c.program << " bank " << c.bank << " column " << col;
  }
}

INSTANTIATE_TEST_SUITE_P(
    GivenRows, ToneTableRowTest,
    ::testing::Values(
        RowCase{1, 0, {"Piano 1", "Piano 1", "Piano 1", "Piano 1", "Piano 1"}},
        RowCase{1, 1, {"", "", "", "", "UprightPiano"}},
        RowCase{128, 127, {"", "Jugle Tune", "", "", ""}},
        RowCase{17, 32, {"", "Organ 4", "Organ 4", "70's E.Organ", "70's E.Organ"}},
        RowCase{88, 0, {"Bass& Lead", "Bass& Lead", "Bass& Lead", "Bass& Lead", "Bass& Lead"}},
        RowCase{56, 11, {"", "", "Perc. Hit", "", "Perc. Hit"}},
        RowCase{39, 32, {"", "", "", "", "Hit and Saw  Bass"}}));

TEST(ToneTableTest, SpellingsAndMarksKept) {
  EXPECT_EQ(ToneTable::name(25, 0, 1), "Nylon Gt.");
  EXPECT_EQ(ToneTable::name(25, 0, 2), "Nylonstr.Gt.");
  EXPECT_EQ(ToneTable::name(99, 7, 2), "X'mas Bells");
  EXPECT_EQ(ToneTable::name(57, 4, 4), "Trumpet& Nz");
}

TEST(ToneTableTest, Bank126NamedInColumnOneForFirst64ProgramsOnly) {
  for (int p = 1; p <= 128; ++p) {
    EXPECT_EQ(ToneTable::name(p, 126, 1).empty(), p > 64) << "program " << p;
    for (int col : {0, 2, 3, 4}) {
      EXPECT_TRUE(ToneTable::name(p, 126, col).empty()) << "program " << p << " column " << col;
    }
  }
}

TEST(ToneTableTest, ColumnZeroHoldsBankZeroOnly) {
  for (int p = 1; p <= 128; ++p) {
    EXPECT_FALSE(ToneTable::name(p, 0, 0).empty()) << "program " << p;
    for (int b = 1; b <= 127; ++b) {
      EXPECT_TRUE(ToneTable::name(p, b, 0).empty()) << "program " << p << " bank " << b;
    }
  }
}

TEST(ToneTableTest, OutOfRangeLookupsAreEmpty) {
  const struct {
    int program, bank, column;
  } cases[] = {
      {0, 0, 1},       {129, 0, 1},     {1, -1, 1},      {1, 128, 1},
      {1, 0, -1},      {1, 0, 5},       {INT_MIN, 0, 1}, {INT_MAX, 0, 1},
      {1, INT_MIN, 1}, {1, INT_MAX, 1}, {1, 0, INT_MIN}, {1, 0, INT_MAX},
      // Would land on "Piano 2" (2/0/0) if the column spilled into the next bank.
      {1, 127, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToneTable::name(c.program, c.bank, c.column), "")
        << c.program << "/" << c.bank << "/" << c.column;
  }
}

}  // namespace
}  // namespace gsod
