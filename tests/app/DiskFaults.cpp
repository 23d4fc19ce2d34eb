// disk_faults: the data folder fails under the game in the middle of a level, with the real store
// on a real file system. The full disk needs root (it mounts a small tmpfs) and is skipped without
// it; the read-only folder runs as a player who is not root (as root, in a child that becomes
// nobody, since permissions do not bind root).
//
// A full disk: level 1 is started with the store saved, the disk is filled to the last byte, and
// the level is won. The win cannot be saved: the file keeps the state before it, one error line
// says so, and play goes on to the next level. Once there is room again the next save writes the
// win.
//
// A folder made read-only under a running game (by its owner, who is not root): the kernel leaves
// the open store writable, so the game keeps saving and logs nothing; the next game on the
// read-only folder plays with the saved progress, says once that nothing will be saved, and the
// one after it, with the folder writable again, saves. A game that died with its saves still in
// the store's log, in a folder then made read-only, leaves the next game its progress too.
//
//   disk_faults [--work DIR]
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Scenario.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

int failures = 0;
// The read-only child's status when it cannot read the game's data at all.
constexpr int kNobodyCannotRead = 77;

void expect(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::cout << "FAILED: " << what << std::endl;
}

// Plays scenario text against a game, started by its first line that needs it; true when it held.
bool play(trelm::Game& game, const std::string& name, const std::string& text) {
    trelm::Scenario scenario;
    std::string error;
    if (!trelm::Scenario::parse(name, text, scenario, error)) {
        std::cout << error << std::endl;
        return false;
    }
    trelm::Options options;
    options.mode = trelm::RunMode::Headless;
    return scenario.run(game, options) == 0;
}

// The store as the next game would read it, from a copy taken outside the failing folder so
// opening it cannot change what is there.
struct Saved {
    int lock, coins;
};
Saved saved(const fs::path& data, const fs::path& scratch) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    // The store's side files too (its log and the note that it wrote that log).
    for (const auto& f : fs::directory_iterator(data))
        if (f.path().filename().string().starts_with("settings.db")) {
            fs::copy_file(f.path(), scratch / f.path().filename());
            fs::permissions(scratch / f.path().filename(), fs::perms::owner_read | fs::perms::owner_write);
        }
    auto store = trelm::SettingsStore::open(scratch / "settings.db", trelm::LogTarget());
    return {store->getInt("LevelLock", -1), store->getInt("Coins", -1)};
}

std::size_t errors(trelm::Game& game) { return game.engine().log().count(trelm::LogLevel::Error); }

std::string errorLines(trelm::Game& game) {
    std::string out;
    for (const auto& l : game.engine().log().lines())
        if (l.level == trelm::LogLevel::Error) out += "\n  " + l.text;
    return out;
}

const char* const kStartLevel = R"(store int CurrentLevel 1
store int LevelLock 1
store int Coins 50
load 4
frames 2
click =TrelmPlay.StartLevel
until count:#Enemy == 2 within 15
)";

const char* const kWin = R"(damage #Enemy 10000 by @TrelmPlay.mainPlayer
frames 1
damage #Enemy 10000 by @TrelmPlay.mainPlayer
frames 1
expect state.levelComplete == true
wait 3.1
expect @TrelmPlay.levelCompletePanel.scale.x == 1
)";

const char* const kNextLevel = R"(click =TrelmPlay.NextLevel
until scene == 2 within 2
frames 30
)";

// Writes zeros until the file system has no byte left.
void fill(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::vector<char> block(4096, 0);
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    // The last few bytes too, so not even a small page fits.
    while (fd >= 0 && ::write(fd, block.data(), 1) > 0) {
    }
    if (fd >= 0) ::close(fd);
}

