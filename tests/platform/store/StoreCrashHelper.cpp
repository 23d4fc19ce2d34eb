// Opens a settings store, flushes some keys, says so on stdout and waits to be killed.
// Usage: StoreCrashHelper <file> <count> <flush|durable>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <file> <count> <flush|durable>\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[2]);
    const std::string mode = argv[3];

    auto store = trelm::SettingsStore::open(argv[1]);
    for (int i = 0; i < count; ++i) {
        store->setInt(std::string("int.").append(std::to_string(i)), i * 7 - 1000);
        store->setFloat(std::string("float.").append(std::to_string(i)), static_cast<float>(i) + 0.25f);
    }
    if (mode == "durable")
        store->flushDurable();
    else
        store->flush();
    // Set after the flush, so the parent can check that unflushed work is lost and nothing else is.
    store->setInt("unflushed", 1);

    std::printf("flushed %d\n", count);
    std::fflush(stdout);
    for (;;) pause();
}
