// st6unst: removes an installation through its log. The log names, relative to its own folder,
// the files the installation put there and the folders it made; after a file it may give the
// SHA-256 of the content installed. Every line is checked before anything is touched: a log that
// names anything outside its folder, or a way through a link, is refused whole. Files the log
// does not name (the user's settings and systems) stay, and so do listed files whose content is no
// longer what was installed (the user's archive and notes), and the folders that hold them.
//
// Everything is reached from one handle on the log's folder, a folder at a time, never through a
// link; what was found at the check is found again before it goes, or it is left and named.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "sha256.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { File, Folder };

const std::string kFilePrefix = "File: ";
const std::string kFolderPrefix = "Folder: ";
const std::string kHashPrefix = "SHA256: ";

// Exit codes: 0 removed, 1 refused or failed, 2 the user said no.
const int kFailed = 1;
const int kDeclined = 2;

// A log lists a few dozen lines; anything much larger is not one.
const off_t kLargestLog = 16 * 1024 * 1024;

void say(const std::string& text) { std::fprintf(stderr, "st6unst: %s\n", text.c_str()); }

// Closes a descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  Fd& operator=(Fd&& o) noexcept {
    std::swap(fd_, o.fd_);
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

// What stood at a name when it was checked.
struct Identity {
  bool present = false;
  dev_t dev = 0;
  ino_t ino = 0;
  mode_t type = 0;
  off_t size = 0;
  timespec ctime{};  // changes with every write, rename or change of links
};

Identity identityOf(const struct stat& st) {
  return Identity{true, st.st_dev, st.st_ino, mode_t(st.st_mode & S_IFMT), st.st_size,
                  st.st_ctim};
}

bool sameObject(const Identity& a, const Identity& b) {
  return a.present && b.present && a.dev == b.dev && a.ino == b.ino && a.type == b.type;
}

bool unchanged(const Identity& a, const Identity& b) {
  return sameObject(a, b) && a.size == b.size && a.ctime.tv_sec == b.ctime.tv_sec &&
         a.ctime.tv_nsec == b.ctime.tv_nsec;
}

struct Entry {
  Kind kind;
  int line;
  std::string name;                // as the log gives it, for messages
  std::vector<std::string> parts;  // its folders and itself; none for the installation folder
  std::optional<std::string> hash;
  std::vector<Identity> way;  // each folder on the way, as checked
  Identity target;            // the file or folder itself, as checked
  bool changed = false;       // a file whose content is not the one installed
};

std::string joined(const std::vector<std::string>& parts, std::size_t count) {
  std::string s;
  for (std::size_t i = 0; i < count; ++i) s += (i ? "/" : "") + parts[i];
  return s;
}

// Opens parts[0..count) from the folder dir, a folder at a time, without following a link. On
// failure `failed` is the index of the part that could not be opened and `err` its errno.
Fd openWay(int dir, const std::vector<std::string>& parts, std::size_t count,
           std::vector<Identity>* way, std::size_t& failed, int& err) {
  Fd current(::fcntl(dir, F_DUPFD_CLOEXEC, 0));
  if (!current) {
    failed = 0;
    err = errno;
    return Fd();
  }
  for (std::size_t i = 0; i < count; ++i) {
    Fd next(::openat(current.get(), parts[i].c_str(),
                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!next || ::fstat(next.get(), &st) != 0) {
      failed = i;
      err = errno;
      return Fd();
    }
    if (way) way->push_back(identityOf(st));
    current = std::move(next);
  }
  return current;
}

// Why parts[index] could not be opened as a folder, in the words of a reason.
std::string wayFault(int dir, const std::vector<std::string>& parts, std::size_t index, int err,
                     bool& isLink) {
  isLink = false;
  const std::string sub = joined(parts, index + 1);
  if (err == ELOOP || err == ENOTDIR) {
    std::size_t failed = 0;
    int e = 0;
    Fd parent = openWay(dir, parts, index, nullptr, failed, e);
    struct stat st;
    if (parent && ::fstatat(parent.get(), parts[index].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode)) {
      isLink = true;
      return sub + " is a link";
    }
    return sub + " is not a folder";
  }
  return sub + " cannot be opened (" + std::strerror(err) + ")";
}

// Reads an open file to the end through the hash.
bool hashOf(int fd, std::string& hex) {
  uninstall::Sha256 sha;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    sha.add(buffer, std::size_t(n));
  }
  hex = sha.hex();
  return true;
}

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool isHash(const std::string& s) {
  return s.size() == 64 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
           return std::isxdigit(c) != 0;
         });
}

