/*
 * Converts the current system to and from a flat run of little-endian values. Saving checks the
 * counts in memory, then writeSystem pushes header, prognostic, condition blocks and column
 * records through Out into a byte vector or a DurableFile. Opening walks the same sequence with
 * In, parsing into a Header and a copy of the tables, and touches the current system only after
 * the last check. The layout has no tags, so writer and reader must agree field by field;
 * forEachBlock gives both the same block order.
 */
#include "systems/file_sistema.h"

#include "platform/core/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace kp::systems {

namespace {

constexpr int MaxPronostici = NumeriTotali;

// The range a stored value must lie in. Most condition values are typed by the user and are kept
// as they are; only numbers and presences are bounded.
struct Bounds {
  // The defaults span the whole int16_t range, so a check against AnyValue cannot fail.
  int lo = INT16_MIN;
  int hi = INT16_MAX;
};
constexpr Bounds AnyValue{};
constexpr Bounds NumberValue{1, NumeriTotali};
// The fixed picker changes the count at once but the rows only at the next Compute, so a saved
// system can carry rows never filled yet: 0 at start.
constexpr Bounds FixedValue{0, NumeriTotali};
constexpr Bounds PresenceValue{0, GroupTable::MaxPresences};

// The fourteen condition blocks in file order, which is neither the tab order nor the summary's.
template <class C, class F>
void forEachBlock(C& c, F&& f) {
  // The order of these calls is part of the file format: moving one makes existing files
  // unreadable. The size limit, the check before saving, the writer and the reader all go through
  // here. The names appear only in error messages.
  f(c.CondSomme, "Sums", AnyValue);
  f(c.CondPariDispari, "Even - Odd", AnyValue);
  f(c.CondInterruzioni, "Breaks", AnyValue);
  f(c.CondDistanza, "Distance", AnyValue);
  f(c.CondFormula6, "Formulas S.6", AnyValue);
  f(c.CondFormula7, "Formulas S.7", AnyValue);
  f(c.CondFormula14, "Formulas S.14", AnyValue);
  f(c.NumeriFissi, "Fixed", FixedValue);
  f(c.CondNumCons, "Consecutive Num.", AnyValue);
  f(c.CondConsecutivi, "Consecutive Pairs", AnyValue);
  f(c.CondParalleli, "Parallelism", AnyValue);
  f(c.CondSimmetrie, "Simmetries", AnyValue);
  f(c.GruppiAnd, "AND Groups", AnyValue);
  f(c.GruppiOr, "OR Groups", AnyValue);
}

// Chooses between the group layout and the plain row layout at compile time; the qualifiers are
// stripped so that const tables match too.
template <class T>
constexpr bool isGroups = std::is_same_v<std::remove_cvref_t<T>, GroupTable>;

// The largest file a reader can accept: anything longer is refused before it is read.
std::size_t maxFileBytes() {
  // 26 is the fixed part: four 32-bit values (16 bytes) and five 16-bit ones (10), counting the
  // guarantee that only orthogonal files carry. The prognostic adds up to 42 * 2 = 84 bytes.
  std::size_t bytes = 26 + 2 * MaxPronostici;
  // Only the types of its tables matter here; no value in it is read.
  const auto probe = std::make_unique<ConditionTables>();
  forEachBlock(*probe, [&](auto& t, const char*, Bounds) {
    using T = std::remove_cvref_t<decltype(t)>;
    if constexpr (isGroups<T>) {
      // Flag and count take 4 bytes, the two counts per group 4 * 20 = 80, and full groups 2 * 20
      // * (42 + 6) = 1920, so 2004 bytes for each group table.
      bytes += 4 + 4 * T::Capacity + 2 * T::Capacity * (T::MaxNumbers + T::MaxPresences);
    } else {
      // For CondSomme this is 4 + 2 * 30 * 2 = 124 bytes.
      bytes += 4 + 2 * T::Capacity * T::Width;
    }
  });
  // Each record holds its numbers plus Finale, two bytes apiece. The total is an upper bound,
  // since no file has both a guarantee and condition blocks.
  return bytes + static_cast<std::size_t>(CapacitaArchivio) * (MaxDimensione + 1) * 2;
}

std::string outside(const std::string& what, long value, long lo, long hi) {
  return "The file is not a system file: " + what + " is " + std::to_string(value) +
         " (expected " + std::to_string(lo) + " to " + std::to_string(hi) + ").";
}

// ---- writing ---------------------------------------------------------------------------------

using Sink = std::function<bool(const uint8_t*, std::size_t)>;

// Little-endian values gathered in a buffer that goes to the sink in large pieces.
class Out {
 public:
  // A value adds at most 4 bytes before the size is tested again, so the 16 spare bytes keep the
  // buffer from reallocating.
  explicit Out(Sink sink) : sink_(std::move(sink)) { buf_.reserve(Chunk + 16); }
  void i16(int16_t v) {
    // Going through the unsigned type keeps the bit pattern of negatives: -1 becomes the bytes FF
    // FF.
    auto u = static_cast<uint16_t>(v);
    buf_.push_back(static_cast<uint8_t>(u));
    buf_.push_back(static_cast<uint8_t>(u >> 8));
    if (buf_.size() >= Chunk) flush();
  }
  void i32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) buf_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    if (buf_.size() >= Chunk) flush();
  }
  // Must be called after the last value: up to Chunk - 1 bytes may still be waiting, and only its
  // result tells whether every piece was accepted.
  bool finish() {
    flush();
    return ok_;
  }

 private:
  static constexpr std::size_t Chunk = 1 << 16;
  void flush() {
    // Once the sink has refused a piece, ok_ stays false and later bytes are dropped, so the
    // output never continues after a gap.
    if (ok_ && !buf_.empty()) ok_ = sink_(buf_.data(), buf_.size());
    buf_.clear();
  }
  Sink sink_;
  std::vector<uint8_t> buf_;
  bool ok_ = true;
};

