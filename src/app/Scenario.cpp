/*
 * Reads a scenario file into commands and plays them against one game, turning the outcome into a
 * status. load guards the reading and hands the text to parse. run(options) sets up the game, its
 * display and any recording, then calls run(game, options), which visits the commands in file
 * order with one ScenarioRunner. The runner keeps the current line for messages, the frame count
 * and the fingers that are down, so a handler can depend on earlier lines. The first status other
 * than 0 ends the run, and a spent frame limit leaves by exception.
 */
#include "app/Scenario.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <map>

#include "app/Game.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioTree.h"
#include "app/ScenarioValues.h"
#include "app/SessionRecorder.h"
#include "combat/DamageManager.h"
#include "effects/SettingsApplier.h"
#include "platform/core/Log.h"
#include "platform/core/ScriptBase.h"
#include "platform/i18n/Translator.h"
#include "platform/input/Input.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/packages/dailyrewards/DailyClock.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreService.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "state/ContentFile.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

// The two statuses besides 0, a pass: 1 says the game did not do what a line expected, 2 says the
// run could not be set up, a line could not be carried out or the recording was not written whole.
constexpr int kFailed = 1;
constexpr int kNotCarriedOut = 2;
// A scenario is a page of text; anything larger is a wrong file (or a device that never ends).
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

// The size is worked out at the first call and kept; parse passes it to the parser as the number
// of scenes.
int sceneCount() {
    static const int n = static_cast<int>(buildList().size());
    return n;
}

// The kind of the observed value decides which side of the literal is used: its number, its flag
// or its text. When the literal has no such number or flag the check fails, whatever the operator.
bool compare(const Observed& got, Comparison op, const Literal& literal) {
    const auto ordered = [op](const auto& a, const auto& b) {
        switch (op) {
        case Comparison::Equal: return a == b;
        case Comparison::NotEqual: return a != b;
        case Comparison::Less: return a < b;
        case Comparison::LessEqual: return a <= b;
        case Comparison::Greater: return a > b;
        case Comparison::GreaterEqual: return a >= b;
        }
        return false;
    };
    switch (got.kind) {
    // Even != fails on a missing value, so a check cannot pass merely because the thing it names
    // is not there.
    case Observed::Kind::Missing: return false;
    case Observed::Kind::Number: {
        if (!literal.number) return false;
        // Floats compare within a tolerance, so 0.1667 matches a sixth.
        const double a = got.number, b = *literal.number;
        constexpr double eps = 1e-4;
        // The tolerance widens ==, <= and >= and narrows !=, while < and > stay exact. So 5.00005
        // against 5 satisfies ==, <= and > all at once.
        switch (op) {
        case Comparison::Equal: return std::abs(a - b) <= eps;
        case Comparison::NotEqual: return std::abs(a - b) > eps;
        case Comparison::Less: return a < b;
        case Comparison::LessEqual: return a <= b + eps;
        case Comparison::Greater: return a > b;
        case Comparison::GreaterEqual: return a >= b - eps;
        }
        return false;
    }
    case Observed::Kind::Bool:
        // Flags have no order here, so a check such as "less than true" fails instead of comparing
        // false with true.
        if (!literal.flag || (op != Comparison::Equal && op != Comparison::NotEqual)) return false;
        return ordered(got.flag, *literal.flag);
    // Text is ordered character by character, not by the number it may spell: "10" comes before
    // "9".
    case Observed::Kind::Text: return ordered(got.text, literal.text);
    }
    return false;
}

// A line that changes the game other than through its inputs: a recording copies it as written.
bool changesTheWorld(const Action& a) {
    // A new command that alters the game other than through its inputs has to join this list, or a
    // recording made from a scenario would play back without it.
    return std::holds_alternative<command::StoreClear>(a) || std::holds_alternative<command::StoreInt>(a) ||
           std::holds_alternative<command::StoreFloat>(a) || std::holds_alternative<command::Load>(a) ||
           std::holds_alternative<command::Call>(a) || std::holds_alternative<command::Damage>(a) ||
           std::holds_alternative<command::Place>(a) || std::holds_alternative<command::SetLanguage>(a) ||
           std::holds_alternative<command::Seed>(a) || std::holds_alternative<command::Today>(a);
}

