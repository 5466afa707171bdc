// Feeds arbitrary text to the About box's registry file reader. It never fails, and it keeps
// exactly what the file's lines say, as worked out here line by line: for each key (in any case)
// the value of its last "key=value" line, blanks trimmed, comments and lines without "=" skipped.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "utilities/registry.h"

using namespace kp::utilities;

namespace {

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "registry file: %s\n", what);
  std::abort();
}

std::string trim(std::string s) {
  const char* blanks = " \t\r";
  const size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::map<std::string, std::string> expected(std::string text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::map<std::string, std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = trim(line.substr(0, eq));
    if (key.empty()) continue;
    for (char& c : key) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    out[key] = trim(line.substr(eq + 1));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RegistryFile r = parseRegistry(text);
  if (r.values != expected(std::string(text))) broken("values other than the file's lines say");
  for (const auto& [key, value] : r.values) {
    const size_t first = key.find('\\');
    const size_t last = key.rfind('\\');
    if (first == std::string::npos || first == last) continue;
    // The same value found by its three parts, whatever their case.
    std::string upper = key;
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    const std::string_view u = upper;
    const std::optional<std::string> found =
        r.find(u.substr(0, first), u.substr(first + 1, last - first - 1), u.substr(last + 1));
    if (!found || *found != value) broken("a value not found by its key");
  }
  return 0;
}
