// A second process for the store tests. Prints one line when it is ready, then waits to be killed.
// Usage: StoreCrashHelper <file> <count> <flush|durable|restarted>
//          opens a settings store, flushes <count> int and float keys ("flushed <count>");
//          restarted folds the log first, so the keys sit in a log that started over after a checkpoint
//        StoreCrashHelper <file> <ms> lock
//          holds the file's write lock ("locked"), for <ms> milliseconds then exits, or until killed when 0
//        StoreCrashHelper <file> <value> peer
//          writes the row 'peer' = <value> with plain SQLite, which keeps no mark, and stays open ("written")
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/SettingsStore.h"

namespace {

void ready(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

[[noreturn]] void waitToBeKilled() {
    for (;;) pause();
}

sqlite3* openRaw(const char* file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file, &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", file);
        std::exit(1);
    }
    return db;
}

void execOrDie(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
}

}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <file> <count> <flush|durable|restarted|lock|peer>\n", argv[0]);
        return 2;
    }
    const char* file = argv[1];
    const int number = std::atoi(argv[2]);
    const std::string mode = argv[3];

    if (mode == "lock") {
        sqlite3* db = openRaw(file);
        execOrDie(db, "BEGIN IMMEDIATE");
        ready("locked");
        if (number == 0) waitToBeKilled();
        usleep(static_cast<useconds_t>(number) * 1000);
        execOrDie(db, "ROLLBACK");
        sqlite3_close(db);
        return 0;
    }
    if (mode == "peer") {
        sqlite3* db = openRaw(file);
        const std::string sql = "INSERT OR REPLACE INTO settings VALUES('peer', 'int', " + std::to_string(number) + ")";
        execOrDie(db, sql.c_str());
        ready("written");
        waitToBeKilled();
    }

    auto store = trelm::SettingsStore::open(file);
    if (mode == "restarted") {
        store->setInt("before.fold", 1);
        store->flush();
        // Nothing new, so this only folds the log into the file and empties it; the next commit starts it over.
        store->flushDurable();
    }
    for (int i = 0; i < number; ++i) {
        store->setInt(std::string("int.").append(std::to_string(i)), i * 7 - 1000);
        store->setFloat(std::string("float.").append(std::to_string(i)), static_cast<float>(i) + 0.25f);
    }
    if (mode == "durable")
        store->flushDurable();
    else
        store->flush();
    // Set after the flush, so the parent can check that unflushed work is lost and nothing else is.
    store->setInt("unflushed", 1);

    ready("flushed " + std::to_string(number));
    waitToBeKilled();
}
