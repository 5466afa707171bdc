#pragma once
// The drawings API: the only place that knows the draws table, its fields and its SQL. Windows
// and computations get drawings as values; every write is one transaction and says so.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDate>
#include <QObject>
#include <QString>

#include "platform/core/lottery.h"
#include "platform/data/database.h"

namespace kp {

// One drawing: its date and its six numbers in drawing order.
struct Drawing {
  QDate date;
  NumeriEstrazione numbers{};
  bool operator==(const Drawing&) const = default;
};

// The numbers of each drawing, in the same order: what the statistics walk.
std::vector<NumeriEstrazione> numbersOf(const std::vector<Drawing>& drawings);

// A row as the file holds it, for listing: every row, valid or not.
struct StoredRow {
  QDate date;                      // invalid when the field does not read as a date
  std::array<QString, 6> numbers;  // the fields as text ("" for a null)
};

// A row that is not a drawing, and why (for the user to mend it).
struct RejectedRow {
  int64_t row = 0;  // the row's place in the natural order, 1 for the oldest
  QDate date;       // invalid when that is what is wrong
  std::string reason;
};

// One row's fields, read as a drawing: a readable date, six numbers in 1..42 (a fractional
// value is taken to the nearest integer, halves to the even one), no number twice.
std::optional<Drawing> toDrawing(const DbValue& date, const std::array<DbValue, 6>& numbers,
                                 std::string* reason = nullptr);

class Drawings : public QObject {
  Q_OBJECT
 public:
  // Takes an open draws database (see openDrawsDatabase) for the program's life.
  explicit Drawings(std::unique_ptr<Database> db);
  ~Drawings() override;

  // Every valid drawing, oldest first: by date, drawings of one date as they were stored.
  std::vector<Drawing> all() const;
  // The same, up to `last` (included).
  std::vector<Drawing> upTo(const QDate& last) const;
  // The same, from `from` to `to` (both included).
  std::vector<Drawing> between(const QDate& from, const QDate& to) const;
  // Every row as stored, newest first, at most `maximum` of them (negative: all).
  std::vector<StoredRow> rowsNewestFirst(int maximum = -1) const;
  // The rows of the last read that are not drawings.
  const std::vector<RejectedRow>& rejected() const { return rejected_; }

  void insert(const Drawing& d);
  void insertAll(const std::vector<Drawing>& ds);  // all or none
  // Removes every drawing of `date`.
  void removeDate(const QDate& date);
  // Removes every drawing of the date `was` and stores `d` in their place, all or nothing.
  void replace(const QDate& was, const Drawing& d);

  Database& database() { return *db_; }

 signals:
  // After every write that went through.
  void changed();

 private:
  std::vector<Drawing> read(const std::string& sql, const std::vector<DbValue>& params) const;
  void append(const Drawing& d);

  std::unique_ptr<Database> db_;
  mutable std::vector<RejectedRow> rejected_;
  mutable bool rejectionsReported_ = false;
};

// Opens the draws file exclusively, read-write, with `password`. Throws DbError; never
// creates or alters the file when it fails.
std::unique_ptr<Database> openDrawsDatabase(const std::string& path, const std::string& password);

// The schema of a draws file (tools and test fixtures).
inline constexpr const char* SchemaEstrazioni =
    "CREATE TABLE Zudoruzaredeve (Data DATE NOT NULL, s1 INTEGER, s2 INTEGER, s3 INTEGER, "
    "s4 INTEGER, s5 INTEGER, s6 INTEGER);"
    "CREATE INDEX ZudoruzaredeveData ON Zudoruzaredeve (Data);";

}  // namespace kp
