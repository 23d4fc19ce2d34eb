/*
 * Wraps SQLite's default VFS in one that passes calls on, but refuses writes and growth of the
 * shared-memory index while a process-wide flag is set. Each file opened through it gets a handle
 * with our method table, followed by the default VFS's own handle. A FullDisk object just sets and
 * clears the flag, so it also affects connections already open, provided install() ran before they
 * were opened. The flag is not a count, so only one FullDisk should be alive at a time.
 */
#include "FullDisk.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <string>

namespace trelm::test {
namespace {

std::atomic<bool> full{false};
std::atomic<int> refused{0};
sqlite3_vfs* base = nullptr;
// SQLite keeps pointers to this and to the method table, so both must have static lifetime.
sqlite3_vfs vfs;
sqlite3_io_methods methods;

// Our handle, followed in the same allocation by the default VFS's own handle for the file.
struct File {
    // Has to stay the first member: SQLite only knows this part, and self() casts its address back
    // to the whole File.
    sqlite3_file handle;
    const char* name;
    // The first byte past this struct. With 8-byte pointers File takes 16 bytes, so the inner
    // handle starts at offset 16.
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* inner(sqlite3_file* f) { return self(f)->inner(); }

int refuse(int code) {
    ++refused;
    return code;
}

int xClose(sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); }
int xRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return inner(f)->pMethods->xRead(inner(f), out, n, at); }
int xWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    // Refused before the inner handle is touched, so the file keeps its bytes, even where a write
    // would not have made it longer.
    if (full) return refuse(SQLITE_FULL);
    return inner(f)->pMethods->xWrite(inner(f), in, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return inner(f)->pMethods->xTruncate(inner(f), size); }
int xSync(sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); }
int xLock(sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); }
int xUnlock(sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // The default VFS grows the index by writing into it, which a full disk refuses; a big enough one maps.
    if (full && extend) {
        struct stat st {};
        const std::string index = std::string(self(f)->name) + "-shm";
        // Region numbers start at 0, so region 1 of 32768 bytes needs a 65536-byte index; with
        // only 32768 bytes there, it is refused while region 0 still maps.
        if (stat(index.c_str(), &st) != 0 || st.st_size < static_cast<off_t>(region + 1) * size)
            return refuse(SQLITE_IOERR_SHMSIZE);
    }
    return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return inner(f)->pMethods->xFetch(inner(f), at, n, out); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return inner(f)->pMethods->xUnfetch(inner(f), at, p); }

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = self(f);
    file->handle.pMethods = nullptr;
    // SQLite keeps `name` alive for as long as the file is open.
    file->name = name ? name : "";
    const int rc = base->xOpen(base, name, file->inner(), flags, outFlags);
    // With no inner methods there is nothing to close, and SQLite must not call ours either.
    if (file->inner()->pMethods) file->handle.pMethods = &methods;
    return rc;
}

}

void FullDisk::install() {
    // A second pass would find our own VFS as the default and make xOpen call itself without end.
    if (base) return;
    base = sqlite3_vfs_find(nullptr);
    // The copy keeps the default's functions for everything not replaced below, such as deleting
    // files.
    vfs = *base;
    vfs.zName = "trelm-full-disk";
    // SQLite allocates this many bytes per handle, so it must cover both our part and the inner
    // handle.
    vfs.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    vfs.xOpen = xOpen;
    // Filled by position, so the order must match sqlite3_io_methods. The 3 is the table's
    // version, which tells SQLite that the shared-memory and fetch entries are present.
    methods = {3,        xClose,     xRead,         xWrite,           xTruncate, xSync,      xFileSize,
               xLock,    xUnlock,    xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
               xShmMap,  xShmLock,   xShmBarrier,   xShmUnmap,        xFetch,    xUnfetch};
    // The 1 makes it the default, so opening a database without naming a VFS goes through it.
    sqlite3_vfs_register(&vfs, 1);
}

int FullDisk::refusedWrites() { return refused; }

FullDisk::FullDisk() {
    install();
    full = true;
}

FullDisk::~FullDisk() { full = false; }

}
