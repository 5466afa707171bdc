/*
 * Holds the single connection and the single cursor that the archive code shares, and keeps their
 * lifetimes in step. A connection is installed first, then ApriCursoreEstrazioni replaces the
 * cursor, then LeggiEstrazione copies its current row. A call made too early throws DbError.
 */
#include "archive/draws.h"

#include <stdexcept>

namespace kp {

std::unique_ptr<Database> DatabaseEstrazioni;
std::unique_ptr<Dynaset> CursoreEstrazioni;
int16_t NumeriEstratti[7] = {};

namespace {
constexpr const char* kDrawsTable = "Zudoruzaredeve";
constexpr const char* kDrawsAlias = "RuduzVeltriano";
}  // namespace

void ApriDatabaseEstrazioni(const std::string& path, const std::string& password) {
  // Opened before anything is replaced: if this throws, the previous connection and cursor stay in
  // use.
  auto db = Database::open(path, password, /*exclusive=*/true);
  setDatabaseEstrazioni(std::move(db));
}

void setDatabaseEstrazioni(std::unique_ptr<Database> db) {
  // The cursor belongs to the connection it was opened on: it goes first.
  CursoreEstrazioni.reset();
  DatabaseEstrazioni.reset();
  if (!db) return;
  // Some of the SQL texts name the alias and others the table; both have to reach the same rows.
  db->addTableAlias(kDrawsAlias, kDrawsTable);
  db->setNaturalOrder(kDrawsTable, "Data");
  DatabaseEstrazioni = std::move(db);
}

void ApriCursoreEstrazioni(const std::string& sql) {
  if (!DatabaseEstrazioni) throw DbError(DbError::Kind::Other, "The drawings archive is not open");
  // If the new query throws, the cursor stays null and LeggiEstrazione refuses to read.
  CursoreEstrazioni.reset();
  CursoreEstrazioni = DatabaseEstrazioni->OpenRecordset(sql);
}

void LeggiEstrazione() {
  if (!CursoreEstrazioni) throw DbError(DbError::Kind::Other, "No drawing to read");
  static const char* const names[6] = {"s1", "s2", "s3", "s4", "s5", "s6"};
  int16_t read[6];
  for (int i = 0; i < 6; ++i) read[i] = (*CursoreEstrazioni)[names[i]].toInt16();
  // All or nothing: a failing field leaves the previous drawing in place.
  for (int i = 0; i < 6; ++i) NumeriEstratti[i + 1] = read[i];
}

std::string DataSql(const QDate& d) {
  if (!d.isValid()) throw std::invalid_argument("DataSql: not a date");
  return "#" + std::to_string(d.month()) + "/" + std::to_string(d.day()) + "/" +
         std::to_string(d.year()) + "#";
}

}  // namespace kp
