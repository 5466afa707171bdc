#pragma once
// Files replaced whole: never half-written, and on the disk before the call returns.
#include <string>
#include <vector>

namespace kp {

// Writes `bytes` to one temporary name beside `path` (the same name every time, so an
// interrupted write leaves at most that one behind, which the next write replaces), flushes
// it, renames it over `path` and flushes the folder. Throws std::runtime_error; on failure the
// old file stays and the temporary one is removed.
void replaceFileDurably(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace kp
