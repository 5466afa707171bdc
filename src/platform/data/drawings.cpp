/*
 * Turns rows of the draws table into checked drawings and writes drawings back. openDrawsDatabase
 * confirms the table's fields and registers its alias and natural order; a Drawings object then
 * owns that connection. The statistical readers share one path, in which each row passes through
 * toDrawing and either joins the result or goes to the rejected list, reported to the user once
 * per object. The newest-first listing skips that check and hands out the stored text. Writers
 * bind values to fixed SQL and emit changed() only after the database work has succeeded.
 */
#include "platform/data/drawings.h"

#include <cmath>

#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace kp {

namespace {

constexpr const char* kTable = "Zudoruzaredeve";
// The second name under which the draws table is reached.
constexpr const char* kAlias = "RuduzVeltriano";
constexpr const char* kNumberFields[6] = {"s1", "s2", "s3", "s4", "s5", "s6"};

// No ORDER BY here or in the two range queries: the natural order set in openDrawsDatabase is what
// makes them come back by date.
constexpr const char* kAll = "SELECT * FROM Zudoruzaredeve";
constexpr const char* kUpTo = "SELECT * FROM Zudoruzaredeve WHERE Data <= ?";
constexpr const char* kBetween = "SELECT * FROM Zudoruzaredeve WHERE Data >= ? AND Data <= ?";
constexpr const char* kByDate = "SELECT * FROM Zudoruzaredeve ORDER BY Data ASC";
constexpr const char* kDeleteDate = "DELETE FROM Zudoruzaredeve WHERE Data = ?";
constexpr const char* kInsert =
    "INSERT INTO Zudoruzaredeve (Data, s1, s2, s3, s4, s5, s6) VALUES (?, ?, ?, ?, ?, ?, ?)";

// Gives the drawn number held in a field, or nothing for null, a date, unreadable text or a value
// out of range.
std::optional<int16_t> number(const DbValue& v) {
  double x;
  if (auto i = std::get_if<int64_t>(&v)) {
    // Checked before narrowing: 65537 cast to int16_t would wrap to 1 and pass for a drawn number.
    if (*i < 1 || *i > NumeriTotali) return std::nullopt;
    return static_cast<int16_t>(*i);
  } else if (auto d = std::get_if<double>(&v)) {
    x = *d;
  } else if (auto s = std::get_if<std::string>(&v)) {
    // A text field counts only when it is a plain number through and through.
    const std::optional<double> plain = plainNumber(*s);
    if (!plain) return std::nullopt;
    x = *plain;
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(x)) return std::nullopt;
  // The range is tested after rounding, so 0.7 becomes 1 and is accepted, while 0.2 becomes 0 and
  // is refused.
  const double r = roundHalfEven(x);
  if (r < 1 || r > NumeriTotali) return std::nullopt;
  return static_cast<int16_t>(r);
}

std::string dateText(const QDate& d) { return d.toString(Qt::ISODate).toStdString(); }

// Names at most ten rows, by date where one was read and by position otherwise; with 12 rejected
// rows the list ends in "and 2 more".
std::string rejectionMessage(const std::vector<RejectedRow>& rows) {
  std::string text =
      std::to_string(rows.size()) +
      (rows.size() == 1 ? " row of the archive is not a valid drawing and is left out"
                        : " rows of the archive are not valid drawings and are left out") +
      " of every statistic:";
  constexpr size_t kListed = 10;
  for (size_t i = 0; i < rows.size() && i < kListed; ++i) {
    const RejectedRow& r = rows[i];
    text += "\n- ";
    text += r.date.isValid() ? dateText(r.date) : "row " + std::to_string(r.row);
    text += ": " + r.reason;
  }
  if (rows.size() > kListed) text += "\n- and " + std::to_string(rows.size() - kListed) + " more";
  text += "\nMend them in the archive window (Edit or Delete).";
  return text;
}

}  // namespace

std::vector<NumeriEstrazione> numbersOf(const std::vector<Drawing>& drawings) {
  std::vector<NumeriEstrazione> out;
  out.reserve(drawings.size());
  for (const Drawing& d : drawings) out.push_back(d.numbers);
  return out;
}