// Splits one name of the log into its parts, refusing what a log made by an installation never
// holds. root is only for the messages.
bool splitName(Kind kind, const std::string& name, const std::string& root,
               std::vector<std::string>& parts, std::string& why) {
  if (name.empty()) {
    why = "names nothing";
    return false;
  }
  if (name.find('\0') != std::string::npos) {
    why = "holds a NUL character";
    return false;
  }
  if (name[0] == '/') {
    why = "names " + name + " by a full path, where a log names everything relative to its own "
          "folder " + root;
    return false;
  }
  bool stepsBack = false;
  bool leadsOut = false;
  int depth = 0;
  std::size_t from = 0;
  while (from <= name.size()) {
    const std::size_t to = std::min(name.find('/', from), name.size());
    const std::string part = name.substr(from, to - from);
    from = to + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      stepsBack = true;
      if (--depth < 0) leadsOut = true;
      continue;
    }
    ++depth;
    parts.push_back(part);
  }
  if (leadsOut) {
    why = "names " + name + ", which leads out of the installation folder " + root;
    return false;
  }
  if (stepsBack) {
    why = "names " + name + " with \"..\": it stays inside the installation folder " + root +
          ", but a log names each path without \"..\"";
    return false;
  }
  if (parts.empty() && kind == Kind::File) {
    why = "names the installation folder itself as a file";
    return false;
  }
  return true;
}

