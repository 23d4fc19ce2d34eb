// scenario_fuzz: writes hostile scenario files and plays each one headless in a child process,
// failing on any crash, signal, hang, sanitizer report, or exit status other than 0, 1 or 2.
//
//   scenario_fuzz [--files N] [--seed S] [--frames F] [--jobs J] [--corpus DIR] [--work DIR] [--keep]
//
// The files are mutations of the scenario files under --corpus and lines built from the
// grammar of commands, selectors, numbers, quotes and markers; the same seed writes the same
// files. Each child plays one file with a cap of F frames, so a `frames 9999999` line costs no
// more than any other; J children run at once. A failing file is kept under WORK/failed/ with
// what the child printed.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

// ---- The grammar: words a scenario line is made of, good ones and hostile ones side by side.

const std::vector<std::string> kVerbs = {
    "store", "load", "frames", "wait", "until", "expect", "click", "drag", "press", "release", "tap", "axis",
    "key", "call", "place", "screenshot", "echo", "tree", "damage"};
const std::vector<std::string> kBadVerbs = {"jump", "", "EXPECT", "store clear", "frames\xc2\xa0"};

// Each pool comes in two halves: words the reader takes (which may still name nothing in the
// running game) and words it must refuse. Mostly taking the first keeps many files running.
const std::vector<std::string> kSelectors = {
    "Canvas/Panel/Objective", "Canvas/Panel/HealthBack/HealthFill", "Canvas/Next", "Canvas/Fire", "Canvas",
    "Bus", "Jet", "Robot/Head", "Startup", "#Enemy", "#MainCamera", "#Player", "@ShowcaseControls",
    "@ShowcaseControls.bar", "@ShowcaseControls.objective", "@ShowcaseControls.kills", "@StartupStep",
    "=ShowcaseControls.Advance", "=ShowcaseControls.SetFill:1", "=ShowcaseControls.SetFill:0.5",
    "=ShowcaseControls.SetFill:1.5.x", "@Button.onClick[0]", "@Button.onClick", "@Button.onClick[7]",
    "@ShowcaseControls.bar[0]", "@ShowcaseControls.bar.fill.active", "@ShowcaseControls.kills.x.y",
    "@ShowcaseControls.bar[2147483647]", "@Image.fillAmount", "@Rigidbody.x", "Canvas\\Panel",
    "Canvas/\xd0\x9f\xd0\xb0\xd1\x83\xd0\xb7\xd0\xb0/\xe7\xbb\xa7\xe7\xbb\xad", "\xff\xfe", "#\xe5\x90\x8d",
};
const std::vector<std::string> kBadSelectors = {
    ".=x", "Nope.=x", "=", "@", "#", "=A.", "=.x", "@.x", "@A..b", "@A.", "a//b", "/", "Canvas/", "//",
    "@ShowcaseControls.bar[99999999999999999999]", "@ShowcaseControls.=bar", "@ShowcaseControls.bar[-1]",
    "@ShowcaseControls.bar[", "@ShowcaseControls.bar]", "@ShowcaseControls.bar[1e3]",
    "=ShowcaseControls.SetFill:1.=field[99999999999999999999]", "=ShowcaseControls.SetFill:", "=A.B:.",
    "#Enemy.=x", "#.active", "\xe5\x90\x8d.\xe5\x90\x8d", "@\xc3\x9cn\xc3\xaf" "c.x", "",
};

const std::vector<std::string> kProperties = {
    "active", "exists", "text", "fill", "interactable", "tag", "name", "position.x", "position.y", "scale.z",
    "speed"};
const std::vector<std::string> kBadProperties = {
    "colour", "", "=x", "[0]", "position", "position.w", ".", "active[0]", "exists.exists"};

const std::vector<std::string> kNamedValues = {
    "scene", "timescale", "audio.paused", "store.int:Coins", "store.float:SoundVolume", "store.int:",
    "count:#Enemy", "count:#", "log:scene", "log:", "state.pause", "state.enemyKilled", "store.int:LevelLock"};
const std::vector<std::string> kBadNamedValues = {
    "audio.volume", "state.nope", "state.", "ads.fullscreen", "analytics:x", "analytics.last:x"};

