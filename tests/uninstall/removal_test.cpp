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

Result removeAll(const fs::path& prefix, std::vector<std::string> extra = {}) {
  std::vector<std::string> argv = {(prefix / "system/st6unst").string(), "-n", "ST6UNST.LOG",
                                   "--yes"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return run(argv, prefix);
}

// The user's archive and notes are still listed, but no longer hold what was installed: the
// question says they stay, and they do.
TEST_F(Installation, RemovalKeepsTheArchiveAndNotesTheUserChanged) {
  ASSERT_NO_FATAL_FAILURE(install());
  const std::string archive = readFile(prefix / "kestrindel.res") + "a drawing entered";
  const std::string notes = readFile(prefix / "appunti.mpf") + "\r\na note of the user";
  writeFile(prefix / "kestrindel.res", archive);
  writeFile(prefix / "appunti.mpf", notes);
  // The pairs scratch table is the program's whatever a sort left in it.
  writeFile(prefix / "coppie.mpf", readFile(prefix / "coppie.mpf") + "scratch");

  Session tool({(prefix / "system/st6unst").string(), "-n", "ST6UNST.LOG"}, prefix);
  ASSERT_TRUE(tool.waitFor("[y/N] ")) << tool.out();
  const std::string question = tool.out();
  EXPECT_TRUE(contains(question, "To be kept, changed since installation:\n"
                                 "  appunti.mpf\n"
                                 "  kestrindel.res\n"
                                 "Files it does not list stay too.\n"
                                 "Remove them? [y/N] "))
      << question;
  const std::string removed = question.substr(0, question.find("To be kept"));
  for (const char* f : {"  KestrindelPro\n", "  coppie.mpf\n", "  kestrindel.ini\n",
                        "  system/st6unst\n", "  system (a folder, once it is empty)\n"})
    EXPECT_TRUE(contains(removed, f)) << f << " in " << question;
  EXPECT_FALSE(contains(removed, "kestrindel.res")) << question;
  EXPECT_FALSE(contains(removed, "appunti.mpf")) << question;

  const Result r = tool.answer("y\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(filesUnder(prefix), (std::set<std::string>{"appunti.mpf", "kestrindel.res"}));
  EXPECT_EQ(readFile(prefix / "kestrindel.res"), archive);
  EXPECT_EQ(readFile(prefix / "appunti.mpf"), notes);
  EXPECT_TRUE(contains(r.out, "appunti.mpf: kept, changed since installation\n"
                              "kestrindel.res: kept, changed since installation\n"
                              "Left in place, since it still holds files that stay: " +
                                  prefix.string() + "\n"))
      << r.out;
}

TEST_F(Installation, RemovalLeavesTheFilesTheUserMadeAndTheEditedIni) {
  ASSERT_NO_FATAL_FAILURE(install());
  writeFile(prefix / "setting.dat", std::string(62, '\0'));
  writeFile(prefix / "My numbers.kxd", "a saved system");
  writeFile(prefix / "kestrindel.ini", readFile(prefix / "kestrindel.ini") + "Edited=1\n");

  const Result r = removeAll(prefix);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(filesUnder(prefix),
            (std::set<std::string>{"My numbers.kxd", "kestrindel.ini", "setting.dat"}));
  EXPECT_TRUE(contains(r.out, "kestrindel.ini: kept, changed since installation\n")) << r.out;
}

TEST_F(Installation, WithChangedRemovesTheChangedFilesToo) {
  ASSERT_NO_FATAL_FAILURE(install());
  writeFile(prefix / "kestrindel.res", "the user's drawings");

  const Result r = removeAll(prefix, {"--with-changed"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(fs::exists(prefix));
}

struct AgainCase {
  const char* name;
  bool userChangesTheArchive;
};

void PrintTo(const AgainCase& c, std::ostream* os) { *os << c.name; }

class Again : public Installation, public ::testing::WithParamInterface<AgainCase> {};

// Installing again never replaces the archive. One the user changed is the user's from then on:
// the new log does not claim it, and the removal leaves it. One as installed stays listed.
TEST_P(Again, KeepsTheArchiveAndListsItOnlyWhileItIsAsInstalled) {
  ASSERT_NO_FATAL_FAILURE(install());
  const bool changed = GetParam().userChangesTheArchive;
  if (changed) writeFile(prefix / "kestrindel.res", "the user's drawings");
  const std::string archive = readFile(prefix / "kestrindel.res");
  ASSERT_NO_FATAL_FAILURE(install());

  EXPECT_EQ(readFile(prefix / "kestrindel.res"), archive);
  EXPECT_EQ(filesInLog(prefix / "ST6UNST.LOG").count("kestrindel.res"), changed ? 0u : 1u);
  // Made by the first installation, so still the removal's to take away.
  EXPECT_TRUE(contains(readFile(prefix / "ST6UNST.LOG"), "\nFolder: .\n"));

  const Result r = removeAll(prefix);
  EXPECT_EQ(r.code, 0) << r.err;
  if (changed) {
    EXPECT_EQ(filesUnder(prefix), std::set<std::string>{"kestrindel.res"});
    EXPECT_EQ(readFile(prefix / "kestrindel.res"), archive);
  } else {
    EXPECT_FALSE(fs::exists(prefix));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Again,
                         ::testing::Values(AgainCase{"ArchiveChanged", true},
                                           AgainCase{"ArchiveAsInstalled", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A small installation beside files that are not its own: one outside, one behind a link that
// leads outside, one already gone. Its log, like one written before logs gave the content, has no
// hashes: every file it lists goes.
class RemovalTool : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(inst / "KestrindelPro", "program");
    writeFile(inst / "data/notes.mpf", "notes");
    writeFile(tmp.path / "outside.txt", "not ours");
    writeFile(tmp.path / "outside/victim.txt", "not ours either");
    writeFile(tmp.path / "outside/st6unst", "not ours either");
    fs::create_directory_symlink(tmp.path / "outside", inst / "link");
  }

  void writeLog(const std::string& extra) {
    writeFile(inst / "ST6UNST.LOG",
              "# the installation\nFile: KestrindelPro\nFile: data/notes.mpf\n"
              "File: gone.txt\nFolder: data\n" +
                  extra);
  }

  std::vector<std::string> tool(bool yes) {
    std::vector<std::string> argv = {KP_REMOVAL_TOOL_EXE, "-n", "ST6UNST.LOG"};
    if (yes) argv.push_back("--yes");
    return argv;
  }

  Result removeWith(const std::string& input, bool yes = false) {
    return run(tool(yes), inst, input);
  }

  // The message's folders as the tool names them.
  std::string placed(std::string text) {
    for (const auto& [token, path] : {std::pair<std::string, fs::path>{"@INST@", fs::canonical(inst)},
                                      {"@TMP@", tmp.path}})
      for (auto at = text.find(token); at != std::string::npos; at = text.find(token))
        text.replace(at, token.size(), path.string());
    return text;
  }

  void expectOutsideUntouched() {
    EXPECT_EQ(readFile(tmp.path / "outside.txt"), "not ours");
    EXPECT_EQ(readFile(tmp.path / "outside/victim.txt"), "not ours either");
    EXPECT_EQ(readFile(tmp.path / "outside/st6unst"), "not ours either");
  }

  void expectNothingRemoved() {
    EXPECT_EQ(filesUnder(inst), (std::set<std::string>{"KestrindelPro", "ST6UNST.LOG",
                                                       "data/notes.mpf", "link"}));
    expectOutsideUntouched();
  }

  TempDir tmp;
  const fs::path inst = tmp.path / "inst";
};

struct RefusedCase {
  const char* name;
  const char* lines;   // @TMP@ stands for the folder that holds the installation
  const char* reason;  // @INST@ for the installation folder
  int at = 6;          // the line refused
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedLog : public RemovalTool, public ::testing::WithParamInterface<RefusedCase> {};

// Checked whole before anything goes: the good lines above the bad one are not acted on either.
TEST_P(RefusedLog, RemovesNothingAndSaysWhy) {
  writeLog(placed(GetParam().lines) + "\n");

  const Result r = removeWith("", true);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, placed("st6unst: line " + std::to_string(GetParam().at) +
                          " of @INST@/ST6UNST.LOG " + GetParam().reason +
                          "; the log is refused and nothing was removed.\n"));
  EXPECT_EQ(r.out, "");
  expectNothingRemoved();
}

const char* const kAbcHash = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLog,
    ::testing::Values(
        RefusedCase{"AbsolutePath", "File: @TMP@/outside.txt",
                    "names @TMP@/outside.txt by a full path, where a log names everything "
                    "relative to its own folder @INST@"},
        RefusedCase{"AbsoluteFolder", "Folder: @TMP@",
                    "names @TMP@ by a full path, where a log names everything relative to its "
                    "own folder @INST@"},
        RefusedCase{"StepUp", "File: ../outside.txt",
                    "names ../outside.txt, which leads out of the installation folder @INST@"},
        RefusedCase{"StepUpFromASubfolder", "File: data/../../outside.txt",
                    "names data/../../outside.txt, which leads out of the installation folder "
                    "@INST@"},
        RefusedCase{"FolderAbove", "Folder: ..",
                    "names .., which leads out of the installation folder @INST@"},
        RefusedCase{"StepBackInside", "File: data/../KestrindelPro",
                    "names data/../KestrindelPro with \"..\": it stays inside the installation "
                    "folder @INST@, but a log names each path without \"..\""},
        RefusedCase{"ThroughALinkThatLeadsOut", "File: link/victim.txt",
                    "names link/victim.txt, whose folder link is a link: the removal follows no "
                    "link"},
        RefusedCase{"ALinkAsAFolder", "Folder: link",
                    "names link as a folder, but it is a link: the removal follows no link"},
        RefusedCase{"InstallationFolderAsAFile", "File: .",
                    "names the installation folder itself as a file"},
        RefusedCase{"FolderAsAFile", "File: data", "names data as a file, but it is a folder"},
        RefusedCase{"FileAsAFolder", "Folder: KestrindelPro",
                    "names KestrindelPro as a folder, but it is not one"},
        RefusedCase{"NoName", "File: ", "names nothing"},
        RefusedCase{"UnknownLine", "Remove: KestrindelPro",
                    "is none of a \"File:\", a \"SHA256:\" and a \"Folder:\" line"},
        RefusedCase{"HashAfterAFolder",
                    "SHA256: ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
                    "gives a content hash, but not right after a \"File:\" line"},
        RefusedCase{"ShortHash", "File: KestrindelPro\nSHA256: ba7816bf",
                    "gives a content hash that is not 64 hexadecimal digits", 7}),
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
  EXPECT_TRUE(contains(r.out, placed("ST6UNST.LOG lists 3 files and 1 folder of the installation "
                                     "in @INST@.\n"
                                     "To be removed, and the log with them:\n"
                                     "  KestrindelPro\n"
                                     "  data/notes.mpf\n"
                                     "  data (a folder, once it is empty)\n"
                                     "Files it does not list stay too.\n"
                                     "Remove them? [y/N] \n")))
      << r.out;
  if (GetParam().removes) {
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "Removed 3 files and 1 folder.\n")) << r.out;
    // The link is not in the log: it stays, and with it the folder.
    EXPECT_EQ(filesUnder(inst), std::set<std::string>{"link"});
    expectOutsideUntouched();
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

struct ContentCase {
  const char* name;
  std::string content;
  const char* hash;  // as the log gives it
  bool asInstalled;
};

void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }

class Content : public RemovalTool, public ::testing::WithParamInterface<ContentCase> {};

// A listed file goes only while it holds what its hash says, read across every block boundary.
TEST_P(Content, DecidesWhetherAListedFileGoes) {
  writeFile(inst / "archive.res", GetParam().content);
  writeLog(std::string("File: archive.res\nSHA256: ") + GetParam().hash + "\n");

  const Result r = removeWith("", true);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(fs::exists(inst / "archive.res"), !GetParam().asInstalled);
  EXPECT_EQ(contains(r.out, "archive.res: kept, changed since installation\n"),
            !GetParam().asInstalled)
      << r.out;
  EXPECT_FALSE(fs::exists(inst / "KestrindelPro"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Content,
    ::testing::Values(
        ContentCase{"Empty", "",
                    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", true},
        ContentCase{"ThreeBytes", "abc", kAbcHash, true},
        ContentCase{"HashInCapitals", "abc",
                    "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD", true},
        ContentCase{"FiftyFiveBytes", std::string(55, 'z'),
                    "5a383411d906da80612f366cb9b90ae54bcf6e7743b4117ace0884d98cd159ca", true},
        ContentCase{"FiftySixBytes", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                    "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1", true},
        ContentCase{"OneBlock", std::string(64, 'x'),
                    "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c", true},
        ContentCase{"AMillionBytes", std::string(1000000, 'a'),
                    "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0", true},
        ContentCase{"OneByteChanged", "abd", kAbcHash, false},
        ContentCase{"OneByteAdded", "abc\n", kAbcHash, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemovalTool, AListedFileTurnedIntoALinkIsKeptAsChanged) {
  fs::create_symlink(tmp.path / "outside/victim.txt", inst / "archive.res");
  writeLog(std::string("File: archive.res\nSHA256: ") + kAbcHash + "\n");

  const Result r = removeWith("", true);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "archive.res: kept, changed since installation\n")) << r.out;
  EXPECT_TRUE(fs::is_symlink(inst / "archive.res"));
  expectOutsideUntouched();
}

struct SwapCase {
  const char* name;
  // Done while the tool waits for its answer, after every line was checked.
  std::function<void(const fs::path& inst, const fs::path& tmp)> swap;
  const char* skipped;  // what stderr must say, line by line
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class SwapAfterTheCheck : public RemovalTool, public ::testing::WithParamInterface<SwapCase> {};

// What stands at a checked name is what goes, or nothing does there: the swap is named, the
// rest goes, and the log stays for another run.
TEST_P(SwapAfterTheCheck, IsSkippedAndNamed) {
  writeFile(inst / "system/st6unst", "the tool");
  writeLog("File: system/st6unst\nFolder: system\n");

  Session session(tool(false), inst);
  ASSERT_TRUE(session.waitFor("Remove them? [y/N] ")) << session.out();
  GetParam().swap(inst, tmp.path);
  const Result r = session.answer("y\n");

  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(contains(r.err, placed(GetParam().skipped))) << r.err;
  EXPECT_TRUE(contains(r.err, placed("st6unst: the log @INST@/ST6UNST.LOG is kept, so that the "
                                     "removal can be run again.\n")))
      << r.err;
  expectOutsideUntouched();
  EXPECT_FALSE(fs::exists(inst / "KestrindelPro"));
  EXPECT_TRUE(fs::exists(inst / "ST6UNST.LOG"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwapAfterTheCheck,
    ::testing::Values(
        SwapCase{"FolderForALinkToAnotherFolder",
                 [](const fs::path& inst, const fs::path& tmp) {
                   fs::rename(inst / "system", tmp / "system.moved");
                   fs::create_directory_symlink(tmp / "outside", inst / "system");
                 },
                 "st6unst: skipped system/st6unst, no longer what was checked: system is now "
                 "a link\n"
                 "st6unst: skipped system, no longer what was checked: it is now a link\n"},
        SwapCase{"FolderForAnotherFolder",
                 [](const fs::path& inst, const fs::path& tmp) {
                   fs::rename(inst / "system", tmp / "system.moved");
                   writeFile(inst / "system/st6unst", "another");
                 },
                 "st6unst: skipped system/st6unst, no longer what was checked: system is now "
                 "another folder\n"
                 "st6unst: skipped system, no longer what was checked: it was replaced after "
                 "the check\n"},
        SwapCase{"FileForALink",
                 [](const fs::path& inst, const fs::path& tmp) {
                   fs::remove(inst / "data/notes.mpf");
                   fs::create_symlink(tmp / "outside/victim.txt", inst / "data/notes.mpf");
                 },
                 "st6unst: skipped data/notes.mpf, no longer what was checked: it is now a "
                 "link\n"},
        SwapCase{"FileForAnotherFile",
                 [](const fs::path& inst, const fs::path& tmp) {
                   writeFile(tmp / "new notes", "other notes");
                   fs::rename(tmp / "new notes", inst / "data/notes.mpf");
                 },
                 "st6unst: skipped data/notes.mpf, no longer what was checked: it was replaced "
                 "after the check\n"},
        SwapCase{"FileWrittenTo",
                 [](const fs::path& inst, const fs::path&) {
                   writeFile(inst / "data/notes.mpf", "notes written while it waited");
                 },
                 "st6unst: skipped data/notes.mpf, no longer what was checked: it was changed "
                 "after the check\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemovalTool, MissingLogIsReported) {
  const Result r = removeWith("", true);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "st6unst: the installation log ST6UNST.LOG was not found in " +
                       fs::canonical(inst).string() + "; nothing was removed.\n");
  EXPECT_TRUE(fs::exists(inst / "KestrindelPro"));
}

TEST_F(RemovalTool, ALogThatIsALinkIsNotRead) {
  writeFile(tmp.path / "elsewhere.log", "File: KestrindelPro\n");
  fs::create_symlink(tmp.path / "elsewhere.log", inst / "ST6UNST.LOG");
  const Result r = removeWith("", true);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, placed("st6unst: the installation log @INST@/ST6UNST.LOG is a link, not a "
                          "log; nothing was removed.\n"));
  EXPECT_TRUE(fs::exists(inst / "KestrindelPro"));
}

TEST_F(RemovalTool, WithoutALogToWorkOnShowsHowToCallIt) {
  const Result r = run({KP_REMOVAL_TOOL_EXE}, inst);
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(contains(r.err, "usage: st6unst -n LOG [--yes] [--with-changed]\n")) << r.err;
}

}  // namespace
}  // namespace uninstall_test
