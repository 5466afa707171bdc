#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace uninstall {

// SHA-256, fed in pieces: the installation records each file's digest in the log, and the removal
// tool compares it with what the file holds now.
class Sha256 {
 public:
  Sha256();
  void add(const void* data, std::size_t size);
  // The digest as 64 lowercase hexadecimal digits; the object is used up.
  std::string hex();

 private:
  void block(const unsigned char* p);

  std::array<std::uint32_t, 8> h_;
  std::array<unsigned char, 64> buffer_{};
  std::size_t used_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace uninstall