const std::vector<std::string> kNumbers = {
    "0", "1", "-1", "2", "3", "5", "0.5", "-0", ".5", "5.", "1.5", "+3", "0.0001", "10", "30", "0.25"};
const std::vector<std::string> kBadNumbers = {
    "6", "9", "1e3", "0x10", "99999999999", "4294967297", "1e17", "100000000000000000", "nan", "inf", "-inf",
    "--3", "", "1 2", "-99999999999999999999999", "1e-400", "3.4e39", "123456789012345678901234567890",
    "2147483648", "-2147483649", "86401", "10000001", "0.", ".", "-", "1,5", "\xd9\xa3", "0b101", "1_000"};

const std::vector<std::string> kOps = {"==", "!=", "<", "<=", ">", ">="};
const std::vector<std::string> kBadOps = {"===", "=<", "", "=", "<>"};

const std::vector<std::string> kNames = {
    "Fire1", "Fire2", "Forward", "Horizontal", "Vertical", "escape", "space", "C", "\"Mouse X\"",
    "\xe2\x9c\x88", "Fire1#x", "\"\""};
const std::vector<std::string> kBadNames = {"", "Mouse X", "\"Fire1", "#"};

const std::vector<std::string> kFiles = {"look.png", "X.PNG", "a/b.png"};
const std::vector<std::string> kBadFiles = {"../x.png", "/tmp/x.png", "x.txt", "", ".png", "a/../../b.png"};

const std::vector<std::string> kOpsToCall = {"Advance", "SetFill", "OnClick", "Nope", "ChangeMode", ""};

class Grammar {
public:
    static constexpr int kBadPercent = 8;

    explicit Grammar(std::uint64_t seed) : rng_(seed) {}

    std::size_t below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    const std::string& pick(const std::vector<std::string>& v) { return v[below(v.size())]; }

    // Usually a word the reader takes, sometimes one it must refuse.
    const std::string& mix(const std::vector<std::string>& good, const std::vector<std::string>& bad) {
        return chance(kBadPercent) ? pick(bad) : pick(good);
    }
    std::string number() {
        if (chance(2)) return std::string(1 + below(400), static_cast<char>('0' + below(10)));
        return mix(kNumbers, kBadNumbers);
    }
    std::string selector() {
        if (chance(2)) return std::string(1 + below(3000), 'a');
        return mix(kSelectors, kBadSelectors);
    }
    std::string value() {
        if (chance(35)) return mix(kNamedValues, kBadNamedValues);
        std::string s = selector();
        if (s[0] != '@' || chance(60)) s += "." + mix(kProperties, kBadProperties);
        return s;
    }
    std::string literal() {
        switch (below(4)) {
        case 0: return number();
        case 1: return chance(50) ? "true" : "false";
        case 2: return "\"" + pick(kNames) + "\"";
        default: return pick(kSelectors);
        }
    }
    std::string check() { return value() + " " + mix(kOps, kBadOps) + " " + literal(); }

    // One line built from the grammar: mostly the right shape, often with a wrong word in it.
    std::string line() {
        const std::string& verb = mix(kVerbs, kBadVerbs);
        std::string l = verb;
        const auto add = [&](const std::string& w) { l += " " + w; };
        if (verb == "store") {
            const char* kinds[] = {"clear", "int", "float", "clear", "int", "float", "bool"};
            add(kinds[below(chance(kBadPercent) ? 7 : 6)]);
            if (l != "store clear") {
                add(chance(80) ? "Coins" : mix(kNames, kBadNames));
                add(number());
            }
        } else if (verb == "load") {
            add(chance(kBadPercent) ? number() : std::to_string(below(6)));
        } else if (verb == "frames" || verb == "wait") {
            add(number());
        } else if (verb == "until") {
            add(check());
            add(chance(85) ? "within" : "in");
            add(number());
        } else if (verb == "expect") {
            add(check());
        } else if (verb == "click" || verb == "tree") {
            if (verb == "click" || chance(70)) add(selector());
        } else if (verb == "drag") {
            add(selector());
            add(number());
            add(number());
        } else if (verb == "press" || verb == "release" || verb == "tap" || verb == "key") {
            add(mix(kNames, kBadNames));
        } else if (verb == "axis") {
            add(mix(kNames, kBadNames));
            add(number());
        } else if (verb == "call") {
            add(selector() + "." + pick(kOpsToCall));
            if (chance(60)) add(chance(50) ? number() : mix(kNames, kBadNames));
        } else if (verb == "place") {
            add(selector());
            if (chance(40)) {
                add("at");
                add(selector());
            } else {
                for (int i = 0; i < 3; ++i) add(number());
            }
        } else if (verb == "screenshot") {
            add(mix(kFiles, kBadFiles));
        } else if (verb == "damage") {
            add(selector());
            add(number());
            if (chance(40)) {
                add(chance(90) ? "by" : pick(kNames));
                add(selector());
            }
        } else if (verb == "echo") {
            for (std::size_t i = below(4); i > 0; --i) add(pick(kNames));
        }
        // Extra or missing words, comments and stray quotes.
        if (chance(3)) add(pick(kNames));
        if (chance(4)) l += " # comment";
        if (chance(2)) l += "\"";
        if (chance(1)) l.insert(below(l.size() + 1), 1, '\0');
        return l;
    }

