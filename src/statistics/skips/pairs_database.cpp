#include "statistics/skips/pairs_database.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace kp::skips {

namespace {

constexpr const char* kTable = "Coppie";
constexpr const char* kFill = "select * from Coppie";
constexpr const char* kByRit = "select * from Coppie ORDER BY Rit";
constexpr const char* kFields[] = {"Uno", "Due", "Rit"};

bool hasField(const Dynaset& rs, const char* name) {
  const std::string wanted = name;
  for (int i = 0; i < rs.fieldCount(); ++i) {
    const std::string& f = rs.fieldName(i);
    if (f.size() == wanted.size() &&
        std::equal(f.begin(), f.end(), wanted.begin(),
                   [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); }))
      return true;
  }
  return false;
}

DbValue stored(int16_t v) { return int64_t{v}; }

}  // namespace

DatabasePairsScratch::DatabasePairsScratch(std::string path) : path_(std::move(path)) {}

DatabasePairsScratch::~DatabasePairsScratch() { release(); }

void DatabasePairsScratch::release() {
  sorted_.reset();
  step_.reset();  // rolls back what was not committed
  db_.reset();
}

void DatabasePairsScratch::fail(const DbError& e) {
  failed_ = true;
  std::string what = e.what();
  // The open names the file and what is wrong with it; a failed statement does not.
  const std::string quoted = "\"" + path_ + "\"";
  if (what.find("no such table") != std::string::npos)
    what = "The pairs database " + quoted + " has no table Coppie.";
  else if (what.find(quoted) == std::string::npos)
    what = e.kind() == DbError::Kind::Locked
               ? "The database file " + quoted + " is in use by another program."
               : "The pairs database " + quoted + " cannot be used. " + what;
  throw std::runtime_error(what);
}

void DatabasePairsScratch::append(std::span<const ScratchRow> rows) {
  release();
  failed_ = false;
  try {
    db_ = Database::open(path_, "", /*exclusive=*/false);
    // Rows of equal skip are read back in the order they were written.
    db_->setNaturalOrder(kTable, "rowid");
    auto fill = db_->OpenRecordset(kFill);
    for (const char* f : kFields) {
      if (!hasField(*fill, f))
        throw DbError(DbError::Kind::NoTable, "The table Coppie of the pairs database \"" + path_ +
                                                  "\" has no field " + f + ".");
    }
    if (fill->RecordCount() > 0) {
      // Rows that some other use left behind go for good, before the step begins.
      Database::Transaction clear(*db_);
      fill->MoveFirst();
      while (!fill->Eof()) fill->Delete();
      clear.commit();
    }
    step_ = std::make_unique<Database::Transaction>(*db_);
    for (const ScratchRow& r : rows) {
      fill->AddNew();
      fill->setField("Uno", r.Uno ? stored(*r.Uno) : DbValue{});
      fill->setField("Due", stored(r.Due));
      fill->setField("Rit", stored(r.Rit));
      fill->Update();
    }
  } catch (const DbError& e) {
    fail(e);
  }
}

std::vector<ScratchRow> DatabasePairsScratch::readBack() {
  std::vector<ScratchRow> out;
  if (!db_ || failed_) throw std::logic_error("readBack without a step begun by append");
  try {
    sorted_ = db_->OpenRecordset(kByRit);
    if (sorted_->RecordCount() == 0) return out;
    out.reserve(size_t(sorted_->RecordCount()));
    // From the last row to the first: descending by skip.
    for (sorted_->MoveLast(); !sorted_->Bof(); sorted_->MovePrevious()) {
      ScratchRow r;
      const Field uno = sorted_->field("Uno");
      if (!uno.isNull()) r.Uno = uno.toInt16();
      r.Due = sorted_->field("Due").toInt16();
      r.Rit = sorted_->field("Rit").toInt16();
      out.push_back(r);
    }
  } catch (const DbError& e) {
    fail(e);
  }
  return out;
}

void DatabasePairsScratch::deleteAll() {
  // The step's rows leave with its transaction, rolled back: the table is as empty as before
  // and the file, never written, has nothing to make durable.
  release();
}

}  // namespace kp::skips
