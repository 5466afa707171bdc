#include "platform/data/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/core/durable_file.h"

namespace kp {

namespace {

constexpr size_t kFileSize = 62;

// Fields are little-endian whatever the machine; copy byte by byte.
template <typename T>
T readLe(const unsigned char* p) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::array<unsigned char, sizeof(T)> b{};
  for (size_t i = 0; i < sizeof(T); ++i) {
    if constexpr (std::endian::native == std::endian::little)
      b[i] = p[i];
    else
      b[sizeof(T) - 1 - i] = p[i];
  }
  T v;
  std::memcpy(&v, b.data(), sizeof(T));
  return v;
}

template <typename T>
void writeLe(std::vector<unsigned char>& out, T v) {
  std::array<unsigned char, sizeof(T)> b{};
  std::memcpy(b.data(), &v, sizeof(T));
  for (size_t i = 0; i < sizeof(T); ++i)
    out.push_back(std::endian::native == std::endian::little ? b[i] : b[sizeof(T) - 1 - i]);
}

// Reads the next field when the file still holds all of it; otherwise the field keeps 0.
class FieldReader {
 public:
  FieldReader(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(size) {}
  template <typename T>
  void next(T& field) {
    if (pos_ + sizeof(T) <= size_) field = readLe<T>(bytes_ + pos_);
    pos_ += sizeof(T);
  }

 private:
  const unsigned char* bytes_;
  size_t size_;
  size_t pos_ = 0;
};

// Up to `size` bytes from `offset`, fewer only at the end of the file; -1 on an error.
ssize_t readAt(int fd, unsigned char* into, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, into + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void fail(const std::string& what, const std::string& path) {
  throw std::runtime_error(what + " the settings file " + path + ": " + std::strerror(errno));
}

}  // namespace

Impostazioni& impostazioni() {
  static Impostazioni instance;
  return instance;
}

Impostazioni LeggiImpostazioni(const std::string& path) {
  // Not blocking: a pipe in its place is refused below instead of waited on.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    // A missing file is created empty and left so until the settings window saves; a link to
    // nothing is not followed to create a file elsewhere.
    fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                0666);
    if (fd < 0 && errno == EEXIST)
      throw std::runtime_error("The settings file " + path + " is a link to a missing file");
    if (fd < 0) fail("Cannot create", path);
  }
  if (fd < 0) fail("Cannot open", path);
  const Fd file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail("Cannot read", path);
  if (!S_ISREG(st.st_mode)) throw std::runtime_error("The settings file " + path + " is not a file");

  // Only the layout's bytes are read: whatever a longer file holds after them is not loaded.
  std::array<unsigned char, kFileSize> bytes{};
  const ssize_t got = readAt(fd, bytes.data(), bytes.size(), 0);
  if (got < 0) fail("Cannot read", path);

  Impostazioni s;
  FieldReader r(bytes.data(), static_cast<size_t>(got));
  r.next(s.LimiteFrequenza);
  for (float& q : s.Quote) r.next(q);
  for (double& p : s.PuntateMinime) r.next(p);
  if (s.LimiteFrequenza == 0) s.LimiteFrequenza = LimiteTuttoArchivio;
  return s;
}

void ScriviImpostazioni(const Impostazioni& s, const std::string& path) {
  std::vector<unsigned char> out;
  out.reserve(kFileSize);
  // The span goes out as the user gave it: 0 and 30000 both mean the whole archive on reading.
  writeLe<int16_t>(out, s.LimiteFrequenza);
  for (float q : s.Quote) writeLe<float>(out, q);
  for (double p : s.PuntateMinime) writeLe<double>(out, p);

  DurableFile file(path);
  auto check = [&](bool ok) {
    if (!ok) throw std::runtime_error("Cannot write " + path + ": " + file.error());
  };
  check(file.ok());
  check(file.write(out.data(), out.size()));
  // The file is written over from offset 0: whatever a longer file holds after our 62 bytes
  // stays where it was. A link in its place is replaced, so nothing is read through it.
  const Fd old(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (old.get() >= 0 && ::fstat(old.get(), &st) == 0 && S_ISREG(st.st_mode) &&
      st.st_size > static_cast<off_t>(kFileSize)) {
    std::vector<unsigned char> chunk(1 << 20);
    for (off_t at = kFileSize;;) {
      const ssize_t n = readAt(old.get(), chunk.data(), chunk.size(), at);
      if (n < 0) fail("Cannot read", path);
      if (n == 0) break;
      check(file.write(chunk.data(), static_cast<size_t>(n)));
      at += n;
    }
  }
  check(file.commit());
}

}  // namespace kp
