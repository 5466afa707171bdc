/*
 * Loads a small text file into a map of lower-case keys and looks values up in it. GetKeyValue
 * runs the whole path: readRegistry checks and loads the file, parseRegistry fills the map, and
 * find builds its key with keyOf. Parsing and lookup both fold case through lowered; if they
 * differed, keys would no longer match. Nothing is cached, so each GetKeyValue call reads the file
 * anew.
 */
#include "utilities/registry.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kp::utilities {

namespace {

// The carriage return counts as blank because lines are cut at the line feed alone.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
  return t;
}

std::string lowered(std::string_view t) {
  std::string s(t);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string keyOf(std::string_view root, std::string_view keyName, std::string_view valueName) {
  std::string k = lowered(root);
  k += '\\';
  k += lowered(keyName);
  k += '\\';
  k += lowered(valueName);
  return k;
}

}  // namespace

std::optional<std::string> RegistryFile::find(std::string_view root, std::string_view keyName,
                                              std::string_view valueName) const {
  const auto it = values.find(keyOf(root, keyName, valueName));
  if (it == values.end()) return std::nullopt;
  return it->second;
}

RegistryFile parseRegistry(std::string_view text) {
  RegistryFile r;
  // Left in place, these bytes would join the first line and hide its key or its "#".
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, nl));
    // The last line may lack a line feed: nl is then npos, substr above took the rest, and
    // emptying the text ends the loop.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    // The first "=" splits the line, so "a=b=c" stores "b=c" under "a".
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = trimmed(line.substr(0, eq));
    if (key.empty()) continue;
    r.values[lowered(key)] = std::string(trimmed(line.substr(eq + 1)));
  }
  return r;
}

std::optional<RegistryFile> readRegistry(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A folder, a pipe or a device is never opened: reading one could block or never end.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > RegistryMaxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  text.reserve(static_cast<size_t>(size));
  // Reading stops at the limit even if the file grew after it was measured.
  std::istreambuf_iterator<char> it(in), end;
  for (; it != end && text.size() <= RegistryMaxBytes; ++it) text += *it;
  // The loop may end with RegistryMaxBytes + 1 characters held: that one extra is what tells an
  // oversized file from one exactly at the limit.
  if (in.bad() || text.size() > RegistryMaxBytes) return std::nullopt;
  return parseRegistry(text);
}

bool GetKeyValue(const std::string& registryPath, std::string_view root, std::string_view keyName,
                 std::string_view valueName, std::string& value) {
  // Cleared first so that a failing return leaves an empty text; a key stored with an empty value
  // still returns true.
  value.clear();
  const std::optional<RegistryFile> file = readRegistry(registryPath);
  if (!file) return false;
  const std::optional<std::string> v = file->find(root, keyName, valueName);
  if (!v) return false;
  value = *v;
  return true;
}

}  // namespace kp::utilities
