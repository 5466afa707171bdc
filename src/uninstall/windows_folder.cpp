/*
 * Finds the folder named in the setting file that lies beside the running executable, whatever
 * folder the program is started from. The executable's own path gives its folder, that folder the
 * setting file, and the first line starting with the key gives the answer. Each failure fills the
 * error text and returns false.
 */
#include "windows_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace uninstall {

namespace fs = std::filesystem;

namespace {

const std::string kKey = "SystemFolder=";

// The folder of the running executable: the setting travels with the program, not with the
// folder it is started from.
bool programFolder(fs::path& folder, std::string& error) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    error = "cannot find the folder of this program (" + ec.message() + ")";
    return false;
  }
  folder = self.parent_path();
  return true;
}

}  // namespace

bool windowsFolder(std::string& folder, std::string& error) {
  fs::path here;
  if (!programFolder(here, error)) return false;
  const std::string setting = (here / kSettingFile).string();

  std::ifstream in(setting, std::ios::binary);
  if (!in) {
    error = "cannot read the setting file " + setting + " (" + std::strerror(errno) + ")";
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    // getline cuts at the line feed only, so with CRLF endings the carriage return would become
    // part of the folder name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, kKey.size(), kKey) != 0) continue;
    folder = line.substr(kKey.size());
    if (folder.empty()) {
      error = "the setting file " + setting + " names no folder on its SystemFolder line";
      return false;
    }
    return true;
  }
  // Reached when no line matched; bad() tells a read error from a plain end of file.
  if (in.bad()) {
    error = "cannot read the setting file " + setting;
    return false;
  }
  error = "the setting file " + setting + " has no SystemFolder line";
  return false;
}

}  // namespace uninstall