    // Changes one thing in a copy of a corpus file.
    void mutate(std::vector<std::string>& lines) {
        if (lines.empty()) {
            lines.push_back(line());
            return;
        }
        const std::size_t i = below(lines.size());
        std::string& l = lines[i];
        static const char markers[] = {'"', '#', '.', '=', '[', ']', ':', '@', '/', ' ', '\t', '\r', '\\'};
        switch (below(10)) {
        case 0: lines.erase(lines.begin() + static_cast<long>(i)); break;
        case 1: lines.insert(lines.begin() + static_cast<long>(i), l); break;
        case 2: std::swap(l, lines[below(lines.size())]); break;
        case 3: lines.insert(lines.begin() + static_cast<long>(i), line()); break;
        case 4: l = replaceWord(l, number()); break;
        case 5: l = replaceWord(l, selector()); break;
        case 6: l.insert(below(l.size() + 1), 1, markers[below(sizeof markers)]); break;
        case 7: l = l.substr(0, below(l.size() + 1)); break;
        case 8:
            if (!l.empty()) l[below(l.size())] = static_cast<char>(below(256));
            break;
        default: l += chance(50) ? "[99999999999999999999]" : ".=x"; break;
        }
    }

private:
    std::string replaceWord(const std::string& l, const std::string& with) {
        std::vector<std::string> words;
        std::istringstream in(l);
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) return with;
        words[below(words.size())] = with;
        std::string out;
        for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
        return out;
    }

    std::mt19937_64 rng_;
};

std::vector<std::vector<std::string>> readCorpus(const fs::path& dir) {
    std::vector<std::vector<std::string>> files;
    if (dir.empty() || !fs::is_directory(dir)) return files;
    std::vector<fs::path> paths;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().extension() == ".scenario") paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());  // the same seed makes the same files
    for (const fs::path& p : paths) {
        std::ifstream in(p);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        files.push_back(std::move(lines));
    }
    return files;
}

// Judges how a child ended: only exit 0, 1 or 2 with no sanitizer report is a good outcome.
bool judge(int status, const std::string& output, unsigned timeoutSeconds, std::string& what) {
    const bool reported = output.find("Sanitizer") != std::string::npos || output.find("runtime error:") != std::string::npos;
    if (WIFSIGNALED(status)) {
        what = WTERMSIG(status) == SIGALRM ? "no end within " + std::to_string(timeoutSeconds) + " s"
                                           : "signal " + std::to_string(WTERMSIG(status));
        return false;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    what = "exit " + std::to_string(code) + (reported ? " with a sanitizer report" : "");
    return code >= 0 && code <= 2 && !reported;
}

// Plays a parsed file in a child process, its output going to `out`, so a crash is a result to
// report rather than the end of the run.
pid_t start(trelm::Scenario& scenario, const fs::path& out, long frames, unsigned timeoutSeconds) {
    std::cout.flush();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(100);
    dup2(fd, 1);
    dup2(fd, 2);
    close(fd);
    alarm(timeoutSeconds);
    trelm::Options options;
    options.mode = trelm::RunMode::Headless;
    options.frames = frames;
    const int status = scenario.run(options);
    std::cout.flush();
    std::exit(status);  // exit, not _exit: the leak check runs at exit
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::vector<std::string>& lines) {
    std::ofstream out(p, std::ios::binary);
    for (const std::string& l : lines) out << l << '\n';
}

struct Tally {
    long byStatus[3] = {0, 0, 0};
    long failures = 0;
};

struct Running {
    fs::path file;
    fs::path out;
};

}