// What a writer must not walk past in memory; a built system never trips it.
std::string unsavable(const SistemaCorrente& s, const ConditionTables& c) {
  const std::string cannot = "The system cannot be saved: ";
  if (s.DimensioneColonne < MinDimensione || s.DimensioneColonne > MaxDimensione)
    return cannot + "there is no system of 2 to 6 numbers per column.";
  if (s.NumeroRecordColonne < 0 || s.NumeroRecordColonne > CapacitaArchivio)
    return cannot + "its column count is beyond the store.";
  if (s.NumeroPronostici < 0 || s.NumeroPronostici > MaxPronostici)
    return cannot + "its prognostic count is outside 0 to 42.";
  const int16_t kind = fileValue(s.TipoSistema);
  if (kind < fileValue(SystemKind::Orthogonal) || kind > fileValue(SystemKind::ReducedN4))
    return cannot + "its kind of development is unknown.";
  // An orthogonal system writes no condition blocks, so the state of its tables does not matter.
  if (s.isOrthogonal()) return {};
  std::string bad;
  forEachBlock(c, [&](const auto& t, const char* name, Bounds) {
    using T = std::remove_cvref_t<decltype(t)>;
    // An inactive table is saved as its flag alone, so its count is never walked. After the first
    // bad table the others are skipped, which keeps that table's name for the message.
    if (t.active == 0 || !bad.empty()) return;
    if (t.count < 0 || t.count > T::Capacity) {
      bad = name;
      return;
    }
    if constexpr (isGroups<T>) {
      // The table's own count has passed by now, so g stays inside the per-group arrays.
      for (int g = 1; g <= t.count; ++g)
        if (t.numberCount[g] < 0 || t.numberCount[g] > T::MaxNumbers ||
            t.presenceCount[g] < 0 || t.presenceCount[g] > T::MaxPresences)
          bad = name;
    }
  });
  if (!bad.empty()) return cannot + "the " + bad + " conditions overrun their table.";
  return {};
}

