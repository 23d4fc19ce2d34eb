#pragma once
// One SQLite connection that closes itself; reports failures as SQLite result codes, never by throwing.
#include "platform/store/SqliteStatement.h"

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace trelm {

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    // Not movable: SQLite holds a pointer to the log counter inside this object.
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens `file` read-write, creating it when missing; returns the SQLite result code (SQLITE_OK on success).
    int open(const std::filesystem::path& file);
    // Whether a connection is open.
    bool isOpen() const { return db_ != nullptr; }
    // Closes the connection; statements prepared from it must be gone first.
    void close();

    // Runs SQL that returns no rows the caller needs (pragmas, schema); returns the SQLite result code.
    int exec(const char* sql);
    // Prepares one statement; on failure the result is empty and lastCode() says why.
    SqliteStatement prepare(std::string_view sql);

    // Extended result code of the most recent failing open, exec or prepare.
    int lastCode() const;
    // Human-readable text for the most recent failure.
    std::string lastMessage() const;

    // Whether SQLite could only open the main file for reading.
    bool isReadOnly() const;
    // How long a locked database is retried before giving up with SQLITE_BUSY.
    void setBusyTimeout(int milliseconds);
    // Stops SQLite from checkpointing on its own (its checkpoints fsync inside whichever commit crosses the
    // threshold) and starts counting the pages in the write-ahead log instead.
    void takeOverCheckpoints();
    // Pages in the write-ahead log after the latest commit; valid after takeOverCheckpoints().
    int logPages() const { return logPages_; }
    // Records the log size a manual checkpoint left behind.
    void setLogPages(int pages) { logPages_ = pages; }
    // Whether closing the last connection folds the write-ahead log back into the file (on by default).
    void setCheckpointOnClose(bool on);

private:
    sqlite3* db_ = nullptr;
    int lastCode_ = 0;
    int logPages_ = 0;
};

}
