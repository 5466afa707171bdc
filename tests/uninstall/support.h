#pragma once

#include <filesystem>
#include <functional>
#include <set>

#include <sys/types.h>
#include <string>
#include <vector>

namespace uninstall_test {

namespace fs = std::filesystem;

// A fresh folder under /tmp, removed with all it holds when the test ends.
struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  fs::path path;
};

struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs a program in cwd with input on its stdin and waits for it alone: a process it leaves
// behind keeps running. Output goes through files, so such a process cannot hold the test up.
Result run(const std::vector<std::string>& argv, const fs::path& cwd,
           const std::string& input = "");

// A program started with its stdin and stdout on pipes, so that a test can act between what it
// prints and what it is told, as a user at the terminal does.
class Session {
 public:
  Session(const std::vector<std::string>& argv, const fs::path& cwd);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  // Reads what the program prints until it has printed text; false after a minute.
  bool waitFor(const std::string& text);
  // Types input, ends the program's input and waits for it to end.
  Result answer(const std::string& input);
  const std::string& out() const { return out_; }

 private:
  TempDir scratch_;
  pid_t pid_ = -1;
  int in_ = -1;
  int out_fd_ = -1;
  std::string out_;
};

std::string readFile(const fs::path& path);
void writeFile(const fs::path& path, const std::string& text);
void writeScript(const fs::path& path, const std::string& text);

// Polls until done() holds; false after a minute.
bool waitFor(const std::function<bool()>& done);

// The files and links under root, relative to it.
std::set<std::string> filesUnder(const fs::path& root);

}  // namespace uninstall_test