// Expects a system that unsavable has accepted, because its loops trust the stored counts. Any
// change in the sequence here needs the same change in readHeader, readConditions and
// checkRecords.
void writeSystem(const SistemaCorrente& s, const ConditionTables& c, Out& out) {
  out.i32(s.NumeroRecordColonne);
  out.i16(s.DimensioneColonne);
  out.i16(fileValue(s.TipoSistema));
  out.i16(s.NumeroPronostici);
  out.i32(s.ColonneTotali);
  out.i32(s.ColonneCondizionate);
  out.i32(s.ColonneFinali);
  // This flag tells the reader which layout follows: a guarantee and no conditions, or conditions
  // and no guarantee.
  out.i16(s.isOrthogonal() ? Vero : Falso);  // SistemaOrtogonale
  if (s.isOrthogonal()) out.i16(s.GaranziaOrtogonale);
  for (int i = 1; i <= s.NumeroPronostici; ++i) out.i16(s.Pronostico[i]);

  if (!s.isOrthogonal()) {
    forEachBlock(c, [&](const auto& t, const char*, Bounds) {
      using T = std::remove_cvref_t<decltype(t)>;
      // An inactive block takes just these two bytes; its count and rows are not saved.
      out.i16(t.active != 0 ? Vero : Falso);
      if (t.active == 0) return;
      out.i16(t.count);
      if constexpr (isGroups<T>) {
        // The counts of all groups come before any group's values. Two groups with 3 and 2 numbers
        // and one presence each give 3, 2, then 1, 1, then three numbers and a presence, then two
        // numbers and a presence.
        for (int g = 1; g <= t.count; ++g) out.i16(t.numberCount[g]);
        for (int g = 1; g <= t.count; ++g) out.i16(t.presenceCount[g]);
        for (int g = 1; g <= t.count; ++g) {
          for (int i = 1; i <= t.numberCount[g]; ++i) out.i16(t.numbers[g][i]);
          for (int i = 1; i <= t.presenceCount[g]; ++i) out.i16(t.presences[g][i]);
        }
      } else {
        for (int r = 1; r <= t.count; ++r)
          for (int v = 0; v < T::Width; ++v) out.i16(t.rows[r][v]);
      }
    });
  }

  // A record has no length of its own: it is k numbers and Finale, so with k = 3 it takes 8 bytes.
  const int k = s.DimensioneColonne;
  for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r) {
    const Colonna& col = s.ArchivioColonne[r];
    for (int j = 1; j <= k; ++j) out.i16(col.Numeri[j]);
    out.i16(col.Finale != 0 ? Vero : Falso);
  }
}

// Reads errno, so it has to run before any other call that may change it, close included.
std::string systemError(const std::string& lead) {
  return lead + std::strerror(errno) + ".";
}

// ---- reading ---------------------------------------------------------------------------------

class In {
 public:
  // Keeps a pointer into the caller's bytes without copying them, so they must outlive the reader.
  In(const uint8_t* data, std::size_t size) : next_(data), left_(size) {}
  bool i16(int16_t& v) {
    // On a short read neither the value nor the position changes.
    if (left_ < 2) return ended();
    v = static_cast<int16_t>(static_cast<uint16_t>(next_[0] | (next_[1] << 8)));
    next_ += 2;
    left_ -= 2;
    return true;
  }
  bool i32(int32_t& v) {
    if (left_ < 4) return ended();
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(next_[i]) << (8 * i);
    v = static_cast<int32_t>(u);
    next_ += 4;
    left_ -= 4;
    return true;
  }
  // A value that must lie in lo..hi.
  bool i16In(int16_t& v, long lo, long hi, const std::string& what) {
    if (!i16(v)) return false;
    // The value has already been stored and consumed when the range test fails, so callers read
    // into fields they can throw away.
    if (v < lo || v > hi) return fail(outside(what, v, lo, hi));
    return true;
  }
  bool i32In(int32_t& v, long lo, long hi, const std::string& what) {
    if (!i32(v)) return false;
    if (v < lo || v > hi) return fail(outside(what, v, lo, hi));
    return true;
  }
  bool fail(std::string why) {
    // Keeps the first reason only. Returning false lets a caller fail and leave in one statement.
    if (error.empty()) error = std::move(why);
    return false;
  }
  const uint8_t* here() const { return next_; }
  std::size_t left() const { return left_; }
  std::string error;