// Thrown when the run has used the frames it was allowed.
struct FrameLimitReached {};

// The first part of the relative path `file` that is a symbolic link, or empty: a link anywhere
// would let a screenshot land outside the run's folder.
std::string linkOnTheWay(const std::string& file) {
    // For "shots/a/b.png" this tests "shots", then "shots/a", then the file itself. symlink_status
    // looks at the link and not at its target, and a part that does not exist yet is no link, so
    // new files pass.
    std::filesystem::path so_far;
    for (const auto& part : std::filesystem::path(file)) {
        so_far /= part;
        std::error_code ec;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(so_far, ec))) return so_far.string();
    }
    return {};
}

}

// Carries out one command at a time against a running game.
struct ScenarioRunner {
    // run() fills these members by position, so a member added or moved here needs the same change
    // in its initialiser. The scenario and the game are references and must outlive the runner.
    Scenario& scenario;
    Game& game;
    ScenarioValues values;
    // fail and notCarriedOut read the line number through this pointer, so it has to be set before
    // a command is visited.
    const Command* current = nullptr;
    // Counts the expect and until lines that held, for the closing message.
    int checks = 0;
    long framesRun = 0;
    std::optional<long> frameLimit;
    std::map<int, Vec2> fingers;  // where each finger that is down was last put

    Engine& engine() { return game.engine(); }

    void frame() {
        // Tested before the frame runs: with a limit of 3, three frames run and the fourth call
        // throws. A scenario that needs exactly 3 frames therefore still passes. Handlers must
        // step the game through here, or their frames would escape the limit.
        if (frameLimit && framesRun >= *frameLimit) throw FrameLimitReached{};
        ++framesRun;
        game.frame();
    }
    int fail(const std::string& expected, const std::string& got) {
        std::cout << scenario.file_ << ":" << current->line << ": expected " << expected << ", got " << got << std::endl;
        return kFailed;
    }
    int notCarriedOut(const std::string& why) {
        std::cout << scenario.file_ << ":" << current->line << ": " << why << std::endl;
        return kNotCarriedOut;
    }
    // got is filled whether or not the check holds, so that until can report the last value it saw
    // when its time runs out.
    bool holds(const Check& c, std::string& got) {
        const Observed v = values.read(c.value);
        got = v.describe();
        if (compare(v, c.op, c.literal)) return true;
        // A number meeting a word that is no number can never hold: say which side is off.
        if (v.kind == Observed::Kind::Number && !c.literal.number)
            got += " (and '" + c.literal.text + "' is not a number)";
        return false;
    }

