#pragma once
// Which write-ahead log beside the settings file is ours: the log's salts, noted in a small file after each commit.
//
// SQLite replays any well-formed "<file>-wal" it finds, whoever wrote it, and nothing in the log names the
// database it belongs to. Every log does carry two salts in its header, chosen afresh each time the log
// starts over: salt-1 counts up by one at every restart after a checkpoint, salt-2 is random. So after each
// commit the store notes the current salts in "<file>-walmark", and at open a log is replayed only when the
// mark vouches for it:
//   - same salts: the log we last wrote;
//   - salt-1 one higher: we restarted the log after a checkpoint and were killed before noting it;
//   - "pending": noted just before a commit that starts a new log (fresh, random salts), so a kill between
//     that commit and the note still finds the log accepted.
// No mark, a damaged mark or other salts means another program's log: it is moved aside, never replayed.
// A clean close folds the log into the file and SQLite deletes it; the mark then goes too.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace trelm {

class WalMark {
public:
    using Salts = std::array<unsigned char, 8>;

    // What a mark file says.
    struct Record {
        bool pending = false;
        Salts salts{};
    };

    // The verdict on what sits beside the settings file before SQLite opens its log.
    enum class Verdict { NoLog, Ours, Foreign };
    struct Judgement {
        Verdict verdict = Verdict::NoLog;
        // Why a log is foreign, for the log line.
        std::string reason;
    };

    // "<file>-walmark".
    static std::filesystem::path markFile(const std::filesystem::path& file);
    // The mark beside `file`; empty when missing or not a mark this build wrote.
    static std::optional<Record> read(const std::filesystem::path& file);
    // Salts from the first bytes of a log; empty when they are not a log header.
    static std::optional<Salts> saltsOf(std::string_view header);
    // Decides whether the log whose first bytes are `header` (of `logSize` bytes in all) belongs beside a
    // settings file holding `storeBytes` bytes, given the mark found there.
    static Judgement judge(const std::optional<Record>& mark, std::string_view header, std::uintmax_t logSize,
                           std::uintmax_t storeBytes);

    WalMark() = default;
    ~WalMark();
    WalMark(const WalMark&) = delete;
    WalMark& operator=(const WalMark&) = delete;

    // Starts keeping the mark for `file`; returns false (with `error`) when the mark file cannot be opened.
    bool open(const std::filesystem::path& file, std::string& error, LogTarget log = {});
    // Notes that the next commit may start a new log.
    void notePending();
    // Notes the salts of the log as it is now; cheap when they have not changed.
    void noteCurrentLog();
    // Stops keeping the mark, removing it when the log is gone (a clean close).
    void close();

private:
    void write(const Record& record);

    std::filesystem::path file_;
    LogTarget log_;
    int markFd_ = -1;
    int logFd_ = -1;
    std::optional<Record> written_;
    bool warned_ = false;
};

}