// Stops at the first fault, date before numbers, so `reason` names one problem even when a row has
// several. `reason` may be null and is left untouched on success.
std::optional<Drawing> toDrawing(const DbValue& date, const std::array<DbValue, 6>& numbers,
                                 std::string* reason) {
  auto fail = [&](std::string why) -> std::optional<Drawing> {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  const QDate* d = std::get_if<QDate>(&date);
  if (!d || !d->isValid()) return fail("the date does not read");
  Drawing out{*d, {}};
  // Indexed by the number itself, hence the extra slot; number() guarantees the index lies from 1
  // to NumeriTotali.
  bool seen[NumeriTotali + 1] = {};
  for (int i = 0; i < 6; ++i) {
    std::optional<int16_t> n = number(numbers[i]);
    if (!n) return fail(std::string("field ") + kNumberFields[i] + " is not a number from 1 to 42");
    if (seen[*n]) return fail("the number " + std::to_string(*n) + " is there twice");
    seen[*n] = true;
    out.numbers[i] = *n;
  }
  return out;
}

std::unique_ptr<Database> openDrawsDatabase(const std::string& path, const std::string& password) {
  auto db = Database::open(path, password, /*exclusive=*/true);
  // The table and its fields, before anything reads or writes a drawing.
  auto columns = db->OpenRecordset(std::string("PRAGMA table_info(") + kTable + ")");
  std::vector<std::string> missing = {"Data", "s1", "s2", "s3", "s4", "s5", "s6"};
  // table_info yields one row per column and none for an unknown table, so zero rows means the
  // table is absent.
  if (columns->RecordCount() == 0)
    throw DbError(DbError::Kind::NoTable, "The database file \"" + path + "\" has no draws table (" + kTable + ").");
  for (; !columns->Eof(); columns->MoveNext()) {
    const QString name = QString::fromStdString((*columns)["name"].toString());
    std::erase_if(missing, [&](const std::string& m) {
      return name.compare(QString::fromStdString(m), Qt::CaseInsensitive) == 0;
    });
  }
  if (!missing.empty()) {
    std::string list;
    for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
    throw DbError(DbError::Kind::NoTable, "The database file \"" + path + "\": its draws table has no field " + list + ".");
  }
  db->addTableAlias(kAlias, kTable);
  db->setNaturalOrder(kTable, "Data");
  return db;
}

// Expects a database prepared by openDrawsDatabase; without its natural order, the date order of
// the readers is not assured.
Drawings::Drawings(std::unique_ptr<Database> db) : db_(std::move(db)) {}
Drawings::~Drawings() = default;

std::vector<Drawing> Drawings::read(const std::string& sql, const std::vector<DbValue>& params) const {
  auto cur = db_->OpenRecordset(sql, params);
  std::vector<Drawing> out;
  out.reserve(static_cast<size_t>(cur->RecordCount()));
  std::vector<RejectedRow> rejected;
  // Fields by name once, by index for every row.
  auto indexOf = [&](const char* name) {
    for (int i = 0; i < cur->fieldCount(); ++i)
      if (QString::fromStdString(cur->fieldName(i)).compare(name, Qt::CaseInsensitive) == 0)
        return i;
    throw DbError(DbError::Kind::Other, std::string("The draws table has no field ") + name);
  };
  const int dateField = indexOf("Data");
  int fields[6];
  for (int i = 0; i < 6; ++i) fields[i] = indexOf(kNumberFields[i]);
  int64_t row = 0;
  std::array<DbValue, 6> values;
  for (; !cur->Eof(); cur->MoveNext()) {
    // Counts from 1 within this query's result, so the same row can have another position in a
    // narrower query.
    ++row;
    for (int i = 0; i < 6; ++i) values[i] = cur->field(fields[i]).value();
    // The reference points into the cursor's row, not into the temporary Field, and holds until
    // MoveNext.
    const DbValue& date = cur->field(dateField).value();
    std::string reason;
    if (std::optional<Drawing> d = toDrawing(date, values, &reason)) {
      out.push_back(*d);
    } else {
      const QDate* when = std::get_if<QDate>(&date);
      rejected.push_back({row, when ? *when : QDate(), reason});
    }
  }
  // Replaced on each read, so it describes the latest query only.
  rejected_ = std::move(rejected);
  // Once a session is enough: the user knows, and every walk leaves the same rows out.
  if (!rejected_.empty() && !rejectionsReported_) {
    // Set before the message appears, so a read started while it is showing does not raise a
    // second one.
    rejectionsReported_ = true;
    messages().show(rejectionMessage(rejected_), MsgIcon::Exclamation, MsgButtons::Ok);
  }
  return out;
}

std::vector<Drawing> Drawings::all() const { return read(kAll, {}); }

// Includes `last`. Dates compare as ISO text, whose text order is date order ("2024-02-09" <
// "2024-10-01"). A row with a null date matches no comparison, so it is neither returned nor
// counted as rejected here.
std::vector<Drawing> Drawings::upTo(const QDate& last) const { return read(kUpTo, {last}); }

std::vector<Drawing> Drawings::between(const QDate& from, const QDate& to) const {
  return read(kBetween, {from, to});
}

// Walks the ascending cursor backwards, so among equal dates the last inserted comes first. A
// negative `maximum` means no limit. Rows that toDrawing would reject appear too, with null fields
// as empty strings.
std::vector<StoredRow> Drawings::rowsNewestFirst(int maximum) const {
  auto cur = db_->OpenRecordset(kByDate);
  std::vector<StoredRow> out;
  cur->MoveLast();
  while (!cur->Bof() && (maximum < 0 || static_cast<int>(out.size()) < maximum)) {
    StoredRow r;
    r.date = (*cur)["Data"].toDate();
    for (int i = 0; i < 6; ++i) {
      Field f = (*cur)[kNumberFields[i]];
      r.numbers[i] = f.isNull() ? QString() : QString::fromStdString(f.toString());
    }
    out.push_back(std::move(r));
    cur->MovePrevious();
  }
  return out;
}

// Binds in the column order of kInsert: date, then s1 to s6. It neither validates nor signals,
// which lets callers group several writes and emit once.
void Drawings::append(const Drawing& d) {
  std::vector<DbValue> params{d.date};
  for (int16_t n : d.numbers) params.emplace_back(int64_t{n});
  db_->Execute(kInsert, params);
}

void Drawings::insert(const Drawing& d) {
  append(d);
  emit changed();
}

void Drawings::insertAll(const std::vector<Drawing>& ds) {
  if (ds.empty()) return;
  // If an append throws, the destructor rolls back the whole batch and changed() is not emitted.
  Database::Transaction tx(*db_);
  for (const Drawing& d : ds) append(d);
  tx.commit();
  emit changed();
}

// Deletes every row bearing this date, and signals even when none matched.
void Drawings::removeDate(const QDate& date) {
  db_->Execute(kDeleteDate, {date});
  emit changed();
}

void Drawings::replace(const QDate& was, const Drawing& d) {
  Database::Transaction tx(*db_);
  // Must precede the append: when the date is unchanged, deleting afterwards would remove the new
  // row as well. The transaction restores the old rows if the insert fails.
  db_->Execute(kDeleteDate, {was});
  append(d);
  tx.commit();
  emit changed();
}

}  // namespace kp
