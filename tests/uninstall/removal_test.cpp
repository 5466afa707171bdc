// The installation and its removal: a real install into a temporary prefix taken away again
// through its log, and the removal tool's checks on hand-made installations.
#include <gtest/gtest.h>

#include <sstream>

#include "support.h"

namespace uninstall_test {
namespace {

std::set<std::string> filesInLog(const fs::path& log) {
  std::set<std::string> files;
  std::istringstream in(readFile(log));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("File: ", 0) == 0) files.insert(line.substr(6));
  return files;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class Installation : public ::testing::Test {
 protected:
  void install() {
    const Result r = run({KP_CMAKE_COMMAND, "--install", KP_BUILD_DIR, "--prefix",
                          prefix.string()},
                         tmp.path);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
  }

  TempDir tmp;
  // A folder the installation makes, with a blank in its name on the way to every file.
  const fs::path prefix = tmp.path / "Kestrindel Pro";
};

TEST_F(Installation, IsRemovedCompletelyThroughItsLogByUninstall) {
  ASSERT_NO_FATAL_FAILURE(install());

  // The log lists every file the installation put there, and nothing else.
  auto installed = filesUnder(prefix);
  ASSERT_EQ(installed.erase("ST6UNST.LOG"), 1u);
  EXPECT_EQ(filesInLog(prefix / "ST6UNST.LOG"), installed);
  for (const char* f : {"KestrindelPro", "uninstall", "uninstall.ini", "system/st6unst",
                        "kestrindel.res", "kestrindel.ini", "appunti.mpf", "coppie.mpf"})
    EXPECT_EQ(installed.count(f), 1u) << f;
  EXPECT_TRUE(contains(readFile(prefix / "uninstall.ini"),
                       "SystemFolder=" + (prefix / "system").string() + "\n"));

  const Result r = run({(prefix / "uninstall").string()}, prefix, "y\n");
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_TRUE(waitFor([&] { return !fs::exists(prefix); }))
      << "left: " << ::testing::PrintToString(filesUnder(prefix));
  EXPECT_TRUE(fs::is_empty(tmp.path));
}

TEST_F(Installation, RemovalLeavesTheFilesTheUserMade) {
  ASSERT_NO_FATAL_FAILURE(install());
  writeFile(prefix / "setting.dat", std::string(62, '\0'));
  writeFile(prefix / "My numbers.kxd", "a saved system");

  const Result r =
      run({(prefix / "system/st6unst").string(), "-n", "ST6UNST.LOG", "--yes"}, prefix);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(filesUnder(prefix), (std::set<std::string>{"My numbers.kxd", "setting.dat"}));
  EXPECT_TRUE(contains(r.out, "Left in place")) << r.out;
}

TEST_F(Installation, AgainKeepsTheUserArchiveAndStillListsIt) {
  ASSERT_NO_FATAL_FAILURE(install());
  writeFile(prefix / "kestrindel.res", "the user's drawings");
  ASSERT_NO_FATAL_FAILURE(install());

  EXPECT_EQ(readFile(prefix / "kestrindel.res"), "the user's drawings");
  EXPECT_EQ(filesInLog(prefix / "ST6UNST.LOG").count("kestrindel.res"), 1u);
  // Made by the first installation, so still the removal's to take away.
  EXPECT_TRUE(contains(readFile(prefix / "ST6UNST.LOG"), "\nFolder: .\n"));
}

// A small installation beside files that are not its own: one outside, one behind a link that
// leads outside, one already gone.
class RemovalTool : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(inst / "KestrindelPro", "program");
    writeFile(inst / "data/notes.mpf", "notes");
    writeFile(tmp.path / "outside.txt", "not ours");
    writeFile(tmp.path / "outside/victim.txt", "not ours either");
    fs::create_directory_symlink(tmp.path / "outside", inst / "link");
  }

  void writeLog(const std::string& extra) {
    writeFile(inst / "ST6UNST.LOG",
              "# the installation\nFile: KestrindelPro\nFile: data/notes.mpf\n"
              "File: gone.txt\nFolder: data\n" +
                  extra);
  }

