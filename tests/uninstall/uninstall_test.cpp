// The uninstall program, run as a user would: a copy with its setting file beside it, started
// from a folder that holds the log, with a recording script in place of the removal tool.
#include <gtest/gtest.h>

#include <sstream>

#include "support.h"

namespace uninstall_test {
namespace {

class UninstallProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(app);
    fs::copy_file(KP_UNINSTALL_EXE, app / "uninstall");
  }

  void TearDown() override {
    // A waiting tool ends once it may go on (or its folder is gone).
    writeFile(tmp.path / "release", "");
  }

  void writeSetting(const fs::path& folder) {
    writeFile(app / "uninstall.ini", "# written by the installation\nSystemFolder=" +
                                         folder.string() + "\n");
  }

  void writeLog() { writeFile(app / "ST6UNST.LOG", "File: uninstall\n"); }

  // A tool that writes down how it was started (its name, arguments, folder, process and
  // session), then waits until it is released.
  void recordingTool(const fs::path& folder) {
    const std::string t = tmp.path.string();
    writeScript(folder / "st6unst",
                "#!/bin/sh\n"
                "read -r pid comm state ppid pgrp sid rest < /proc/$$/stat\n"
                "{ printf '%s\\n' \"$0\" \"$@\"; pwd; echo \"$$\"; echo \"$sid\"; } > '" + t + "/record.making'\n"
                "mv '" + t + "/record.making' '" + t + "/record'\n"
                "while [ ! -e '" + t + "/release' ] && [ -d '" + t + "' ]; do sleep 0.05; done\n"
                "echo done > '" + t + "/finished'\n");
  }

  Result runUninstall() { return run({(app / "uninstall").string()}, app); }

  std::vector<std::string> record() {
    std::vector<std::string> lines;
    std::istringstream in(readFile(tmp.path / "record"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  bool toolStarted() { return fs::exists(tmp.path / "record"); }

  TempDir tmp;
  const fs::path app = tmp.path / "app";
};

struct FolderCase {
  const char* name;
  const char* folder;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class CommandLine : public UninstallProgram,
                    public ::testing::WithParamInterface<FolderCase> {};

// The tool in the named folder gets "-n" and the log's name, and runs in the folder uninstall
// was started from, where the log is.
TEST_P(CommandLine, StartsTheToolOfTheNamedFolderOnTheLog) {
  const fs::path folder = tmp.path / GetParam().folder;
  recordingTool(folder);
  writeSetting(folder);
  writeLog();

  const Result r = runUninstall();
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  ASSERT_TRUE(waitFor([&] { return toolStarted(); }));
  const auto lines = record();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], (folder / "st6unst").string());
  EXPECT_EQ(lines[1], "-n");
  EXPECT_EQ(lines[2], "ST6UNST.LOG");
  EXPECT_EQ(lines[3], fs::canonical(app).string());
}

INSTANTIATE_TEST_SUITE_P(Folders, CommandLine,
                         ::testing::Values(FolderCase{"Plain", "system"},
                                           FolderCase{"WithBlanks", "Program Files/system"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UninstallProgram, ReturnsWhileTheToolStillRunsInASessionOfItsOwn) {
  const fs::path folder = tmp.path / "system";
  recordingTool(folder);
  writeSetting(folder);
  writeLog();

  const Result r = runUninstall();
  ASSERT_EQ(r.code, 0) << r.err;
  // The tool cannot finish before it is released, so uninstall did not wait for it.
  EXPECT_FALSE(fs::exists(tmp.path / "finished"));
  ASSERT_TRUE(waitFor([&] { return toolStarted(); }));
  const auto lines = record();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], lines[4]) << "the tool leads a session of its own";

  writeFile(tmp.path / "release", "");
  EXPECT_TRUE(waitFor([&] { return fs::exists(tmp.path / "finished"); }));
}

enum class Arrange { NoSetting, SettingWithoutFolder, NoTool, ToolNotExecutable, NoLog };

struct FailureCase {
  const char* name;
  Arrange arrange;
  const char* message;  // a part of what stderr must say
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class Failure : public UninstallProgram, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failure, IsReportedOnStderrAndStartsNothing) {
  const fs::path folder = tmp.path / "system";
  fs::create_directories(folder);
  const Arrange s = GetParam().arrange;
  if (s != Arrange::NoTool) recordingTool(folder);
  if (s == Arrange::ToolNotExecutable)
    fs::permissions(folder / "st6unst", fs::perms::owner_read | fs::perms::owner_write);
  if (s == Arrange::SettingWithoutFolder)
    writeFile(app / "uninstall.ini", "# written by the installation\nOther=1\n");
  else if (s != Arrange::NoSetting)
    writeSetting(folder);
  if (s != Arrange::NoLog) writeLog();

  const Result r = runUninstall();
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("nothing was started"), std::string::npos) << r.err;
  EXPECT_FALSE(toolStarted());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Failure,
    ::testing::Values(
        FailureCase{"NoSettingFile", Arrange::NoSetting, "cannot read the setting file"},
        FailureCase{"SettingNamesNoFolder", Arrange::SettingWithoutFolder,
                    "has no SystemFolder line"},
        FailureCase{"MissingTool", Arrange::NoTool, "/system/st6unst is missing"},
        FailureCase{"ToolNotExecutable", Arrange::ToolNotExecutable, "cannot be started"},
        FailureCase{"NoLogInTheCurrentFolder", Arrange::NoLog,
                    "ST6UNST.LOG is not in the current folder"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace uninstall_test
