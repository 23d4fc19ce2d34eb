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

}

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
           "                      default: the game's own data folder)\n";
}

ParseResult parseOptions(int argc, const char* const* argv) {
    ParseResult r;
    Options& o = r.options;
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
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless" || a == "--window" || a == "--offscreen") {
            const RunMode m = a == "--headless" ? RunMode::Headless : a == "--window" ? RunMode::Window : RunMode::Offscreen;
            if (o.mode != RunMode::Default && o.mode != m) {
                r.error = "choose one of --headless, --window and --offscreen";
                return r;
            }
            o.mode = m;
        } else if (a == "--frames") {
            if (!value(i, a, v)) return r;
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
            if (p == NumberProblem::None && s <= 0) p = NumberProblem::OutOfRange;
            if (p != NumberProblem::None) {
                r.error = refused(a, "seconds above 0 and at most 1", v, p);
                return r;
            }
            o.frameTime = s;
            o.frameTimeSet = true;
        } else if (a == "--seed") {
            if (!value(i, a, v)) return r;
            constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
            std::uint64_t n = 0;
            if (const NumberProblem p = readUnsigned(v, kMax, n); p != NumberProblem::None) {
                r.error = refused(a, "a whole number from 0 to " + std::to_string(kMax), v, p);
                return r;
            }
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!value(i, a, v)) return r;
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
        } else if (a == "--scenario") {
            if (!value(i, a, v)) return r;
            if (v.empty()) {
                r.error = "--scenario needs a file";
                return r;
            }
            o.scenario = v;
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
    return r;
}

}
