#include "app/Scenario.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "app/Game.h"
#include "app/ScenarioValues.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/store/SettingsStore.h"

namespace trelm {
namespace {

constexpr int kFailed = 1;
constexpr int kMisunderstood = 2;

bool tokenize(const std::string& text, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
            ++i;
            continue;
        }
        if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
            // A comment, unless it is a tag selector such as #Enemy right after a command word.
            if (words.empty() || i + 1 >= text.size() || text[i + 1] == ' ' || text[i + 1] == '#') break;
        }
        std::string w;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
            if (text[i] == '"') {
                const auto close = text.find('"', i + 1);
                if (close == std::string::npos) {
                    error = "unclosed double quote";
                    return false;
                }
                w += text.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                w += text[i++];
            }
        }
        words.push_back(w);
    }
    return true;
}

bool isNumber(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(v);
}

const std::set<std::string> kOps = {"==", "!=", "<", "<=", ">", ">="};

// Number of words each command takes after its name: {min, max}.
struct Arity {
    int min, max;
};

bool arity(const std::string& cmd, Arity& a) {
    static const std::vector<std::pair<std::string, Arity>> table = {
        {"store", {1, 3}}, {"load", {1, 1}},   {"frames", {1, 1}},  {"wait", {1, 1}},    {"until", {5, 5}},
        {"click", {1, 1}}, {"drag", {3, 3}},   {"press", {1, 1}},   {"release", {1, 1}}, {"tap", {1, 1}},
        {"axis", {2, 2}},  {"key", {1, 1}},    {"call", {1, 2}},    {"damage", {2, 4}},  {"place", {2, 4}},
        {"screenshot", {1, 1}}, {"echo", {0, 1000}}, {"expect", {3, 3}},
    };
    for (const auto& [name, ar] : table)
        if (name == cmd) {
            a = ar;
            return true;
        }
    return false;
}

// Checks a line's shape before anything runs, so a typo late in a file fails at once.
std::string shapeError(const Scenario::Line& l) {
    const auto& w = l.words;
    Arity a{};
    if (!arity(w[0], a)) return "unknown command '" + w[0] + "'";
    const int n = static_cast<int>(w.size()) - 1;
    if (n < a.min || n > a.max) return "'" + w[0] + "' takes " + std::to_string(a.min) +
                                        (a.max != a.min ? " to " + std::to_string(a.max) : "") + " words";
    double v = 0;
    if (w[0] == "store") {
        if (w[1] == "clear" && n == 1) return "";
        if ((w[1] == "int" || w[1] == "float") && n == 3) {
            if (!isNumber(w[3], v) || (w[1] == "int" && v != std::floor(v))) return "bad value '" + w[3] + "'";
            return "";
        }
        return "store takes 'clear', 'int KEY VALUE' or 'float KEY VALUE'";
    }
    if ((w[0] == "load" || w[0] == "frames") && (!isNumber(w[1], v) || v < 0 || v != std::floor(v)))
        return "'" + w[0] + "' needs a whole number";
    if (w[0] == "wait" && (!isNumber(w[1], v) || v < 0)) return "'wait' needs seconds";
    if (w[0] == "expect" && !kOps.count(w[2])) return "unknown comparison '" + w[2] + "'";
    if (w[0] == "until") {
        if (!kOps.count(w[2])) return "unknown comparison '" + w[2] + "'";
        if (w[4] != "within" || !isNumber(w[5], v) || v < 0) return "'until' reads: until VALUE OP LITERAL within SECONDS";
    }
    if (w[0] == "call") {
        std::string sel, op;
        if (!ScenarioValues::splitCall(w[1], sel, op)) return "'call' needs SELECTOR.Operation";
    }
    if (w[0] == "place" && !(n == 4 || (n == 3 && w[2] == "at")) ) return "'place' reads: place SELECTOR X Y Z, or place SELECTOR at SELECTOR";
    if (w[0] == "drag")
        for (int i = 2; i <= 3; ++i)
            if (!isNumber(w[i], v)) return "bad distance '" + w[i] + "'";
    if (w[0] == "axis" && !isNumber(w[2], v)) return "bad axis value '" + w[2] + "'";
    if (w[0] == "place" && n == 4)
        for (int i = 2; i <= 4; ++i)
            if (!isNumber(w[i], v)) return "bad coordinate '" + w[i] + "'";
    return "";
}

