#include "platform/store/WalMark.h"

#include "platform/core/Log.h"
#include "platform/store/StorePaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace trelm {
namespace {

// The mark is 16 bytes written with one pwrite at offset 0, so a killed process leaves the old mark or the
// new one, never half of each: "WMK1", a state byte ('P' pending, 'S' salts), three zero bytes, the salts.
constexpr std::size_t markSize = 16;
constexpr char markMagic[4] = {'W', 'M', 'K', '1'};
constexpr std::size_t logHeaderSize = 32;

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}

std::filesystem::path WalMark::markFile(const std::filesystem::path& file) { return StorePaths::withSuffix(file, "-walmark"); }

std::optional<WalMark::Record> WalMark::read(const std::filesystem::path& file) {
    const int fd = ::open(markFile(file).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    unsigned char bytes[markSize + 1];
    const auto got = ::pread(fd, bytes, sizeof bytes, 0);
    ::close(fd);
    if (got != static_cast<ssize_t>(markSize) || std::memcmp(bytes, markMagic, 4) != 0) return std::nullopt;
    if (bytes[5] || bytes[6] || bytes[7]) return std::nullopt;
    Record r;
    if (bytes[4] == 'P') {
        r.pending = true;
    } else if (bytes[4] != 'S') {
        return std::nullopt;
    }
    std::copy(bytes + 8, bytes + 16, r.salts.begin());
    return r;
}

std::optional<WalMark::Salts> WalMark::saltsOf(std::string_view header) {
    if (header.size() < logHeaderSize) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(header.data());
    const std::uint32_t magic = bigEndian(p), version = bigEndian(p + 4);
    if ((magic != 0x377f0682 && magic != 0x377f0683) || version != 3007000) return std::nullopt;
    Salts s;
    std::copy(p + 16, p + 24, s.begin());
    return s;
}

WalMark::Judgement WalMark::judge(const std::optional<Record>& mark, std::string_view header, std::uintmax_t logSize,
                                  std::uintmax_t storeBytes) {
    if (logSize == 0) return {Verdict::NoLog, {}};
    // SQLite drops a log found beside an empty file; whatever it holds, it is not ours to lose.
    if (storeBytes == 0) return {Verdict::Foreign, "there are no settings beside it"};
    const auto salts = saltsOf(header);
    if (!salts) return {Verdict::Foreign, "it is not a write-ahead log"};
    if (!mark) return {Verdict::Foreign, "the store has no note of writing it"};
    if (mark->pending) return {Verdict::Ours, {}};
    if (*salts == mark->salts) return {Verdict::Ours, {}};
    const auto* m = mark->salts.data();
    if (bigEndian(salts->data()) == bigEndian(m) + 1u) return {Verdict::Ours, {}};
    return {Verdict::Foreign, "it was written by another program"};
}

WalMark::~WalMark() { close(); }

bool WalMark::open(const std::filesystem::path& file, std::string& error, LogTarget log) {
    close();
    file_ = file;
    log_ = log;
    markFd_ = ::open(markFile(file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (markFd_ < 0) {
        error = "cannot open " + markFile(file).string() + ": " + std::generic_category().message(errno);
        return false;
    }
    written_ = read(file);
    return true;
}

void WalMark::notePending() {
    if (written_ && written_->pending) return;
    write(Record{true, {}});
}

void WalMark::noteCurrentLog() {
    if (markFd_ < 0) return;
    // The log is never deleted while our connection is open (only the last one to close does that), so one
    // descriptor serves the whole run; SQLite holds no locks on this file that closing ours could drop.
    if (logFd_ < 0) logFd_ = ::open(StorePaths::withSuffix(file_, "-wal").c_str(), O_RDONLY | O_CLOEXEC);
    if (logFd_ < 0) return;
    char header[logHeaderSize];
    if (::pread(logFd_, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) return;
    const auto salts = saltsOf(std::string_view(header, sizeof header));
    if (!salts) return;
    if (written_ && !written_->pending && written_->salts == *salts) return;
    write(Record{false, *salts});
}

void WalMark::write(const Record& record) {
    if (markFd_ < 0) return;
    unsigned char bytes[markSize] = {};
    std::memcpy(bytes, markMagic, 4);
    bytes[4] = record.pending ? 'P' : 'S';
    std::copy(record.salts.begin(), record.salts.end(), bytes + 8);
    if (::pwrite(markFd_, bytes, markSize, 0) == static_cast<ssize_t>(markSize)) {
        written_ = record;
        return;
    }
    // Rare (a mark that cannot be rewritten in place); the cost is that a log left by a crash is set aside.
    if (!warned_) log_.warning("settings: cannot update " + markFile(file_).string());
    warned_ = true;
    written_.reset();
}

void WalMark::close() {
    if (logFd_ >= 0) ::close(logFd_);
    logFd_ = -1;
    if (markFd_ < 0) return;
    ::close(markFd_);
    markFd_ = -1;
    std::error_code ec;
    if (!std::filesystem::exists(StorePaths::withSuffix(file_, "-wal"), ec) && !ec)
        std::filesystem::remove(markFile(file_), ec);
}

}
