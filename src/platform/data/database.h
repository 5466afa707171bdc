#pragma once
// The database layer on SQLCipher: a file opened exclusively with an optional password, dynaset
// cursors that hold their rows in memory, and direct statements with bound values.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <QDate>

struct sqlite3;

namespace kp {

class DbError : public std::runtime_error {
 public:
  enum class Kind {
    Missing,        // the file does not exist (it is never created)
    NotAFile,       // a folder, a pipe or a device stands in its place
    Empty,          // the file holds no byte
    NotDatabase,    // its size or header is no database's
    NotEncrypted,   // a plain database where an encrypted one is expected
    Locked,         // another process holds it
    WrongPassword,  // the key does not open it (or its bytes are no database at all)
    NoTable,        // it opens, but lacks the table or fields it must have
    Other
  };
  DbError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// One field value. Dates are kept as dates; the file stores them as ISO text.
using DbValue = std::variant<std::monostate, int64_t, double, std::string, QDate>;

class Field {
 public:
  explicit Field(const DbValue* v) : v_(v) {}
  bool isNull() const;
  std::string toString() const;  // dates as ISO text; numbers as plain decimal text
  double toDouble() const;       // texts through their leading number
  int16_t toInt16() const;       // halves to even, limited to the 16-bit range
  QDate toDate() const;          // null or unreadable gives an invalid date
  const DbValue& value() const { return *v_; }

 private:
  const DbValue* v_;
};

class Database;

// A cursor over the rows of one query, fetched when it is opened.
class Dynaset {
 public:
  ~Dynaset();
  Dynaset(const Dynaset&) = delete;
  Dynaset& operator=(const Dynaset&) = delete;

  // Before the first row, after the last (EOF itself is a C macro). A fresh cursor stands on its
  // first row; an empty one is at both ends. Moving past either end stays there.
  bool Bof() const;
  bool Eof() const;
  int32_t RecordCount() const;
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();

  // Field of the current row, by name (case-insensitive). Throws DbError with no current row
  // or an unknown field.
  Field operator[](const std::string& name) const;
  Field field(const std::string& name) const { return (*this)[name]; }
  Field field(int index) const;
  int fieldCount() const;
  const std::string& fieldName(int index) const;

  // AddNew or Edit, then set fields, then Update writes the row (an insert or an update of the
  // current row); while editing, fields read the row being edited. After an AddNew + Update the
  // new row is the last row and the current one. A QDate is stored as ISO text; a DATE field
  // takes a QDate, ISO text ("yyyy-MM-dd") or null, anything else throws.
  // Delete removes the current row from the table at once; the cursor then stands on the row
  // that followed it (or at the end), so `while (!Eof()) Delete();` empties the cursor.
  // A Field is valid until the cursor moves or changes.
  void AddNew();
  void Edit();
  void setField(const std::string& name, DbValue value);
  void Update();
  void CancelUpdate();
  void Delete();
  void Close();

 private:
  friend class Database;
  Dynaset(Database* db, std::string table, std::vector<std::string> columns,
          std::vector<std::pair<int64_t, std::vector<DbValue>>> rows);
  struct Impl;
  std::unique_ptr<Impl> d;
};

class Database {
 public:
  // Opens an existing file for reading and writing. `exclusive`: no other process may open it
  // while this object lives. An empty password opens a file without a key. Nothing is written
  // to the file: its size and header are checked before it is opened, its first page is read
  // before it is held.
  static std::unique_ptr<Database> open(const std::string& path, const std::string& password,
                                        bool exclusive);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // A SELECT as the program writes it: `#m/d/yyyy#` date literals, table aliases, and the
  // natural order of tables that have one (see setNaturalOrder).
  // Each "?" of `sql` takes the next of `params`, bound, never pasted into the text.
  std::unique_ptr<Dynaset> OpenRecordset(const std::string& sql,
                                         const std::vector<DbValue>& params = {});
  // A statement without rows (DELETE ...), same translation and binding.
  void Execute(const std::string& sql, const std::vector<DbValue>& params = {});

  // Another name under which a table is reached ("RuduzVeltriano" -> "Zudoruzaredeve").
  void addTableAlias(const std::string& alias, const std::string& table);
  // Readers of `table` without ORDER BY get rows by `column`, then in insertion order; an
  // ORDER BY on the table is completed with the insertion order too.
  void setNaturalOrder(const std::string& table, const std::string& column);

  // The SQL actually sent for a program text (for tests and error messages).
  std::string translate(const std::string& sql) const;

  // One command that writes several times: everything or nothing.
  class Transaction {
   public:
    explicit Transaction(Database& db);
    ~Transaction();  // rolls back unless committed
    void commit();

   private:
    Database& db_;
    bool done_ = false;
    int level_ = 0;  // 0: the outermost (BEGIN/COMMIT); inner ones are savepoints
  };

  sqlite3* handle() const { return db_; }
  void exec(const std::string& rawSql);  // no translation; throws DbError

 private:
  Database() = default;
  friend class Dynaset;
  sqlite3* db_ = nullptr;
  std::vector<std::pair<std::string, std::string>> aliases_;
  std::vector<std::pair<std::string, std::string>> naturalOrder_;
  int transactionDepth_ = 0;
  // Cursors outlive nothing: they check this before they write.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Creates a new database file with `password` (tools and test fixtures only; the program never
// creates its files) and runs `schemaSql` in it.
void createDatabaseFile(const std::string& path, const std::string& password,
                        const std::string& schemaSql);

}  // namespace kp