    int operator()(const command::StoreClear&) {
        engine().service<StoreService>().store().clear();
        return 0;
    }
    int operator()(const command::StoreInt& c) {
        engine().service<StoreService>().store().setInt(c.key, c.value);
        return 0;
    }
    int operator()(const command::StoreFloat& c) {
        engine().service<StoreService>().store().setFloat(c.key, c.value);
        return 0;
    }
    // Reached once the game has started; run() keeps a load that comes earlier as the scene to
    // start with.
    int operator()(const command::Load& c) {
        engine().loadScene(c.scene);
        return 0;
    }
    int operator()(const command::Frames& c) {
        for (long i = 0; i < c.count; ++i) frame();
        return 0;
    }
    int operator()(const command::Wait& c) {
        // The end is fixed in scaled game time, so at time scale 0.5 the wait takes twice as many
        // frames.
        const double end = engine().time().time() + c.seconds;
        // Waiting counts scaled time; give up if it stands still (time scale 0).
        const double frames = c.seconds / game.frameTime() * 20 + 600;
        // Allows twenty times the frames needed at normal speed, plus 600: 2 seconds at 1/60 need
        // 120 frames, so the cap is 3000. The bound of 1e12 keeps a very long wait or a tiny frame
        // time from giving a double too large to convert to long.
        const long cap = static_cast<long>(std::min(frames, 1e12));
        // The small slack absorbs rounding in the summed frame times, which could otherwise cost
        // one frame more than the wait needs.
        for (long n = 0; engine().time().time() < end - 1e-6; ++n) {
            if (n >= cap)
                return fail(c.written + " seconds of game time to pass",
                            "time standing still (time scale " + std::to_string(engine().time().timeScale()) + ")");
            frame();
        }
        return 0;
    }
    int operator()(const command::Until& c) {
        // Unscaled time is used so that the limit still runs out while the game is paused at time
        // scale 0. The check comes before the first frame, so a condition that already holds costs
        // no frame.
        const double start = engine().time().unscaledTime();
        std::string got;
        while (!holds(c.check, got)) {
            // The limit has to be passed, not just reached. With 1 s and unscaled time moving 0.25
            // s a frame, the check is made at 0, 0.25 and so on up to 1.0, and once more at 1.25
            // before the line fails.
            if (engine().time().unscaledTime() - start > c.seconds + 1e-9)
                return fail(c.check.written + " within " + c.written + " s", got);
            frame();
        }
        ++checks;
        return 0;
    }
    int operator()(const command::Expect& c) {
        std::string got;
        if (!holds(c.check, got)) return fail(c.check.written, got);
        ++checks;
        return 0;
    }
    // Click and drag share pointer(), where a null delta stands for a click.
    int operator()(const command::Click& c) { return pointer(c.target, nullptr); }
    int operator()(const command::Drag& c) { return pointer(c.target, &c.delta); }
    int pointer(const Selector& target, const Vec2* delta) {
        const Selection s = values.select(target);
        Vec2 centre;
        std::string why;
        if (!values.centreOf(s, centre, why)) return fail("an active element for " + target.text, "<" + why + ">");
        UiSystem& ui = engine().service<UiSystem>();
        if (!delta) {
            ui.clickAt(centre);
        } else {
            // The drag starts at the element's centre and the release comes where it ended: from
            // (100, 100) with a delta of (50, 0), the release is at (150, 100).
            ui.dragAt(centre, *delta);
            ui.releaseAt(centre + *delta);
        }
        return 0;
    }
    // A line with both down and up is a tap; with one of them it presses or lets go, so a button
    // can stay held across later lines. Press and release must name the same source, "scenario",
    // to be matched.
    int operator()(const command::Hold& c) {
        Input& input = engine().service<Input>();
        // A tap is held for one frame: the input service keeps a press and release fed between
        // two frames apart.
        if (c.down) input.setButton(c.name, "scenario", true);
        if (c.up) input.setButton(c.name, "scenario", false);
        return 0;
    }
    int operator()(const command::Axis& c) {
        engine().service<Input>().setAxis(c.name, "scenario", c.value);
        return 0;
    }
    int operator()(const command::Key& c) {
        Input& input = engine().service<Input>();
        input.setKey(c.name, true);
        input.setKey(c.name, false);
        return 0;
    }
    int operator()(const command::Call& c) {
        const Selection s = values.select(c.target);
        if (!s.object) return fail("an object for " + c.target.text, "<" + s.missing + ">");
        // The named script when the selector names one, else the first script declaring the operation.
        ScriptBase* target = dynamic_cast<ScriptBase*>(s.component);
        // A named script that does not declare the operation is dropped, and the search below goes
        // on over the object's other scripts.
        if (target && !target->typeInfo().findOp(c.op)) target = nullptr;
        if (!target)
            for (const auto& comp : s.object->components())
                if (auto* sc = dynamic_cast<ScriptBase*>(comp.get()); sc && sc->typeInfo().findOp(c.op)) {
                    target = sc;
                    break;
                }
        if (!target) return fail("a script with operation " + c.op + " on " + c.target.text, "none");
        // Cannot be null: a target is kept or chosen above when findOp finds the operation on it.
        const OpInfo* info = target->typeInfo().findOp(c.op);
        Arg arg;
        if (!argumentFor(info->arg, c.argument, arg))
            return notCarriedOut("operation " + c.op + " takes " + argTypeName(info->arg) +
                                 (c.argument.given ? ", not '" + c.argument.text + "'" : ", and no argument was given"));
        target->call(c.op, arg);
        return 0;
    }
    // With another object named, its position at this moment wins over any coordinates. It is
    // copied once, so the placed object does not follow the other one afterwards.
    int operator()(const command::Place& c) {
        const Selection s = values.select(c.target);
        if (!s.object) return fail("an object for " + c.target.text, "<" + s.missing + ">");
        Vec3 to = c.to.value_or(Vec3(0.0f));
        if (c.at) {
            const Selection t = values.select(*c.at);
            if (!t.object) return fail("an object for " + c.at->text, "<" + t.missing + ">");
            to = t.object->transform().position();
        }
        s.object->transform().setPosition(to);
        return 0;
    }
    // The path is checked for links first, even when nothing is drawn. A skipped picture in
    // headless mode still counts as success, so the same file can run with or without a display.
    int operator()(const command::Screenshot& c) {
        Renderer& renderer = engine().service<Renderer>();
        std::string why;
        if (const std::string link = linkOnTheWay(c.file); !link.empty())
            return fail("a screenshot in " + c.file, link + " is a symbolic link, which a screenshot does not follow");
        if (!renderer.backend().draws())
            std::cout << "screenshot " << c.file << ": skipped, nothing is drawn in headless mode" << std::endl;
        else if (!renderer.screenshot(c.file, why))
            return fail("a screenshot in " + c.file, why);
        return 0;
    }
    int operator()(const command::SetLanguage& c) {
        const auto all = languages::all();
        const auto it = std::find_if(all.begin(), all.end(), [&](const Language& l) { return l.code == c.code; });
        // The store keeps the language's position in the list plus one, so the first language is
        // stored as 1 and the third as 3.
        engine().service<StoreService>().store().setInt(keys::Language, static_cast<int>(it - all.begin()) + 1);
        // Before the first frame the store is all there is; the first scene's settings apply it.
        if (!game.started()) return 0;
        SettingsApplier::applyLanguage(engine());
        const std::string& shown = engine().service<Translator>().language();
        // Asks the translator what it now uses instead of relying on the stored number, so a
        // language that did not take effect fails the line.
        if (shown != c.code) return fail("the language " + c.code, shown);
        return 0;
    }
    int operator()(const command::Echo& c) {
        std::cout << c.text << std::endl;
        return 0;
    }
    int operator()(const command::Damage& c) {
        const Selection s = values.select(c.target);
        if (!s.object) return fail("an object for " + c.target.text, "<" + s.missing + ">");
        // Stays null when the line names no killer; a killer that is named but not found fails the
        // line before any damage is done.
        GameObject* killer = nullptr;
        if (c.killer) {
            const Selection k = values.select(*c.killer);
            if (!k.object) return fail("an object for " + c.killer->text, "<" + k.missing + ">");
            killer = k.object;
        }
        // A vehicle's health first, else a robot's; a content error in what the hit sets off is
        // logged, as it would be in play.
        if (auto* vehicle = s.object->getComponent<DamageManager>()) {
            engine().guarded(*vehicle, "damage", [&] { vehicle->ApplyDamage(c.amount, killer); });
            return 0;
        }
        if (auto* character = s.object->getComponent<CharacterHealth>()) {
            // TakeDamage has no place for a killer, so one named in the line has to exist but is
            // not passed on.
            engine().guarded(*character, "damage", [&] { character->TakeDamage(static_cast<float>(c.amount)); });
            return 0;
        }
        return fail("a DamageManager or CharacterHealth on " + c.target.text, "none");
    }
    int operator()(const command::Mouse& c) {
        engine().service<Input>().movePointer(c.delta);
        return 0;
    }
    // Phase 0 puts the finger down, 1 moves it, 2 lifts it and 3 is a tap, down and up at once. A
    // finger must be up before 0 or 3 and down before 1 or 2; the fingers map tells which, and a
    // line out of order fails before any touch is sent.
    int operator()(const command::Finger& c) {
        Input& input = engine().service<Input>();
        const auto down = fingers.find(c.id);
        const bool comesDown = c.phase == 0 || c.phase == 3;
        if (comesDown && down != fingers.end()) return fail("finger " + std::to_string(c.id) + " up before it comes down", "it is down");
        if (!comesDown && down == fingers.end()) return fail("finger " + std::to_string(c.id) + " down first", "it is up");
        if (c.phase == 2) {
            // The finger lifts from where it was last put, so a position on the lifting line plays
            // no part. The touch is sent before the erase, which would leave down dangling.
            input.setTouch(c.id, down->second, TouchPhase::Ended);
            fingers.erase(down);
            return 0;
        }
        Vec2 at = c.at;
        if (c.on) {
            // Where the element is now, so a file holds whatever the screen's size and layout.
            const Selection s = values.select(*c.on);
            Vec2 centre;
            std::string why;
            if (!values.centreOf(s, centre, why)) return fail("an active element for " + c.on->text, "<" + why + ">");
            // With an element named, the line's position is an offset from its centre: centre
            // (400, 300) and (10, 0) give (410, 300).
            at = centre + c.at;
        }
        input.setTouch(c.id, at, c.phase == 1 ? TouchPhase::Moved : TouchPhase::Began);
        if (c.phase == 3) {
            input.setTouch(c.id, at, TouchPhase::Ended);
            // Returns before the map is written, so the finger counts as up after a tap and the
            // same id can come down on the next line.
            return 0;
        }
        // Remembers the place for a later lift, after a move as well as after coming down.
        fingers[c.id] = at;
        return 0;
    }
    int operator()(const command::MouseButton& c) {
        Input& input = engine().service<Input>();
        input.setPointerButton(c.button, true);
        input.setPointerButton(c.button, false);
        return 0;
    }
    int operator()(const command::Resize& c) {
        std::string why;
        if (!game.resize(c.width, c.height, why)) return fail("a picture of " + std::to_string(c.width) + "x" + std::to_string(c.height), why);
        return 0;
    }
    int operator()(const command::Insets& c) {
        game.setSafeArea({static_cast<float>(c.left), static_cast<float>(c.top), static_cast<float>(c.right),
                          static_cast<float>(c.bottom)});
        return 0;
    }
    // A refused event gives status 2 and not 1, because the line could not be carried out and the
    // game was not put to the test.
    int operator()(const command::Lifecycle& c) {
        std::string why;
        if (!game.pushLifecycle(c.event, why)) return notCarriedOut(why);
        return 0;
    }
    // Positions are used as written and no element is looked up, unlike click and drag, so another
    // screen size or layout can put a press beside its element.
    int operator()(const command::Feed& c) {
        const InputFeed& f = c.feed;
        Input& input = engine().service<Input>();
        UiSystem& ui = engine().service<UiSystem>();
        using K = InputFeed::Kind;
        // What id means depends on the kind: the mouse button for PointerButton, the finger for
        // Touch, and the last argument of the UI calls. The switch has no default, so a new kind
        // needs a case here or its input is dropped.
        switch (f.kind) {
        case K::Key: input.setKey(f.name, f.down); break;
        case K::Pointer: input.setPointerPosition(f.at); break;
        case K::PointerButton: input.setPointerButton(f.id, f.down); break;
        case K::Scroll: input.addScroll(f.delta); break;
        case K::Touch: input.setTouch(f.id, f.at, f.phase); break;
        case K::Analog: input.setAnalog(f.name, f.value); break;
        case K::HoldKey: input.holdKey(f.name, f.source, f.down); break;
        case K::Axis: input.setAxis(f.name, f.source, f.value); break;
        case K::Button: input.setButton(f.name, f.source, f.down); break;
        case K::ReleaseSource: input.releaseSource(f.source); break;
        case K::ReleaseAll: input.releaseAll(); break;
        case K::UiClick: ui.clickAt(f.at, f.id); break;
        case K::UiDown: ui.pointerDownAt(f.at, f.id); break;
        case K::UiUp: ui.pointerUpAt(f.at, f.id); break;
        case K::UiRelease: ui.releaseAt(f.at, f.id); break;
        case K::UiDrag: ui.dragAt(f.at, f.delta, f.id); break;
        }
        return 0;
    }
    int operator()(const command::Seed& c) {
        engine().random().setSeed(c.value);
        return 0;
    }
    // Holds for the frames from here on; a later wait also works out its frame cap from the new
    // value.
    int operator()(const command::FrameTime& c) {
        game.setFrameTime(c.seconds);
        return 0;
    }
    int operator()(const command::Focus& c) {
        game.setFocused(c.gained);
        return 0;
    }
    int operator()(const command::Today& c) {
        if (!engine().service<DailyClock>().setToday(c.date)) return notCarriedOut("no such date " + std::to_string(c.date));
        return 0;
    }
    // Without a root the whole engine's tree is printed; with one, just that object's, and a root
    // that is not found fails the line.
    int operator()(const command::Tree& c) {
        if (!c.root) {
            printTree(engine(), std::cout);
            return 0;
        }
        const Selection s = values.select(*c.root);
        if (!s.object) return fail("an object for " + c.root->text, "<" + s.missing + ">");
        printTree(*s.object, std::cout);
        std::cout.flush();
        return 0;
    }
};

