#pragma once
// Files replaced whole: never half-written, on the disk before the replacement returns, and
// never written through a link.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace kp {

// One replacement of the file at `path`. The new bytes go to one temporary name beside it (the
// same name every time, so an interrupted save leaves at most that one behind), created anew
// with an exclusive create that follows no link: a stale temporary file, or a link or anything
// else but a folder planted at that name, is removed by name and never written through; one that
// another save holds makes this one refuse. commit() flushes the bytes, renames the temporary
// over `path` and flushes the folder. A link at `path` is itself replaced by the new file, never
// followed; a target that is neither a file nor a link is refused. Until commit() succeeds the
// old file stays as it was, and a replacement dropped before that removes its temporary file.
class DurableFile {
 public:
  explicit DurableFile(const std::string& path);
  ~DurableFile();
  DurableFile(const DurableFile&) = delete;
  DurableFile& operator=(const DurableFile&) = delete;

  // False once a step failed; error() then says why, as a sentence ("Permission denied.").
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  bool write(const void* data, std::size_t size);
  bool commit();

 private:
  bool fail(const std::string& why);
  bool failErrno();
  bool stillOurs() const;
  void discard();

  std::string name_, temp_;
  int dir_ = -1;
  int fd_ = -1;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  std::string error_;
};

// The whole replacement in one call. Throws std::runtime_error naming `path` and the reason.
void replaceFileDurably(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace kp
