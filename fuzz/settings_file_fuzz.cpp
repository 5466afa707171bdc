// Feeds arbitrary bytes as setting.dat to the start-up reader, then through the settings
// window's texts. The reader never fails on a file it can read, never changes the file, gives
// the fields the layout puts at their offsets (0 past the end, span 0 held as 30000), and what
// it gives is written back as the layout says, keeping the file's tail. What the window shows
// of any settings it either refuses with its message or accepts as values every field can hold.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/data/settings.h"
#include "utilities/settings_form.h"

using Bytes = std::vector<unsigned char>;

namespace {

std::string folder;

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "settings file: %s\n", what);
  std::abort();
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!f) broken("the fuzzer could not write its file");
}

Bytes readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Little-endian, byte by byte; 0 when the field is not whole in the first 62 bytes.
uint64_t field(const uint8_t* data, size_t size, size_t offset, size_t width) {
  if (offset + width > size) return 0;
  uint64_t v = 0;
  for (size_t i = 0; i < width; ++i) v |= uint64_t(data[offset + i]) << (8 * i);
  return v;
}

template <class T>
uint64_t bitsOf(T v) {
  uint64_t b = 0;
  std::memcpy(&b, &v, sizeof v);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "kp-settings-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) broken("no temporary folder");
  folder = pattern;
  std::atexit([] {
    std::error_code ignore;
    std::filesystem::remove_all(folder, ignore);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = folder + "/setting.dat";
  writeFile(path, data, size);

  kp::Impostazioni s;
  try {
    s = kp::LeggiImpostazioni(path);
  } catch (const std::exception&) {
    broken("a readable file refused");
  }
  const Bytes input(data, data + size);
  if (readFile(path) != input) broken("reading changed the file");

  const int16_t span = static_cast<int16_t>(field(data, size, 0, 2));
  if (s.LimiteFrequenza != (span == 0 ? 30000 : span)) broken("the span is not the file's");
  for (int i = 0; i < 5; ++i) {
    if (bitsOf(s.Quote[i]) != field(data, size, 2 + 4 * i, 4)) broken("odds not the file's");
    if (bitsOf(s.PuntateMinime[i]) != field(data, size, 22 + 8 * i, 8))
      broken("a stake not the file's");
  }

  kp::ScriviImpostazioni(s, path);
  const Bytes written = readFile(path);
  if (written.size() != std::max<size_t>(size, 62)) broken("the written file has the wrong size");
  if (size > 62 && !std::equal(input.begin() + 62, input.end(), written.begin() + 62))
    broken("the tail after the 62 bytes was lost");
  const kp::Impostazioni back = kp::LeggiImpostazioni(path);
  if (back.LimiteFrequenza != s.LimiteFrequenza) broken("the span did not come back");
  for (int i = 0; i < 5; ++i)
    if (bitsOf(back.Quote[i]) != bitsOf(s.Quote[i]) ||
        bitsOf(back.PuntateMinime[i]) != bitsOf(s.PuntateMinime[i]))
      broken("a value did not come back");

  using namespace kp::utilities;
  const Checked<SettingsValues> form =
      checkSettings(settingsTexts(s.LimiteFrequenza, s.Quote, s.PuntateMinime));
  if (!form.ok()) {
    if (form.notice().text != MsgSettingsValues && form.notice().text != MsgSettingsSpan)
      broken("a refusal without its message");
    return 0;
  }
  const SettingsValues& v = form.value();
  if (v.spanToWrite < 0) broken("a negative span accepted");
  if (v.LimiteFrequenza != (v.spanToWrite == 0 ? 30000 : v.spanToWrite)) broken("span not held");
  for (int i = 0; i < 5; ++i)
    if (v.Quote[i] == 0 || !std::isfinite(v.Quote[i]) || v.PuntateMinime[i] == 0 ||
        !std::isfinite(v.PuntateMinime[i]))
      broken("a value no field should hold accepted");
  return 0;
}
