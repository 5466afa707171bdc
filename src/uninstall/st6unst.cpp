// st6unst: removes an installation through its log. The log names, relative to its own folder,
// the files the installation put there and the folders it made. Every line is checked before
// anything is touched: a log that names anything outside its folder is refused whole. Files the
// log does not name (the user's settings and systems) stay, and so do the folders that hold them.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

enum class Kind { File, Folder };

struct Entry {
  Kind kind;
  fs::path path;  // absolute, inside the installation folder
};

const std::string kFilePrefix = "File: ";
const std::string kFolderPrefix = "Folder: ";

// Exit codes: 0 removed, 1 refused or failed, 2 the user said no.
const int kFailed = 1;
const int kDeclined = 2;

void say(const std::string& text) { std::fprintf(stderr, "st6unst: %s\n", text.c_str()); }

bool isInside(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

// Checks one name of the log and turns it into an absolute path inside root.
bool checkName(Kind kind, std::string name, const fs::path& root, fs::path& out,
               std::string& why) {
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  if (name.empty()) {
    why = "names nothing";
    return false;
  }
  if (name.find('\0') != std::string::npos) {
    why = "holds a NUL character";
    return false;
  }
  const fs::path rel(name);
  if (rel.is_absolute() || rel.has_root_directory()) {
    why = "names " + name + " by a full path, where a log names everything relative to its own "
          "folder " + root.string();
    return false;
  }
  for (const auto& part : rel) {
    if (part == "..") {
      why = "names " + name + ", which leads out of the installation folder " + root.string();
      return false;
    }
  }
  const fs::path full = (root / rel).lexically_normal();
  const bool isRoot = full == root || full == root / "";
  if (isRoot && kind == Kind::File) {
    why = "names the installation folder itself as a file";
    return false;
  }
  // A folder on the way that is a link could lead anywhere: resolve it.
  std::error_code ec;
  const fs::path resolved =
      fs::weakly_canonical(kind == Kind::File ? full.parent_path() : full, ec);
  if (ec) {
    why = "names " + name + ", which cannot be resolved (" + ec.message() + ")";
    return false;
  }
  if (!isInside(resolved, root)) {
    why = "names " + name + ", which resolves to " + resolved.string() +
          ", outside the installation folder " + root.string();
    return false;
  }
  if (kind == Kind::File) {
    const auto status = fs::symlink_status(full, ec);
    if (fs::is_directory(status)) {
      why = "names " + name + " as a file, but it is a folder";
      return false;
    }
  }
  out = isRoot ? root : full;
  return true;
}

bool readLog(const fs::path& log, const fs::path& root, std::vector<Entry>& entries,
             std::string& error) {
  std::ifstream in(log, std::ios::binary);
  if (!in) {
    error = "cannot open the log " + log.string() + " (" + std::strerror(errno) + ")";
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    Kind kind;
    std::string name;
    if (line.compare(0, kFilePrefix.size(), kFilePrefix) == 0) {
      kind = Kind::File;
      name = line.substr(kFilePrefix.size());
    } else if (line.compare(0, kFolderPrefix.size(), kFolderPrefix) == 0) {
      kind = Kind::Folder;
      name = line.substr(kFolderPrefix.size());
    } else {
      error = "line " + std::to_string(number) + " of " + log.string() +
              " is neither a \"File:\" nor a \"Folder:\" line";
      return false;
    }
    Entry e{kind, {}};
    std::string why;
    if (!checkName(kind, name, root, e.path, why)) {
      error = "line " + std::to_string(number) + " of " + log.string() + " " + why;
      return false;
    }
    entries.push_back(e);
  }
  if (in.bad()) {
    error = "cannot read the log " + log.string();
    return false;
  }
  return true;
}

std::string count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool askToGoOn(const fs::path& root, const fs::path& log, std::size_t files,
               std::size_t folders) {
  std::printf("%s lists %s and %s of the installation in %s.\n"
              "Remove them? Files it does not list stay. [y/N] ",
              log.filename().c_str(), count(files, "file", "files").c_str(),
              count(folders, "folder", "folders").c_str(), root.c_str());
  std::fflush(stdout);
  std::string answer;
  const bool answered = bool(std::getline(std::cin, answer));
  // A terminal echoes the answer and its Enter; an answer from elsewhere needs the line ended.
  if (!answered || !::isatty(STDIN_FILENO)) std::printf("\n");
  if (!answered) return false;
  const auto first = answer.find_first_not_of(" \t\r");
  const auto last = answer.find_last_not_of(" \t\r");
  answer = first == std::string::npos ? "" : lower(answer.substr(first, last - first + 1));
  return answer == "y" || answer == "yes";
}

int usage() {
  std::fprintf(stderr, "usage: st6unst -n LOG [--yes]\n"
                       "  removes the files and folders that the installation log LOG lists;\n"
                       "  --yes removes them without asking first\n");
  return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  std::string logName;
  bool yes = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-n" && i + 1 < argc) {
      logName = argv[++i];
    } else if (arg == "--yes") {
      yes = true;
    } else {
      return usage();
    }
  }
  if (logName.empty()) return usage();

  std::error_code ec;
  const fs::path log = fs::absolute(logName, ec);
  if (ec || !fs::is_regular_file(log, ec)) {
    say("the installation log " + logName + " was not found in " +
        fs::current_path(ec).string() + "; nothing was removed.");
    return kFailed;
  }
  const fs::path root = fs::canonical(log.parent_path(), ec);
  if (ec) {
    say("cannot resolve the folder of " + log.string() + " (" + ec.message() +
        "); nothing was removed.");
    return kFailed;
  }
  const fs::path logPath = root / log.filename();

  std::vector<Entry> entries;
  std::string error;
  if (!readLog(logPath, root, entries, error)) {
    say(error + "; the log is refused and nothing was removed.");
    return kFailed;
  }
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
  for (const auto& e : entries) {
    auto& list = e.kind == Kind::File ? files : folders;
    if (std::find(list.begin(), list.end(), e.path) == list.end()) list.push_back(e.path);
  }

  if (!yes && !askToGoOn(root, logPath, files.size(), folders.size())) {
    std::printf("Nothing was removed.\n");
    return kDeclined;
  }

  std::vector<std::string> failures;
  std::size_t removedFiles = 0;
  for (const auto& f : files) {
    if (f == logPath) continue;  // the log goes last, once all it lists is gone
    if (fs::remove(f, ec)) ++removedFiles;
    if (ec) failures.push_back(f.string() + ": " + ec.message());
  }

  // Deepest first, so that a folder is empty by the time its turn comes; the installation folder
  // itself holds the log and comes after it.
  std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) {
    return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
  });
  std::size_t removedFolders = 0;
  std::vector<std::string> kept;
  auto removeFolder = [&](const fs::path& d) {
    const auto status = fs::symlink_status(d, ec);
    if (!fs::is_directory(status)) return;  // gone already, or not a folder we made
    if (fs::remove(d, ec)) {
      ++removedFolders;
    } else if (ec == std::errc::directory_not_empty) {
      kept.push_back(d.string());
    } else if (ec) {
      failures.push_back(d.string() + ": " + ec.message());
    }
  };
  for (const auto& d : folders)
    if (d != root) removeFolder(d);

  if (!failures.empty()) {
    for (const auto& f : failures) say("cannot remove " + f);
    say("the log " + logPath.string() + " is kept, so that the removal can be run again.");
    return kFailed;
  }
  fs::remove(logPath, ec);
  if (ec) {
    say("cannot remove the log " + logPath.string() + ": " + ec.message());
    return kFailed;
  }
  ++removedFiles;
  if (std::find(folders.begin(), folders.end(), root) != folders.end()) removeFolder(root);

  std::printf("Removed %s and %s.\n", count(removedFiles, "file", "files").c_str(),
              count(removedFolders, "folder", "folders").c_str());
  for (const auto& k : kept)
    std::printf("Left in place, since it holds files the installation did not put there: %s\n",
                k.c_str());
  if (!failures.empty()) {
    for (const auto& f : failures) say("cannot remove " + f);
    return kFailed;
  }
  return 0;
}