bool compare(const Observed& got, const std::string& op, const std::string& literal) {
    double lit = 0;
    switch (got.kind) {
    case Observed::Kind::Missing: return false;
    case Observed::Kind::Number: {
        if (!isNumber(literal, lit)) return false;
        const double a = got.number;
        if (op == "==") return std::abs(a - lit) <= 1e-4;
        if (op == "!=") return std::abs(a - lit) > 1e-4;
        if (op == "<") return a < lit;
        if (op == "<=") return a <= lit + 1e-4;
        if (op == ">") return a > lit;
        if (op == ">=") return a >= lit - 1e-4;
        return false;
    }
    case Observed::Kind::Bool: {
        if (literal != "true" && literal != "false") return false;
        const bool b = literal == "true";
        if (op == "==") return got.flag == b;
        if (op == "!=") return got.flag != b;
        return false;
    }
    case Observed::Kind::Text:
        if (op == "==") return got.text == literal;
        if (op == "!=") return got.text != literal;
        if (op == "<") return got.text < literal;
        if (op == "<=") return got.text <= literal;
        if (op == ">") return got.text > literal;
        if (op == ">=") return got.text >= literal;
        return false;
    }
    return false;
}

}

bool Scenario::load(const std::string& file, Scenario& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(file, ss.str(), out, error);
}

bool Scenario::parse(const std::string& name, const std::string& text, Scenario& out, std::string& error) {
    out = Scenario();
    out.file_ = name;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        Line l;
        l.number = number;
        std::string why;
        if (!tokenize(raw, l.words, why)) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        if (l.words.empty()) continue;
        if (const std::string e = shapeError(l); !e.empty()) {
            error = name + ":" + std::to_string(number) + ": " + e;
            return false;
        }
        out.lines_.push_back(std::move(l));
    }
    return true;
}

int Scenario::fail(const Line& line, const std::string& expected, const std::string& got) {
    std::cout << file_ << ":" << line.number << ": expected " << expected << ", got " << got << std::endl;
    return kFailed;
}

int Scenario::misunderstood(const Line& line, const std::string& why) {
    std::cout << file_ << ":" << line.number << ": " << why << std::endl;
    return kMisunderstood;
}

bool Scenario::check(const Line& line, std::size_t first, ScenarioValues& values, std::string& got) {
    const Observed v = values.read(line.words[first]);
    got = v.describe();
    return compare(v, line.words[first + 1], line.words[first + 2]);
}

int Scenario::run(const Options& options) {
    Game game(options, options.dataDir.empty());
    const RunMode mode = options.mode == RunMode::Default ? RunMode::Headless : options.mode;
    std::string error;
    if (!game.openDisplay(mode, error)) {
        std::cout << file_ << ": cannot run: " << error << std::endl;
        return kMisunderstood;
    }
    ScenarioValues values(game.engine());
    // Store set-up and a first load before any frame shape the install the game starts on; the
    // game starts at the first line that needs it running (checks of the store do not).
    for (const Line& line : lines_) {
        const std::string& cmd = line.words[0];
        const bool setUp = cmd == "store" || cmd == "load" || cmd == "echo" ||
                           (cmd == "expect" && line.words[1].rfind("store.", 0) == 0);
        if (!game.started() && !setUp) game.start(initialScene_);
        if (!game.started() && cmd == "load") {
            initialScene_ = std::atoi(line.words[1].c_str());
            continue;
        }
        const int status = runLine(line, game, values);
        if (status != 0) return status;
    }
    std::cout << "scenario passed: " << checks_ << " checks" << std::endl;
    return 0;
}

