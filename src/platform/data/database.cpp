/*
 * Puts an SQLite connection, optionally keyed with a password, behind cursors that hold their
 * whole result in memory. SQL given to Execute and OpenRecordset passes through translateSql,
 * which swaps table aliases, rewrites date literals and adds a default ordering; Statement then
 * prepares, binds and steps it. OpenRecordset copies the rows into a Dynaset, where AddNew or Edit
 * must come before setField, and Update writes the buffered values back by rowid. A cursor holds a
 * plain pointer to its Database and a weak token that tells whether it still exists. Failures of
 * the engine are thrown as DbError with a Kind.
 */
#include "platform/data/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/core/numbers.h"

namespace kp {

namespace {

// Compares names without regard to case, as SQL does. The size test must come first: std::equal is
// given no end for `b` and would read past it. The unsigned char parameters keep std::tolower
// defined for bytes above 127.
bool sameWord(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The low byte is the primary result code; extended codes add detail above it. For example 517 (a
// busy snapshot) & 0xff gives 5, SQLITE_BUSY. A wrong key decrypts the pages to noise, which the
// engine reports as NOTADB, hence WrongPassword.
DbError::Kind kindOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return DbError::Kind::Locked;
    case SQLITE_NOTADB:
      return DbError::Kind::WrongPassword;
    default:
      return DbError::Kind::Other;
  }
}

// Without a connection there is no message to ask for, so the text comes from the result code
// alone. Being noreturn, it lets step() end without a return value.
[[noreturn]] void fail(sqlite3* db, int rc, const std::string& sql) {
  std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  throw DbError(kindOf(rc), "Database error: " + msg + " (in: " + sql + ")");
}

// Makes a name fit for SQL text by doubling the quotes inside it: a"b becomes "a""b". Needed
// because identifiers cannot be bound as parameters.
std::string quoteIdent(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// The file keeps dates as "yyyy-MM-dd"; nothing else reads as a date.
std::optional<QDate> isoDate(const std::string& s) {
  // By hand: every row of a cursor passes here, and the toolkit's parser is slow.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  // Reads `count` digits from `from`, or gives -1 at the first other character, so "2024-0x-01"
  // has month -1 and is refused.
  auto digits = [&s](size_t from, size_t count) {
    int v = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (s[i] < '0' || s[i] > '9') return -1;
      v = v * 10 + (s[i] - '0');
    }
    return v;
  };
  const int y = digits(0, 4), m = digits(5, 2), day = digits(8, 2);
  if (y < 0 || m < 0 || day < 0) return std::nullopt;
  // Digits in the right places are not enough: 2023-02-30 gets this far and is turned down by the
  // calendar check.
  QDate d(y, m, day);
  if (!d.isValid()) return std::nullopt;
  return d;
}

// The counterpart of isoDate: what this writes for a four-digit year, isoDate reads back.
std::string isoText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

// Owns one prepared statement and finalizes it when it goes out of scope. It cannot be copied,
// since two owners would finalize the same handle. When preparing fails, the engine leaves the
// handle null, so a throwing constructor leaks nothing.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) : db_(db), sql_(sql) {
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st_, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, sql);
  }
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // True while there is a row.
  bool step() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, rc, sql_);
  }
  // Parameters count from 1, while column() counts from 0. SQLITE_TRANSIENT makes the engine copy
  // the text at once; the date branch depends on it, because `t` is gone before the statement is
  // stepped.
  void bind(int index, const DbValue& v) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(v)) {
      rc = sqlite3_bind_null(st_, index);
    } else if (auto i = std::get_if<int64_t>(&v)) {
      rc = sqlite3_bind_int64(st_, index, *i);
    } else if (auto x = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(st_, index, *x);
    } else if (auto s = std::get_if<std::string>(&v)) {
      rc = sqlite3_bind_text(st_, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    } else {
      std::string t = isoText(std::get<QDate>(v));
      rc = sqlite3_bind_text(st_, index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail(db_, rc, sql_);
  }
  // The type comes from the stored value, not from the column's declaration, as SQLite allows any
  // type in an ordinary column. A text in a date column that isoDate cannot read stays a text
  // instead of being lost.
  DbValue column(int i, bool isDate) const {
    switch (sqlite3_column_type(st_, i)) {
      case SQLITE_INTEGER:
        return static_cast<int64_t>(sqlite3_column_int64(st_, i));
      case SQLITE_FLOAT:
        return sqlite3_column_double(st_, i);
      case SQLITE_NULL:
        return std::monostate{};
      default: {
        // An empty value may come back as a null pointer, hence the "" with a length of 0. The
        // explicit byte count also keeps zero bytes inside the value. The pointer is fetched
        // before the length, the order the engine asks for.
        const char* p = static_cast<const char*>(sqlite3_column_blob(st_, i));
        std::string s(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st_, i)));
        if (isDate) {
          if (auto d = isoDate(s)) return *d;
        }
        return s;
      }
    }
  }
  sqlite3_stmt* get() const { return st_; }

 private:
  sqlite3* db_;
  std::string sql_;
  sqlite3_stmt* st_ = nullptr;
};