 private:
  bool ended() { return fail("The file is not a system file: it ends before the system it describes."); }
  const uint8_t* next_;
  std::size_t left_;
};

// Does no bounds check; openSystemBytes compares the remaining bytes with the size of all records
// before this is used.
int16_t at16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }

// The fields Open replaces, read aside until the whole file has passed.
struct Header {
  int32_t records = 0;
  int16_t size = 0;
  SystemKind kind = SystemKind::Complete;
  int16_t numbers = 0;
  int32_t total = 0;
  int32_t conditioned = 0;
  int32_t final = 0;
  int16_t guarantee = 0;
  // Slot 0 stays 0, which serves as the predecessor of the first number.
  int16_t prognostic[MaxPronostici + 1] = {};
};

// Reads in the order writeSystem uses. Each count is bounded before it drives a loop or a size,
// and a false return leaves the reason in the reader's error.
bool readHeader(In& in, Header& h) {
  int16_t type = 0, orthogonal = 0;
  if (!in.i32In(h.records, 0, CapacitaArchivio, "the column count")) return false;
  if (!in.i16In(h.size, MinDimensione, MaxDimensione, "the numbers per column")) return false;
  if (!in.i16In(type, fileValue(SystemKind::Orthogonal), fileValue(SystemKind::ReducedN4),
                "the system type"))
    return false;
  if (!in.i16In(h.numbers, 0, MaxPronostici, "the prognostic count")) return false;
  if (!in.i32In(h.total, 0, INT32_MAX, "the total columns")) return false;
  if (!in.i32In(h.conditioned, 0, CapacitaArchivio, "the conditioned columns")) return false;
  if (!in.i32In(h.final, 0, INT32_MAX, "the final columns")) return false;
  if (!in.i16(orthogonal)) return false;
  // The orthogonal flag decides the layout, so it decides the kind: an orthogonal file is
  // orthogonal whatever its type says; a conditioned one needs one of the five development types.
  if (orthogonal != 0) {
    h.kind = SystemKind::Orthogonal;
    // Present only in this layout; reading it for a conditioned file would shift everything after
    // it by two bytes.
    if (!in.i16In(h.guarantee, 0, 2, "the guarantee")) return false;
  } else {
    if (type == fileValue(SystemKind::Orthogonal))
      return in.fail(outside("the system type of a conditioned system", type,
                             fileValue(SystemKind::Complete), fileValue(SystemKind::ReducedN4)));
    h.kind = static_cast<SystemKind>(type);
  }
  for (int i = 1; i <= h.numbers; ++i) {
    if (!in.i16(h.prognostic[i])) return false;
    // Comparing with the previous entry rejects duplicates and disorder, and for i = 1 it rejects
    // 0 and negatives: 3, 8, 8 fails at the third number.
    if (h.prognostic[i] <= h.prognostic[i - 1] || h.prognostic[i] > NumeriTotali)
      return in.fail("The file is not a system file: its prognostic does not hold ascending "
                     "numbers from 1 to 42.");
  }
  return true;
}