void fullDisk(const fs::path& work) {
    const fs::path disk = work / "disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=2m") != 0) {
        std::cout << "full disk: cannot mount a tmpfs (" << std::strerror(errno) << "); skipped" << std::endl;
        return;
    }
    const fs::path data = disk / "data";
    {
        trelm::Options options;
        options.mode = trelm::RunMode::Headless;
        options.dataDir = data.string();
        trelm::Game game(options, false);
        game.engine().log().setEcho(false);
        expect(play(game, "start level 1", kStartLevel), "full disk: level 1 starts");
        const Saved before = saved(data, work / "copy");
        expect(before.lock == 1 && before.coins == 50, "full disk: the level's start is saved (lock " +
                                                           std::to_string(before.lock) + ", coins " +
                                                           std::to_string(before.coins) + ")");
        fill(disk / "filler");
        expect(play(game, "win on a full disk", kWin), "full disk: level 1 is won and its panel shown");
        const Saved kept = saved(data, work / "copy");
        expect(kept.lock == 1 && kept.coins == 50, "full disk: the file keeps the state before the win (lock " +
                                                       std::to_string(kept.lock) + ", coins " +
                                                       std::to_string(kept.coins) + ")");
        expect(errors(game) == 1, "full disk: one error line, got " + std::to_string(errors(game)) + ":" + errorLines(game));
        expect(play(game, "next level on a full disk", kNextLevel), "full disk: play goes on to the shop");
        expect(errors(game) == 1, "full disk: still one error line after the shop's load, got " +
                                      std::to_string(errors(game)) + ":" + errorLines(game));
        fs::remove(disk / "filler");
        expect(play(game, "room again", "frames 2\nlifecycle lowmemory\nframes 2\n"), "full disk: play goes on");
        const Saved after = saved(data, work / "copy");
        expect(after.lock == 2 && after.coins == 250, "full disk: with room again the win is saved (lock " +
                                                          std::to_string(after.lock) + ", coins " +
                                                          std::to_string(after.coins) + ")");
        expect(game.engine().log().count("works again") == 1, "full disk: the log says saving works again");
    }
    ::umount2(disk.c_str(), MNT_DETACH);
}

// One game on `data` playing `text`; `errorsWanted` error lines, and what the file holds after.
Saved oneGame(const fs::path& data, const fs::path& scratch, const std::string& name, const std::string& text,
              std::size_t errorsWanted) {
    {
        trelm::Options options;
        options.mode = trelm::RunMode::Headless;
        options.dataDir = data.string();
        trelm::Game game(options, false);
        game.engine().log().setEcho(false);
        expect(play(game, name, text), name + ": plays");
        expect(errors(game) == errorsWanted, name + ": " + std::to_string(errorsWanted) + " error lines, got " +
                                                 std::to_string(errors(game)) + ":" + errorLines(game));
    }
    return saved(data, scratch);
}

void chmodAll(const fs::path& data, fs::perms folder, fs::perms files) {
    for (const auto& f : fs::directory_iterator(data)) fs::permissions(f.path(), files);
    fs::permissions(data, folder);
}

