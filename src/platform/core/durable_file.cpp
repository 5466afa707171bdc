#include "platform/core/durable_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace kp {

namespace {

constexpr int kAttempts = 10;

}  // namespace

DurableFile::DurableFile(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  name_ = target.filename().string();
  if (name_.empty() || name_ == "." || name_ == "..") {
    fail("no file name was given.");
    return;
  }
  temp_ = "." + name_ + ".tmp";
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  dir_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_ < 0) {
    failErrno();
    return;
  }

  // The new file takes the old one's permissions; a link is replaced, so its target's do not count.
  mode_t mode = 0666;
  bool keepMode = false;
  struct stat old {};
  if (::fstatat(dir_, name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISREG(old.st_mode)) {
      mode = old.st_mode & 07777;
      keepMode = true;
    } else if (!S_ISLNK(old.st_mode)) {
      fail(name_ + " is not a file.");
      return;
    }
  } else if (errno != ENOENT) {
    failErrno();
    return;
  }

  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = ::openat(dir_, temp_.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      // Held while it is written, so that another save sees it is not a leftover. A save that
      // opened it before the lock took it for one and removes its name: the check below sees that.
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        continue;
      }
      struct stat mine {};
      if (::fstat(fd, &mine) != 0) {
        failErrno();
        ::close(fd);
        return;
      }
      fd_ = fd;
      dev_ = mine.st_dev;
      ino_ = mine.st_ino;
      if (!stillOurs()) {
        ::close(fd_);
        fd_ = -1;
        continue;
      }
      if (keepMode) (void)::fchmod(fd_, mode);
      return;
    }
    if (errno != EEXIST) {
      failErrno();
      return;
    }
    // Something is at the temporary name: what a save left behind goes; what one holds stays.
    struct stat there {};
    if (::fstatat(dir_, temp_.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;
      failErrno();
      return;
    }
    if (S_ISDIR(there.st_mode)) {
      fail(temp_ + " is in the way and is not a file.");
      return;
    }
    if (S_ISREG(there.st_mode)) {
      const int other = ::openat(dir_, temp_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (other >= 0) {
        struct stat seen {};
        const bool same = ::fstat(other, &seen) == 0 && seen.st_dev == there.st_dev &&
                          seen.st_ino == there.st_ino;
        if (same && ::flock(other, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
          ::close(other);
          fail("another save of this file is under way.");
          return;
        }
        // Held now, no save is writing it: its name can go.
        if (same) (void)::unlinkat(dir_, temp_.c_str(), 0);
        ::close(other);
        continue;
      }
      if (errno == ENOENT || errno == ELOOP) continue;
    }
    // A link, a pipe, a device or a file no save of ours could have made: only its name goes.
    if (::unlinkat(dir_, temp_.c_str(), 0) != 0 && errno != ENOENT) {
      failErrno();
      return;
    }
  }
  fail("another save of this file is under way.");
}

DurableFile::~DurableFile() {
  discard();
  if (dir_ >= 0) ::close(dir_);
}

bool DurableFile::fail(const std::string& why) {
  if (error_.empty()) error_ = why;
  discard();
  return false;
}

bool DurableFile::failErrno() { return fail(std::string(std::strerror(errno)) + "."); }

bool DurableFile::stillOurs() const {
  struct stat there {};
  return ::fstatat(dir_, temp_.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
         there.st_dev == dev_ && there.st_ino == ino_;
}

// Removes the temporary file, while the name still leads to it (the lock is held until the close).
void DurableFile::discard() {
  if (fd_ < 0) return;
  if (stillOurs()) (void)::unlinkat(dir_, temp_.c_str(), 0);
  ::close(fd_);
  fd_ = -1;
}

bool DurableFile::write(const void* data, std::size_t size) {
  if (fd_ < 0) return false;
  const auto* p = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd_, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failErrno();
    if (n == 0) return fail("the disk takes no more.");
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool DurableFile::commit() {
  if (fd_ < 0) return false;
  // The bytes reach the disk before the name does: a crash leaves the old file or the new one.
  if (::fsync(fd_) != 0) return failErrno();
  if (!stillOurs()) {
    ::close(fd_);
    fd_ = -1;
    return fail("another save of this file is under way.");
  }
  if (::renameat(dir_, temp_.c_str(), dir_, name_.c_str()) != 0) return failErrno();
  ::close(fd_);  // after fsync, a failing close has nothing left to lose
  fd_ = -1;
  // And the rename reaches it too; the new file is already whole if this fails.
  (void)::fsync(dir_);
  return true;
}

void replaceFileDurably(const std::string& path, const std::vector<unsigned char>& bytes) {
  DurableFile file(path);
  if (file.ok() && file.write(bytes.data(), bytes.size())) file.commit();
  if (!file.ok()) throw std::runtime_error("Cannot write " + path + ": " + file.error());
}

}  // namespace kp
