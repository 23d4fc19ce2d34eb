#pragma once
// The process's resident memory, for the leak checks that watch it grow across scene loads.
#include <unistd.h>

#include <cstdio>

namespace trelm {

// Resident set size in MiB, from /proc/self/statm; 0 where it cannot be read.
inline double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}
