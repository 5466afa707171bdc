#pragma once
// The draws database: the one connection, the one shared cursor, the current drawing's numbers
// and their reader, the date literal and the SQL texts the program sends.
#include <cstdint>
#include <memory>
#include <string>

#include <QDate>

#include "platform/database.h"

namespace kp {

// The open draws database, from start-up to the end of the program (null before start-up).
extern std::unique_ptr<Database> DatabaseEstrazioni;
// The one shared cursor; each user replaces it right before use.
extern std::unique_ptr<Dynaset> CursoreEstrazioni;
// Slots 1..6: the current drawing's numbers in field order; slot 0 unused.
extern int16_t NumeriEstratti[7];

// Opens `path` exclusively, read-write, with `password`, and installs it as DatabaseEstrazioni
// (with the alias of the draws table and its natural order). Throws DbError; never creates or
// alters the file when it fails.
void ApriDatabaseEstrazioni(const std::string& path, const std::string& password);
// Installs an already open database (tests) or, with nullptr, drops the connection and cursor.
void setDatabaseEstrazioni(std::unique_ptr<Database> db);

// Replaces CursoreEstrazioni with a dynaset of `sql` on DatabaseEstrazioni.
void ApriCursoreEstrazioni(const std::string& sql);
// Copies s1..s6 of CursoreEstrazioni's current row into NumeriEstratti 1..6, unsorted.
void LeggiEstrazione();

// "#m/d/yyyy#": 7 March 2002 -> "#3/7/2002#", whatever the user's locale.
std::string DataSql(const QDate& d);

// The program's SQL texts, as sent (the date literal follows the texts ending in "#").
namespace sql {
inline constexpr const char* TuttoArchivio = "SELECT * FROM Zudoruzaredeve";
inline constexpr const char* ArchivioPerData = "SELECT * FROM Zudoruzaredeve ORDER BY Data ASC";
inline constexpr const char* AnalisiRitardi = "SELECT * FROM RuduzVeltriano ORDER BY Data";
inline constexpr const char* RitardiAmbi = "select * from RuduzVeltriano";
inline constexpr const char* FinoAData = "SELECT * FROM Zudoruzaredeve WHERE Data <= ";
inline constexpr const char* DaData = "SELECT * FROM Zudoruzaredeve where Data >= ";
inline constexpr const char* AData = " AND Data <= ";
inline constexpr const char* CancellaData = "DELETE FROM Zudoruzaredeve WHERE Data = ";
inline constexpr const char* TutteCoppie = "select * from Coppie";
inline constexpr const char* CoppiePerRitardo = "select * from Coppie ORDER BY Rit";
inline constexpr const char* TuttiAppunti = "SELECT * FROM Appunti";
}  // namespace sql

// The schema of a draws file (tools and test fixtures).
inline constexpr const char* SchemaEstrazioni =
    "CREATE TABLE Zudoruzaredeve (Data DATE NOT NULL, s1 INTEGER, s2 INTEGER, s3 INTEGER, "
    "s4 INTEGER, s5 INTEGER, s6 INTEGER);"
    "CREATE INDEX ZudoruzaredeveData ON Zudoruzaredeve (Data);";

}  // namespace kp
