#pragma once
// The player's persistent settings: typed values read from memory, written to SQLite in batches on flush.
#include "platform/core/Log.h"
#include "platform/store/SettingValue.h"
#include "platform/store/StoredKey.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trelm {

class SettingsFile;

// Not thread-safe: the engine owns one store and uses it from the main thread.
class SettingsStore {
public:
    // How long quit and pause wait for another program's lock on the file before giving up on a flush.
    static constexpr std::chrono::milliseconds defaultLockWait{2000};

    // Opens `file`, creating it and its folder when missing. An unreadable file is moved aside and replaced by an
    // empty one, and a -wal beside it that this store did not write is moved aside unreplayed. On a full disk
    // the saved values are read and changes wait in memory until a flush finds room; when no file can be used
    // at all, the store runs from memory. Problems are logged, never thrown.
    // Lines go to `log` (the engine's in the game; stderr when none).
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file, LogTarget log = {});
    // Opens settings.db inside defaultFolder(), or a memory store when there is no usable folder.
    static std::unique_ptr<SettingsStore> openDefault(LogTarget log = {});
    // A store with no file: flush only clears the dirty marks.
    static std::unique_ptr<SettingsStore> inMemory();
    // $XDG_DATA_HOME/trelm when XDG_DATA_HOME is set and absolute, else $HOME/.local/share/trelm.
    static std::filesystem::path defaultFolder();

    // Flushes durably, so quitting never loses a change; what cannot be written is logged by key as lost.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The int stored under `key`, or `fallback` when absent or stored as a float.
    int getInt(std::string_view key, int fallback = 0) const;
    // Stores an int under `key` (replacing a float stored there); written at the next flush.
    void setInt(std::string_view key, int value);
    // The float stored under `key`, or `fallback` when absent or stored as an int.
    float getFloat(std::string_view key, float fallback) const;
    // Stores a float under `key` (replacing an int stored there); written at the next flush.
    void setFloat(std::string_view key, float value);
    // A declared key: its value when absent comes with it, and its type picks the read.
    int getInt(const StoredKey<int>& key) const { return getInt(key.name, key.whenAbsent); }
    void setInt(const StoredKey<int>& key, int value) { setInt(key.name, value); }
    float getFloat(const StoredKey<float>& key) const { return getFloat(key.name, key.whenAbsent); }
    void setFloat(const StoredKey<float>& key, float value) { setFloat(key.name, value); }
    // Forgets every value, as on a fresh install; the rows go at the next flush.
    void clear();
    // Calls `visit` with every value held, in no set order (a recorder writes the install it starts on).
    void forEach(const std::function<void(std::string_view key, SettingValue value)>& visit) const;

    // Writes every change since the last flush in one transaction; it then survives the process being killed.
    // Never waits on another program's lock: a locked file fails at once and the next flush tries again.
    void flush();
    // As flush(), then makes everything written so far survive power loss (quit, pause). Waits up to the lock
    // wait for another program's lock, and logs the keys it could not write.
    void flushDurable();
    // Sets how long flushDurable() and closing wait for another program's lock.
    void setLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

    // The file behind this store; empty when running from memory.
    const std::filesystem::path& file() const { return file_; }
    // Whether the file can take writes now; false for a memory store, and while a full disk keeps them in memory.
    bool writable() const { return db_ != nullptr; }
    // Number of transactions written so far; flushes with nothing to write add none.
    std::uint64_t commitCount() const { return commits_; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    struct Slot {
        SettingValue value;
        bool dirty = false;
    };
    using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

    // A quit or pause flush is durable and waits for locks; the last one, at close, reports what it loses.
    enum class Flush { Plain, Durable, Final };

    SettingsStore(std::filesystem::path file, std::unique_ptr<SettingsFile> db, LogTarget log);
    static std::unique_ptr<SettingsStore> fromOpened(const std::filesystem::path& file, bool retried, LogTarget log);
    const SettingValue* find(std::string_view key, SettingType type) const;
    void set(std::string_view key, SettingValue value);
    bool hasChanges() const { return !dirty_.empty() || pendingClear_; }
    bool write(Flush kind);
    bool writeChanges(Flush kind);
    bool reopen(Flush kind);
    void forgetChanges();
    bool failed(const std::string& error, Flush kind);
    std::string describeChanges() const;
    void reportRecovery();
    void foldLogIfLong(bool durable);

    Map values_;
    // Map nodes never move (only clear() erases, and it empties this too), so plain pointers are safe.
    std::vector<Map::value_type*> dirty_;
    bool pendingClear_ = false;
    // Commits since the last durable point, which a durable flush with nothing new must still sync.
    bool unsynced_ = false;
    bool failing_ = false;
    // A durable flush just waited the whole lock wait for these very changes; closing need not wait again.
    bool gaveUpOnLock_ = false;
    std::chrono::milliseconds lockWait_ = defaultLockWait;
    std::uint64_t commits_ = 0;
    std::filesystem::path file_;
    std::unique_ptr<SettingsFile> db_;
    LogTarget log_;
};

}
