#pragma once
// The settings table inside one SQLite file: checks and loads it on open, then writes batches of changes.
#include "platform/core/Log.h"
#include "platform/store/SettingValue.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/SqliteStatement.h"
#include "platform/store/WalMark.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace trelm {

class SettingsFile {
public:
    // Why an open failed: the file itself is bad (move it aside), it could not be reached (leave it alone), the
    // disk is full (its rows were read if at all possible; try again once there is room), or the file or its
    // folder cannot be written here (its rows were read if at all possible; nothing is written this run).
    enum class Failure { None, Unreadable, Unavailable, Full, ReadOnly };

    struct Row {
        std::string key;
        SettingValue value;
    };

    struct Opened {
        std::unique_ptr<SettingsFile> file;
        std::vector<Row> rows;
        Failure failure = Failure::None;
        std::string reason;
    };

    // Opens or creates the settings file at `path` (and its folder) and reads every row. A -wal beside it that
    // this store did not write is moved aside first, never replayed. On a full disk the rows are still read
    // when `readWhenFull`, through a connection that writes nothing.
    // Lines go to `log` (stderr when none).
    static Opened open(const std::filesystem::path& path, LogTarget log = {}, bool readWhenFull = true);

    // Folds the log into the file when this is the last connection; SQLite then deletes the -wal and -shm.
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // How long the calls that follow wait for another connection's lock before failing; 0 fails at once.
    void setLockWait(int milliseconds) { db_.setBusyTimeout(milliseconds); }
    // Starts a transaction, deleting every row first when `clearFirst`; `durable` makes its commit survive power loss.
    bool begin(bool clearFirst, bool durable);
    // Stores one value inside the open transaction.
    bool put(std::string_view key, SettingValue value);
    // Commits the open transaction.
    bool commit();
    // Abandons the open transaction.
    void rollback();
    // Folds the log back into the file, which also pushes every earlier commit to stable storage.
    bool sync();
    // Pages waiting in the log since the last fold.
    int logPages() const { return db_.logPages(); }
    // What went wrong in the most recent failing call.
    const std::string& lastError() const { return lastError_; }
    // Whether the most recent failing call gave up on another connection's lock.
    bool lastFailureWasBusy() const { return lastBusy_; }

private:
    SettingsFile() = default;
    bool run(SqliteStatement& statement, const char* what);
    bool prepareStatements();
    void endDurable();

    // Declared first so it is destroyed last, after every statement prepared from it.
    SqliteDatabase db_;
    SqliteStatement begin_, commit_, rollback_, deleteAll_, put_, syncFull_, syncNormal_, checkpoint_;
    WalMark mark_;
    std::filesystem::path path_;
    bool durable_ = false;
    bool lastBusy_ = false;
    std::string lastError_;
};

}