// Reads the fourteen blocks into `c`, which starts as a copy of the current system's tables so
// that what a block does not carry stays as it was.
bool readConditions(In& in, ConditionTables& c) {
  // forEachBlock cannot be stopped midway, so after a failure this flag turns the remaining blocks
  // into no-ops.
  bool ok = true;
  forEachBlock(c, [&](auto& t, const char* name, Bounds bounds) {
    using T = std::remove_cvref_t<decltype(t)>;
    if (!ok) return;
    const std::string kind = name;
    int16_t flag = 0, count = 0;
    ok = in.i16(flag);
    if (!ok) return;
    t.active = flag != 0 ? Vero : Falso;
    // Only the active flag changes for an inactive block; the count and rows copied from the
    // current system remain.
    if (flag == 0) return;
    // Capacity bounds the count before it is used as an index into rows or groups.
    ok = in.i16In(count, 0, T::Capacity, "the " + kind + " count");
    if (!ok) return;
    t.count = count;
    if constexpr (isGroups<T>) {
      // Both sets of counts are checked before any value is read, so the loops over numbers and
      // presences stay inside their arrays.
      for (int g = 1; ok && g <= count; ++g)
        ok = in.i16In(t.numberCount[g], 0, T::MaxNumbers,
                      "the numbers of " + kind + " group " + std::to_string(g));
      for (int g = 1; ok && g <= count; ++g)
        ok = in.i16In(t.presenceCount[g], 0, T::MaxPresences,
                      "the presences of " + kind + " group " + std::to_string(g));
      for (int g = 1; ok && g <= count; ++g) {
        const std::string group = kind + " group " + std::to_string(g);
        for (int i = 1; ok && i <= t.numberCount[g]; ++i)
          ok = in.i16In(t.numbers[g][i], NumberValue.lo, NumberValue.hi, "a number of " + group);
        for (int i = 1; ok && i <= t.presenceCount[g]; ++i)
          ok = in.i16In(t.presences[g][i], PresenceValue.lo, PresenceValue.hi,
                        "a presence of " + group);
      }
    } else {
      for (int r = 1; ok && r <= count; ++r)
        for (int v = 0; ok && v < T::Width; ++v)
          ok = in.i16In(t.rows[r][v], bounds.lo, bounds.hi, "a " + kind + " value");
    }
  });
  return ok;
}