bool Scenario::load(const std::string& file, Scenario& out, std::string& error) {
    std::error_code ec;
    // ec is not looked at: a path that does not exist is no directory, falls through to open and
    // is reported there as unreadable.
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status)) {
        error = file + ": is a folder, not a scenario file";
        return false;
    }
    // Opened without blocking and read only if it is a regular file: a FIFO or a device would wait
    // for a writer for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = file + ": cannot be read";
        return false;
    }
    struct stat st {};
    // Asks about the open descriptor and not the path, so the file that is checked is the one that
    // is read, even if the path has been replaced since the status call.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = file + ": is not a regular file, not a scenario file";
        return false;
    }
    std::string text;
    char buf[1 << 16];
    ssize_t n = 0;
    // read may return less than a full buffer, so the loop goes on until it returns 0, the end of
    // the file.
    while ((n = ::read(fd, buf, sizeof buf)) != 0) {
        if (n < 0) {
            // A signal may interrupt the read before any data came; that is no error, and the read
            // is tried again.
            if (errno == EINTR) continue;
            ::close(fd);
            error = file + ": cannot be read";
            return false;
        }
        text.append(buf, static_cast<std::size_t>(n));
        // Checked after each chunk, so a file that is too large is dropped at most 64 KB past the
        // limit instead of being read whole. Exactly 4 MB still passes.
        if (text.size() > kMaxFileBytes) {
            ::close(fd);
            error = file + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB, not a scenario file";
            return false;
        }
    }
    ::close(fd);
    return parse(file, text, out, error);
}

