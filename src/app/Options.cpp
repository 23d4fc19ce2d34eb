#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace trelm {
namespace {

template <class T>
bool parseInteger(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseSeconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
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
           "  --scenario FILE     play the scenario file and check its expectations\n";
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
            long n = 0;
            if (!parseInteger(v, n) || n < 0) {
                r.error = "--frames needs a whole number of frames (0 or more), not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--frame-time") {
            if (!value(i, a, v)) return r;
            double s = 0;
            if (!parseSeconds(v, s) || s <= 0 || s > 1) {
                r.error = "--frame-time needs seconds above 0 and at most 1, not '" + v + "'";
                return r;
            }
            o.frameTime = s;
            o.frameTimeSet = true;
        } else if (a == "--seed") {
            if (!value(i, a, v)) return r;
            std::uint64_t n = 0;
            if (!parseInteger(v, n)) {
                r.error = "--seed needs a whole number (0 or more), not '" + v + "'";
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
        } else if (a == "--scenario") {
            if (!value(i, a, v)) return r;
            if (v.empty()) {
                r.error = "--scenario needs a file";
                return r;
            }
            o.scenario = v;
        } else {
            r.error = "unknown option '" + std::string(a) + "'";
            return r;
        }
    }
    return r;
}

}
