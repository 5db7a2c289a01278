// The library's folder: what it lists and in which order, the names it
// takes, and adding, renaming and deleting as files on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "library/SoundLibrary.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

const std::vector<std::uint8_t> kSound{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x04, 0x31, 0x08, 0xF7};
const std::vector<std::uint8_t> kOtherSound{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x04, 0x3C, 0x7D, 0xF7};

struct SoundLibraryTest : ::testing::Test {
  const fs::file_time_type kNow = fs::file_time_type::clock::now();
  fs::path dir = test::makeTempDir("gsod-library");
  fs::path folder = dir / "data" / "library";
  SoundLibrary library{folder};

  ~SoundLibraryTest() override { test::removeTempDir(dir); }

  Names names() const {
    Names out;
    for (const LibraryEntry& e : library.entries()) out.push_back(e.name);
    return out;
  }
  // A file written `minutesAgo` before a fixed moment.
  void put(const std::string& fileName, int minutesAgo, const std::string& bytes = "x") {
    fs::create_directories(folder);
    const fs::path path = folder / fs::path(std::u8string(fileName.begin(), fileName.end()));
    test::writeFile(path, bytes);
    fs::last_write_time(path, kNow - std::chrono::minutes(minutesAgo));
  }
  Names filesInFolder() const {
    Names out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string bytesOf(const std::string& name) const { return test::readFile(library.pathOf(name)); }
  static std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
};

TEST_F(SoundLibraryTest, ListsOnlySyxFilesNewestFirst) {
  EXPECT_TRUE(library.entries().empty()) << "a folder not made yet";
  put("Old Crunch.syx", 30);
  put("Lead.syx", 5);
  put("Bass.syx", 10);
  put("Also Bass.syx", 10);
  put("notes.txt", 1);
  put("Lead.syx.bak", 1);
  put("v1.2 Fuzz.syx", 20);
  put("歪み.syx", 2);
  fs::create_directory(folder / "folder.syx");
  EXPECT_EQ(names(), (Names{"歪み", "Lead", "Also Bass", "Bass", "v1.2 Fuzz", "Old Crunch"}));
}

TEST_F(SoundLibraryTest, NamesAreFileNamesOnEverySystem) {
  const struct {
    const char* name;
    bool taken;
  } cases[] = {
      {"Clean Drive", true}, {"歪み 2", true},   {"v1.2", true},     {".hidden", true},
      {"", false},           {"a/b", false},     {"a\\b", false},    {"C:drive", false},
      {"what?", false},      {"*", false},       {"\"q\"", false},   {"<a>", false},
      {"a|b", false},        {"tab\there", false}, {"del\x7f", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SoundLibrary::nameProblem(c.name).empty(), c.taken);
    const std::string added = library.add(c.name, kSound);
    EXPECT_EQ(added, SoundLibrary::nameProblem(c.name)) << "add refuses with the same words";
    EXPECT_EQ(library.contains(c.name), c.taken);
  }
  Names taken = names();
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (Names{".hidden", "Clean Drive", "v1.2", "歪み 2"})) << "nothing else on disk";
}

TEST_F(SoundLibraryTest, AddMakesTheFolderAndReplacesASoundWhole) {
  EXPECT_EQ(library.add("Crunch", kSound), "");
  EXPECT_EQ(bytesOf("Crunch"), text(kSound));
  EXPECT_EQ(library.pathOf("Crunch"), folder / "Crunch.syx");
  fs::last_write_time(library.pathOf("Crunch"), kNow - std::chrono::hours(1));
  put("Lead.syx", 1);
  EXPECT_EQ(library.add("Crunch", kOtherSound), "");
  EXPECT_EQ(bytesOf("Crunch"), text(kOtherSound));
  EXPECT_EQ(names(), (Names{"Crunch", "Lead"})) << "a replaced sound is the newest";
  EXPECT_EQ(filesInFolder(), (Names{"Crunch.syx", "Lead.syx"})) << "no temporary file left";
}

TEST_F(SoundLibraryTest, AddIntoAFolderThatCannotBeMadeSaysWhy) {
  fs::create_directories(folder.parent_path());
  test::writeFile(folder, "a file where the folder should be");
  const std::string error = library.add("Crunch", kSound);
  EXPECT_NE(error.find("Cannot make the library folder " + folder.string()), std::string::npos) << error;
}

TEST_F(SoundLibraryTest, RenameKeepsTheSoundAndItsPlace) {
  put("Crunch.syx", 10, text(kSound));
  put("Lead.syx", 5, text(kOtherSound));
  EXPECT_EQ(library.rename("Crunch", "Warm Crunch"), "");
  EXPECT_EQ(bytesOf("Warm Crunch"), text(kSound));
  EXPECT_EQ(names(), (Names{"Lead", "Warm Crunch"}));
  EXPECT_EQ(library.rename("Lead", "Lead"), "") << "the same name changes nothing";

  const struct {
    const char* to;
    const char* says;
  } refused[] = {{"Lead", "The library has a sound named \"Lead\" already."},
                 {"a/b", "A name cannot hold"},
                 {"", "A sound needs a name."}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.to);
    EXPECT_NE(library.rename("Warm Crunch", r.to).find(r.says), std::string::npos);
    EXPECT_EQ(names(), (Names{"Lead", "Warm Crunch"}));
    EXPECT_EQ(bytesOf("Lead"), text(kOtherSound));
  }
  EXPECT_NE(library.rename("Gone", "Here").find("Cannot rename \"Gone\": "), std::string::npos);
}

// A name proposed for a new sound takes none of the sounds there.
TEST_F(SoundLibraryTest, FreeNameCountsPastTheNamesTaken) {
  EXPECT_EQ(library.freeName("Hexa Chorus"), "Hexa Chorus") << "an empty library";
  put("Hexa Chorus.syx", 3);
  put("Hexa Chorus 2.syx", 2);
  put("Hexa Chorus 4.syx", 1);
  EXPECT_EQ(library.freeName("Hexa Chorus"), "Hexa Chorus 3");
  EXPECT_EQ(library.freeName("Hexa"), "Hexa");
  put("OD1-OD2.syx", 1);
  EXPECT_EQ(library.freeName("OD1/OD2"), "OD1-OD2 2") << "what a name cannot hold becomes a dash";
}

TEST_F(SoundLibraryTest, RemoveDeletesTheFileOnly) {
  put("Crunch.syx", 10);
  put("Crunch.txt", 10);
  EXPECT_EQ(library.remove("Crunch"), "");
  EXPECT_TRUE(names().empty());
  EXPECT_TRUE(fs::exists(folder / "Crunch.txt"));
  fs::create_directory(library.pathOf("Full"));
  test::writeFile(library.pathOf("Full") / "inside", "x");
  EXPECT_NE(library.remove("Full").find("Cannot delete \"Full\": "), std::string::npos);
}

}  // namespace
}  // namespace gsod
