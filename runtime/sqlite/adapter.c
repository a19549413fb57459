/* The SQLite DLL of Tarnwick programs: the six calls of the version-2 programming
 * interface that SQLITE objects make, over the SQLite 3 engine built into the same
 * DLL. All six use the caller-cleans convention.
 *
 *   sqlite_open (file, mode, &error)            a database handle, or 0
 *   sqlite_compile (db, sql, &tail, &vm, &error) prepares the first statement of sql
 *   sqlite_step (vm, &count, &values, &names)    100 with a row, 101 at the end
 *   sqlite_finalize (vm, &error)                 ends the statement; its result code
 *   sqlite_close (db)                            closes, ending its open statements
 *   sqlite_freemem (text)                        frees an error text given out here
 *
 * What a program holds is never a pointer into the engine: database and statement
 * handles are numbers that are not given out twice, so a handle closed before, never
 * opened or overwritten by the program is refused (21, "misuse") or ignored, not
 * followed. An error text is set when a call fails and cleared when it succeeds; the
 * text it replaces in the same place is freed, as is every text sqlite_freemem is given
 * that came from here (anything else is ignored). A compile into a place that still
 * holds an open statement ends that statement first, and an open through the place
 * that opened a database before (the same SQLITE object) closes that database first.
 *
 * A statement that has run to its end (or failed) stays there: further steps give 101
 * and do not run it again.
 *
 * A row's values (0 for NULL) and the column names are copies that stay valid until the
 * next step into the same place, even after the statement has ended: the program keeps
 * those pointers in its SQLITE object and may read them at any time. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "sqlite3.h"

#define MISUSE 21

typedef struct Statement {
  sqlite3_stmt* stmt; /* 0 for a text without a statement */
  uintptr_t database;
  int ended; /* it ran to its end: further steps give 101, they do not start it again */
} Statement;

/* A growing table of pointers; a slot's index + 1 is the handle. */
typedef struct Table {
  void** slots;
  uintptr_t count;
  uintptr_t room;
} Table;

/* A database opened through the error place of a program's object. */
typedef struct Opened {
  char** place;
  uintptr_t handle;
} Opened;

/* A row handed out through one place of a program: values and names in one block. */
typedef struct Row {
  const char*** place;
  char** block;
} Row;

static CRITICAL_SECTION lock;
static Table databases, statements, texts, rows, opened;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) InitializeCriticalSection(&lock);
  return TRUE;
}

static uintptr_t add(Table* table, void* item) {
  if (table->count == table->room) {
    const uintptr_t room = table->room ? table->room * 2 : 16;
    void** slots = realloc(table->slots, room * sizeof *slots);
    if (slots == NULL) return 0;
    table->slots = slots;
    table->room = room;
  }
  table->slots[table->count++] = item;
  return table->count;
}

static void* item(const Table* table, uintptr_t handle) {
  return handle >= 1 && handle <= table->count ? table->slots[handle - 1] : NULL;
}

/* The index of a pointer kept in a table (texts, rows), or -1. */
static intptr_t find(const Table* table, const void* pointer) {
  for (uintptr_t k = 0; k < table->count; ++k) {
    if (table->slots[k] == pointer) return (intptr_t)k;
  }
  return -1;
}

static void dropAt(Table* table, intptr_t index) {
  table->slots[index] = table->slots[--table->count];
}

static void freeText(char* text) {
  const intptr_t at = find(&texts, text);
  if (at < 0) return;
  dropAt(&texts, at);
  sqlite3_free(text);
}

/* Sets the error place to a copy of `message` (0: clears it), freeing our old text. */
static void setError(char** place, const char* message) {
  if (place == NULL) return;
  freeText(*place);
  *place = NULL;
  if (message == NULL) return;
  char* copy = sqlite3_mprintf("%s", message);
  if (copy != NULL && add(&texts, copy) != 0) *place = copy;
}

static void endStatement(uintptr_t handle) {
  Statement* statement = item(&statements, handle);
  if (statement == NULL) return;
  statements.slots[handle - 1] = NULL;
  sqlite3_finalize(statement->stmt);
  free(statement);
}

static void closeDatabase(uintptr_t handle) {
  sqlite3* database = item(&databases, handle);
  if (database == NULL) return;
  for (uintptr_t k = 1; k <= statements.count; ++k) {
    const Statement* statement = statements.slots[k - 1];
    if (statement != NULL && statement->database == handle) endStatement(k);
  }
  databases.slots[handle - 1] = NULL;
  sqlite3_close(database);
}

/* Closes the database last opened through the error place of an object, which is
 * about to open another, and notes the new one there. */
static void reopen(char** place, uintptr_t handle) {
  if (place == NULL) return;
  for (uintptr_t k = 0; k < opened.count; ++k) {
    Opened* entry = opened.slots[k];
    if (entry->place == place) {
      closeDatabase(entry->handle);
      entry->handle = handle;
      return;
    }
  }
  Opened* entry = malloc(sizeof *entry);
  if (entry == NULL) return;
  entry->place = place;
  entry->handle = handle;
  if (add(&opened, entry) == 0) free(entry);
}

void* sqlite_open(const char* file, int mode, char** error) {
  (void)mode;
  EnterCriticalSection(&lock);
  sqlite3* db = NULL;
  uintptr_t handle = 0;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (file != NULL && sqlite3_open_v2(file, &db, flags, NULL) == SQLITE_OK) {
    handle = add(&databases, db);
  }
  reopen(error, handle);
  if (handle == 0) {
    setError(error, db != NULL ? sqlite3_errmsg(db) : "unable to open database file");
    sqlite3_close(db);
  } else {
    setError(error, NULL);
  }
  LeaveCriticalSection(&lock);
  return (void*)handle;
}

