// kp_makedata: lays down, in the current folder, the data files the program ships with.
// It never replaces a file that is already there: a user's archive and notes stay as they are.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QDate>

#include "platform/data/config.h"
#include "platform/data/database.h"
#include "platform/data/drawings.h"
#include "utilities/registry.h"
#include "utilities/sys_info.h"

namespace {

namespace fs = std::filesystem;

const char* const kIni = "kestrindel.ini";
const char* const kDraws = "kestrindel.res";
const char* const kNotes = "appunti.mpf";
const char* const kPairs = "coppie.mpf";
const char* const kRegistry = kp::utilities::RegistryFileName;
// The system information tool the About box starts.
const char* const kSysInfoCommand = "hardinfo";

// The key of the shipped archive; the program reads it back from kestrindel.ini.
const char* const kDatabasePassword = "quillset";

const QDate kFirstDrawing(2001, 6, 26);  // a Tuesday; drawings on Tuesdays and Fridays
const QDate kLastDate(2026, 12, 15);  // the last drawing known when the data was made
const uint32_t kSeed = 20010626;

std::string tempName(const std::string& name) { return name + ".making"; }

void writeIni(const std::string& path) {
  const kp::Config defaults;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "[General]\n"
      << "WebSite=" << defaults.webSite.toStdString() << "\n"
      << "DatabasePassword=" << kDatabasePassword << "\n"
      << "CalculatorCommand=" << defaults.calculatorCommand.toStdString() << "\n"
      << "HelpCommand=" << defaults.helpCommand.toStdString() << "\n"
      << "RequestTimeoutMs=" << defaults.requestTimeoutMs << "\n";
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + path);
}

void writeRegistry(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "# Values the program looks up, one \"root\\key\\value=text\" a line.\n"
      << "# The system information tool the About box starts (a command line):\n"
      << kp::utilities::HKEY_LOCAL_MACHINE << "\\" << kp::utilities::SysInfoKey << "\\"
      << kp::utilities::SysInfoValue << "=" << kSysInfoCommand << "\n";
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Six distinct numbers 1..42 in the order they come out of the drum. The raw generator output is
// used directly so the archive is the same with every standard library.
std::vector<int64_t> drawSix(std::mt19937& rng) {
  int drum[42];
  for (int i = 0; i < 42; ++i) drum[i] = i + 1;
  std::vector<int64_t> out;
  for (int i = 0; i < 6; ++i) {
    const int pick = i + int(rng() % uint32_t(42 - i));
    std::swap(drum[i], drum[pick]);
    out.push_back(drum[i]);
  }
  return out;
}

int writeDraws(const std::string& path) {
  kp::createDatabaseFile(path, kDatabasePassword, kp::SchemaEstrazioni);
  kp::Drawings archive(kp::openDrawsDatabase(path, kDatabasePassword));
  std::mt19937 rng(kSeed);
  std::vector<kp::Drawing> all;
  for (QDate d = kFirstDrawing; d <= kLastDate; d = d.addDays(d.dayOfWeek() == Qt::Tuesday ? 3 : 4)) {
    const auto numbers = drawSix(rng);
    kp::Drawing drawing{d, {}};
    for (int s = 0; s < 6; ++s) drawing.numbers[s] = static_cast<int16_t>(numbers[s]);
    all.push_back(drawing);
  }
  archive.insertAll(all);
  const int count = static_cast<int>(all.size());
  return count;
}

void removeQuietly(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

int main() {
  const std::vector<std::string> files = {kIni, kDraws, kNotes, kPairs, kRegistry};
  for (const auto& f : files) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(f, ec))) {
      std::fprintf(stderr,
                   "kp_makedata: %s already exists in this folder; nothing was written "
                   "(remove the existing files first to lay down new ones).\n",
                   f.c_str());
      return 1;
    }
  }

  int drawings = 0;
  try {
    for (const auto& f : files) removeQuietly(tempName(f));
    writeIni(tempName(kIni));
    writeRegistry(tempName(kRegistry));
    drawings = writeDraws(tempName(kDraws));
    kp::createDatabaseFile(tempName(kNotes), "", "CREATE TABLE Appunti (Testo TEXT)");
    kp::createDatabaseFile(tempName(kPairs), "",
                           "CREATE TABLE Coppie (Uno INTEGER, Due INTEGER, Rit INTEGER)");
  } catch (const std::exception& e) {
    for (const auto& f : files) removeQuietly(tempName(f));
    std::fprintf(stderr, "kp_makedata: %s; nothing was written.\n", e.what());
    return 1;
  }

  // link() refuses an existing name, so a file that appeared meanwhile is still not replaced.
  std::vector<std::string> placed;
  for (const auto& f : files) {
    if (::link(tempName(f).c_str(), f.c_str()) != 0) {
      const int err = errno;
      for (const auto& p : placed) removeQuietly(p);
      for (const auto& t : files) removeQuietly(tempName(t));
      std::fprintf(stderr, "kp_makedata: cannot create %s (%s); nothing was written.\n", f.c_str(),
                   std::strerror(err));
      return 1;
    }
    placed.push_back(f);
  }
  for (const auto& f : files) removeQuietly(tempName(f));

  std::printf("kp_makedata: wrote %s (%d drawings), %s, %s, %s and %s.\n", kDraws, drawings,
              kIni, kNotes, kPairs, kRegistry);
  return 0;
}
