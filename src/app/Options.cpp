/*
 * Reads the command line into Options in one pass from left to right. Number values go through the
 * shared readers with a range for that option, and file and folder names are refused when empty.
 * The first fault fills ParseResult::error and ends the pass, so the arguments after it stay
 * unread. The rules between autoplay, its companion options and scenarios are checked after the
 * loop, when the order on the line no longer matters.
 */
#include "app/Options.h"

#include <limits>
#include <string_view>

#include "app/NumberReader.h"

namespace trelm {
namespace {

// "--frames needs a whole number of frames from 0 to N, not '1e3' (exponents are not read...)".
std::string refused(std::string_view option, const std::string& wanted, const std::string& given, NumberProblem p) {
    return std::string(option) + " needs " + wanted + ", not '" + given + "' (" + numberProblemText(p) + ")";
}

// "90,0,40,0": four whole numbers of pixels, left, top, right and bottom.
bool readSafeArea(std::string_view text, ScreenInsets& out, std::string& error) {
    // A float holds whole numbers of this size exactly, so the cast into the inset below loses
    // nothing.
    constexpr std::int64_t kMax = 8192;
    static constexpr const char* kSides[] = {"left", "top", "right", "bottom"};
    // Same order as kSides, so that i picks the field and the name used in its error message
    // together.
    float* sides[] = {&out.left, &out.top, &out.right, &out.bottom};
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',', from);
        const bool last = i == 3;
        // The first three parts must end at a comma and the fourth must not: "90,0,40" fails at i
        // = 2, where no comma is left, and "1,2,3,4,5" fails at i = 3, where one still follows.
        if (last != (comma == std::string_view::npos)) {
            error = "--safe-area needs four pixel counts L,T,R,B separated by commas (90,0,40,0), not '" +
                    std::string(text) + "'";
            return false;
        }
        const std::string_view part = text.substr(from, last ? std::string_view::npos : comma - from);
        std::int64_t n = 0;
        if (const NumberProblem p = readWhole(part, 0, kMax, n); p != NumberProblem::None) {
            error = refused("--safe-area", "the " + std::string(kSides[i]) + " inset as " + wholeRange(0, kMax) + " pixels",
                            std::string(part), p);
            return false;
        }
        *sides[i] = static_cast<float>(n);
        // After the fourth part comma is npos and this wraps round to 0, which does no harm
        // because the loop ends there.
        from = comma + 1;
    }
    return true;
}

}

// This text is not built from the parser's branches, so an option added to parseOptions needs its
// line here too.
std::string usage() {
    return "usage: trelm [options]\n"
           "  --help              show this text and exit\n"
           "  --version           show the version and exit\n"
           "  --headless          no window, no sound device; fixed frame time\n"
           "  --window            open a window (the default when a display is present)\n"
           "  --offscreen         render without a display (screenshots in scenarios)\n"
           "  --frames N          stop after N frames\n"
           "  --frame-time S      seconds per frame in headless and scenario runs (default 1/60)\n"
           "  --seed N            seed of the random generator (default 1)\n"
           "  --data-dir DIR      folder of the settings store (default: the user data folder;\n"
           "                      scenarios without it keep the store in memory)\n"
           "  --scenario FILE     play the scenario file and check its expectations\n"
           "  --record FILE       write the session's inputs, frame by frame, into FILE (a .scenario),\n"
           "                      which --scenario plays back to the same end\n"
           "  --content DIR       folder of the game's levels and enemies (levels.toml, enemies.toml;\n"
           "                      default: the game's own data folder)\n"
           "  --mouse-touch       in a window, the left mouse button is a finger on a touch screen\n"
           "  --safe-area L,T,R,B keep the UI this many pixels from the left, top, right and bottom\n"
           "                      edges and draw the notch and rounded corners, as on a phone\n"
           "  --autoplay          let the bot play from a fresh store, one line per level; exit 0\n"
           "                      only when every level was won (headless: as fast as it goes)\n"
           "  --levels A-B        the levels the bot plays (default: all)\n"
           "  --repeat N          the bot plays them N times in one process, checking that objects,\n"
           "                      routines, calls, voices and memory come back after each scene\n";
}