// Every record holds numbers 1..42 strictly ascending; its Finale may be any value.
bool checkRecords(const uint8_t* p, int32_t records, int k, In& in) {
  for (int32_t r = 1; r <= records; ++r) {
    int prev = 0;
    for (int j = 1; j <= k; ++j, p += 2) {
      const int v = at16(p);
      // With prev starting at 0, one comparison refuses zero, negatives, repeats and descending
      // numbers.
      if (v <= prev || v > NumeriTotali)
        return in.fail("The file is not a system file: column " + std::to_string(r) +
                       " does not hold ascending numbers from 1 to 42.");
      prev = v;
    }
    // Steps over Finale to the next record.
    p += 2;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> systemFileBytes(const SystemState& state) {
  std::vector<uint8_t> bytes;
  // Returns before anything is written, so an empty result means the system was refused.
  if (!unsavable(state.current(), state.current().conditions).empty()) return bytes;
  Out out([&](const uint8_t* d, std::size_t n) {
    bytes.insert(bytes.end(), d, d + n);
    return true;
  });
  writeSystem(state.current(), state.current().conditions, out);
  out.finish();
  return bytes;
}

FileResult saveSystem(const std::string& path, const SystemState& state) {
  const std::string cannot = "The system could not be saved: ";
  // Checked before DurableFile is created, so a refused system never reaches the file.
  if (std::string why = unsavable(state.current(), state.current().conditions); !why.empty())
    return {false, why};
  if (path.empty()) return {false, cannot + "no file name was given."};

  DurableFile file(path);
  if (file.ok()) {
    Out out([&](const uint8_t* d, std::size_t n) { return file.write(d, n); });
    writeSystem(state.current(), state.current().conditions, out);
    // The commit happens only if the sink accepted every piece; otherwise the new contents are not
    // put in place. Failures of opening, writing and committing are all picked up by the one test
    // of file.ok() below.
    if (out.finish()) file.commit();
  }
  if (!file.ok()) return {false, cannot + file.error()};
  return {true, {}};
}

FileResult openSystemBytes(const uint8_t* data, std::size_t size, SystemState& state) {
  // Stands in for the data pointer when size is 0, where the caller's may be null. The first read
  // then fails as a file that ends too early.
  static const uint8_t nothing = 0;
  In in(size ? data : &nothing, size);
  Header h;
  if (!readHeader(in, h)) return {false, in.error};

  // Stays null for an orthogonal file, which is how the conditions of the current system survive
  // opening one.
  std::unique_ptr<ConditionTables> tables;
  if (h.kind != SystemKind::Orthogonal) {
    tables = std::make_unique<ConditionTables>(state.current().conditions);
    if (!readConditions(in, *tables)) return {false, in.error};
  }

  const int k = h.size;
  // Widened before multiplying so the product is not computed in int. 1000 records of 3 numbers
  // need 1000 * 4 * 2 = 8000 bytes.
  const std::size_t recordBytes = static_cast<std::size_t>(h.records) * (k + 1) * 2;
  if (in.left() < recordBytes)
    return {false, "The file is not a system file: it ends before the system it describes."};
  // Bytes after the last column are not read: a file saved over a longer one by a writer that
  // did not cut it still opens.
  const uint8_t* records = in.here();
  // The records are checked in place and copied in a second pass, so a bad last column cannot
  // leave the store half replaced.
  if (!checkRecords(records, h.records, k, in)) return {false, in.error};

  // Everything is read and fits: only now does the current system change.
  SistemaCorrente& s = state.current();
  s.NumeroRecordColonne = h.records;
  s.DimensioneColonne = h.size;
  s.TipoSistema = h.kind;
  s.NumeroPronostici = h.numbers;
  s.ColonneTotali = h.total;
  s.ColonneCondizionate = h.conditioned;
  s.ColonneFinali = h.final;
  // A conditioned file carries no guarantee, so the previous value stays.
  if (h.kind == SystemKind::Orthogonal) s.GaranziaOrtogonale = h.guarantee;
  for (int i = 1; i <= h.numbers; ++i) s.Pronostico[i] = h.prognostic[i];
  if (tables) s.conditions = *tables;
  const uint8_t* p = records;
  for (int32_t r = 1; r <= h.records; ++r) {
    Colonna& col = s.ArchivioColonne[r];
    for (int j = 1; j <= k; ++j, p += 2) col.Numeri[j] = at16(p);
    col.Finale = at16(p) != 0 ? Vero : Falso;
    p += 2;
  }
  // Comes last so that the observer finds the new system complete.
  state.observer().AbilitaComandiSistema();
  return {true, {}};
}

FileResult openSystem(const std::string& path, SystemState& state) {
  const std::string cannot = "The file could not be opened: ";
  // Non-blocking, so that a pipe given as the file is refused rather than waited on.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {false, systemError(cannot)};
  struct stat st {};
  // Asks about the open descriptor, not the path, so the file examined is the one that is read.
  if (::fstat(fd, &st) != 0) {
    // The message is built before close, which may overwrite errno.
    FileResult r{false, systemError(cannot)};
    ::close(fd);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return {false, cannot + "it is not a regular file."};
  }
  // The limit is applied before the buffer is allocated, so a huge file costs no memory.
  if (static_cast<uint64_t>(st.st_size) > maxFileBytes()) {
    ::close(fd);
    return {false, "The file is not a system file: it is larger than any system."};
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  // One read may return fewer bytes than asked for, so it repeats until the measured size is
  // reached or the file ends.
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    // A signal interrupted the call before any data arrived; trying again loses nothing.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      FileResult r{false, systemError("The file could not be read: ")};
      ::close(fd);
      return r;
    }
    if (n == 0) break;  // shrank while being read: judged on what is there
    got += static_cast<std::size_t>(n);
  }
  // A file that grew while being read is not the file that was measured.
  uint8_t extra = 0;
  // Tries one byte past the measured size; after a short read there is no point in asking.
  ssize_t more = got == bytes.size() ? ::read(fd, &extra, 1) : 0;
  ::close(fd);
  if (more > 0) return {false, "The file could not be read: it changed while it was being read."};
  // Cuts off the zero-filled tail of a file that shrank, which would otherwise be parsed as data.
  bytes.resize(got);
  return openSystemBytes(bytes.data(), bytes.size(), state);
}

}  // namespace kp::systems
