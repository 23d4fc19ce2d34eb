/*
 * Holds a folder through an flock on an open descriptor, which is the object's only state: -1
 * means nothing is held. Closing the descriptor gives the lock up, and moving the object hands the
 * descriptor over so that one owner closes it.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace trelm {

DataFolderLock::~DataFolderLock() { release(); }

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void DataFolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

DataFolderLock::Result DataFolderLock::take(const std::filesystem::path& folder, std::string& why) {
    // Dropped first because a second open of the same folder would conflict with our own lock. A
    // failed take therefore leaves nothing held.
    release();
    std::error_code ec;
    // The error is ignored here, since a folder that could not be created fails at the open below.
    std::filesystem::create_directories(folder, ec);
    // Close-on-exec, so a page opened in the browser does not inherit the lock and outlive the game.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = "cannot open " + folder.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            why = "another game is using " + folder.string();
            return Result::HeldElsewhere;
        }
        why = "cannot lock " + folder.string() + ": " + std::strerror(err);
        return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Taken;
}

}
