// The version-2 calls of sqlite.dll as SQLITE objects make them: a database created,
// filled and queried row by row; errors with their texts; NULL values; quotes; many
// rows; and handles that are stale, closed twice or never valid.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <windows.h>

#include <string>
#include <vector>

#include "doctest.h"

extern "C" {
void* sqlite_open(const char* file, int mode, char** error);
int sqlite_compile(void* db, const char* sql, const char** tail, void** vm, char** error);
// The tests also pass null for count, values and names, on calls that are refused with kMisuse.
int sqlite_step(void* vm, int* count, const char*** values, const char*** names);
int sqlite_finalize(void* vm, char** error);
void sqlite_close(void* db);
void sqlite_freemem(void* text);
}

namespace {

// These are SQLite's own result codes: a row is ready, the statement has ended, and the call was
// not allowed.
constexpr int kRow = 100;
constexpr int kDone = 101;
constexpr int kMisuse = 21;

// The fields of an SQLITE object, as the program keeps them.
struct Database {
  void* db = nullptr;
  // compile() writes this through its address, while finalize() passes it by value. After a
  // finalize it therefore still holds the ended handle until the next compile replaces it.
  void* vm = nullptr;
  // Holds the text of the latest failure. A successful compile sets it back to null, and the
  // destructor hands the last text to sqlite_freemem.
  char* error = nullptr;
  int count = 0;
  // Points to one entry per column of the current row, with a null entry for an SQL NULL. It is
  // null once a step gives no row.
  const char** values = nullptr;
  const char** names = nullptr;

  explicit Database(const char* file) { db = sqlite_open(file, 0, &error); }
  // The statement ends before its database, and the error text is freed last because finalize can
  // still store a new one. A test may already have finalized vm, so this relies on a repeated
  // finalize being harmless.
  ~Database() {
    sqlite_finalize(vm, &error);
    sqlite_close(db);
    sqlite_freemem(error);
  }
  int compile(const char* sql) { return sqlite_compile(db, sql, nullptr, &vm, &error); }
  int step() { return sqlite_step(vm, &count, &values, &names); }
  int finalize() { return sqlite_finalize(vm, &error); }
  // Runs a statement that gives no rows.
  int run(const char* sql) {
    const int compiled = compile(sql);
    // A statement that did not compile is not stepped; the caller gets the compile code, such as 1
    // for a syntax error.
    if (compiled != 0) return compiled;
    const int stepped = step();
    // The code of finalize is dropped, so a successful run() returns 101 from the step and not 0.
    finalize();
    return stepped;
  }
  // Needs a current row and a column below count, since neither is checked. A null entry becomes
  // "<null>" because a std::string must not be built from a null pointer.
  std::string text(int column) const { return values[column] ? values[column] : "<null>"; }
};

// Removes what an earlier run left behind, so that CREATE TABLE does not meet an existing table.
// The result is ignored because the file may well not exist.
std::string freshFile(const char* name) {
  DeleteFileA(name);
  return name;
}

}  // namespace

TEST_CASE("a table is created, filled and read back row by row with its column names") {
  // The inner block ends d, and with it the first connection, before the file is opened again
  // below.
  const std::string file = freshFile("adapter_basic.db");
  {
    Database d(file.c_str());
    REQUIRE(d.db != nullptr);
    CHECK(d.error == nullptr);
    CHECK(d.run("CREATE TABLE fruit (name TEXT, count INTEGER, note TEXT)") == kDone);
    CHECK(d.run("INSERT INTO fruit VALUES ('pear', 3, NULL)") == kDone);
    // The doubled '' is SQL's way to write one quote inside a text; the double quotes need no
    // escape there. The row comes back as it's "quoted".
    CHECK(d.run("INSERT INTO fruit VALUES ('it''s \"quoted\"', 12, 'x')") == kDone);
    REQUIRE(d.compile("SELECT name, count, note FROM fruit ORDER BY count") == 0);
    REQUIRE(d.step() == kRow);
    CHECK(d.count == 3);
    CHECK(std::string(d.names[0]) == "name");
    CHECK(std::string(d.names[2]) == "note");
    CHECK(d.text(0) == "pear");
    CHECK(d.text(1) == "3");
    CHECK(d.text(2) == "<null>");
    REQUIRE(d.step() == kRow);
    CHECK(d.text(0) == "it's \"quoted\"");
    CHECK(d.step() == kDone);
    // The end of the rows clears the values, while the column names can still be read after it.
    CHECK(d.values == nullptr);
    CHECK(d.step() == kDone);  // stays at its end
    CHECK(std::string(d.names[1]) == "count");
    CHECK(d.finalize() == 0);
  }
  // The file keeps the data for the next open.
  Database again(file.c_str());
  REQUIRE(again.compile("SELECT count(*) FROM fruit") == 0);
  REQUIRE(again.step() == kRow);
  CHECK(again.text(0) == "2");
}