int main(int argc, char** argv) {
    long files = 2000;
    std::uint64_t seed = 1;
    long frames = 20;
    long jobs = 1;
    constexpr unsigned kTimeout = 60;
    fs::path corpus, work = "scenario-fuzz";
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--files" && hasValue) files = std::atol(argv[++i]);
        else if (a == "--seed" && hasValue) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--frames" && hasValue) frames = std::atol(argv[++i]);
        else if (a == "--jobs" && hasValue) jobs = std::max(1L, std::atol(argv[++i]));
        else if (a == "--corpus" && hasValue) corpus = argv[++i];
        else if (a == "--work" && hasValue) work = argv[++i];
        else if (a == "--keep") keep = true;
        else {
            std::cerr << "usage: scenario_fuzz [--files N] [--seed S] [--frames F] [--jobs J] [--corpus DIR] "
                         "[--work DIR] [--keep]\n";
            return 2;
        }
    }
    const auto base = readCorpus(corpus);
    fs::remove_all(work);
    fs::create_directories(work / "failed");
    Grammar g(seed);
    Tally tally;
    std::map<pid_t, Running> running;

    const auto finish = [&](const fs::path& file, const fs::path& out, bool ok, const std::string& what,
                            const std::string& output) {
        if (ok) {
            ++tally.byStatus[what[5] - '0'];
            if (!keep) fs::remove(file);
            if (!out.empty()) fs::remove(out);
            return;
        }
        ++tally.failures;
        const fs::path kept = work / "failed" / file.filename();
        fs::rename(file, kept);
        std::ofstream(kept.string() + ".out", std::ios::binary) << output;
        if (!out.empty()) fs::remove(out);
        std::cout << "FAILED " << kept.string() << ": " << what << "\n" << output.substr(0, 3000) << std::endl;
    };
    const auto reapOne = [&] {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        auto it = running.find(pid);
        if (it == running.end()) return;
        const std::string output = readAll(it->second.out);
        std::string what;
        const bool ok = judge(status, output, kTimeout, what);
        finish(it->second.file, it->second.out, ok, what, output);
        running.erase(it);
    };

    for (long n = 0; n < files; ++n) {
        // Half mutate a corpus file a few times over; the rest are built from the grammar alone.
        std::vector<std::string> lines;
        if (!base.empty() && g.chance(50)) {
            lines = base[g.below(base.size())];
            for (std::size_t k = 1 + g.below(4); k > 0; --k) g.mutate(lines);
        } else {
            for (std::size_t k = g.below(8); k > 0; --k) lines.push_back(g.line());
        }
        if (n > 0 && n % 10000 == 0)
            std::cout << n << " files, " << tally.failures << " bad outcomes so far" << std::endl;
        const fs::path file = work / ("case" + std::to_string(n) + ".scenario");
        writeFile(file, lines);
        // Reading runs here, so files the reader refuses cost no process; a crash while reading
        // ends this program and leaves its file behind as the newest case in the folder.
        trelm::Scenario scenario;
        std::string error;
        if (!trelm::Scenario::load(file.string(), scenario, error)) {
            finish(file, {}, true, "exit 2", error);
            continue;
        }
        while (static_cast<long>(running.size()) >= jobs) reapOne();
        const fs::path out = file.string() + ".out";
        const pid_t pid = start(scenario, out, frames, kTimeout);
        if (pid < 0) {
            finish(file, {}, false, "cannot start a process", "");
            continue;
        }
        running[pid] = {file, out};
    }
    while (!running.empty()) reapOne();
    std::cout << "files tried: " << files << ", crashes or bad outcomes: " << tally.failures
              << " (exit 0: " << tally.byStatus[0] << ", exit 1: " << tally.byStatus[1]
              << ", exit 2: " << tally.byStatus[2] << "), seed " << seed << std::endl;
    return tally.failures == 0 ? 0 : 1;
}
