#include "platform/services/EventFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace trelm {
namespace {

std::string failure(const char* what, const std::filesystem::path& file, int err) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(err);
}

// Opens for appending, private to the player: what the game notes about their play is theirs.
// Without blocking, so a FIFO put in the file's place cannot stall the frame; only a regular file
// is kept open (`error` says why another is refused).
int openForAppend(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        // A FIFO that no one reads refuses a non-blocking writer so.
        error = errno == ENXIO ? "cannot use " + file.string() + ": not a regular file"
                               : failure("cannot open", file, errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot use " + file.string() + ": not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const char* data, std::size_t size, int& err) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal arrived before any byte was taken, so the same range is tried again.
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            // A zero return sets no errno; without a code of its own here the loop could spin
            // forever.
            err = EIO;
            return false;
        }
        // write may take fewer bytes than asked: if 60 of 100 go out, the next pass sends the
        // other 40.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}

EventFile::EventFile(std::filesystem::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

std::filesystem::path EventFile::rotatedPath() const {
    std::filesystem::path p = file_;
    p += ".1";
    return p;
}

bool EventFile::append(std::string_view line, std::string& error) {
    std::string text(line);
    text += '\n';
    if (text.size() > maxBytes_) {
        error = "a line of " + std::to_string(text.size()) + " bytes is over the cap of " + std::to_string(maxBytes_) +
                " bytes for " + file_.string();
        return false;
    }
    int fd = openForAppend(file_, error);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = failure("cannot read the size of", file_, errno);
        ::close(fd);
        return false;
    }
    auto size = static_cast<std::uintmax_t>(st.st_size);
    if (S_ISREG(st.st_mode) && size + text.size() > maxBytes_) {
        ::close(fd);
        if (std::rename(file_.c_str(), rotatedPath().c_str()) != 0) {
            error = failure("cannot move aside", file_, errno);
            return false;
        }
        fd = openForAppend(file_, error);
        if (fd < 0) return false;
        size = 0;
    }
    int err = 0;
    const bool written = writeAll(fd, text.data(), text.size(), err);
    // A line cut short (a full disk) is taken back, so the next one does not run into it.
    if (!written && S_ISREG(st.st_mode)) (void)::ftruncate(fd, static_cast<off_t>(size));
    if (::close(fd) != 0 && written) {
        error = failure("cannot finish writing", file_, errno);
        return false;
    }
    if (!written) {
        error = failure("cannot write", file_, err);
        return false;
    }
    return true;
}

}