TEST_CASE("an SQL error gives its code and text, a success clears the text") {
  Database d(":memory:");
  CHECK(d.compile("SELEC 1") == 1);
  REQUIRE(d.error != nullptr);
  CHECK(std::string(d.error) == "near \"SELEC\": syntax error");
  CHECK(d.vm == nullptr);
  // The failed compile left vm null, so there is nothing to step, and count is set to 0.
  CHECK(d.step() == kMisuse);
  CHECK(d.count == 0);
  CHECK(d.compile("SELECT * FROM missing") == 1);
  CHECK(std::string(d.error) == "no such table: missing");
  CHECK(d.compile("SELECT 1") == 0);
  CHECK(d.error == nullptr);
  // A constraint fails when the statement runs, and finalize reports it.
  CHECK(d.run("CREATE TABLE t (k INTEGER PRIMARY KEY)") == kDone);
  CHECK(d.run("INSERT INTO t VALUES (1)") == kDone);
  REQUIRE(d.compile("INSERT INTO t VALUES (1)") == 0);
  // 19 is SQLite's constraint error. The compile succeeds because the duplicate key 1 is only
  // found when the row is inserted.
  CHECK(d.step() == 19);
  CHECK(d.finalize() == 19);
  REQUIRE(d.error != nullptr);
  // find() giving 0 means that the text starts with these words; the rest of the message is left
  // open.
  CHECK(std::string(d.error).find("UNIQUE constraint failed") == 0);
}

TEST_CASE("a file that cannot be opened gives no handle and an error text") {
  char* error = nullptr;
  // SQLite can create a missing file but not the directories that lead to it.
  CHECK(sqlite_open("no\\such\\directory\\x.db", 0, &error) == nullptr);
  REQUIRE(error != nullptr);
  CHECK(std::string(error) == "unable to open database file");
  sqlite_freemem(error);
}

TEST_CASE("ten thousand rows go in within one transaction and come back in order") {
  Database d(":memory:");
  CHECK(d.run("CREATE TABLE n (k INTEGER, v TEXT)") == kDone);
  CHECK(d.run("BEGIN") == kDone);
  for (int k = 0; k < 10000; ++k) {
    const std::string sql =
        "INSERT INTO n VALUES (" + std::to_string(k) + ", 'v" + std::to_string(k) + "')";
    REQUIRE(d.run(sql.c_str()) == kDone);
  }
  CHECK(d.run("COMMIT") == kDone);
  REQUIRE(d.compile("SELECT k, v FROM n ORDER BY k") == 0);
  int rows = 0;
  // Collects the comparison of all rows into one flag, so that a single CHECK covers them. Row 0
  // must read "0" and "v0", row 1 "1" and "v1", and so on.
  bool ordered = true;
  while (d.step() == kRow) {
    ordered =
        ordered && d.text(0) == std::to_string(rows) && d.text(1) == "v" + std::to_string(rows);
    ++rows;
  }
  // The flag alone would stay true if rows were missing at the end, so their number is checked
  // too.
  CHECK(rows == 10000);
  CHECK(ordered);
}

TEST_CASE("stale, repeated and foreign handles are refused or ignored, never followed") {
  Database d(":memory:");
  REQUIRE(d.compile("SELECT 'kept' AS word") == 0);
  REQUIRE(d.step() == kRow);
  // Keeps the row's address apart from d.values, which the refused step below sets to null.
  const char** row = d.values;
  void* ended = d.vm;
  CHECK(d.finalize() == 0);
  CHECK(d.finalize() == 0);  // twice
  CHECK(sqlite_step(ended, &d.count, &d.values, &d.names) == kMisuse);
  CHECK(d.values == nullptr);
  CHECK(std::string(row[0]) == "kept");  // the row a program still points to stays readable
  // A made-up number must be refused without being used as an address; reading memory there would
  // crash the test.
  CHECK(sqlite_step(reinterpret_cast<void*>(12345), nullptr, nullptr, nullptr) == kMisuse);

  // A compile into a place that holds an open statement ends that statement.
  REQUIRE(d.compile("SELECT 1") == 0);
  void* first = d.vm;
  REQUIRE(d.compile("SELECT 2") == 0);
  CHECK(d.vm != first);
  CHECK(sqlite_step(first, nullptr, nullptr, nullptr) == kMisuse);

  // This array is on the stack and was not allocated by the library, so sqlite_freemem must leave
  // it alone.
  char foreign[] = "not ours";
  sqlite_freemem(foreign);
  sqlite_freemem(nullptr);

  void* db = sqlite_open(":memory:", 0, nullptr);
  void* vm = nullptr;
  REQUIRE(sqlite_compile(db, "SELECT 1", nullptr, &vm, nullptr) == 0);
  // The statement vm is left open on purpose: closing the database has to end it as well.
  sqlite_close(db);
  sqlite_close(db);                                              // twice
  CHECK(sqlite_step(vm, nullptr, nullptr, nullptr) == kMisuse);  // ended with its database
  CHECK(sqlite_compile(db, "SELECT 1", nullptr, &vm, nullptr) == kMisuse);
  void* other = sqlite_open(":memory:", 0, nullptr);
  CHECK(other != db);  // a handle is not given out twice
  sqlite_close(other);
}

TEST_CASE("an object that opens again closes the database it held") {
  Database d(":memory:");
  void* first = d.db;
  // The old handle is not passed. What the call shares with the one in the constructor is its
  // arguments, among them the address of this object's error field.
  d.db = sqlite_open(":memory:", 0, &d.error);
  CHECK(d.db != first);
  CHECK(sqlite_compile(first, "SELECT 1", nullptr, &d.vm, nullptr) == kMisuse);
  // d.db now holds the new handle, so the object goes on working as before.
  CHECK(d.compile("SELECT 1") == 0);
}