  Result removeWith(const std::string& input, bool yes = false) {
    std::vector<std::string> argv = {KP_REMOVAL_TOOL_EXE, "-n", "ST6UNST.LOG"};
    if (yes) argv.push_back("--yes");
    return run(argv, inst, input);
  }

  void expectNothingRemoved() {
    EXPECT_EQ(filesUnder(inst), (std::set<std::string>{"KestrindelPro", "ST6UNST.LOG",
                                                       "data/notes.mpf", "link"}));
    EXPECT_TRUE(fs::exists(tmp.path / "outside.txt"));
    EXPECT_TRUE(fs::exists(tmp.path / "outside/victim.txt"));
  }

  TempDir tmp;
  const fs::path inst = tmp.path / "inst";
};

struct RefusedCase {
  const char* name;
  const char* line;  // @TMP@ stands for the folder that holds the installation
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedLog : public RemovalTool, public ::testing::WithParamInterface<RefusedCase> {};

// Checked whole before anything goes: the good lines above the bad one are not acted on either.
TEST_P(RefusedLog, RemovesNothing) {
  std::string line = GetParam().line;
  const auto at = line.find("@TMP@");
  if (at != std::string::npos) line.replace(at, 5, tmp.path.string());
  writeLog(line + "\n");

  const Result r = removeWith("", true);
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(contains(r.err, "line 6 of ")) << r.err;
  EXPECT_TRUE(contains(r.err, "nothing was removed")) << r.err;
  expectNothingRemoved();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLog,
    ::testing::Values(RefusedCase{"AbsolutePath", "File: @TMP@/outside.txt"},
                      RefusedCase{"StepUp", "File: ../outside.txt"},
                      RefusedCase{"StepUpFromASubfolder", "File: data/../../outside.txt"},
                      RefusedCase{"ThroughALinkThatLeadsOut", "File: link/victim.txt"},
                      RefusedCase{"FolderAbove", "Folder: .."},
                      RefusedCase{"AbsoluteFolder", "Folder: @TMP@"},
                      RefusedCase{"InstallationFolderAsAFile", "File: ."},
                      RefusedCase{"FolderAsAFile", "File: data"},
                      RefusedCase{"UnknownLine", "Remove: KestrindelPro"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
  const char* name;
  const char* input;
  bool removes;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class Answer : public RemovalTool, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Answer, DecidesWhetherAnythingGoes) {
  writeLog("");
  const Result r = removeWith(GetParam().input);
  EXPECT_TRUE(contains(r.out, "Remove them?")) << r.out;
  if (GetParam().removes) {
    EXPECT_EQ(r.code, 0) << r.err;
    // The link is not in the log: it stays, and with it the folder.
    EXPECT_EQ(filesUnder(inst), std::set<std::string>{"link"});
    EXPECT_TRUE(fs::exists(tmp.path / "outside/victim.txt"));
  } else {
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(contains(r.out, "Nothing was removed.")) << r.out;
    expectNothingRemoved();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Answer,
                         ::testing::Values(AnswerCase{"Yes", "yes\n", true},
                                           AnswerCase{"Y", " Y\n", true},
                                           AnswerCase{"No", "n\n", false},
                                           AnswerCase{"Other", "maybe\n", false},
                                           AnswerCase{"NoAnswer", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemovalTool, MissingLogIsReported) {
  const Result r = removeWith("", true);
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(contains(r.err, "ST6UNST.LOG was not found in " + inst.string())) << r.err;
  EXPECT_TRUE(fs::exists(inst / "KestrindelPro"));
}

TEST_F(RemovalTool, WithoutALogToWorkOnShowsHowToCallIt) {
  const Result r = run({KP_REMOVAL_TOOL_EXE}, inst);
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(contains(r.err, "usage: st6unst -n LOG")) << r.err;
}

}  // namespace
}  // namespace uninstall_test
