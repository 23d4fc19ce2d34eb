/*
 * Checks that usage events are counted in memory whatever happens to the file, and that they reach
 * a JSON-lines file only with consent given and a folder set. All but the last test share a
 * fixture with an engine, its analytics service on a frozen clock, and a temporary folder. A test
 * sets the cap, folder and consent it needs, sends events, then compares the file, the in-memory
 * counts and the engine's log. Settings come before the events they govern, because an event
 * skipped when it is sent is not written later.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/TempFolder.h"

namespace trelm {
namespace {

using test::TempFolder;

// A missing file gives an empty vector, just as an empty one does, so tests that care about the
// difference ask the filesystem. The newline is stripped from each line.
std::vector<std::string> lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

class AnalyticsFile : public ::testing::Test {
protected:
    AnalyticsFile() {
        engine.log().setEcho(false);
        engine.log().clear();
        // With time frozen at 1700000000123 ms, whole lines can be compared as text: the stamp is
        // always 2023-11-14T22:13:20.123Z.
        analytics.setClock([] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000123)); });
    }

    // Declared before the reference below, which is bound from it during construction.
    Engine engine;
    Analytics& analytics = engine.service<Analytics>();
    TempFolder folder;
};

TEST_F(AnalyticsFile, OnlyConsentWritesAndEventsFromBeforeItStayInMemory) {
    analytics.setFolder(folder.path());
    analytics.event("Play");                 // unknown consent
    analytics.setConsent(false);
    analytics.levelEvent("Level", 2);        // declined
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));
    analytics.setConsent(true);
    analytics.levelEvent("Level", 3);
    analytics.screenEvent("Exit", "MainMenu");
    EXPECT_EQ(lines(folder / "analytics.jsonl"),
              (std::vector<std::string>{
                  R"({"time":"2023-11-14T22:13:20.123Z","event":"Level","value":"3","screen":""})",
                  R"({"time":"2023-11-14T22:13:20.123Z","event":"Exit","value":"","screen":"MainMenu"})"}));
    // Memory counts everything, written or not.
    EXPECT_EQ(analytics.count("Level"), 2u);
    EXPECT_EQ(analytics.last("Level"), "3");
    EXPECT_EQ(analytics.count("Play"), 1u);
    EXPECT_EQ(analytics.writtenLines(), 2u);
    // Consent taken back: nothing more is written.
    analytics.setConsent(false);
    analytics.event("Play");
    EXPECT_EQ(lines(folder / "analytics.jsonl").size(), 2u);
}

TEST_F(AnalyticsFile, NoFolderWritesNothingAnywhere) {
    analytics.setConsent(true);
    analytics.event("Play");
    EXPECT_TRUE(analytics.filePath().empty());
    EXPECT_EQ(analytics.writtenLines(), 0u);
    EXPECT_EQ(analytics.count("Play"), 1u);
}

TEST_F(AnalyticsFile, HostileTextStaysInsideItsString) {
    analytics.setFolder(folder.path());
    analytics.setConsent(true);
    // The quote, brace and newline would start a second record if written raw, and the trailing
    // backslash would escape the closing quote of its value.
    analytics.send({"Level\"}\n{\"event\":\"Forged", "3\\", "Main\tMenu\x01"});
    const auto written = lines(folder / "analytics.jsonl");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], R"({"time":"2023-11-14T22:13:20.123Z","event":"Level\"}\n{\"event\":\"Forged","value":"3\\",)"
                          R"("screen":"Main\tMenu\u0001"})");
}

TEST_F(AnalyticsFile, AFullFileMovesAsideOnceAndTheNewOneStartsEmpty) {
    // Levels 10 to 16 all have two digits and the time stamp has a fixed width, so each line sent
    // has this length. The extra byte is the newline.
    const std::size_t lineBytes = Analytics::jsonLine({"Level", "10", ""}, {}).size() + 1;
    analytics.setMaxFileBytes(3 * lineBytes);
    analytics.setFolder(folder.path());
    analytics.setConsent(true);
    for (int level = 10; level < 17; ++level) analytics.levelEvent("Level", level);
    const auto current = lines(folder / "analytics.jsonl");
    const auto older = lines(folder / "analytics.jsonl.1");
    // 7 lines of 3 per file: 10 11 12 went to the first file, which was then replaced by 13 14 15.
    ASSERT_EQ(current.size(), 1u);
    EXPECT_NE(current[0].find("\"16\""), std::string::npos);
    ASSERT_EQ(older.size(), 3u);
    EXPECT_NE(older[0].find("\"13\""), std::string::npos);
    EXPECT_NE(older[2].find("\"15\""), std::string::npos);
    EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl.1"), 3 * lineBytes);
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl.2"));
    EXPECT_EQ(analytics.writtenLines(), 7u);
}

TEST_F(AnalyticsFile, AFileFromAnEarlierRunCountsTowardsTheCap) {
    const std::size_t lineBytes = Analytics::jsonLine({"Level", "10", ""}, {}).size() + 1;
    // Two lines' worth of old bytes leaves room for exactly one more: level 10 fills the file to
    // the cap, and level 11 moves it aside and starts a new one.
    test::writeBytes(folder / "analytics.jsonl", std::string(2 * lineBytes, 'x'));
    analytics.setMaxFileBytes(3 * lineBytes);
    analytics.setFolder(folder.path());
    analytics.setConsent(true);
    analytics.levelEvent("Level", 10);
    analytics.levelEvent("Level", 11);
    EXPECT_EQ(lines(folder / "analytics.jsonl").size(), 1u);
    EXPECT_EQ(test::readBytes(folder / "analytics.jsonl.1").substr(0, 2 * lineBytes), std::string(2 * lineBytes, 'x'));
}

TEST_F(AnalyticsFile, AWriteFailureIsLoggedOnceAndTheGameGoesOn) {
    // The data "folder" is a file, so nothing can be made inside it.
    test::writeBytes(folder / "not-a-folder", "x");
    analytics.setFolder(folder / "not-a-folder");
    analytics.setConsent(true);
    for (int i = 0; i < 5; ++i) analytics.levelEvent("Level", i);
    // Five events fail but one warning is logged, so a lasting fault does not flood the log.
    EXPECT_EQ(engine.log().count("analytics: cannot open"), 1u);
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 1u);
    EXPECT_EQ(analytics.count("Level"), 5u);
    EXPECT_EQ(analytics.last("Level"), "4");
    EXPECT_EQ(analytics.writtenLines(), 0u);
}

TEST_F(AnalyticsFile, AFullDiskLeavesNoHalfLineAndIsLoggedOnce) {
    // No room for the file to grow: a file-size limit of 0 refuses every write as a full disk does
    // (the events file takes only a regular file, so /dev/full will not stand in for one).
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // The default action of SIGXFSZ ends the process; ignored, the write fails with EFBIG instead.
    const auto onTooLarge = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = before;
    // Only the soft limit drops. The hard limit stays, so the process may raise the soft one again
    // without privileges.
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    analytics.setFolder(folder.path());
    analytics.setConsent(true);
    analytics.event("Play");
    analytics.event("Play");
    // Restored before the checks, as the limit covers the whole process and would also stop a test
    // report going to a file. The signal stays ignored until the limit is back.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, onTooLarge);
    EXPECT_EQ(std::filesystem::file_size(folder / "analytics.jsonl"), 0u) << "no half line";
    EXPECT_EQ(engine.log().count("analytics: cannot write"), 1u) << (engine.log().lines().empty() ? "" : engine.log().lines().back().text);
    EXPECT_EQ(analytics.count("Play"), 2u);
}

TEST_F(AnalyticsFile, ALineOverTheCapIsRefusedAndTheFileKept) {
    // The time field alone takes 34 bytes and the Play event brings the line past 40, so it could
    // not fit even in an empty file. Moving the old file aside would gain nothing.
    analytics.setMaxFileBytes(40);
    analytics.setFolder(folder.path());
    analytics.setConsent(true);
    analytics.event("Play");
    EXPECT_EQ(engine.log().count("is over the cap of 40 bytes"), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl.1"));
}

TEST(AnalyticsMemory, CountsAndLastValuesOutliveTheKeptEvents) {
    Engine engine;
    Analytics& a = engine.service<Analytics>();
    a.levelEvent("Level", 1);
    // Together with the Level event this sends one more than may be kept, so at least one must be
    // dropped while both totals stay exact.
    for (std::size_t i = 0; i < Analytics::kKeptEvents; ++i) a.event("Play");
    EXPECT_LE(a.events().size(), Analytics::kKeptEvents);
    EXPECT_EQ(a.count("Level"), 1u);
    EXPECT_EQ(a.last("Level"), "1");
    EXPECT_EQ(a.count("Play"), Analytics::kKeptEvents);
}

}
}