int Scenario::runLine(const Line& line, Game& game, ScenarioValues& values) {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    Engine& engine = game.engine();
    try {
        if (cmd == "echo") {
            std::string text;
            for (std::size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
            std::cout << text << std::endl;
        } else if (cmd == "store") {
            SettingsStore& store = engine.store();
            if (w[1] == "clear") store.clear();
            else if (w[1] == "int") store.setInt(w[2], static_cast<int>(std::strtol(w[3].c_str(), nullptr, 10)));
            else store.setFloat(w[2], std::strtof(w[3].c_str(), nullptr));
        } else if (cmd == "load") {
            engine.loadScene(std::atoi(w[1].c_str()));
        } else if (cmd == "frames") {
            const long n = std::atol(w[1].c_str());
            for (long i = 0; i < n; ++i) game.frame();
        } else if (cmd == "wait") {
            const double seconds = std::strtod(w[1].c_str(), nullptr);
            const double end = engine.time().time() + seconds;
            // Waiting counts scaled time; give up if it stands still (time scale 0).
            const long cap = static_cast<long>(seconds / game.frameTime() * 20) + 600;
            long n = 0;
            while (engine.time().time() < end - 1e-6) {
                if (++n > cap) return fail(line, w[1] + " seconds of game time to pass", "time standing still (time scale " +
                                                    std::to_string(engine.time().timeScale()) + ")");
                game.frame();
            }
        } else if (cmd == "until") {
            const double limit = std::strtod(w[5].c_str(), nullptr);
            const double start = engine.time().unscaledTime();
            std::string got;
            while (!check(line, 1, values, got)) {
                if (engine.time().unscaledTime() - start > limit + 1e-9)
                    return fail(line, w[1] + " " + w[2] + " " + w[3] + " within " + w[5] + " s", got);
                game.frame();
            }
            ++checks_;
        } else if (cmd == "expect") {
            std::string got;
            if (!check(line, 1, values, got)) return fail(line, w[1] + " " + w[2] + " " + w[3], got);
            ++checks_;
        } else if (cmd == "call") {
            std::string selector, op;
            ScenarioValues::splitCall(w[1], selector, op);
            Selection s = values.select(selector);
            if (!s.object) return fail(line, "an object for " + selector, "<" + s.missing + ">");
            // The named script when the selector names one, else the first script declaring the operation.
            ScriptBase* target = dynamic_cast<ScriptBase*>(s.component);
            if (target && !target->typeInfo().findOp(op)) target = nullptr;
            if (!target)
                for (const auto& c : s.object->components())
                    if (auto* sc = dynamic_cast<ScriptBase*>(c.get()); sc && sc->typeInfo().findOp(op)) {
                        target = sc;
                        break;
                    }
            if (!target) return fail(line, "a script with operation " + op + " on " + selector, "none");
            const OpInfo* info = target->typeInfo().findOp(op);
            Arg arg;
            const std::string word = w.size() > 2 ? w[2] : "";
            if (!parseArg(info->arg, word, arg))
                return misunderstood(line, "operation " + op + " takes " + argTypeName(info->arg) +
                                               (word.empty() ? ", and no argument was given" : ", not '" + word + "'"));
            target->call(op, arg);
        } else if (cmd == "click" || cmd == "drag") {
            Selection s = values.select(w[1]);
            Vec2 centre;
            std::string why;
            if (!values.centreOf(s, centre, why)) return fail(line, "an active element for " + w[1], "<" + why + ">");
            UiSystem& ui = engine.service<UiSystem>();
            if (cmd == "click") {
                ui.clickAt(centre);
            } else {
                const Vec2 delta(std::strtof(w[2].c_str(), nullptr), std::strtof(w[3].c_str(), nullptr));
                ui.dragAt(centre, delta);
                ui.releaseAt(centre + delta);
            }
        } else if (cmd == "press" || cmd == "release" || cmd == "tap") {
            Input& input = engine.service<Input>();
            // A tap is held for one frame: the input service keeps a press and release fed
            // between two frames apart.
            if (cmd != "release") input.setButton(w[1], "scenario", true);
            if (cmd != "press") input.setButton(w[1], "scenario", false);
        } else if (cmd == "axis") {
            engine.service<Input>().setAxis(w[1], "scenario", std::strtof(w[2].c_str(), nullptr));
        } else if (cmd == "key") {
            Input& input = engine.service<Input>();
            input.setKey(w[1], true);
            input.setKey(w[1], false);
        } else if (cmd == "place") {
            Selection s = values.select(w[1]);
            if (!s.object) return fail(line, "an object for " + w[1], "<" + s.missing + ">");
            Vec3 to;
            if (w[2] == "at") {
                Selection t = values.select(w[3]);
                if (!t.object) return fail(line, "an object for " + w[3], "<" + t.missing + ">");
                to = t.object->transform().position();
            } else {
                to = Vec3(std::strtof(w[2].c_str(), nullptr), std::strtof(w[3].c_str(), nullptr),
                          std::strtof(w[4].c_str(), nullptr));
            }
            s.object->transform().setPosition(to);
        } else if (cmd == "screenshot") {
            std::string why;
            if (!engine.service<Renderer>().backend().draws()) {
                std::cout << "screenshot " << w[1] << ": skipped, nothing is drawn in headless mode" << std::endl;
            } else if (!engine.service<Renderer>().screenshot(w[1], why)) {
                return fail(line, "a screenshot in " + w[1], why);
            }
        } else {
            return misunderstood(line, "'" + cmd + "' is not available in this build yet");
        }
    } catch (const ScenarioSyntaxError& e) {
        return misunderstood(line, e.message);
    }
    return 0;
}

}
