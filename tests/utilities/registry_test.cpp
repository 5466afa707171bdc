/*
 * Checks how settings in a registry-like text file are read and how they decide which system
 * information program to start. parseRegistry works on text, readRegistry adds the limits on what
 * may be opened, and GetKeyValue fetches one value. chooseSysInfoCommand builds on such a file: it
 * takes a command line, else a program in a given folder, else a notice. The file tests work in a
 * temporary folder, so real settings are not involved.
 */
#include "utilities/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"
#include "utilities/sys_info.h"

namespace kp::utilities {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// The key path and the value name joined by a backslash form the left side of a line. Raw strings
// keep the backslashes single.
const char* const kMsinfo = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO\PATH)";
const char* const kLocation =
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools Location\MSINFO)";

TEST(RegistryFile, ReadsKeyValueLines) {
  const RegistryFile r = parseRegistry(
      "\xEF\xBB\xBF# the system information tool\r\n"
      "; another comment\n"
      "\n"
      "a line without an equals sign\n"
      "  hkey_local_machine\\software\\microsoft\\shared tools\\msinfo\\path  =  hardinfo --x=1 "
      "\r\n"
      "Root\\Key\\Value=first\n"
      "root\\key\\value=second\n"
      "=no key\n"
      "Root\\Empty\\Value=");
  // The key matches whatever its case, blanks around key and value are dropped, and only the first
  // equals sign splits the line, so "--x=1" stays in the value.
  EXPECT_EQ(r.find(HKEY_LOCAL_MACHINE, SysInfoKey, SysInfoValue), "hardinfo --x=1");
  EXPECT_EQ(r.find("ROOT", "KEY", "VALUE"), "second") << "a later line replaces an earlier one";
  // A value that is present but empty is found as "", which differs from the nullopt of a missing
  // one.
  EXPECT_EQ(r.find("Root", "Empty", "Value"), "");
  EXPECT_EQ(r.find("Root", "Key", "Other"), std::nullopt);
  // Three keys remain: the comments, the line without an equals sign and the one without a key add
  // nothing, and the repeated key counts once.
  EXPECT_EQ(r.values.size(), 3u);
}

TEST(RegistryFile, GetKeyValueReadsOneValueOrClearsTheText) {
  TempFolder dir;
  const std::string path = dir.write("registry.cfg", std::string(kMsinfo) + "=/usr/bin/hardinfo\n");
  // The old text shows whether the call really writes its output: it must be replaced on success
  // and cleared on failure, also when the file itself is missing.
  std::string value = "left over";
  EXPECT_TRUE(GetKeyValue(path, HKEY_LOCAL_MACHINE, SysInfoKey, SysInfoValue, value));
  EXPECT_EQ(value, "/usr/bin/hardinfo");
  value = "left over";
  EXPECT_FALSE(
      GetKeyValue(path, HKEY_LOCAL_MACHINE, SysInfoLocationKey, SysInfoLocationValue, value));
  EXPECT_EQ(value, "");
  value = "left over";
  EXPECT_FALSE(
      GetKeyValue(dir.file("missing.cfg"), HKEY_LOCAL_MACHINE, SysInfoKey, SysInfoValue, value));
  EXPECT_EQ(value, "");
}

TEST(RegistryFile, WhatIsNotARegularFileIsNeverOpened) {
  TempFolder dir;
  fs::create_directory(dir.file("folder.cfg"));
  EXPECT_EQ(readRegistry(dir.file("folder.cfg")), std::nullopt);
  // Opening a pipe with no writer would wait for ever.
  ASSERT_EQ(::mkfifo(dir.file("pipe.cfg").c_str(), 0600), 0);
  EXPECT_EQ(readRegistry(dir.file("pipe.cfg")), std::nullopt);
  // This device delivers zero bytes without end, so reading up to the end of the file would never
  // finish.
  EXPECT_EQ(readRegistry("/dev/zero"), std::nullopt);
  EXPECT_EQ(readRegistry(dir.file("missing.cfg")), std::nullopt);
}

