#pragma once
// The About box's registry: values read from a small text file of ours, one "key=value" a line,
// where a key is the root, the key name and the value name joined by "\":
//   HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO\PATH=hardinfo
// Blank lines and lines starting with "#" or ";" are skipped, as are lines without "=". Keys
// compare without regard to ASCII case; blanks around keys and values are dropped; a later line
// replaces an earlier one with the same key. Every value is a text.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kp::utilities {

inline constexpr const char* RegistryFileName = "registry.cfg";
inline constexpr const char* HKEY_LOCAL_MACHINE = "HKEY_LOCAL_MACHINE";
// Larger files are refused unread: ours holds a few lines.
inline constexpr std::uintmax_t RegistryMaxBytes = 64 * 1024;

struct RegistryFile {
  std::map<std::string, std::string> values;  // by key in lower case

  // The value of root\keyName\valueName, if the file has it.
  std::optional<std::string> find(std::string_view root, std::string_view keyName,
                                  std::string_view valueName) const;
};

RegistryFile parseRegistry(std::string_view text);
// Nothing when `path` is missing, is not a regular file (checked before it is opened), is larger
// than RegistryMaxBytes, or cannot be read.
std::optional<RegistryFile> readRegistry(const std::string& path);

// True and the value text when the file at `registryPath` could be read and holds the value;
// false and an empty text otherwise.
bool GetKeyValue(const std::string& registryPath, std::string_view root, std::string_view keyName,
                 std::string_view valueName, std::string& value);

}  // namespace kp::utilities
