/*
 * Checks a text music score from parsing to sound: pitch names become MIDI numbers, parseScore
 * turns lines into tracks of timed notes or one located error, and renderScore turns a parsed
 * score into a looping clip. The sound tests measure rendered samples by peak, loudness and step
 * size instead of comparing them with stored audio. The last test leaves scores aside and fades a
 * constant clip through the mixer.
 */
#include "platform/audio/MusicScore.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SignalStats.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/MusicSynth.h"

namespace trelm {
namespace {

using test::peak;
using test::rms;

TEST(MusicScore, PitchesReadAsMidiNumbers) {
    // An octave starts at 12 * (octave + 1), so C4 is 60 and G8 is 12 * 9 + 7 = 115. Accidentals
    // may cross the octave line: Cb4 is 59, the same key as B3. Anything refused gives -1,
    // including lower case and C9.
    const std::pair<const char*, int> cases[] = {
        {"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Db4", 61}, {"B3", 59}, {"Cb4", 59}, {"C0", 12}, {"G8", 115},
        {"H4", -1}, {"C", -1},  {"C44", -1}, {"c4", -1},  {"C#", -1}, {"C9", -1}, {"", -1},
    };
    for (const auto& [text, midi] : cases) EXPECT_EQ(midiOfPitch(text), midi) << text;
}

TEST(MusicScore, NotesChordsAndRestsLandOnTheirBeats) {
    const ScoreResult r = parseScore(
        "tempo 120\n"
        "loop 4   # one bar\n"
        "track lead square 0.5 attack 0.02 release 0.3\n"
        "track hat noise 0.1\n"
        "lead: C4/1 r/1 C4+E4+G4/2\n"
        "hat: x/2\n"
        "hat: x/2\n",
        "bar.score");
    ASSERT_TRUE(r.ok()) << r.error;
    // Four beats at 120 a minute last 4 * 60 / 120 = 2 seconds.
    EXPECT_DOUBLE_EQ(r.score.loopSeconds(), 2.0);
    ASSERT_EQ(r.score.tracks.size(), 2u);
    const ScoreTrack& lead = r.score.tracks[0];
    EXPECT_EQ(lead.instrument, Instrument::Square);
    EXPECT_FLOAT_EQ(lead.attackSeconds, 0.02f);
    EXPECT_FLOAT_EQ(lead.releaseSeconds, 0.3f);
    // One note from C4 and three from the chord; the rest adds no note but still moves the next
    // start on to beat 2.
    ASSERT_EQ(lead.notes.size(), 4u);
    EXPECT_DOUBLE_EQ(lead.notes[0].startBeat, 0);
    for (int k = 1; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(lead.notes[static_cast<std::size_t>(k)].startBeat, 2) << "the chord starts after the rest";
        EXPECT_DOUBLE_EQ(lead.notes[static_cast<std::size_t>(k)].lengthBeats, 2);
    }
    EXPECT_EQ(lead.notes[3].midi, 67);
    // The second hat line continues the first, so the two x/2 entries together fill the four-beat
    // loop.
    EXPECT_EQ(r.score.tracks[1].notes.size(), 2u);
}

TEST(MusicScore, BadLinesNameTheFileLineAndFault) {
    // A track of the wrong length is reported at its declaration, not at its notes. Faults known
    // only at the end of the text carry the number after the last line, so the one-line "loop 4"
    // gives s:2.
    const std::pair<const char*, const char*> cases[] = {
        {"tempo 10\n", "s:1: tempo wants"},
        {"loop 4\nbeat 3\n", "s:2: unknown line 'beat'"},
        {"loop 4\ntrack a organ 0.5\n", "s:2: unknown instrument 'organ'"},
        {"loop 4\ntrack a sine 2\n", "s:2: track volume"},
        {"loop 4\ntrack a sine 0.5\ntrack a saw 0.5\n", "s:3: track a is named twice"},
        {"loop 4\nb: C4/4\n", "s:2: notes for a track not declared yet"},
        {"loop 4\ntrack a sine 0.5\na: C4/0\n", "s:3: 'C4/0' is not PITCH/BEATS"},
        {"loop 4\ntrack a sine 0.5\na: C4\n", "s:3: 'C4' is not PITCH/BEATS"},
        {"loop 4\ntrack a sine 0.5\na: X4/4\n", "s:3: 'X4' is not a pitch"},
        {"loop 4\ntrack d kick 0.5\nd: C4/4\n", "s:3: a percussion track writes x"},
        {"loop 4\ntrack a sine 0.5\na: C4/3\n", "s:2: track a lasts 3 beats, the loop 4"},
        {"track a sine 0.5\na: C4/3\n", "s:3: no loop length"},
        {"loop 4\n", "s:2: no tracks"},
    };
    for (const auto& [text, error] : cases) {
        const ScoreResult r = parseScore(text, "s");
        // rfind from position 0 matches only at the start, so the source name and line number must
        // be right as well as the wording.
        EXPECT_EQ(r.error.rfind(error, 0), 0u) << "for:\n" << text << "got: " << r.error;
    }
}

// A note held into the loop's end rings on over its start, so the loop has no gap.
TEST(MusicSynth, TheLastNotesTailRingsIntoTheLoopsStart) {
    const ScoreResult r = parseScore(
        "tempo 120\nloop 4\ntrack a sine 0.5 attack 0.01 release 0.4\na: r/3 A4/1\n", "tail");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto clip = renderScore(r.score, "tail");
    ASSERT_EQ(clip->frames(), static_cast<std::size_t>(2 * AudioClip::kSampleRate));
    const auto s = clip->samples();
    const std::size_t tenth = AudioClip::kSampleRate / 10;
    EXPECT_GT(rms(s.subspan(0, tenth)), 0.05f) << "the release carries over the wrap";
    // The note sounds from 1.5 to 2 seconds and its release wraps to about 0.4, so a window
    // starting at 0.5 lies wholly in the rest.
    EXPECT_LT(rms(s.subspan(AudioClip::kSampleRate / 2, tenth)), 1e-6f) << "the rest stays silent";
    // Around the wrap, sample to sample, the wave moves no more than it does inside the note.
    float inside = 0, wrap = std::abs(s[0] - s[s.size() - 1]);
    for (std::size_t i = s.size() - tenth; i + 1 < s.size(); ++i) inside = std::max(inside, std::abs(s[i + 1] - s[i]));
    EXPECT_LE(wrap, inside * 1.01f);
}

TEST(MusicSynth, LoudScoresAreHeldUnderTheClippingPoint) {
    // Two full-volume squares on the same pitch add up in step. The lower bound below also fails a
    // render that is held down too far.
    const ScoreResult r = parseScore("loop 1\ntrack a square 1\ntrack b square 1\na: C3/1\nb: C3/1\n", "loud");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto clip = renderScore(r.score, "loud");
    EXPECT_LE(peak(clip->samples()), 0.9001f);
    EXPECT_GT(peak(clip->samples()), 0.85f);
}

TEST(MusicSynth, AFadeOutLastsAsLongAsAskedAndEndsTheVoice) {
    AudioMixer mixer(8);
    // With every sample at 0.5, the output shows the voice's gain directly.
    const auto clip = std::make_shared<const AudioClip>("dc", std::vector<float>(AudioClip::kSampleRate, 0.5f));
    const VoiceId id = mixer.play(clip, {.loop = true});
    std::vector<float> out(2 * 4800);
    mixer.mix(out.data(), 4800);
    mixer.fadeOut(id, 0.5);
    EXPECT_FALSE(mixer.playing(id)) << "a fading voice no longer counts as playing";
    std::vector<float> quarter(2 * AudioClip::kSampleRate / 4);
    mixer.mix(quarter.data(), AudioClip::kSampleRate / 4);
    EXPECT_NEAR(quarter.back(), 0.25f, 0.01f) << "half way down after half the fade";
    // This uses up the second half of the fade. The next mix reuses a buffer that still holds
    // sound, so an exact zero also shows that mix overwrites it.
    mixer.mix(quarter.data(), AudioClip::kSampleRate / 4);
    mixer.mix(out.data(), 4800);
    EXPECT_EQ(peak(out), 0.0f);
    mixer.advance(0);
    EXPECT_EQ(mixer.playingCount(), 0u);
}

}
}