int sqlite_compile(void* db, const char* sql, const char** tail, void** vm, char** error) {
  EnterCriticalSection(&lock);
  if (vm != NULL) {
    endStatement((uintptr_t)*vm);
    *vm = NULL;
  }
  sqlite3* database = item(&databases, (uintptr_t)db);
  int result = MISUSE;
  if (database == NULL || sql == NULL || vm == NULL) {
    setError(error, sqlite3_errstr(MISUSE));
  } else {
    sqlite3_stmt* stmt = NULL;
    result = sqlite3_prepare_v2(database, sql, -1, &stmt, tail);
    Statement* statement = result == SQLITE_OK ? malloc(sizeof *statement) : NULL;
    if (statement != NULL) {
      statement->stmt = stmt;
      statement->database = (uintptr_t)db;
      statement->ended = 0;
      *vm = (void*)add(&statements, statement);
    }
    if (result == SQLITE_OK && *vm == NULL) {
      free(statement);
      sqlite3_finalize(stmt);
      result = SQLITE_NOMEM;
    }
    setError(error, result == SQLITE_OK ? NULL : sqlite3_errmsg(database));
  }
  LeaveCriticalSection(&lock);
  return result;
}

/* Copies the current row's values (with values: 1; else every value is 0, as at the
 * end) and the column names into one block: 2 x count pointers, then the texts. */
static char** copyRow(sqlite3_stmt* stmt, int count, int values) {
  size_t bytes = 2 * (size_t)count * sizeof(char*);
  for (int k = 0; k < count; ++k) {
    const char* name = sqlite3_column_name(stmt, k);
    bytes += (name ? strlen(name) : 0) + 1;
    if (values) bytes += (size_t)sqlite3_column_bytes(stmt, k) + 1;
  }
  char** block = malloc(bytes ? bytes : 1);
  if (block == NULL) return NULL;
  char* text = (char*)(block + 2 * count);
  for (int k = 0; k < count; ++k) {
    const char* name = sqlite3_column_name(stmt, k);
    const size_t length = name ? strlen(name) : 0;
    block[count + k] = memcpy(text, name ? name : "", length);
    text[length] = 0;
    text += length + 1;
    block[k] = NULL;
    if (!values || sqlite3_column_type(stmt, k) == SQLITE_NULL) continue;
    const unsigned char* value = sqlite3_column_text(stmt, k);
    const size_t size = (size_t)sqlite3_column_bytes(stmt, k);
    block[k] = memcpy(text, value ? (const char*)value : "", size);
    text[size] = 0;
    text += size + 1;
  }
  return block;
}

/* Hands a new block out through the places, freeing the block handed out there before. */
static void handOut(const char*** values, const char*** names, char** block, int count) {
  Row* row = NULL;
  for (uintptr_t k = 0; k < rows.count && row == NULL; ++k) {
    if (((Row*)rows.slots[k])->place == values) row = rows.slots[k];
  }
  if (row == NULL) {
    row = calloc(1, sizeof *row);
    if (row != NULL && add(&rows, row) != 0) {
      row->place = values;
    } else {
      free(row);
      row = NULL;
      free(block);
      block = NULL;
    }
  }
  if (row != NULL) {
    free(row->block);
    row->block = block;
  }
  *values = (const char**)block;
  if (names != NULL) *names = block ? (const char**)block + count : NULL;
}

int sqlite_step(void* vm, int* count, const char*** values, const char*** names) {
  EnterCriticalSection(&lock);
  Statement* statement = item(&statements, (uintptr_t)vm);
  int result = MISUSE;
  int columns = 0;
  char** block = NULL;
  if (statement != NULL) {
    result = statement->stmt && !statement->ended ? sqlite3_step(statement->stmt) : SQLITE_DONE;
    statement->ended = result != SQLITE_ROW;
    columns = statement->stmt ? sqlite3_column_count(statement->stmt) : 0;
    if (result == SQLITE_ROW || result == SQLITE_DONE) {
      block = copyRow(statement->stmt, columns, result == SQLITE_ROW);
      if (block == NULL && columns > 0) result = SQLITE_NOMEM;
    }
  }
  if (block == NULL) columns = 0;
  if (count != NULL) *count = columns;
  if (values != NULL) {
    handOut(values, names, block, columns);
    if (result != SQLITE_ROW) *values = NULL; /* at the end only the names stay */
  } else {
    free(block);
  }
  LeaveCriticalSection(&lock);
  return result;
}

int sqlite_finalize(void* vm, char** error) {
  EnterCriticalSection(&lock);
  Statement* statement = item(&statements, (uintptr_t)vm);
  int result = SQLITE_OK;
  if (statement != NULL) {
    statements.slots[(uintptr_t)vm - 1] = NULL;
    result = sqlite3_finalize(statement->stmt);
    sqlite3* database = item(&databases, statement->database);
    setError(error, result == SQLITE_OK || database == NULL ? NULL : sqlite3_errmsg(database));
    free(statement);
  }
  LeaveCriticalSection(&lock);
  return result;
}

void sqlite_close(void* db) {
  EnterCriticalSection(&lock);
  closeDatabase((uintptr_t)db);
  LeaveCriticalSection(&lock);
}

void sqlite_freemem(void* text) {
  EnterCriticalSection(&lock);
  freeText(text);
  LeaveCriticalSection(&lock);
}
