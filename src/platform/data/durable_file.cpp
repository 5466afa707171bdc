/*
 * Replaces a file by filling a temporary sibling and renaming it over the target, so whoever opens
 * the path finds the old bytes or the new ones, never a mix.
 */
#include "platform/data/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace kp {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path) {
  throw std::runtime_error("Cannot " + what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

void replaceFileDurably(const std::string& path, const std::vector<unsigned char>& bytes) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  // A bare "a.dat" has no parent, so "." serves; rename cannot cross file systems, hence the same
  // folder.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string tmp = (folder / ("." + target.filename().string() + ".tmp")).string();

  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail("write", path);
  auto discard = [&](const char* what) {
    // close and unlink may change errno, which fail reads; fail throws, so discard never returns
    // to the loop.
    const int saved = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = saved;
    fail(what, path);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) discard("write");
    // A write may be partial: 4 of 10 bytes leaves 6 for the next pass.
    done += static_cast<size_t>(n);
  }
  // Must precede the rename, or a crash could leave the target name on incomplete data.
  if (::fsync(fd) != 0) discard("write");
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    fail("write", path);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    fail("replace", path);
  }
  // The rename itself is on the disk once the folder is.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace kp
