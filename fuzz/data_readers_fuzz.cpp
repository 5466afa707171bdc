// Feeds arbitrary bytes to every reader of outside bytes in the data layer: the settings file,
// the ini reader, the date-literal translator, the typed-text readers and the row conversion.
// The first byte picks the reader; each must end in a value or a clear refusal, never a crash,
// a hang or a partial result.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include "platform/core/numbers.h"
#include "platform/data/config.h"
#include "platform/data/database.h"
#include "platform/data/drawings.h"
#include "platform/data/locale.h"
#include "platform/data/settings.h"

namespace {

// Aborting turns a broken rule into a crash, which makes the fuzzer stop and keep the input that
// caused it.
[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "data readers: %s\n", what);
  std::abort();
}

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

// Opening with "wb" empties the file first, so a short input never keeps the tail of a longer one
// written before under the same name. An empty input leaves an empty file.
std::string writeInput(const char* name, const uint8_t* data, size_t size) {
  const std::string path = folder().filePath(name).toStdString();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) broken("cannot write the input file");
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}

kp::Database& plainDatabase() {
  // Built on first use and kept for the whole run, so creating the file is not repeated for each
  // input.
  static std::unique_ptr<kp::Database> db = [] {
    const std::string path = folder().filePath("plain.db").toStdString();
    kp::createDatabaseFile(path, "", kp::SchemaEstrazioni);
    auto d = kp::Database::open(path, "", false);
    d->addTableAlias("RuduzVeltriano", "Zudoruzaredeve");
    d->setNaturalOrder("Zudoruzaredeve", "Data");
    return d;
  }();
  return *db;
}

// A field value made of the next bytes: its kind, then its content.
kp::DbValue value(const uint8_t*& p, const uint8_t* end) {
  // Input that has run out gives nulls, so even a very short input still yields a full row.
  if (p == end) return std::monostate{};
  const uint8_t kind = *p++ % 5;
  // Takes up to n bytes and moves the caller's position on; near the end it returns fewer.
  auto take = [&](size_t n) {
    std::string s;
    while (n-- && p != end) s += static_cast<char>(*p++);
    return s;
  };
  switch (kind) {
    case 0: return std::monostate{};
    case 1: {
      // Starts at zero because fewer than eight bytes may be left; the bytes not copied stay zero.
      int64_t v = 0;
      const std::string s = take(sizeof v);
      std::memcpy(&v, s.data(), s.size());
      return v;
    }
    case 2: {
      // The bytes are taken as they come, so NaN and the infinities can turn up too.
      double v = 0;
      const std::string s = take(sizeof v);
      std::memcpy(&v, s.data(), s.size());
      return v;
    }
    // The first byte gives the length, 0 to 15: a byte of 18 asks for 2 characters. With nothing
    // left the text is empty.
    case 3: return take(p == end ? 0 : *p++ % 16);
    default: {
      const std::string s = take(4);
      int32_t jd = 0;
      std::memcpy(&jd, s.data(), s.size());
      return QDate::fromJulianDay(jd);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Static because Qt needs the application object, and the argc it refers to, for as long as
  // inputs are run.
  static QCoreApplication app(*argc, *argv);
  if (!folder().isValid()) broken("no temporary folder");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The remainder spreads every byte value over the six readers: 7 picks reader 1, and 5 falls to
  // the default case.
  const uint8_t which = data[0] % 6;
  ++data;
  --size;
  const std::string text(reinterpret_cast<const char*>(data), size);
  switch (which) {
    case 0: {  // setting.dat
      const std::string path = writeInput("setting.dat", data, size);
      try {
        // Only std::runtime_error counts as a refusal here; any other exception escapes and ends
        // the run as a failure.
        const kp::Impostazioni s = kp::LeggiImpostazioni(path);
        if (s.LimiteFrequenza == 0) broken("a span of 0 was not held as the whole archive");
      } catch (const std::runtime_error&) {
      }
      break;
    }
    case 1: {  // kestrindel.ini
      const std::string path = writeInput("kestrindel.ini", data, size);
      std::string problem;
      const auto c = kp::loadStartupConfig(QString::fromStdString(path), problem);
      // Refusal and acceptance each have a duty: a refusal must say why, and an accepted ini must
      // carry a password and a positive time-out.
      if (!c && problem.empty()) broken("an ini refused without a message");
      if (c && c->databasePassword.isEmpty()) broken("an ini without a password accepted");
      if (c && c->requestTimeoutMs <= 0) broken("a time-out of no time");
      // A byte-order mark before the same bytes changes nothing.
      if (text.rfind("\xEF\xBB\xBF", 0) != 0) {
        const std::string marked = "\xEF\xBB\xBF" + text;
        // Written under the same name as before, so a message that mentions the path would still
        // compare equal. The first result has already been read by now.
        const std::string markedPath = writeInput(
            "kestrindel.ini", reinterpret_cast<const uint8_t*>(marked.data()), marked.size());
        std::string markedProblem;
        const auto m = kp::loadStartupConfig(QString::fromStdString(markedPath), markedProblem);
        if (bool(m) != bool(c) || markedProblem != problem) broken("a byte-order mark changed the ini");
        // c can be read here because the check above has already stopped the run if only one of
        // the two loaded.
        if (m && (m->databasePassword != c->databasePassword || m->webSite != c->webSite ||
                  m->requestTimeoutMs != c->requestTimeoutMs))
          broken("a byte-order mark changed a setting");
      }
      break;
    }
    case 2: {  // SQL texts with date literals
      try {
        const std::string sent = plainDatabase().translate(text);
        (void)sent;
      } catch (const kp::DbError&) {
      }
      break;
    }
    case 3: {  // typed dates
      // fromUtf8 replaces malformed bytes, so the reader gets valid Unicode text whatever the
      // input.
      const auto d = kp::readDate(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
      if (d && !d->isValid()) broken("an invalid date read as a date");
      break;
    }
    case 4: {  // typed numbers
      const double v = kp::leadingNumber(text);
      const double r = kp::roundHalfEven(v);
      // A tie moves by exactly a half and passes: 2.5 goes to 2. NaN and infinities skip the
      // check, since their difference means nothing, but still go to the integer conversions
      // below.
      if (std::isfinite(v) && std::fabs(r - v) > 0.5) broken("rounding moved a number by more than a half");
      (void)kp::toInt16(v);
      (void)kp::toInt32(v);
      break;
    }
    default: {  // a stored row
      const uint8_t* p = data;
      const uint8_t* end = data + size;
      // The date is read first, then the six numbers, all from the same moving position, so the
      // length of one value shifts where the next begins.
      const kp::DbValue date = value(p, end);
      std::array<kp::DbValue, 6> numbers;
      for (auto& n : numbers) n = value(p, end);
      std::string reason;
      const auto d = kp::toDrawing(date, numbers, &reason);
      if (!d && reason.empty()) broken("a row refused without a reason");
      if (d) {
        // Indexed by the number itself, hence 43 places for 1 to 42.
        bool seen[43] = {};
        if (!d->date.isValid()) broken("a drawing without a date");
        for (int16_t n : d->numbers) {
          // The range is tested first, so a number such as 50 is reported without being used as an
          // index.
          if (n < 1 || n > 42 || seen[n]) broken("a drawing with a number out of range or twice");
          seen[n] = true;
        }
      }
      break;
    }
  }
  return 0;
}
