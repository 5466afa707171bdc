/*
 * Checks that a file is replaced by way of a temporary beside it, which for s.dat is .s.dat.tmp.
 * Each test gets a new root with a work folder for the saves and an elsewhere folder whose one
 * file must stay unchanged. Tests plant links, folders, a pipe or a lock in the way, save, and
 * compare contents and folder listings, so that a leftover temporary shows up. Both ways in are
 * covered: replaceFileDurably does everything in one call and throws, while DurableFile is written
 * and committed in steps and reports through ok and error.
 */
#include "platform/core/durable_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A file that cannot be opened reads as an empty string, so the tests compare with text that is
// not empty.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The stream is a temporary that closes at the end of the statement, so the bytes can be read back
// as soon as this returns.
void write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// The folder a save writes into, and a folder elsewhere that must stay as it is.
class DurableWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and `root` can be
    // set only after the call.
    std::string pattern = (fs::temp_directory_path() / "kp-durable-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    fs::create_directory(root / "work");
    fs::create_directory(root / "elsewhere");
    write(root / "elsewhere" / "precious", "the user's own file, longer than the new bytes");
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path work(const char* name) const { return root / "work" / name; }
  fs::path precious() const { return root / "elsewhere" / "precious"; }
  // A directory is listed in no set order, hence the sort. Names that begin with a dot are
  // included, which is what reveals a temporary file.
  std::vector<std::string> entries(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  void expectElsewhereUntouched() const {
    EXPECT_EQ(read(precious()), "the user's own file, longer than the new bytes");
    EXPECT_EQ(entries(root / "elsewhere"), std::vector<std::string>{"precious"});
  }

  fs::path root;
};

// A link planted at the temporary name, at the target, or at both, is never written through:
// the target becomes a file of its own holding exactly the new bytes.
TEST_F(DurableWrite, LinksPlantedAtTheTemporaryNameOrTheTargetChangeNothingElsewhere) {
  struct Case {
    const char* name;
    bool linkAtTemporary, linkAtTarget, danglingTemporary;
  };
  const Case cases[] = {
      {"temporary", true, false, false},
      {"target", false, true, false},
      {"both", true, true, false},
      {"temporary to a missing file", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root / "work");
    fs::create_directory(root / "work");
    if (c.linkAtTemporary) fs::create_symlink(precious(), work(".s.dat.tmp"));
    if (c.linkAtTarget) fs::create_symlink(precious(), work("s.dat"));
    // Opening this link to create a file would make `new` in the other folder, and the listing
    // there would show it.
    if (c.danglingTemporary) fs::create_symlink(root / "elsewhere" / "new", work(".s.dat.tmp"));

    kp::replaceFileDurably(work("s.dat").string(), bytesOf("62 new bytes"));

    expectElsewhereUntouched();
    EXPECT_FALSE(fs::is_symlink(work("s.dat")));
    EXPECT_EQ(read(work("s.dat")), "62 new bytes");
    EXPECT_EQ(entries(root / "work"), std::vector<std::string>{"s.dat"});
  }
}

// A save that was cut short left a longer temporary file: the next one holds just its own bytes.
TEST_F(DurableWrite, AStaleLongerTemporaryFileGivesExactlyTheNewBytes) {
  // 5000 bytes against 3: a temporary that was reused without being cut would leave 4997 x
  // characters behind the new text.
  write(work(".s.dat.tmp"), std::string(5000, 'x'));
  write(work("s.dat"), "old");
  kp::replaceFileDurably(work("s.dat").string(), bytesOf("new"));
  EXPECT_EQ(read(work("s.dat")), "new");
  EXPECT_EQ(entries(root / "work"), std::vector<std::string>{"s.dat"});
}

// The refusal comes at construction. From then on write and commit return false, the error names
// the cause, and what was in the folder keeps its place.
TEST_F(DurableWrite, WhatCannotBeReplacedIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*plant)(const fs::path& folder);
    const char* why;
  };
  const Case cases[] = {
      {"a folder at the temporary name",
       [](const fs::path& f) { fs::create_directory(f / ".s.dat.tmp"); },
       ".s.dat.tmp is in the way and is not a file."},
      {"a folder as the target", [](const fs::path& f) { fs::create_directory(f / "s.dat"); },
       "s.dat is not a file."},
      {"a pipe as the target",
       [](const fs::path& f) { ASSERT_EQ(::mkfifo((f / "s.dat").c_str(), 0600), 0); },
       "s.dat is not a file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root / "work");
    fs::create_directory(root / "work");
    c.plant(root / "work");
    const auto before = entries(root / "work");
    kp::DurableFile file(work("s.dat").string());
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(file.error(), c.why);
    EXPECT_FALSE(file.write("x", 1));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(entries(root / "work"), before);
    EXPECT_THROW(kp::replaceFileDurably(work("s.dat").string(), bytesOf("x")), std::runtime_error);
  }
  expectElsewhereUntouched();
}

TEST_F(DurableWrite, ASaveUnderWayKeepsItsTemporaryFileAndTheOtherIsRefused) {
  write(work("s.dat"), "old");
  const int holder = ::open(work(".s.dat.tmp").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(holder, 0);
  // The lock belongs to this open of the file and not to the process, so a second open from the
  // same test is refused just as another program would be.
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  ASSERT_EQ(::write(holder, "half", 4), 4);
  {
    // Goes out of scope before the checks, so they also show that a refused save does not remove a
    // temporary that belongs to another.
    kp::DurableFile file(work("s.dat").string());
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(file.error(), "another save of this file is under way.");
  }
  EXPECT_EQ(read(work(".s.dat.tmp")), "half");
  EXPECT_EQ(read(work("s.dat")), "old");
  ::close(holder);
  // Closing the descriptor released the lock. The half-written temporary is still there but no
  // longer stands in the way.
  kp::replaceFileDurably(work("s.dat").string(), bytesOf("new"));
  EXPECT_EQ(read(work("s.dat")), "new");
}

TEST_F(DurableWrite, ADroppedReplacementLeavesTheOldFileAndNoTemporary) {
  write(work("s.dat"), "old");
  ::chmod(work("s.dat").c_str(), 0640);
  {
    // Never committed: leaving the block has to discard the temporary and keep the old file.
    kp::DurableFile file(work("s.dat").string());
    ASSERT_TRUE(file.ok()) << file.error();
    ASSERT_TRUE(file.write("half", 4));
  }
  EXPECT_EQ(read(work("s.dat")), "old");
  EXPECT_EQ(entries(root / "work"), std::vector<std::string>{"s.dat"});
  // A finished one keeps the old file's permissions.
  kp::replaceFileDurably(work("s.dat").string(), bytesOf("new"));
  // This is the mode 0640 set at the start, carried over although the content was replaced.
  EXPECT_EQ(fs::status(work("s.dat")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(DurableWrite, AMissingFolderIsAnErrorThatNamesTheFile) {
  try {
    kp::replaceFileDurably(work("no/s.dat").string(), bytesOf("x"));
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The message names the target and not the temporary, and ends with the system's own words for
    // a missing path.
    EXPECT_EQ(std::string(e.what()), "Cannot write " + work("no/s.dat").string() +
                                         ": No such file or directory.");
  }
  EXPECT_FALSE(fs::exists(work("no")));
}

}  // namespace
