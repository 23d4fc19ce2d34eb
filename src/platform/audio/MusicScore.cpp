/*
 * Turns score text into a MusicScore, one line at a time, stopping at the first error. parseScore
 * cuts the text into lines and hands them to a Reader, which splits each into words and branches
 * on the first one. A track line adds a track and a notes line looks it up by name, so a track
 * must be declared before its notes. Each track's lengthBeats is a running position: notes start
 * there, and finish compares its last value with the loop length. A failed read still returns what
 * was gathered so far, with the error set.
 */
#include "platform/audio/MusicScore.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace trelm {
namespace {

// The words are views into the caller's text, not copies. A '#' counts as a comment only where a
// word would begin, so F#3/1 stays whole while "C4/1 # end" gives one word.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be a number, so "4x" is refused. from_chars also reads "inf" and "nan"; NaN
// would slip through the callers' range checks, since its comparisons are false, hence isfinite.
bool number(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool instrumentOf(std::string_view s, Instrument& out) {
    static constexpr std::pair<std::string_view, Instrument> kNames[] = {
        {"sine", Instrument::Sine},   {"square", Instrument::Square}, {"saw", Instrument::Saw},
        {"triangle", Instrument::Triangle}, {"noise", Instrument::Noise}, {"kick", Instrument::Kick}};
    for (const auto& [n, i] : kNames)
        if (n == s) {
            out = i;
            return true;
        }
    return false;
}

bool percussion(Instrument i) { return i == Instrument::Noise || i == Instrument::Kick; }

class Reader {
public:
    Reader(std::string_view name) : name_(name) {}

    // Returns false every time, so a caller can record the message and leave in one statement.
    bool fail(int line, const std::string& what) {
        std::ostringstream s;
        s << name_ << ':' << line << ": " << what;
        result_.error = s.str();
        return false;
    }

    bool line(int n, std::string_view text) {
        const std::vector<std::string_view> w = words(text);
        if (w.empty()) return true;
        if (w[0] == "tempo") {
            double bpm = 0;
            if (w.size() != 2 || !number(w[1], bpm) || bpm < 30 || bpm > 300)
                return fail(n, "tempo wants one number of beats per minute from 30 to 300");
            result_.score.tempoBpm = bpm;
            return true;
        }
        if (w[0] == "loop") {
            double beats = 0;
            if (w.size() != 2 || !number(w[1], beats) || beats <= 0 || beats > 1024)
                return fail(n, "loop wants one length in beats, above 0 and at most 1024");
            result_.score.loopBeats = beats;
            return true;
        }
        if (w[0] == "track") return track(n, w);
        // The size test sends a lone ':' to the unknown line error instead of looking up a track
        // with an empty name.
        if (w[0].size() > 1 && w[0].back() == ':') return notes(n, w);
        return fail(n, "unknown line '" + std::string(w[0]) + "'");
    }

    bool finish(int lastLine) {
        MusicScore& s = result_.score;
        if (s.loopBeats <= 0) return fail(lastLine, "no loop length (a 'loop BEATS' line)");
        if (s.tracks.empty()) return fail(lastLine, "no tracks");
        // Checked only at the end, so the loop line may stand before or after the notes. The
        // tolerance absorbs rounding: ten notes of 0.1 beats do not add up to exactly 1.
        for (const ScoreTrack& t : s.tracks)
            if (std::abs(t.lengthBeats - s.loopBeats) > 1e-6) {
                std::ostringstream m;
                m << "track " << t.name << " lasts " << t.lengthBeats << " beats, the loop " << s.loopBeats;
                return fail(t.line, m.str());
            }
        return true;
    }

    ScoreResult take() { return std::move(result_); }

private:
    // The pointer goes into the tracks vector, so it holds only until the next track is added.
    ScoreTrack* find(std::string_view name) {
        for (ScoreTrack& t : result_.score.tracks)
            if (t.name == name) return &t;
        return nullptr;
    }

    bool track(int n, const std::vector<std::string_view>& w) {
        // Four words are the minimum and each setting adds a pair, so an odd count means a setting
        // lacks its value.
        if (w.size() < 4 || w.size() % 2 != 0)
            return fail(n, "track wants NAME INSTRUMENT VOLUME [attack S] [release S]");
        if (find(w[1])) return fail(n, "track " + std::string(w[1]) + " is named twice");
        ScoreTrack t;
        t.name = std::string(w[1]);
        t.line = n;
        if (!instrumentOf(w[2], t.instrument))
            return fail(n, "unknown instrument '" + std::string(w[2]) + "' (sine, square, saw, triangle, noise, kick)");
        double v = 0;
        if (!number(w[3], v) || v < 0 || v > 1) return fail(n, "track volume must be from 0 to 1");
        t.volume = static_cast<float>(v);
        for (std::size_t k = 4; k + 1 < w.size(); k += 2) {
            double s = 0;
            if (!number(w[k + 1], s) || s < 0 || s > 10) return fail(n, "envelope times must be from 0 to 10 seconds");
            if (w[k] == "attack") t.attackSeconds = static_cast<float>(s);
            else if (w[k] == "release") t.releaseSeconds = static_cast<float>(s);
            else return fail(n, "unknown track setting '" + std::string(w[k]) + "'");
        }
        // Added only after every check has passed, so a refused line leaves no half-built track
        // behind.
        result_.score.tracks.push_back(std::move(t));
        return true;
    }

    bool notes(int n, const std::vector<std::string_view>& w) {
        ScoreTrack* t = find(w[0].substr(0, w[0].size() - 1));
        if (!t) return fail(n, "notes for a track not declared yet: " + std::string(w[0]));
        for (std::size_t k = 1; k < w.size(); ++k) {
            const std::string_view tok = w[k];
            const std::size_t slash = tok.find('/');
            double beats = 0;
            // The length is all that follows the first slash, so "C4/1/2" fails because "1/2" is
            // not a number.
            if (slash == std::string_view::npos || !number(tok.substr(slash + 1), beats) || beats <= 0 || beats > 64)
                return fail(n, "'" + std::string(tok) + "' is not PITCH/BEATS");
            const std::string_view pitches = tok.substr(0, slash);
            if (pitches != "r") {
                std::size_t from = 0;
                // Runs once more when from equals the size, so the empty pitch after the plus in
                // "C4+/1" is seen and refused. For "C4+E4" from goes 0, 3, 6 and the loop ends.
                while (from <= pitches.size()) {
                    const std::size_t plus = std::min(pitches.find('+', from), pitches.size());
                    const std::string_view p = pitches.substr(from, plus - from);
                    int midi = 0;
                    if (percussion(t->instrument)) {
                        if (p != "x") return fail(n, "a percussion track writes x for a hit, not '" + std::string(p) + "'");
                    } else if ((midi = midiOfPitch(p)) < 0) {
                        return fail(n, "'" + std::string(p) + "' is not a pitch such as C4, F#3 or Bb5");
                    }
                    // The position has not moved yet, so all pitches of a chord share one start.
                    // Percussion hits keep midi 0.
                    t->notes.push_back({t->lengthBeats, beats, midi});
                    from = plus + 1;
                }
            }
            // Moves once per token, rests included: after "C4/1 r/0.5" the next note starts at
            // beat 1.5.
            t->lengthBeats += beats;
        }
        return true;
    }

    std::string_view name_;
    ScoreResult result_;
};

}

int midiOfPitch(std::string_view p) {
    if (p.size() < 2 || p.size() > 3) return -1;
    // Semitones above the C of the same octave; A and B are high because octave numbers change at
    // C.
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (p[0] < 'A' || p[0] > 'G') return -1;
    int semis = kSteps[p[0] - 'A'];
    std::size_t i = 1;
    if (p[i] == '#') ++semis, ++i;
    else if (p[i] == 'b') --semis, ++i;
    // The length test comes first, so "C#" is refused before a missing digit is read. It also
    // rejects "C44", where a character is left over.
    if (i + 1 != p.size() || p[i] < '0' || p[i] > '8') return -1;
    // A4 gives 12 * 5 + 9 = 69. The lowest result is 11, for Cb0, so -1 cannot be mistaken for a
    // pitch.
    return 12 * (p[i] - '0' + 1) + semis;
}

ScoreResult parseScore(std::string_view text, std::string_view name) {
    Reader r(name);
    int n = 0;
    std::size_t at = 0;
    // Lines count from 1. Text ending in a newline has one more, empty line, and empty text counts
    // as one line, which then fails in finish for want of a loop length.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        ++n;
        std::string_view line = text.substr(at, end - at);
        // words splits only at blanks and tabs, so the '\r' of a Windows line ending would stick
        // to the last word and spoil its number.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!r.line(n, line)) return r.take();
        if (end == text.size()) break;
        at = end + 1;
    }
    // The result can be ignored because a failure is already recorded in what take returns.
    r.finish(n);
    return r.take();
}

}