// What translation learnt about a statement, for the cursor that runs it.
struct Translated {
  std::string sql;
  std::string table;              // the table after the top-level FROM, if any
  size_t afterSelect = std::string::npos;  // where the SELECT keyword ends in `sql`
};

// Positions refer to the output, because aliases and date literals change the length of the text.
// They stay valid while the output is only appended to.
struct Word {
  std::string text;
  size_t outPos;  // where it starts in the output
  size_t outEnd;
};

bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// "#m/d/yyyy#" at `i` (which holds '#') -> the date and the index after the closing '#'.
std::optional<std::pair<QDate, size_t>> dateLiteral(const std::string& s, size_t i) {
  // The order is month, day, year. "#3/15/2024#" at index 0 fills parts with 3, 15 and 2024, gives
  // 15 March 2024 and returns 11, the index after the closing '#'.
  int parts[3] = {0, 0, 0};
  const size_t maxDigits[3] = {2, 2, 4};
  size_t j = i + 1;
  for (int p = 0; p < 3; ++p) {
    size_t digits = 0;
    // The digit limit also bounds the value, so the sum cannot overflow. In "#123/1/2024#" it
    // stops after 12, finds '3' where '/' must stand, and the literal is refused.
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])) && digits < maxDigits[p]) {
      parts[p] = parts[p] * 10 + (s[j] - '0');
      ++j, ++digits;
    }
    if (digits == 0 || j >= s.size()) return std::nullopt;
    if (p < 2 && s[j] != '/') return std::nullopt;
    if (p == 2 && (digits != 4 || s[j] != '#')) return std::nullopt;
    ++j;
  }
  QDate d(parts[2], parts[0], parts[1]);
  if (!d.isValid()) return std::nullopt;
  return std::make_pair(d, j);
}