// Finds what the entry names now, as the check sees it; false with a reason refuses the log.
bool checkEntry(int root, Entry& e, std::string& why) {
  if (e.parts.empty()) return true;  // the installation folder: the handle itself
  const std::size_t folders = e.parts.size() - 1;
  std::size_t failed = 0;
  int err = 0;
  Fd dir = openWay(root, e.parts, folders, &e.way, failed, err);
  if (!dir) {
    if (err == ENOENT) return true;  // gone already, with the folder that held it
    bool isLink = false;
    const std::string fault = wayFault(root, e.parts, failed, err, isLink);
    why = "names " + e.name + ", whose folder " + fault +
          (isLink ? ": the removal follows no link" : "");
    return false;
  }
  const std::string& last = e.parts.back();
  struct stat st;
  if (::fstatat(dir.get(), last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return true;
    why = "names " + e.name + ", which cannot be looked at (" + std::strerror(errno) + ")";
    return false;
  }
  e.target = identityOf(st);
  if (e.kind == Kind::Folder) {
    if (S_ISLNK(st.st_mode)) {
      why = "names " + e.name + " as a folder, but it is a link: the removal follows no link";
      return false;
    }
    if (!S_ISDIR(st.st_mode)) {
      why = "names " + e.name + " as a folder, but it is not one";
      return false;
    }
    return true;
  }
  if (S_ISDIR(st.st_mode)) {
    why = "names " + e.name + " as a file, but it is a folder";
    return false;
  }
  if (!e.hash) return true;  // a log without hashes: the file goes as listed
  if (!S_ISREG(st.st_mode)) {
    e.changed = true;  // a link or the like where a file was installed
    return true;
  }
  Fd file(::openat(dir.get(), last.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat opened;
  std::string hex;
  if (!file || ::fstat(file.get(), &opened) != 0 || !hashOf(file.get(), hex)) {
    why = "names " + e.name + ", which cannot be read to compare it with what was installed (" +
          std::strerror(errno) + ")";
    return false;
  }
  if (!sameObject(identityOf(opened), e.target)) {
    why = "names " + e.name + ", which was replaced while it was being read";
    return false;
  }
  e.changed = hex != *e.hash;
  return true;
}

bool parseLog(const std::string& text, const std::string& logName, const std::string& root,
              std::vector<Entry>& entries, std::string& error) {
  int number = 0;
  std::size_t from = 0;
  // A hash belongs to the file line just above it.
  bool hashMayFollow = false;
  while (from < text.size()) {
    std::size_t to = text.find('\n', from);
    if (to == std::string::npos) to = text.size();
    std::string line = text.substr(from, to - from);
    from = to + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = "line " + std::to_string(number) + " of " + logName + " ";
    if (line.empty() || line[0] == '#') {
      hashMayFollow = false;
      continue;
    }
    if (line.compare(0, kHashPrefix.size(), kHashPrefix) == 0) {
      const std::string hex = line.substr(kHashPrefix.size());
      if (!hashMayFollow) {
        error = where + "gives a content hash, but not right after a \"File:\" line";
        return false;
      }
      if (!isHash(hex)) {
        error = where + "gives a content hash that is not 64 hexadecimal digits";
        return false;
      }
      entries.back().hash = lower(hex);
      hashMayFollow = false;
      continue;
    }
    Entry e{};
    e.line = number;
    if (line.compare(0, kFilePrefix.size(), kFilePrefix) == 0) {
      e.kind = Kind::File;
      e.name = line.substr(kFilePrefix.size());
    } else if (line.compare(0, kFolderPrefix.size(), kFolderPrefix) == 0) {
      e.kind = Kind::Folder;
      e.name = line.substr(kFolderPrefix.size());
    } else {
      error = where + "is none of a \"File:\", a \"SHA256:\" and a \"Folder:\" line";
      return false;
    }
    std::string why;
    if (!splitName(e.kind, e.name, root, e.parts, why)) {
      error = where + why;
      return false;
    }
    hashMayFollow = e.kind == Kind::File;
    entries.push_back(std::move(e));
  }
  return true;
}

std::string count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string shown(const Entry& e) { return e.parts.empty() ? "." : joined(e.parts, e.parts.size()); }

bool askToGoOn(const std::string& root, const std::string& logName, std::size_t files,
               std::size_t folders, const std::vector<const Entry*>& going,
               const std::vector<const Entry*>& staying) {
  std::printf("%s lists %s and %s of the installation in %s.\n", logName.c_str(),
              count(files, "file", "files").c_str(), count(folders, "folder", "folders").c_str(),
              root.c_str());
  std::printf("To be removed, and the log with them:\n");
  for (const Entry* e : going) {
    if (e->kind == Kind::File)
      std::printf("  %s\n", shown(*e).c_str());
    else
      std::printf("  %s (a folder, once it is empty)\n",
                  e->parts.empty() ? root.c_str() : shown(*e).c_str());
  }
  if (!staying.empty()) {
    std::printf("To be kept, changed since installation:\n");
    for (const Entry* e : staying) std::printf("  %s\n", shown(*e).c_str());
  }
  std::printf("Files it does not list stay too.\nRemove them? [y/N] ");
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

// Finds the entry's folder again from the handle on the installation folder, as it was checked;
// an empty `why` with no handle means it is gone, which leaves nothing to do.
Fd reachAgain(int root, const Entry& e, std::string& why) {
  const std::size_t folders = e.parts.size() - 1;
  std::vector<Identity> way;
  std::size_t failed = 0;
  int err = 0;
  Fd dir = openWay(root, e.parts, folders, &way, failed, err);
  if (!dir) {
    if (err == ENOENT) return Fd();
    bool isLink = false;
    why = wayFault(root, e.parts, failed, err, isLink);
    if (isLink) why = joined(e.parts, failed + 1) + " is now a link";
    return Fd();
  }
  for (std::size_t i = 0; i < folders; ++i) {
    if (i >= e.way.size() || !sameObject(way[i], e.way[i])) {
      why = joined(e.parts, i + 1) + " is now another folder";
      return Fd();
    }
  }
  return dir;
}

// What stands at the entry's name now, told against what was checked.
std::string differs(const Entry& e, const struct stat& st) {
  const Identity now = identityOf(st);
  if (S_ISLNK(st.st_mode) && e.target.type != S_IFLNK) return "it is now a link";
  if (!sameObject(now, e.target)) return "it was replaced after the check";
  if (e.kind == Kind::File && !unchanged(now, e.target)) return "it was changed after the check";
  return "";
}

int usage() {
  std::fprintf(stderr,
               "usage: st6unst -n LOG [--yes] [--with-changed]\n"
               "  removes the files and folders that the installation log LOG lists;\n"
               "  --yes removes them without asking first;\n"
               "  --with-changed removes the listed files changed since installation too\n");
  return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  std::string logArg;
  bool yes = false;
  bool withChanged = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-n" && i + 1 < argc) {
      logArg = argv[++i];
    } else if (arg == "--yes") {
      yes = true;
    } else if (arg == "--with-changed") {
      withChanged = true;
    } else {
      return usage();
    }
  }
  if (logArg.empty()) return usage();

  std::error_code ec;
  const fs::path given(logArg);
  const fs::path folderGiven = given.has_parent_path() ? given.parent_path() : fs::path(".");
  const std::string base = given.filename().string();
  auto notFound = [&] {
    say("the installation log " + logArg + " was not found in " +
        fs::current_path(ec).string() + "; nothing was removed.");
    return kFailed;
  };
  if (base.empty() || base == "." || base == "..") return notFound();

  // The one way in: everything after this goes through this handle.
  Fd root(::open(folderGiven.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root) return notFound();
  const fs::path rootPath = fs::read_symlink("/proc/self/fd/" + std::to_string(root.get()), ec);
  if (ec) {
    say("cannot resolve the folder of " + logArg + " (" + ec.message() +
        "); nothing was removed.");
    return kFailed;
  }
  const std::string rootName = rootPath.string();
  const std::string logName = (rootPath / base).string();

  Fd logFd(::openat(root.get(), base.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat logStat;
  if (!logFd) {
    if (errno == ENOENT) return notFound();
    if (errno == ELOOP) {
      say("the installation log " + logName + " is a link, not a log; nothing was removed.");
      return kFailed;
    }
    say("cannot open the log " + logName + " (" + std::strerror(errno) +
        "); nothing was removed.");
    return kFailed;
  }
  if (::fstat(logFd.get(), &logStat) != 0 || !S_ISREG(logStat.st_mode)) return notFound();
  if (logStat.st_size > kLargestLog) {
    say("the log " + logName + " is too large to be an installation log; nothing was removed.");
    return kFailed;
  }
  std::string text;
  {
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(logFd.get(), buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || text.size() > std::size_t(kLargestLog)) {
        say("cannot read the log " + logName + "; nothing was removed.");
        return kFailed;
      }
      text.append(buffer, std::size_t(n));
    }
  }
  const Identity logIdentity = identityOf(logStat);

  std::vector<Entry> listed;
  std::string error;
  if (!parseLog(text, logName, rootName, listed, error)) {
    say(error + "; the log is refused and nothing was removed.");
    return kFailed;
  }
  // One entry for each name: a name listed twice is one file.
  std::vector<Entry> entries;
  for (auto& e : listed) {
    auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& o) {
      return o.kind == e.kind && o.parts == e.parts;
    });
    if (same == entries.end()) entries.push_back(std::move(e));
    else if (!same->hash) same->hash = e.hash;
  }
  for (auto& e : entries) {
    std::string why;
    if (!checkEntry(root.get(), e, why)) {
      say("line " + std::to_string(e.line) + " of " + logName + " " + why +
          "; the log is refused and nothing was removed.");
      return kFailed;
    }
  }

  std::size_t listedFiles = 0;
  std::size_t listedFolders = 0;
  std::vector<const Entry*> going;
  std::vector<const Entry*> staying;
  const bool rootListed = std::any_of(entries.begin(), entries.end(), [](const Entry& e) {
    return e.kind == Kind::Folder && e.parts.empty();
  });
  for (const auto& e : entries) {
    ++(e.kind == Kind::File ? listedFiles : listedFolders);
    if (e.kind == Kind::File && e.parts.size() == 1 && e.parts[0] == base) continue;
    if (!e.target.present && !e.parts.empty()) continue;
    (e.changed && !withChanged ? staying : going).push_back(&e);
  }
  // Files first, then folders deepest first, so that a folder is empty by the time its turn
  // comes; the installation folder itself holds the log and comes after it.
  std::stable_sort(going.begin(), going.end(), [](const Entry* a, const Entry* b) {
    if (a->kind != b->kind) return a->kind == Kind::File;
    return a->kind == Kind::Folder && a->parts.size() > b->parts.size();
  });

  if (!yes && !askToGoOn(rootName, base, listedFiles, listedFolders, going, staying)) {
    std::printf("Nothing was removed.\n");
    return kDeclined;
  }

  std::vector<std::string> failures;
  std::vector<std::string> skipped;
  std::vector<std::string> kept;
  std::size_t removedFiles = 0;
  std::size_t removedFolders = 0;
  for (const Entry* e : going) {
    if (e->parts.empty()) continue;  // the installation folder, last of all
    std::string why;
    Fd dir = reachAgain(root.get(), *e, why);
    if (!dir) {
      if (!why.empty()) skipped.push_back(shown(*e) + ", no longer what was checked: " + why);
      continue;
    }
    const std::string& last = e->parts.back();
    struct stat st;
    if (::fstatat(dir.get(), last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) failures.push_back(shown(*e) + ": " + std::strerror(errno));
      continue;
    }
    why = differs(*e, st);
    if (!why.empty()) {
      skipped.push_back(shown(*e) + ", no longer what was checked: " + why);
      continue;
    }
    const int flags = e->kind == Kind::Folder ? AT_REMOVEDIR : 0;
    if (::unlinkat(dir.get(), last.c_str(), flags) == 0) {
      ++(e->kind == Kind::File ? removedFiles : removedFolders);
    } else if (e->kind == Kind::Folder && (errno == ENOTEMPTY || errno == EEXIST)) {
      kept.push_back((rootPath / shown(*e)).string());
    } else if (errno != ENOENT) {
      failures.push_back(shown(*e) + ": " + std::strerror(errno));
    }
  }

  auto report = [&] {
    for (const auto& s : skipped) say("skipped " + s);
    for (const auto& f : failures) say("cannot remove " + f);
  };
  if (!failures.empty() || !skipped.empty()) {
    report();
    say("the log " + logName + " is kept, so that the removal can be run again.");
    return kFailed;
  }
  struct stat now;
  if (::fstatat(root.get(), base.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
      !sameObject(identityOf(now), logIdentity)) {
    say("skipped the log " + logName + ", no longer what was checked: it was replaced after "
        "the check");
    return kFailed;
  }
  if (::unlinkat(root.get(), base.c_str(), 0) != 0) {
    say("cannot remove the log " + logName + ": " + std::strerror(errno));
    return kFailed;
  }
  ++removedFiles;

  // The installation folder goes through its parent, once that still holds this very folder.
  if (rootListed) {
    struct stat self;
    Fd parent(::openat(root.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::string name = rootPath.filename().string();
    if (parent && ::fstat(root.get(), &self) == 0 && !name.empty() &&
        ::fstatat(parent.get(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameObject(identityOf(now), identityOf(self))) {
      if (::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR) == 0) ++removedFolders;
      else if (errno == ENOTEMPTY || errno == EEXIST) kept.push_back(rootName);
      else failures.push_back(rootName + ": " + std::strerror(errno));
    } else {
      skipped.push_back(rootName + ", no longer what was checked: it was moved after the check");
    }
  }

  std::printf("Removed %s and %s.\n", count(removedFiles, "file", "files").c_str(),
              count(removedFolders, "folder", "folders").c_str());
  for (const Entry* e : staying) std::printf("%s: kept, changed since installation\n",
                                             shown(*e).c_str());
  for (const auto& k : kept)
    std::printf("Left in place, since it still holds files that stay: %s\n",
                k.c_str());
  if (!failures.empty() || !skipped.empty()) {
    report();
    return kFailed;
  }
  return 0;
}
