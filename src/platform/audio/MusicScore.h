#pragma once
// A piece of music as notes on a beat grid: a tempo, a loop length in beats and a few tracks, each
// with its own instrument. Read from a small text format (see parseScore) so the game's themes are
// data that a composer edits, not code.
#include <string>
#include <string_view>
#include <vector>

namespace trelm {

// The sound of a track: a tone shape, or one of two percussion voices.
enum class Instrument { Sine, Square, Saw, Triangle, Noise, Kick };

struct ScoreNote {
    double startBeat = 0;
    double lengthBeats = 0;
    int midi = 60;  // pitch as a MIDI note number; percussion ignores it
};

struct ScoreTrack {
    std::string name;
    Instrument instrument = Instrument::Sine;
    float volume = 0.2f;
    float attackSeconds = 0.01f;
    float releaseSeconds = 0.15f;
    std::vector<ScoreNote> notes;
    double lengthBeats = 0;  // where the next note would start
    int line = 0;            // where the track was declared, for messages
};

struct MusicScore {
    double tempoBpm = 100;
    double loopBeats = 0;
    std::vector<ScoreTrack> tracks;

    // Seconds of one beat, and of the whole loop.
    double beatSeconds() const { return 60.0 / tempoBpm; }
    double loopSeconds() const { return loopBeats * beatSeconds(); }
};

struct ScoreResult {
    MusicScore score;
    std::string error;  // "NAME:LINE: what", empty when the text was read
    bool ok() const { return error.empty(); }
};

// Reads a score. Lines:
//   tempo BPM                      beats per minute, 30..300
//   loop BEATS                     the loop's length; every track must fill it exactly
//   track NAME INSTRUMENT VOLUME [attack SECONDS] [release SECONDS]
//   NAME: TOKEN TOKEN ...          notes appended to a track, in order
// A token is PITCH/BEATS: C4/1, F#3/0.5, Bb5/2; a chord joins pitches with '+' (C4+E4+G4/4);
// r/BEATS is a rest; percussion tracks write x/BEATS for a hit. '#' at a line's start, or after a
// blank, starts a comment. `name` goes into error messages.
ScoreResult parseScore(std::string_view text, std::string_view name);

// The MIDI number of a pitch such as "C4" (60), "F#3", "Bb5"; -1 when it is not one.
int midiOfPitch(std::string_view pitch);

}
