// uninstall: starts the removal tool on the installation log of the current folder and ends at
// once; the tool runs on its own, in a session of its own.
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "windows_folder.h"

extern char** environ;

namespace {

const char* const kRemovalTool = "st6unst";
const char* const kLogName = "ST6UNST.LOG";

// Nothing is shown on screen, so every failure goes to stderr and the exit code.
int fail(const std::string& message) {
  std::fprintf(stderr, "uninstall: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main() {
  std::string folder;
  std::string error;
  if (!uninstall::windowsFolder(folder, error)) return fail(error + "; nothing was started.");

  const std::string tool = folder + "/" + kRemovalTool;
  if (::access(tool.c_str(), X_OK) != 0) {
    const int err = errno;
    if (err == ENOENT)
      return fail("the removal tool " + tool + " is missing; nothing was started.");
    return fail("the removal tool " + tool + " cannot be started (" + std::strerror(err) +
                "); nothing was started.");
  }

  // The tool looks for the log in the folder it is started from.
  std::error_code ec;
  if (!std::filesystem::exists(kLogName, ec)) {
    const std::string here = std::filesystem::current_path(ec).string();
    return fail(std::string(kLogName) + " is not in the current folder " + here +
                ": run uninstall from the installation folder; nothing was started.");
  }

  // The arguments go to the tool as they are, without a shell, so a folder with blanks in its
  // name reaches it whole.
  std::string program = tool;
  std::string dashN = "-n";
  std::string log = kLogName;
  char* argv[] = {program.data(), dashN.data(), log.data(), nullptr};

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, tool.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0)
    return fail("the removal tool " + tool + " cannot be started (" + std::strerror(rc) +
                "); nothing was started.");

  // No wait: the tool is left to finish by itself.
  return 0;
}