bool Scenario::parse(const std::string& name, const std::string& text, Scenario& out, std::string& error) {
    // Clears what an earlier load left in out, so its commands cannot mix with the new ones. After
    // a failure out is not complete and must not be run.
    out = Scenario();
    out.file_ = name;
    if (!parseScenario(name, text, sceneCount(), out.commands_, error)) return false;
    if (out.commands_.empty()) {
        error = name + ": has no commands, so it would check nothing";
        return false;
    }
    return true;
}

int Scenario::run(const Options& options) {
    std::unique_ptr<Game> made;
    try {
        // With no data folder given, the store stays in memory, so a scenario neither reads nor
        // changes the player's own settings.
        made = std::make_unique<Game>(options, options.dataDir.empty());
    } catch (const ContentFileError& e) {
        std::cout << file_ << ": cannot run: the game's data is not sound: " << e.what() << std::endl;
        return kNotCarriedOut;
    }
    Game& game = *made;
    // A scenario runs headless unless a mode was asked for, unlike normal play, which opens a
    // window when there is a display.
    const RunMode mode = options.mode == RunMode::Default ? RunMode::Headless : options.mode;
    std::string error;
    if (!game.openDisplay(mode, error)) {
        std::cout << file_ << ": cannot run: " << error << std::endl;
        return kNotCarriedOut;
    }
    // Has to come before the commands run, since the first of them may start the game and a
    // recording must be set up by then.
    if (!options.record.empty() && !game.record(options.record, file_, error)) {
        std::cout << file_ << ": cannot run: " << error << std::endl;
        return kNotCarriedOut;
    }
    const int status = run(game, options);
    // The recording is finished after a failed run as well, so the session that led to the failure
    // is kept. If both go wrong, the run's own status is returned.
    if (!game.finishRecording(error)) {
        std::cout << "trelm: " << error << std::endl;
        return status == 0 ? kNotCarriedOut : status;
    }
    return status;
}