// Copies the statement piece by piece, noting the words outside parentheses, then extends a SELECT
// with an ordering. With alias A for table B and natural order C, "SELECT * FROM A" becomes
// "SELECT * FROM B ORDER BY C, rowid". Statements other than SELECT get the alias and date changes
// but no ordering.
Translated translateSql(const std::string& sql,
                        const std::vector<std::pair<std::string, std::string>>& aliases,
                        const std::vector<std::pair<std::string, std::string>>& naturalOrder) {
  Translated t;
  std::string& out = t.sql;
  std::vector<Word> words;  // top-level words only
  // Counts open parentheses. Words inside them are not recorded, so the FROM, ORDER BY or LIMIT of
  // a subquery is not taken for that of the main statement.
  int depth = 0;
  size_t i = 0;
  while (i < sql.size()) {
    char c = sql[i];
    if (c == '\'' || c == '"') {
      // Quoted text or name: copied untouched.
      size_t j = i + 1;
      while (j < sql.size()) {
        if (sql[j] == c) {
          // A doubled quote stands for one quote inside the text, so 'it''s' is one piece and not
          // two.
          if (j + 1 < sql.size() && sql[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      // Steps over the closing quote. When the quote is never closed, the min stops at the end of
      // the text and leaves the complaint to the engine.
      j = std::min(j + 1, sql.size());
      out.append(sql, i, j - i);
      i = j;
    } else if (c == '#') {
      auto lit = dateLiteral(sql, i);
      if (!lit) throw DbError(DbError::Kind::Other, "Unreadable date literal in: " + sql);
      out += "'" + isoText(lit->first) + "'";
      i = lit->second;
    } else if (isIdentStart(c)) {
      size_t j = i;
      while (j < sql.size() && isIdentChar(sql[j])) ++j;
      std::string word = sql.substr(i, j - i);
      // Any unquoted word equal to an alias is replaced, wherever it stands in the statement; the
      // same word inside quotes was copied above and is left alone.
      for (const auto& [alias, table] : aliases) {
        if (sameWord(word, alias)) {
          word = table;
          break;
        }
      }
      // Recorded after the alias is resolved, so t.table holds the real table name. It must run
      // before the append, while out.size() is still the word's start.
      if (depth == 0) words.push_back({word, out.size(), out.size() + word.size()});
      out += word;
      i = j;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      // A number, letters and all (1e5), is never a name.
      size_t j = i;
      while (j < sql.size() && (isIdentChar(sql[j]) || sql[j] == '.')) ++j;
      out.append(sql, i, j - i);
      i = j;
    } else {
      if (c == '(') ++depth;
      // Held at 0, so a stray ')' cannot push the depth below zero and hide the words after it.
      if (c == ')') depth = std::max(0, depth - 1);
      out += c;
      ++i;
    }
  }

  // Returning here leaves `table` empty and `afterSelect` at npos, which tells OpenRecordset not
  // to ask for a rowid.
  if (words.empty() || !sameWord(words[0].text, "SELECT")) return t;
  t.afterSelect = words[0].outEnd;
  bool ordered = false;
  std::optional<size_t> limitAt;
  for (size_t w = 1; w < words.size(); ++w) {
    if (t.table.empty() && sameWord(words[w].text, "FROM") && w + 1 < words.size())
      t.table = words[w + 1].text;
    if (sameWord(words[w].text, "ORDER") && w + 1 < words.size() && sameWord(words[w + 1].text, "BY"))
      ordered = true;
    if (sameWord(words[w].text, "LIMIT")) limitAt = words[w].outPos;
  }
  if (t.table.empty()) return t;
  const std::string* column = nullptr;
  // A table without a natural order keeps the ordering the statement came with.
  for (const auto& [table, col] : naturalOrder) {
    if (sameWord(table, t.table)) column = &col;
  }
  if (!column) return t;

  // The insertion order settles what the ordering leaves equal.
  std::string extra;
  // An ORDER BY already in the statement keeps its say, and rowid merely breaks its ties. When the
  // natural order is rowid itself, naming it twice is avoided.
  if (ordered)
    extra = ", rowid";
  else if (sameWord(*column, "rowid"))
    extra = " ORDER BY rowid";
  else
    extra = " ORDER BY " + *column + ", rowid";
  // The ordering has to stand before LIMIT. In "SELECT * FROM T LIMIT 5" LIMIT starts at 16, the
  // loop backs `end` up to 15, and the result is "SELECT * FROM T", the ordering, then " LIMIT 5".
  // Without LIMIT, the loop drops a closing ';' that would otherwise cut the ordering off.
  size_t at = limitAt ? *limitAt : out.size();
  size_t end = at;
  while (end > 0 && (std::isspace(static_cast<unsigned char>(out[end - 1])) || out[end - 1] == ';'))
    --end;
  std::string rest = limitAt ? " " + out.substr(at) : std::string();
  out = out.substr(0, end) + extra + rest;
  return t;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Field

bool Field::isNull() const { return std::holds_alternative<std::monostate>(*v_); }

// A real number is written in the shortest form that reads back as the same value, with "."
// whatever the locale, so 0.1 gives "0.1". Null and an invalid date give an empty string.
std::string Field::toString() const {
  if (auto i = std::get_if<int64_t>(v_)) return std::to_string(*i);
  if (auto x = std::get_if<double>(v_)) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, *x);
    return std::string(buf, r.ptr);
  }
  if (auto s = std::get_if<std::string>(v_)) return *s;
  if (auto d = std::get_if<QDate>(v_)) return d->isValid() ? isoText(*d) : std::string();
  return {};
}

// A text counts for the number it starts with, 0 if there is none, so reading a field as a number
// does not fail on its content.
double Field::toDouble() const {
  if (auto i = std::get_if<int64_t>(v_)) return static_cast<double>(*i);
  if (auto x = std::get_if<double>(v_)) return *x;
  if (auto s = std::get_if<std::string>(v_)) return leadingNumber(*s);
  return 0;  // null, or a date
}

// Integers are clamped directly: 40000 gives 32767. Other values go through the free function,
// which rounds halves to even (2.5 gives 2) before clamping. The kp:: is needed because the
// member's name hides that function.
int16_t Field::toInt16() const {
  if (auto i = std::get_if<int64_t>(v_))
    return static_cast<int16_t>(std::clamp<int64_t>(*i, INT16_MIN, INT16_MAX));
  return kp::toInt16(toDouble());
}

// A null, a number or a text that is not an ISO date gives an invalid QDate, so callers can test
// isValid().
QDate Field::toDate() const {
  if (auto d = std::get_if<QDate>(v_)) return *d;
  if (auto s = std::get_if<std::string>(v_)) {
    if (auto d = isoDate(*s)) return *d;
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Dynaset

struct Dynaset::Impl {
  // In Adding and Editing, value() reads from `buffer` rather than from `rows`. Moving, Delete,
  // Close, CancelUpdate and a finished Update all return to None through leaveEditing().
  enum class Mode { None, Adding, Editing };

  Database* db = nullptr;
  // Expires once the Database lets go of its token; `db` may be used only while this is alive.
  std::weak_ptr<int> alive;
  std::string table;
  std::vector<std::string> columns;
  std::vector<bool> isDate;
  bool writable = false;
  // Pairs the rowid, which Update and Delete use to find the row, with the values in column order.
  // The rowid is 0 in a cursor that cannot write.
  std::vector<std::pair<int64_t, std::vector<DbValue>>> rows;
  int pos = 0;  // -1: before the first row; rows.size(): after the last
  Mode mode = Mode::None;
  std::vector<DbValue> buffer;
  // Marks the columns setField touched. Update names just these, so an untouched column gets its
  // default on insert and keeps its stored value on edit.
  std::vector<bool> changed;
  bool closed = false;

  bool hasCurrent() const { return pos >= 0 && pos < static_cast<int>(rows.size()); }

  int indexOf(const std::string& name) const {
    for (size_t i = 0; i < columns.size(); ++i)
      if (sameWord(columns[i], name)) return static_cast<int>(i);
    throw DbError(DbError::Kind::Other, "No field named " + name + " in " + table);
  }

  // The gate for writing: the tests come before `db` is handed out, because the pointer may dangle
  // once the token has expired. Reading loaded rows does not pass here and so needs no open
  // database.
  Database& database() const {
    if (closed) throw DbError(DbError::Kind::Other, "The cursor is closed");
    if (!writable) throw DbError(DbError::Kind::Other, "This cursor cannot change its rows");
    if (alive.expired()) throw DbError(DbError::Kind::Other, "The database is closed");
    return *db;
  }

  // Returns a reference into `buffer` or `rows`, and Field keeps its address. Read a Field before
  // moving, updating, deleting or closing, since these can destroy the value behind it.
  const DbValue& value(int index) const {
    if (index < 0 || index >= static_cast<int>(columns.size()))
      throw DbError(DbError::Kind::Other, "No field number " + std::to_string(index));
    if (mode != Mode::None) return buffer[index];
    if (!hasCurrent()) throw DbError(DbError::Kind::Other, "There is no current row");
    return rows[pos].second[index];
  }

  // Fetches the row as the file now holds it. After a write this brings in column defaults and
  // type conversions that the buffer does not show.
  std::vector<DbValue> readRow(int64_t rowid) const {
    std::string sql = "SELECT ";
    for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + quoteIdent(columns[i]);
    sql += " FROM " + quoteIdent(table) + " WHERE rowid = ?";
    Statement st(db->handle(), sql);
    st.bind(1, rowid);
    if (!st.step()) throw DbError(DbError::Kind::Other, "The row is no longer in " + table);
    std::vector<DbValue> row;
    for (size_t i = 0; i < columns.size(); ++i) row.push_back(st.column(static_cast<int>(i), isDate[i]));
    return row;
  }

  void leaveEditing() {
    mode = Mode::None;
    buffer.clear();
    changed.clear();
  }
};

Dynaset::Dynaset(Database* db, std::string table, std::vector<std::string> columns,
                 std::vector<std::pair<int64_t, std::vector<DbValue>>> rows)
    : d(std::make_unique<Impl>()) {
  // The cursor starts without date columns and unable to write; OpenRecordset sets both
  // afterwards.
  d->db = db;
  d->alive = db->alive_;
  d->table = std::move(table);
  d->columns = std::move(columns);
  d->isDate.assign(d->columns.size(), false);
  d->rows = std::move(rows);
}

Dynaset::~Dynaset() = default;

// An empty cursor is at both ends at once, whatever `pos` says, so a loop until Eof() does not run
// at all.
bool Dynaset::Bof() const { return d->rows.empty() || d->pos < 0; }
bool Dynaset::Eof() const { return d->rows.empty() || d->pos >= static_cast<int>(d->rows.size()); }
int32_t Dynaset::RecordCount() const { return static_cast<int32_t>(d->rows.size()); }

void Dynaset::MoveFirst() {
  d->leaveEditing();
  d->pos = 0;
}

void Dynaset::MoveLast() {
  d->leaveEditing();
  d->pos = d->rows.empty() ? 0 : static_cast<int>(d->rows.size()) - 1;
}

// Stops one place after the last row, as MovePrevious stops at -1, so repeated calls cannot run
// further out and one step back returns to a row. Moving drops an edit that was not updated.
void Dynaset::MoveNext() {
  d->leaveEditing();
  if (d->pos < static_cast<int>(d->rows.size())) ++d->pos;
}

void Dynaset::MovePrevious() {
  d->leaveEditing();
  if (d->pos >= 0) --d->pos;
}

Field Dynaset::operator[](const std::string& name) const { return Field(&d->value(d->indexOf(name))); }
Field Dynaset::field(int index) const { return Field(&d->value(index)); }
int Dynaset::fieldCount() const { return static_cast<int>(d->columns.size()); }
const std::string& Dynaset::fieldName(int index) const { return d->columns.at(static_cast<size_t>(index)); }

void Dynaset::AddNew() {
  // Called for its checks alone, so that a cursor unable to write refuses here and not after the
  // values are filled in. `pos` is left as it is, and CancelUpdate therefore returns to the row
  // that was current.
  d->database();
  d->leaveEditing();
  d->mode = Impl::Mode::Adding;
  d->buffer.assign(d->columns.size(), std::monostate{});
  d->changed.assign(d->columns.size(), false);
}

void Dynaset::Edit() {
  d->database();
  if (!d->hasCurrent()) throw DbError(DbError::Kind::Other, "There is no current row to edit");
  d->leaveEditing();
  d->mode = Impl::Mode::Editing;
  // Edits work on a copy, so the loaded row stays intact until Update has written it.
  d->buffer = d->rows[d->pos].second;
  d->changed.assign(d->columns.size(), false);
}

void Dynaset::setField(const std::string& name, DbValue value) {
  if (d->mode == Impl::Mode::None)
    throw DbError(DbError::Kind::Other, "Set " + name + " without AddNew or Edit");
  int i = d->indexOf(name);
  // An invalid date would be written as an empty text, so it is refused before it reaches the
  // buffer.
  if (auto date = std::get_if<QDate>(&value); date && !date->isValid())
    throw DbError(DbError::Kind::Other, "Field " + name + ": not a valid date");
  // Date columns accept a QDate, a "yyyy-MM-dd" text or null; the text is turned into a QDate so
  // that value() gives the same type before and after Update. Other columns take the value as it
  // comes.
  if (d->isDate[i]) {
    if (auto s = std::get_if<std::string>(&value)) {
      auto date = isoDate(*s);
      if (!date) throw DbError(DbError::Kind::Other, "Field " + name + ": \"" + *s + "\" is not a date");
      value = *date;
    } else if (!std::holds_alternative<QDate>(value) && !std::holds_alternative<std::monostate>(value)) {
      throw DbError(DbError::Kind::Other, "Field " + name + " takes a date");
    }
  }
  d->buffer[i] = std::move(value);
  d->changed[i] = true;
}

// Builds an INSERT or UPDATE from the changed columns, with names quoted and values bound as
// parameters. Two changed columns a and b on an edit give UPDATE "T" SET "a" = ?, "b" = ? WHERE
// rowid = ?, with the rowid bound as parameter 3.
void Dynaset::Update() {
  if (d->mode == Impl::Mode::None) throw DbError(DbError::Kind::Other, "Update without AddNew or Edit");
  Database& db = d->database();
  std::vector<int> set;
  for (size_t i = 0; i < d->columns.size(); ++i)
    if (d->changed[i]) set.push_back(static_cast<int>(i));

  if (d->mode == Impl::Mode::Adding) {
    std::string sql = "INSERT INTO " + quoteIdent(d->table);
    // SQL has no INSERT with an empty column list; this form creates a row made of defaults.
    if (set.empty()) {
      sql += " DEFAULT VALUES";
    } else {
      std::string names, marks;
      for (int i : set) {
        names += (names.empty() ? "" : ", ") + quoteIdent(d->columns[i]);
        marks += marks.empty() ? "?" : ", ?";
      }
      sql += " (" + names + ") VALUES (" + marks + ")";
    }
    Statement st(db.handle(), sql);
    for (size_t k = 0; k < set.size(); ++k) st.bind(static_cast<int>(k + 1), d->buffer[set[k]]);
    st.step();
    // The engine remembers the last insert of the connection, so this must be read before another
    // insert runs on it.
    int64_t rowid = sqlite3_last_insert_rowid(db.handle());
    d->rows.emplace_back(rowid, d->readRow(rowid));
    // The new row goes to the end of the loaded rows and becomes current, even where the query's
    // ordering would place it elsewhere.
    d->pos = static_cast<int>(d->rows.size()) - 1;
  } else {
    auto& row = d->rows[d->pos];
    // An edit that set nothing sends no SQL and simply ends.
    if (!set.empty()) {
      std::string sql = "UPDATE " + quoteIdent(d->table) + " SET ";
      for (size_t k = 0; k < set.size(); ++k) sql += (k ? ", " : "") + quoteIdent(d->columns[set[k]]) + " = ?";
      sql += " WHERE rowid = ?";
      Statement st(db.handle(), sql);
      for (size_t k = 0; k < set.size(); ++k) st.bind(static_cast<int>(k + 1), d->buffer[set[k]]);
      st.bind(static_cast<int>(set.size() + 1), row.first);
      st.step();
      // An UPDATE that matches no row is not an error to the engine. A count of 0 means the row
      // was deleted after the cursor loaded it.
      if (sqlite3_changes(db.handle()) == 0)
        throw DbError(DbError::Kind::Other, "The row is no longer in " + d->table);
      row.second = d->readRow(row.first);
    }
  }
  // A write the engine refuses throws before this line, so the mode and the buffered values are
  // still there for the caller.
  d->leaveEditing();
}

void Dynaset::CancelUpdate() { d->leaveEditing(); }

void Dynaset::Delete() {
  Database& db = d->database();
  d->leaveEditing();
  if (!d->hasCurrent()) throw DbError(DbError::Kind::Other, "There is no current row to delete");
  Statement st(db.handle(), "DELETE FROM " + quoteIdent(d->table) + " WHERE rowid = ?");
  st.bind(1, d->rows[d->pos].first);
  st.step();
  // `pos` does not move, so the following row becomes current; a loop that deletes must not call
  // MoveNext as well. Deleting the last row leaves the cursor at Eof.
  d->rows.erase(d->rows.begin() + d->pos);
}

// Drops the rows but keeps the column names. Later reads fail for want of a current row, and later
// writes fail in Impl::database().
void Dynaset::Close() {
  d->leaveEditing();
  d->rows.clear();
  d->pos = 0;
  d->closed = true;
}

// ---------------------------------------------------------------------------------------------
// Database

std::unique_ptr<Database> Database::open(const std::string& path, const std::string& password,
                                         bool exclusive) {
  // The file is examined from the outside first, then opened, keyed and read once. The order lets
  // a fault get its own Kind and message where the engine would report them alike.
  const std::string quoted = "\"" + path + "\"";
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (!fs::exists(st))
    throw DbError(DbError::Kind::Missing, "The database file " + quoted + " does not exist.");
  // Never open what is not a plain file: a pipe would block the open itself.
  if (!fs::is_regular_file(st))
    throw DbError(DbError::Kind::NotAFile, "The database file " + quoted + " is not a file.");
  const uintmax_t size = fs::file_size(path, ec);
  if (ec)
    throw DbError(DbError::Kind::Other, "The database file " + quoted + " cannot be read: " + ec.message() + ".");
  // An empty file would be taken for a new database, and written to.
  if (size == 0) throw DbError(DbError::Kind::Empty, "The database file " + quoted + " is empty.");
  // Every database is whole pages of at least 512 bytes: anything else is cut or foreign.
  if (size % 512 != 0)
    throw DbError(DbError::Kind::NotDatabase, "The database file " + quoted +
                                                  " is damaged or not a database (it is not made of whole pages).");
  {
    char header[16] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    const size_t got = f ? std::fread(header, 1, sizeof header, f) : 0;
    if (f) std::fclose(f);
    // The text has 15 characters and its closing zero makes 16 bytes, the exact header of an
    // unencrypted SQLite file. An encrypted file does not show it, so this tells apart a password
    // given for a plain file and a missing password.
    const bool plain = got == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
    if (plain && !password.empty())
      throw DbError(DbError::Kind::NotEncrypted,
                    "The database file " + quoted + " is a plain database, not encrypted with the configured password.");
    if (!plain && password.empty())
      throw DbError(DbError::Kind::NotDatabase, "The database file " + quoted + " is not a database.");
  }

  // Held by the unique_ptr from the start: the engine usually hands out a connection even when
  // opening fails, and each throw below then closes it.
  std::unique_ptr<Database> db(new Database());
  // READWRITE without CREATE: a missing file is never made.
  int rc = sqlite3_open_v2(path.c_str(), &db->db_, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    // The file may have vanished since the first check, and this keeps the message accurate.
    if (!std::filesystem::exists(path, ec))
      throw DbError(DbError::Kind::Missing, "The database file " + quoted + " does not exist.");
    throw DbError(DbError::Kind::Other, "The database file " + quoted + " cannot be opened: " +
                                            std::string(sqlite3_errstr(rc)) + ".");
  }
  // For a write-protected file the engine quietly falls back to reading, which would otherwise
  // show up at the first save.
  if (sqlite3_db_readonly(db->db_, "main") == 1)
    throw DbError(DbError::Kind::Other, "The database file " + quoted + " is read-only.");
  if (!password.empty()) {
    // The key must be set before the first statement, since even reading the schema needs
    // decrypted pages. A wrong key is not noticed by this call.
    rc = sqlite3_key(db->db_, password.data(), static_cast<int>(password.size()));
    if (rc != SQLITE_OK)
      throw DbError(DbError::Kind::Other, "The database file " + quoted + " cannot be opened.");
  }

  // Runs a statement for its result code and phrases a failure for the user, naming the file in
  // place of the SQL that exec() would quote.
  auto check = [&](const char* sql) {
    int r = sqlite3_exec(db->db_, sql, nullptr, nullptr, nullptr);
    if (r == SQLITE_OK) return;
    switch (kindOf(r)) {
      case DbError::Kind::Locked:
        throw DbError(DbError::Kind::Locked,
                      "The database file " + quoted + " is in use by another program.");
      case DbError::Kind::WrongPassword:
        throw DbError(DbError::Kind::WrongPassword,
                      "The database file " + quoted +
                          " cannot be opened: the password is wrong or it is not a database.");
      default:
        throw DbError(DbError::Kind::Other, "The database file " + quoted + " cannot be opened: " +
                                                std::string(sqlite3_errmsg(db->db_)) + ".");
    }
  };
  // A wrong key or another holder shows only at the first read, which writes nothing.
  check("SELECT count(*) FROM sqlite_master");
  // In exclusive mode the lock of a transaction is kept until the connection closes; one
  // without changes writes nothing.
  if (exclusive) check("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT");
  return db;
}

Database::~Database() {
  if (db_) sqlite3_close_v2(db_);
}

// Runs the text as it stands, without translation, and may hold several statements separated by
// ';'. The engine allocates `err`, so it is copied into `msg` and freed before the throw.
void Database::exec(const std::string& rawSql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db_, rawSql.c_str(), nullptr, nullptr, &err);
  if (rc == SQLITE_OK) return;
  std::string msg = err ? err : sqlite3_errstr(rc);
  sqlite3_free(err);
  throw DbError(kindOf(rc), "Database error: " + msg + " (in: " + rawSql + ")");
}

std::string Database::translate(const std::string& sql) const {
  return translateSql(sql, aliases_, naturalOrder_).sql;
}

// Without parameters the text may hold several statements. With them it is prepared as one, and
// the loop runs it to its end, dropping any rows.
void Database::Execute(const std::string& sql, const std::vector<DbValue>& params) {
  if (params.empty()) {
    exec(translate(sql));
    return;
  }
  Statement st(db_, translate(sql));
  for (size_t i = 0; i < params.size(); ++i) st.bind(static_cast<int>(i + 1), params[i]);
  while (st.step()) {
  }
}

// Adding an alias again, in whatever case, replaces its table, so a name has one meaning and the
// list holds no duplicates.
void Database::addTableAlias(const std::string& alias, const std::string& table) {
  for (auto& [a, t] : aliases_) {
    if (sameWord(a, alias)) {
      t = table;
      return;
    }
  }
  aliases_.emplace_back(alias, table);
}

// Keeps one column per table; a later call replaces the earlier one. The name "rowid" asks for
// insertion order.
void Database::setNaturalOrder(const std::string& table, const std::string& column) {
  for (auto& [t, c] : naturalOrder_) {
    if (sameWord(t, table)) {
      c = column;
      return;
    }
  }
  naturalOrder_.emplace_back(table, column);
}

std::unique_ptr<Dynaset> Database::OpenRecordset(const std::string& sql,
                                                 const std::vector<DbValue>& params) {
  Translated t = translateSql(sql, aliases_, naturalOrder_);
  std::optional<Statement> st;
  bool withRowid = false;
  if (!t.table.empty() && t.afterSelect != std::string::npos) {
    // The rowid lets the cursor write its rows back; a query that cannot carry it is read-only.
    std::string sent = t.sql.substr(0, t.afterSelect) + " rowid," + t.sql.substr(t.afterSelect);
    // "SELECT * FROM T" is tried as "SELECT rowid, * FROM T". "SELECT DISTINCT a FROM T" would
    // become "SELECT rowid, DISTINCT a FROM T", which does not compile, so the error is swallowed
    // and the query runs as written below. A real mistake in the SQL fails again there and is
    // reported.
    try {
      st.emplace(db_, sent);
      withRowid = true;
    } catch (const DbError&) {
    }
  }
  if (!st) st.emplace(db_, t.sql);
  for (size_t i = 0; i < params.size(); ++i) st->bind(static_cast<int>(i + 1), params[i]);

  // The added rowid is column 0 of the result and is kept out of the cursor's own columns.
  const int first = withRowid ? 1 : 0;
  const int n = sqlite3_column_count(st->get());
  std::vector<std::string> columns;
  std::vector<bool> isDate;
  for (int i = first; i < n; ++i) {
    const char* name = sqlite3_column_name(st->get(), i);
    // The declared type is null for an expression, which therefore does not count as a date. The
    // search is on upper case and also matches DATETIME, whose longer texts isoDate leaves as
    // texts.
    const char* type = sqlite3_column_decltype(st->get(), i);
    std::string decl = type ? type : "";
    std::transform(decl.begin(), decl.end(), decl.begin(), [](unsigned char c) { return std::toupper(c); });
    columns.emplace_back(name ? name : "");
    isDate.push_back(decl.find("DATE") != std::string::npos);
  }
  std::vector<std::pair<int64_t, std::vector<DbValue>>> rows;
  // Every row is loaded here, so the statement is finished when this method returns and later
  // changes in the file do not show in the cursor.
  while (st->step()) {
    std::vector<DbValue> row;
    row.reserve(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) row.push_back(st->column(first + static_cast<int>(i), isDate[i]));
    rows.emplace_back(withRowid ? sqlite3_column_int64(st->get(), 0) : 0, std::move(row));
  }
  std::unique_ptr<Dynaset> ds(new Dynaset(this, t.table, std::move(columns), std::move(rows)));
  // Set after construction because the constructor fills isDate with false. `writable` follows
  // from having real rowids to write back by.
  ds->d->isDate = std::move(isDate);
  ds->d->writable = withRowid;
  return ds;
}

// The outermost transaction is a BEGIN; one opened inside it is a savepoint named after its level,
// such as kp_tx_1. The depth rises after exec(), so a failed start leaves it unchanged. Nested
// ones must end in reverse order of opening.
Database::Transaction::Transaction(Database& db) : db_(db), level_(db.transactionDepth_) {
  db_.exec(level_ == 0 ? std::string("BEGIN") : "SAVEPOINT kp_tx_" + std::to_string(level_));
  ++db_.transactionDepth_;
}

// Leaving the scope without commit() undoes the work, including when an exception passes through.
// Errors are caught because a destructor must not throw.
Database::Transaction::~Transaction() {
  if (done_) return;
  try {
    if (level_ == 0) {
      db_.exec("ROLLBACK");
    } else {
      const std::string sp = "kp_tx_" + std::to_string(level_);
      // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it.
      db_.exec("ROLLBACK TO " + sp + "; RELEASE " + sp);
    }
  } catch (const DbError&) {
    // Nothing more can be done here; the engine drops an unfinished transaction on close.
  }
  --db_.transactionDepth_;
}

void Database::Transaction::commit() {
  if (done_) throw DbError(DbError::Kind::Other, "The transaction has already ended");
  // Releasing a savepoint does not make its changes final: an outer rollback still undoes them. If
  // COMMIT fails, `done_` stays false and the destructor rolls back.
  db_.exec(level_ == 0 ? std::string("COMMIT") : "RELEASE kp_tx_" + std::to_string(level_));
  done_ = true;
  --db_.transactionDepth_;
}

void createDatabaseFile(const std::string& path, const std::string& password,
                        const std::string& schemaSql) {
  const std::string quoted = "\"" + path + "\"";
  // "x": the file is made here or not at all, so an existing one is never touched.
  std::FILE* f = std::fopen(path.c_str(), "wx");
  if (!f) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
      throw DbError(DbError::Kind::Other, "The database file " + quoted + " already exists.");
    throw DbError(DbError::Kind::Other, "The database file " + quoted + " cannot be created.");
  }
  // The empty file just made is enough: the engine treats zero bytes as a new database, so it can
  // be opened below without the CREATE flag.
  std::fclose(f);

  sqlite3* db = nullptr;
  // Ends in a throw, so callers need no return after it. The connection is closed before its file
  // and journal are removed. `why` is a string copied from the engine's message, which would not
  // outlive the close.
  auto discard = [&](const std::string& why) {
    if (db) sqlite3_close_v2(db);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(path + "-journal", ec);
    throw DbError(DbError::Kind::Other, "The database file " + quoted + " cannot be created: " + why);
  };
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) discard(sqlite3_errstr(rc));
  if (!password.empty()) {
    rc = sqlite3_key(db, password.data(), static_cast<int>(password.size()));
    if (rc != SQLITE_OK) discard(sqlite3_errmsg(db));
  }
  // One transaction around the schema means it is stored whole or not at all.
  const std::string sql = "BEGIN; " + schemaSql + "; COMMIT;";
  char* err = nullptr;
  rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string msg = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    discard(msg);
  }
  sqlite3_close_v2(db);
}

}  // namespace kp
