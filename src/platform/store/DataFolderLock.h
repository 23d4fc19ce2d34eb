#pragma once
// One game per data folder: two games writing one store would each save over what the other had
// saved (a vehicle bought in one, coins kept in the other). The lock is the operating system's, on
// the folder itself, so it needs no file of its own (a read-only folder takes it too) and goes
// with the process however it ends.
#include <filesystem>
#include <string>

namespace trelm {

class DataFolderLock {
public:
    enum class Result {
        Taken,          // this process now holds the folder
        HeldElsewhere,  // another running game holds it
        Unavailable,    // the folder cannot be opened or locked at all; the store reports what it finds there
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Creates `folder` when missing and tries once to hold it, without waiting; `why` says what
    // went wrong when it was not taken.
    Result take(const std::filesystem::path& folder, std::string& why);
    bool held() const { return fd_ >= 0; }

private:
    void release();
    int fd_ = -1;
};

}