TEST(RegistryFile, AFileBeyondItsSizeIsRefusedAndOneAtItIsRead) {
  TempFolder dir;
  std::string line = std::string(kMsinfo) + "=hardinfo\n";
  // The padding forms one line of "#" signs, a comment to the parser. It brings the file to
  // exactly the limit without changing the value.
  std::string text = line + std::string(RegistryMaxBytes - line.size(), '#');
  ASSERT_EQ(text.size(), RegistryMaxBytes);
  const std::optional<RegistryFile> atLimit = readRegistry(dir.write("at.cfg", text));
  ASSERT_TRUE(atLimit.has_value());
  EXPECT_EQ(atLimit->find(HKEY_LOCAL_MACHINE, SysInfoKey, SysInfoValue), "hardinfo");
  // One byte more is refused as a whole, not cut off at the limit, although the value stands in
  // the first line.
  EXPECT_EQ(readRegistry(dir.write("over.cfg", text + "#")), std::nullopt);
}

TEST(SysInfo, StartsExactlyThePathValue) {
  TempFolder dir;
  const std::string path =
      dir.write("registry.cfg", std::string(kMsinfo) + "=/opt/sys info/tool --summary\n" +
                                    kLocation + "=" + dir.file("") + "\n");
  // The program also exists in the location folder, so both ways are open and the PATH value has
  // to win. The temporary stream closes at the end of the statement, before the choice is made.
  std::ofstream(dir.file("MSINFO32.EXE")) << "";
  const SysInfoChoice c = chooseSysInfoCommand(path);
  EXPECT_EQ(c.kind, SysInfoChoice::Kind::CommandLine);
  // The value is handed on whole. It is not split at its blanks or checked for an existing file:
  // nothing here creates the tool.
  EXPECT_EQ(c.text, "/opt/sys info/tool --summary");
}

TEST(SysInfo, OtherwiseTheProgramInTheLocationFolder) {
  TempFolder dir;
  fs::create_directory(dir.file("tools dir"));
  std::ofstream(dir.file("tools dir/MSINFO32.EXE")) << "";
  const std::string path =
      dir.write("registry.cfg", std::string(kLocation) + "=" + dir.file("tools dir") + "\n");
  const SysInfoChoice c = chooseSysInfoCommand(path);
  EXPECT_EQ(c.kind, SysInfoChoice::Kind::Program);
  EXPECT_EQ(c.text, dir.file("tools dir/MSINFO32.EXE"));
}

TEST(SysInfo, WithoutAProgramTheMessage) {
  TempFolder dir;
  fs::create_directory(dir.file("empty dir"));
  fs::create_directory(dir.file("odd dir"));
  // A folder with the program's name must not pass for the program, so a test for mere existence
  // would not be enough.
  fs::create_directory(dir.file("odd dir/MSINFO32.EXE"));
  const Notice unavailable{"System info are not currently available", MsgIcon::None};
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"no registry file", ""},
      {"neither value", "Other\\Key\\Value=x\n"},
      {"an empty PATH", std::string(kMsinfo) + "=\n" + kLocation + "=" + dir.file("") + "\n"},
      {"a location without the program",
       std::string(kLocation) + "=" + dir.file("empty dir") + "\n"},
      {"a location whose program is a folder",
       std::string(kLocation) + "=" + dir.file("odd dir") + "\n"},
      {"an empty location", std::string(kLocation) + "=\n"},
  };
  // This makes the location in the empty PATH case a usable one. The notice is still expected
  // there, so a PATH that is present but empty ends the search and does not fall back to the
  // location.
  std::ofstream(dir.file("MSINFO32.EXE")) << "";
  for (const auto& c : cases) {
    // An empty text in the table stands for no registry file at all, so the path then names a file
    // that is not written.
    const std::string path =
        c.file.empty() ? dir.file("missing.cfg") : dir.write("registry.cfg", c.file);
    const SysInfoChoice choice = chooseSysInfoCommand(path);
    EXPECT_EQ(choice.kind, SysInfoChoice::Kind::Unavailable) << c.what;
    EXPECT_EQ(choice.notice, unavailable) << c.what;
  }
}

}  // namespace
}  // namespace kp::utilities