// Runs as a player who is not root, whom permissions bind.
int readOnlyFolder(const fs::path& work) {
    const fs::path data = work / "data", scratch = work / "copy";
    constexpr auto rw = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
    constexpr auto ro = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::others_read;
    {
        trelm::Options options;
        options.mode = trelm::RunMode::Headless;
        options.dataDir = data.string();
        trelm::Game game(options, false);
        game.engine().log().setEcho(false);
        expect(play(game, "start level 1", kStartLevel), "read-only: level 1 starts");
        chmodAll(data, ro, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        expect(play(game, "win in a read-only folder", kWin), "read-only: level 1 is won and its panel shown");
        expect(errors(game) == 0, "read-only: the open store stays writable and logs nothing, got" + errorLines(game));
        const Saved won = saved(data, scratch);
        expect(won.lock == 2 && won.coins == 250, "read-only: the win is saved through the open store (lock " +
                                                      std::to_string(won.lock) + ", coins " +
                                                      std::to_string(won.coins) + ")");
    }
    // The next game finds the folder read-only: the saved progress, one error line, nothing saved.
    const Saved kept = oneGame(data, scratch, "a game on the read-only folder",
                               "load 3\nframes 5\nstore int Coins 999\nload 2\nframes 5\nexpect store.int:LevelLock == 2\n", 1);
    expect(kept.lock == 2 && kept.coins == 250, "read-only: the folder keeps its progress (lock " +
                                                    std::to_string(kept.lock) + ", coins " +
                                                    std::to_string(kept.coins) + ")");
    chmodAll(data, rw, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    const Saved again = oneGame(data, scratch, "a game on the folder writable again",
                                "load 3\nframes 5\nstore int Coins 999\nload 2\nframes 5\n", 0);
    expect(again.lock == 2 && again.coins == 999, "read-only: writable again, it saves (lock " +
                                                      std::to_string(again.lock) + ", coins " +
                                                      std::to_string(again.coins) + ")");

    // A game that died just after its win, its saves still in the store's log, in a folder then made
    // read-only: the next game there plays with the win.
    const fs::path died = work / "died";
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
        trelm::Options options;
        options.mode = trelm::RunMode::Headless;
        options.dataDir = died.string();
        auto* game = new trelm::Game(options, false);  // never closed: the process dies with it open
        game->engine().log().setEcho(false);
        const bool won = play(*game, "start level 1", kStartLevel) && play(*game, "win", kWin);
        std::cout.flush();
        std::_Exit(won ? 0 : 1);
    }
    int status = 0;
    expect(child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0,
           "read-only: a game wins and dies");
    expect(fs::exists(died / "settings.db-wal") && fs::file_size(died / "settings.db-wal") > 0,
           "read-only: the dead game's saves are in its log");
    chmodAll(died, ro, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    oneGame(died, scratch, "a game on the read-only folder of a game that died",
            "load 3\nframes 5\nexpect store.int:LevelLock == 2\nexpect store.int:Coins == 250\n", 1);
    chmodAll(died, rw, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    return failures == 0 ? 0 : 1;
}

}

int main(int argc, char** argv) {
    fs::path work = "disk-faults";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--work" && i + 1 < argc) work = argv[++i];
        else {
            std::cerr << "usage: disk_faults [--work DIR]\n";
            return 2;
        }
    }
    work = fs::absolute(work);
    const bool root = ::geteuid() == 0;
    if (root) ::umount2((work / "disk").c_str(), MNT_DETACH);
    fs::remove_all(work);
    fs::create_directories(work);
    if (!root) {
        std::cout << "disk_faults: the full disk needs root to mount a small file system; skipped" << std::endl;
        const int status = readOnlyFolder(work);
        std::cout << "disk faults: " << (status == 0 ? "the read-only folder held" : "failed") << std::endl;
        return status;
    }
    fullDisk(work);
    // The read-only folder's games run in a child that is not root (nobody), in a folder it may use.
    const fs::path roWork = work / "read-only";
    fs::create_directories(roWork);
    fs::permissions(roWork, fs::perms::all);
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            std::cout << "read-only: cannot become nobody (" << std::strerror(errno) << ")" << std::endl;
            std::_Exit(1);
        }
        // A checkout inside a folder closed to others (a private temporary folder) keeps the
        // game's own data from nobody: that says nothing about the store, so the case is skipped.
        const fs::path content = trelm::DataFolder::find() / "enemies.toml";
        if (::access(content.c_str(), R_OK) != 0) {
            std::cout << "read-only: skipped, nobody cannot read the game's data (" << content.string() << ": "
                      << std::strerror(errno) << ")" << std::endl;
            std::cout.flush();
            std::_Exit(kNobodyCannotRead);
        }
        const int status = readOnlyFolder(roWork);
        std::cout.flush();
        std::exit(status);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != kNobodyCannotRead)) {
        ++failures;
        std::cout << "FAILED: the read-only folder's games (status " << status << ")" << std::endl;
    }
    std::cout << "disk faults: " << (failures == 0 ? "all held" : std::to_string(failures) + " failed") << std::endl;
    return failures == 0 ? 0 : 1;
}
