#include "common/FileIo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace zenval {
namespace {

namespace fs = std::filesystem;

class WriteFileAtomicallyTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "fileio-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
    // name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Folder = pattern;
  }
  void TearDown() override {
    // A test may have taken away the write permission, without which the folder's files can't be
    // removed.
    fs::permissions(Folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(Folder);
  }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder)) {
      names.insert(entry.path().filename());
    }
    return names;
  }

  static std::vector<uint8_t> Contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Reads up to the end of the stream; a file that can't be opened gives an empty result.
    return {std::istreambuf_iterator<char>(file), {}};
  }

  fs::path Folder;
};

TEST_F(WriteFileAtomicallyTest, WritesAndReplacesWithoutLeavingTemporaries) {
  const fs::path target = Folder / "Save01.lsd";
  const std::vector<uint8_t> first = {1, 2, 3, 0, 255};
  const std::vector<uint8_t> second = {9, 8};

  WriteFileAtomically(target, first);
  EXPECT_EQ(Contents(target), first);
  WriteFileAtomically(target, second);
  EXPECT_EQ(Contents(target), second);
  WriteFileAtomically(target, {});
  // Contents is empty for a missing file too, so the check of the names below is what shows that
  // the file still exists.
  EXPECT_TRUE(Contents(target).empty());

  EXPECT_EQ(Names(), std::set<std::string>{"Save01.lsd"});
}

TEST_F(WriteFileAtomicallyTest, MissingFolderThrowsNamingThePath) {
  const std::string target = Folder / "missing" / "shot.png";
  try {
    WriteFileAtomically(target, {1});
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(target), std::string::npos) << error.what();
  }
  // Neither a temporary nor the missing folder has been created.
  EXPECT_TRUE(Names().empty());
}

// The rename is the last step: failing there must still remove the temporary.
TEST_F(WriteFileAtomicallyTest, FailedRenameRemovesTheTemporary) {
  const fs::path target = Folder / "taken";
  // A file can't be renamed over a directory, so the write itself succeeds and only the rename
  // fails.
  fs::create_directory(target);
  std::ofstream(target / "inside") << "old";

  EXPECT_THROW(WriteFileAtomically(target, {1, 2}), std::runtime_error);

  EXPECT_EQ(Names(), std::set<std::string>{"taken"});
  EXPECT_EQ(Contents(target / "inside"), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST_F(WriteFileAtomicallyTest, ReadOnlyFolderThrowsAndKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const fs::path target = Folder / "Save01.lsd";
  WriteFileAtomically(target, {7});
  // Bars new names in the folder but leaves Save01.lsd itself writable, so the throw also shows
  // that the file isn't overwritten in place.
  fs::permissions(Folder, fs::perms::owner_write, fs::perm_options::remove);

  EXPECT_THROW(WriteFileAtomically(target, {8, 9}), std::runtime_error);

  EXPECT_EQ(Contents(target), std::vector<uint8_t>{7});
  EXPECT_EQ(Names(), std::set<std::string>{"Save01.lsd"});
}

// A file the user made read-only is refused like a full disk, although the rename that replaces
// it needs only the folder.
TEST_F(WriteFileAtomicallyTest, AReadOnlyFileThrowsAndIsKept) {
  const fs::path target = Folder / "Save01.lsd";
  WriteFileAtomically(target, {7});
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  EXPECT_THROW(WriteFileAtomically(target, {8, 9}), std::runtime_error);

  EXPECT_EQ(Contents(target), std::vector<uint8_t>{7});
  EXPECT_EQ(Names(), std::set<std::string>{"Save01.lsd"});
}

// Only leftovers of processes that are gone go, of the targets asked for; the name must be a
// temporary's in full.
TEST_F(WriteFileAtomicallyTest, StaleTemporariesOfEndedProcessesAreRemoved) {
  const pid_t ended = fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string gone = std::to_string(ended);
  const std::string running = std::to_string(getpid());
  const std::set<std::string> kept = {"Save01.lsd",
                                      "Save01.lsd.tmp" + running + "-0",
                                      "Save02.lsd.tmp" + gone,
                                      "Save02.lsd.tmp" + gone + "-x",
                                      "notes.tmp",
                                      "readme.tmp" + gone + "-1"};
  for (const std::string& name : kept) std::ofstream(Folder / name) << "x";
  std::ofstream(Folder / ("Save01.lsd.tmp" + gone + "-3")) << "x";
  std::ofstream(Folder / ("shot.png.tmp" + gone + "-12")) << "x";

  RemoveStaleTemporaries(Folder, [](std::string_view target) { return target != "readme"; });

  EXPECT_EQ(Names(), kept);
}

TEST_F(WriteFileAtomicallyTest, AFolderIsWritableWhenAFileCanBeCreatedInIt) {
  EXPECT_TRUE(CanCreateFilesIn(Folder));
  EXPECT_TRUE(Names().empty()) << "the probe is removed";
  std::ofstream(Folder / "plain") << "x";
  // Fails for a plain file and for a path beneath one, not just for a missing folder.
  EXPECT_FALSE(CanCreateFilesIn(Folder / "plain"));
  EXPECT_FALSE(CanCreateFilesIn(Folder / "plain" / "below"));
  EXPECT_FALSE(CanCreateFilesIn(Folder / "missing"));
}

}  // namespace
}  // namespace zenval
