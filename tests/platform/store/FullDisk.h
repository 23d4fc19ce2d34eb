#pragma once
// A full disk for the store tests, without root or a small filesystem: a SQLite VFS over the default one
// whose writes fail with SQLITE_FULL while a FullDisk is alive, as they would with ENOSPC.
//
// Reads, syncs, locks and creating empty files still work, as they do on a real full disk; growing the
// shared-memory index fails the way the default VFS reports it (SQLITE_IOERR_SHMSIZE). The VFS becomes
// the default on first use and passes everything through while no FullDisk is alive.
namespace trelm::test {

class FullDisk {
public:
    // Fills the disk until destroyed.
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Makes the VFS the default now, so connections opened before the disk fills go through it too.
    static void install();
    // Writes refused so far while full.
    static int refusedWrites();
};

}