// After an error the returned options still hold what was read before it, so a caller has to look
// at error before using them.
ParseResult parseOptions(int argc, const char* const* argv) {
    ParseResult r;
    Options& o = r.options;
    // Moves i onto the value, so the loop's own ++i goes on to the next option. The argument is
    // taken as it stands, even with a leading dash: "--frames -3" hands "-3" to the number reader,
    // which refuses it as below 0.
    auto value = [&](int& i, std::string_view name, std::string& out) {
        if (i + 1 >= argc) {
            r.error = "option " + std::string(name) + " needs a value";
            return false;
        }
        out = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        std::string v;
        // Parsing goes on after --help and --version, so a bad option later on the line still ends
        // in an error.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--mouse-touch") o.mouseTouch = true;
        else if (a == "--headless" || a == "--window" || a == "--offscreen") {
            const RunMode m = a == "--headless" ? RunMode::Headless : a == "--window" ? RunMode::Window : RunMode::Offscreen;
            // Naming the same mode twice is accepted; two different modes are refused in whichever
            // order they come.
            if (o.mode != RunMode::Default && o.mode != m) {
                r.error = "choose one of --headless, --window and --offscreen";
                return r;
            }
            o.mode = m;
        } else if (a == "--frames") {
            if (!value(i, a, v)) return r;
            // The limit is the largest long on this platform, so the cast to long further down
            // cannot overflow.
            constexpr std::int64_t kMax = std::numeric_limits<long>::max();
            std::int64_t n = 0;
            if (const NumberProblem p = readWhole(v, 0, kMax, n); p != NumberProblem::None) {
                r.error = refused(a, "a whole number of frames from 0 to " + std::to_string(kMax), v, p);
                return r;
            }
            o.frames = static_cast<long>(n);
        } else if (a == "--frame-time") {
            if (!value(i, a, v)) return r;
            double s = 0;
            NumberProblem p = readDecimal(v, 0.0, 1.0, s);
            // The reader's range includes both ends, so 0 passes it and has to be turned away
            // here. A frame of 0 seconds would never move the game's time on.
            if (p == NumberProblem::None && s <= 0) p = NumberProblem::OutOfRange;
            if (p != NumberProblem::None) {
                r.error = refused(a, "seconds above 0 and at most 1", v, p);
                return r;
            }
            o.frameTime = s;
            o.frameTimeSet = true;
        } else if (a == "--seed") {
            if (!value(i, a, v)) return r;
            // Seeds use the full 64 unsigned bits, whose upper half readWhole's signed result
            // could not hold.
            constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
            std::uint64_t n = 0;
            if (const NumberProblem p = readUnsigned(v, kMax, n); p != NumberProblem::None) {
                r.error = refused(a, "a whole number from 0 to " + std::to_string(kMax), v, p);
                return r;
            }
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!value(i, a, v)) return r;
            // An empty dataDir means that no folder was chosen, so an empty value would silently
            // fall back to the default.
            if (v.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = v;
        } else if (a == "--content") {
            if (!value(i, a, v)) return r;
            if (v.empty()) {
                r.error = "--content needs a folder";
                return r;
            }
            o.contentDir = v;
        } else if (a == "--safe-area") {
            if (!value(i, a, v)) return r;
            // readSafeArea writes the sides one by one, so it fills a local first: a value refused
            // at its third side leaves o.safeArea unset.
            ScreenInsets insets;
            if (!readSafeArea(v, insets, r.error)) return r;
            o.safeArea = insets;
        } else if (a == "--scenario") {
            if (!value(i, a, v)) return r;
            if (v.empty()) {
                r.error = "--scenario needs a file";
                return r;
            }
            o.scenario = v;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--levels") {
            if (!value(i, a, v)) return r;
            const std::size_t dash = v.find('-');
            std::int64_t first = 0, last = 0;
            // "5" has no dash and is read whole, which makes first and last both 5. "3-7" splits
            // into "3" and "7". A dash at either end, as in "-3" or "3-", leaves one part empty,
            // and that part is refused.
            NumberProblem p = dash == std::string::npos ? readWhole(v, 1, 999, first) : readWhole(v.substr(0, dash), 1, 999, first);
            if (p == NumberProblem::None) last = first;
            if (p == NumberProblem::None && dash != std::string::npos) p = readWhole(v.substr(dash + 1), 1, 999, last);
            if (p != NumberProblem::None) {
                r.error = refused(a, "a level or a range of levels such as 1-20", v, p);
                return r;
            }
            // In "7-3" both numbers are good by themselves, so the order needs a message of its
            // own. Equal ends, as in "4-4", pass and mean one level.
            if (last < first) {
                r.error = "--levels needs the first level before the last, not '" + v + "'";
                return r;
            }
            o.autoplayFirst = static_cast<int>(first);
            o.autoplayLast = static_cast<int>(last);
            o.autoplayLevelsSet = true;
        } else if (a == "--repeat") {
            if (!value(i, a, v)) return r;
            std::int64_t n = 0;
            if (const NumberProblem p = readWhole(v, 1, 1000, n); p != NumberProblem::None) {
                r.error = refused(a, "a whole number of runs from 1 to 1000", v, p);
                return r;
            }
            o.autoplayRepeat = static_cast<int>(n);
        } else if (a == "--record") {
            if (!value(i, a, v)) return r;
            if (v.empty()) {
                r.error = "--record needs a file";
                return r;
            }
            o.record = v;
        } else {
            r.error = "unknown option '" + std::string(a) + "'";
            return r;
        }
    }
    // Checked once the whole line is read, so "--repeat 3 --autoplay" works as well as the other
    // way round.
    if (!r.options.autoplay && (r.options.autoplayLevelsSet || r.options.autoplayRepeat != 1))
        r.error = "--levels and --repeat go with --autoplay";
    else if (r.options.autoplay && !r.options.scenario.empty())
        r.error = "choose one of --autoplay and --scenario";
    return r;
}

}