int Scenario::run(Game& game, const Options& options) {
    ScenarioRunner runner{*this, game, ScenarioValues(game.engine()), nullptr, 0, 0, options.frames, {}};
    int initialScene = 0;
    try {
        // Store set-up and a first load before any frame shape the install the game starts on;
        // the game starts at the first line that needs it running (checks of the store do not).
        for (const Command& c : commands_) {
            runner.current = &c;
            const auto* expect = std::get_if<command::Expect>(&c.action);
            const bool setUp = std::holds_alternative<command::StoreClear>(c.action) ||
                               std::holds_alternative<command::StoreInt>(c.action) ||
                               std::holds_alternative<command::StoreFloat>(c.action) ||
                               std::holds_alternative<command::Load>(c.action) ||
                               std::holds_alternative<command::Echo>(c.action) ||
                               std::holds_alternative<command::SetLanguage>(c.action) ||
                               std::holds_alternative<command::Seed>(c.action) ||
                               std::holds_alternative<command::FrameTime>(c.action) ||
                               std::holds_alternative<command::Today>(c.action) ||
                               (expect && expect->check.value.named && expect->check.value.named->readsStoreOnly);
            // The lines "load 2" and then ten frames show the order: the load only sets
            // initialScene to 2, and the frames line starts the game there. Of several loads
            // before the start, the last one counts.
            if (!game.started() && !setUp) game.start(initialScene);
            if (!game.started()) {
                if (const auto* load = std::get_if<command::Load>(&c.action)) {
                    initialScene = load->scene;
                    // Skips the visit, because the engine should not load a scene before start()
                    // has been called.
                    continue;
                }
            }
            // Returning here also means that a line that failed is not copied into the recording.
            if (const int status = std::visit(runner, c.action); status != 0) return status;
            // A recording keeps the lines that change the world other than through input; the
            // inputs it hears for itself, and the install it starts on it wrote at the start.
            if (SessionRecorder* r = game.recorder(); r && game.started() && changesTheWorld(c.action)) r->copy(c.text);
        }
    } catch (const FrameLimitReached&) {
        // Reading options.frames is sound here, because the exception is thrown only when the
        // runner was given a limit, and that limit came from this option.
        std::cout << file_ << ":" << runner.current->line << ": expected the run to end within " << *options.frames
                  << " frames, got more" << std::endl;
        return kFailed;
    }
    // A file made of set-up lines alone also ends here, without the game having started; its
    // checks of the store are counted all the same.
    std::cout << "scenario passed: " << runner.checks << " checks" << std::endl;
    return 0;
}

}
