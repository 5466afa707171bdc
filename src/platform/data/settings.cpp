#include "platform/data/settings.h"

#include "platform/data/durable_file.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <vector>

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
  explicit FieldReader(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
  template <typename T>
  void next(T& field) {
    if (pos_ + sizeof(T) <= bytes_.size() && pos_ + sizeof(T) <= kFileSize)
      field = readLe<T>(bytes_.data() + pos_);
    pos_ += sizeof(T);
  }

 private:
  const std::vector<unsigned char>& bytes_;
  size_t pos_ = 0;
};

std::vector<unsigned char> readAll(std::ifstream& in) {
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

Impostazioni& impostazioni() {
  static Impostazioni instance;
  return instance;
}

Impostazioni LeggiImpostazioni(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    // A missing file is created empty and left so until the settings window saves.
    std::ofstream create(path, std::ios::binary | std::ios::app);
    if (!create)
      throw std::runtime_error("Cannot create the settings file " + path + ": " +
                               std::strerror(errno));
  }
  if (!fs::is_regular_file(path, ec))
    throw std::runtime_error("The settings file " + path + " is not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("Cannot open the settings file " + path + ": " +
                             std::strerror(errno));
  const std::vector<unsigned char> bytes = readAll(in);
  if (in.bad()) throw std::runtime_error("Cannot read the settings file " + path);

  Impostazioni s;
  FieldReader r(bytes);
  r.next(s.LimiteFrequenza);
  for (float& q : s.Quote) r.next(q);
  for (double& p : s.PuntateMinime) r.next(p);
  if (s.LimiteFrequenza == 0) s.LimiteFrequenza = LimiteTuttoArchivio;
  return s;
}

void ScriviImpostazioni(const Impostazioni& s, const std::string& path) {
  namespace fs = std::filesystem;
  std::vector<unsigned char> out;
  out.reserve(kFileSize);
  // The span goes out as the user gave it: 0 and 30000 both mean the whole archive on reading.
  writeLe<int16_t>(out, s.LimiteFrequenza);
  for (float q : s.Quote) writeLe<float>(out, q);
  for (double p : s.PuntateMinime) writeLe<double>(out, p);

  // The file is written over from offset 0: whatever a longer file holds after our 62 bytes
  // stays where it was. Only a plain file is read: a pipe would block.
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
    throw std::runtime_error("The settings file " + path + " is not a file");
  {
    std::ifstream old(path, std::ios::binary);
    if (old) {
      const std::vector<unsigned char> prev = readAll(old);
      if (prev.size() > kFileSize) out.insert(out.end(), prev.begin() + kFileSize, prev.end());
    }
  }
  replaceFileDurably(path, out);
}

}  // namespace kp
