/*
 * Steps the engine clock and compares the briefing's shown text and typing sound with a timetable.
 * Letter n is due 0.5 + 0.07 * n seconds after the typer's first frame, so that frame has to run
 * before a test reads its starting time. brief stores the level, loads a scene with one panel and
 * leaves the fixture's pointers on it; a later call repoints them at the new scene.
 */
#include "gameplay/TextReading.h"
#include "LevelFixture.h"

namespace trelm::test {
namespace {

class Briefing : public World {
protected:
    Briefing() { useSourceContent(engine); }
    // Builds a briefing panel for `level` with its typer and its typing sound.
    TextReading& brief(int level) {
        engine.service<StoreService>().store().setInt(keys::CurrentLevel, level);
        load([this](Scene& s) {
            GameObject& panel = s.create("Briefing");
            GameObject& sound = s.create(std::string(names::TypingSound), &panel);
            typing = &sound.addComponent<AudioSource>();
            typing->clip = LevelSounds::typing();
            typing->loop = true;
            shown = &panel.addComponent<Text>();
            reader = &panel.addComponent<TextReading>();
            reader->thisText = shown;
            panelObject = &panel;
        });
        return *reader;
    }
    // Frames until the scene's clock reads `t` seconds.
    void until(double t) {
        while (engine.time().time() + 1e-9 < t) frames(1);
    }

    AudioSource* typing = nullptr;
    Text* shown = nullptr;
    TextReading* reader = nullptr;
    GameObject* panelObject = nullptr;
};

const std::string kFirst = "City attacked, Kill enemies to safe the city.";
const std::string kLast =
    "Killing your enemies is not so easy in the final war, Kill powerful enemies and be the hero of your city.";

TEST_F(Briefing, BothMissionSetsTypeTheSameTextsLetterByLetter) {
    const std::pair<int, const std::string*> cases[] = {{1, &kFirst}, {11, &kFirst}, {10, &kLast}, {20, &kLast}};
    for (const auto& [level, text] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        brief(level);
        frames(1);  // the typer starts in the first frame
        const double begun = engine.time().time();
        until(begun + 0.55);
        EXPECT_EQ(shown->text(), "");
        EXPECT_TRUE(typing->isPlaying()) << "the typing sound starts after the half-second lead";
        until(begun + 0.57 + 1e-6);
        EXPECT_EQ(shown->text(), text->substr(0, 1));
        // The 45 letters of kFirst end at 0.5 + 3.15 = 3.65 s. A frame lasts 1/60 s, less than the
        // 0.02 s margin, so stopping at done - 0.02 still lands before the last letter.
        const double done = begun + 0.5 + 0.07 * static_cast<double>(text->size());
        until(done - 0.02);
        EXPECT_EQ(shown->text(), text->substr(0, text->size() - 1));
        EXPECT_TRUE(typing->isPlaying());
        until(done + 0.02);
        EXPECT_EQ(shown->text(), *text);
        EXPECT_FALSE(typing->isPlaying());
    }
}

TEST_F(Briefing, AtALowFrameRateSeveralLettersLandInOneFrameAndTheTextEndsOnTime) {
    brief(1);
    frames(1, 0.15);
    const double begun = engine.time().time();
    frames(6, 0.15);  // 0.9 s: 0.5 s of lead and the letters due by 0.4 s after it
    // 0.4 s / 0.07 s is 5.7, so five whole letters are due although no frame fell on most of their
    // times.
    EXPECT_EQ(shown->text(), kFirst.substr(0, 5));
    while (engine.time().time() < begun + 0.5 + 0.07 * static_cast<double>(kFirst.size())) frames(1, 0.15);
    EXPECT_EQ(shown->text(), kFirst);
}

TEST_F(Briefing, SwitchingThePanelOffEndsTheTyping) {
    brief(2);
    frames(45);
    ASSERT_TRUE(typing->isPlaying());
    const std::string sofar = shown->text();
    // Stopped by hand, so the sound could only be playing at the end if the typer had started it
    // again.
    typing->stop();
    panelObject->setActive(false);
    frames(60);
    EXPECT_EQ(shown->text(), sofar);
    EXPECT_FALSE(typing->isPlaying());
}

TEST_F(Briefing, AMissingTypingSoundIsAContentError) {
    engine.service<StoreService>().store().setInt(keys::CurrentLevel, 4);
    load([](Scene& s) {
        GameObject& panel = s.create("Briefing");
        panel.addComponent<TextReading>().thisText = &panel.addComponent<Text>();
    });
    // 40 frames are about 0.67 s, past the lead. The count of one also shows that the error is not
    // repeated for later letters.
    frames(40);
    EXPECT_EQ(logged("no active object named 'TypingSound'"), 1u);
}

}
}
