/*
 * Turns the text of a scenario into a list of typed commands, one for each line that holds words.
 * Control runs from parseScenario, which cuts the text into lines, through splitWords, which makes
 * words of a line, to parseLine, which looks the first word up in a table, checks how many words
 * follow and only then calls the reader for that verb. Readers rely on that count when they index
 * words, so the table and the readers have to change together. The first failure stops the parse,
 * empties the list and puts the name and line number before the message. The argument of a 'call'
 * is the one value left open here: it is kept in several forms, and argumentFor picks one once the
 * operation's type is known.
 */
#include "app/ScenarioParser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "app/NumberReader.h"
#include "platform/packages/dailyrewards/DailyCalendar.h"
#include "platform/i18n/Languages.h"

namespace trelm {
namespace {

// Bounds that keep every count and duration far from overflow: ten million frames is two days of
// play at 60 frames a second, and no check waits longer than a day of game time.
constexpr std::int64_t kMaxFrames = 10'000'000;
constexpr double kMaxSeconds = 86'400;
// Limits distances in both directions for drag, mouse and touch offsets, and touch positions from
// 0 upwards.
constexpr double kMaxPixels = 100'000;
// Limits each coordinate of 'place', in both directions.
constexpr double kMaxMetres = 1'000'000;
// The int limits are held in 64 bits, so a word is compared with them before it is narrowed; a
// cast to int after a passed check loses nothing.
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
// Words are read as double and held to the float range first, because casting a double beyond that
// range to float is undefined.
constexpr double kFloatMax = std::numeric_limits<float>::max();

using Words = std::vector<std::string>;

// What a reader gets to see. It refers to the caller's words instead of copying them, so it is
// good only during the parse call; a reader copies what its command keeps.
struct Context {
    const Words& w;  // w[0] is the verb
    int sceneCount;
};

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Reads a whole number through readWhole and, on failure, builds the message from three parts:
// `what`, the range, then the word with the reason. That is why callers pass a `what` that breaks
// off at "needs" or a comma: the range completes the sentence.
bool whole(const std::string& word, std::int64_t min, std::int64_t max, std::int64_t& out, const std::string& what,
           std::string& error) {
    const NumberProblem p = readWhole(word, min, max, out);
    if (p == NumberProblem::None) return true;
    error = what + " " + wholeRange(min, max) + ", not " + quoted(word) + " (" + numberProblemText(p) + ")";
    return false;
}

// The counterpart of whole() for decimals, with the same message layout. The result stays a
// double; callers that store a float cast it after the range check.
bool decimal(const std::string& word, double min, double max, double& out, const std::string& what,
             std::string& error) {
    const NumberProblem p = readDecimal(word, min, max, out);
    if (p == NumberProblem::None) return true;
    error = what + " " + decimalRange(min, max) + ", not " + quoted(word) + " (" + numberProblemText(p) + ")";
    return false;
}

// Looks up a comparison sign; `out` stays as it was when the word is not one.
bool comparison(const std::string& word, Comparison& out) {
    static const std::pair<const char*, Comparison> table[] = {
        {"==", Comparison::Equal}, {"!=", Comparison::NotEqual},    {"<", Comparison::Less},
        {"<=", Comparison::LessEqual}, {">", Comparison::Greater}, {">=", Comparison::GreaterEqual},
    };
    // The whole word has to match, so '<' cannot be taken for the start of '<=' and the order of
    // the table does not matter.
    for (const auto& [text, op] : table)
        if (word == text) {
            out = op;
            return true;
        }
    return false;
}

// VALUE OP LITERAL from w[first..first+2].
bool check(const Words& w, std::size_t first, Check& out, std::string& error) {
    // Reads two words past `first`, which the word counts of 'expect' (3) and 'until' (5)
    // guarantee to exist.
    if (!comparison(w[first + 1], out.op)) {
        error = "unknown comparison " + quoted(w[first + 1]);
        return false;
    }
    if (!parseValue(w[first], out.value, error)) return false;
    // The type of the value is not settled here, so the literal is kept in each form it reads as.
    // The text is stored in any case; the number only if the word reads as a decimal, the flag
    // only for exactly 'true' or 'false'. A word that fits neither is no error, since the text
    // remains.
    out.literal.text = w[first + 2];
    double v = 0;
    if (readDecimal(w[first + 2], -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), v) ==
        NumberProblem::None)
        out.literal.number = v;
    if (w[first + 2] == "true") out.literal.flag = true;
    if (w[first + 2] == "false") out.literal.flag = false;
    // Rebuilt from the words, so blanks between them shrink to one and double quotes are gone.
    out.written = w[first] + " " + w[first + 1] + " " + w[first + 2];
    return true;
}

// Copies word i as a name. The word count does not rule out an empty one: a pair of double quotes
// with nothing between them counts as a word.
bool name(const Context& c, std::size_t i, std::string& out, std::string& error) {
    if (c.w[i].empty()) {
        error = quoted(c.w[0]) + " needs a name";
        return false;
    }
    out = c.w[i];
    return true;
}

// Screenshots land under the folder the run started in: a file may not pick a place elsewhere
// on the machine or overwrite anything but a PNG.
bool screenshotPath(const std::string& file, std::string& error) {
    const std::filesystem::path p(file);
    bool escapes = p.empty() || p.is_absolute() || file.find('\0') != std::string::npos;
    // Compares whole path components, so 'shots/../a.png' is refused while 'a..b.png' passes.
    for (const auto& part : p)
        if (part == "..") escapes = true;
    std::string ext = p.extension().string();
    // Lower-cases a copy of the extension for the comparison only, so 'A.PNG' is accepted and
    // keeps its spelling. The cast to unsigned char is needed because tolower is undefined for
    // negative char values.
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (escapes || ext != ".png") {
        error = "'screenshot' writes a .png file under the folder the run started in, given as a relative path "
                "without '..', not " + quoted(file);
        return false;
    }
    return true;
}

// The table allows one to three words after 'store', which is wider than the three forms; the
// exact shape is settled here by count and second word. 'store int KEY' passes the table and is
// refused below.
bool parseStore(const Context& c, Action& out, std::string& error) {
    const Words& w = c.w;
    if (w.size() == 2 && w[1] == "clear") {
        out = command::StoreClear{};
        return true;
    }
    if (w.size() != 4 || (w[1] != "int" && w[1] != "float")) {
        error = "store takes 'clear', 'int KEY VALUE' or 'float KEY VALUE'";
        return false;
    }
    if (w[2].empty()) {
        error = "'store " + w[1] + "' needs a key";
        return false;
    }
    if (w[1] == "int") {
        std::int64_t v = 0;
        if (!whole(w[3], kIntMin, kIntMax, v, "bad value " + quoted(w[3]) + ": 'store int' needs", error)) return false;
        out = command::StoreInt{w[2], static_cast<int>(v)};
    } else {
        double v = 0;
        if (!decimal(w[3], -kFloatMax, kFloatMax, v, "bad value " + quoted(w[3]) + ": 'store float' needs", error))
            return false;
        // The cast rounds to the nearest float, so 0.1 is stored as the float closest to it.
        out = command::StoreFloat{w[2], static_cast<float>(v)};
    }
    return true;
}

bool parseLoad(const Context& c, Action& out, std::string& error) {
    std::int64_t n = 0;
    // Has to come before the range check: with no scenes the upper bound would be -1, below the
    // lower bound of 0.
    if (c.sceneCount <= 0) {
        error = "'load' has no scenes to load in this build";
        return false;
    }
    const std::string what = "'load' needs a build position (the build list has " + std::to_string(c.sceneCount) +
                             " scenes),";
    // Positions count from 0, so with 3 scenes the bounds are 0 and 2.
    if (!whole(c.w[1], 0, c.sceneCount - 1, n, what, error)) return false;
    out = command::Load{static_cast<int>(n)};
    return true;
}

bool parseFrames(const Context& c, Action& out, std::string& error) {
    std::int64_t n = 0;
    if (!whole(c.w[1], 0, kMaxFrames, n, "'frames' needs", error)) return false;
    // The cast holds even where long has 32 bits, since the count is at most ten million.
    out = command::Frames{static_cast<long>(n)};
    return true;
}

bool parseWait(const Context& c, Action& out, std::string& error) {
    double s = 0;
    if (!decimal(c.w[1], 0, kMaxSeconds, s, "'wait' needs seconds,", error)) return false;
    // Keeps the word as typed beside the number, so the duration can be shown the way the file has
    // it.
    out = command::Wait{s, c.w[1]};
    return true;
}

bool parseUntil(const Context& c, Action& out, std::string& error) {
    // The table demands exactly five words after 'until', so 'within' has to be w[4] and the
    // seconds w[5].
    if (c.w[4] != "within") {
        error = "'until' reads: until VALUE OP LITERAL within SECONDS";
        return false;
    }
    command::Until u;
    if (!check(c.w, 1, u.check, error)) return false;
    if (!decimal(c.w[5], 0, kMaxSeconds, u.seconds, "'until' needs seconds after 'within',", error)) return false;
    u.written = c.w[5];
    out = std::move(u);
    return true;
}

bool parseExpect(const Context& c, Action& out, std::string& error) {
    command::Expect e;
    if (!check(c.w, 1, e.check, error)) return false;
    out = std::move(e);
    return true;
}

bool parseClick(const Context& c, Action& out, std::string& error) {
    command::Click k;
    // Only the form of the selector is read. The parser is given no game, just a scene count, so
    // whether anything matches is not known here.
    if (!parseSelector(c.w[1], k.target, error)) return false;
    out = std::move(k);
    return true;
}

bool parseDrag(const Context& c, Action& out, std::string& error) {
    command::Drag d;
    if (!parseSelector(c.w[1], d.target, error)) return false;
    // Both distances are range-checked as doubles before they are narrowed to the floats of a
    // Vec2.
    double v[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        if (!decimal(c.w[2 + i], -kMaxPixels, kMaxPixels, v[i], "bad distance " + quoted(c.w[2 + i]) + ": 'drag' needs",
                     error))
            return false;
    d.delta = Vec2(static_cast<float>(v[0]), static_cast<float>(v[1]));
    out = std::move(d);
    return true;
}

bool parseHold(const Context& c, Action& out, std::string& error) {
    command::Hold h;
    if (!name(c, 1, h.name, error)) return false;
    // One reader serves three verbs: 'press' gives down without up, 'release' gives up without
    // down, and 'tap' is neither word, so it gets both.
    h.down = c.w[0] != "release";
    h.up = c.w[0] != "press";
    out = std::move(h);
    return true;
}

bool parseAxis(const Context& c, Action& out, std::string& error) {
    command::Axis a;
    if (!name(c, 1, a.name, error)) return false;
    double v = 0;
    // An axis is held to -1 to 1; a larger value is refused, not clamped.
    if (!decimal(c.w[2], -1, 1, v, "bad axis value " + quoted(c.w[2]) + ": 'axis' needs", error)) return false;
    a.value = static_cast<float>(v);
    out = std::move(a);
    return true;
}

// Checks only that the name is not empty; an unknown key name passes the parser.
bool parseKey(const Context& c, Action& out, std::string& error) {
    command::Key k;
    if (!name(c, 1, k.name, error)) return false;
    out = std::move(k);
    return true;
}

// Unlike names of keys or buttons, a language code is checked while parsing, because the list of
// languages is at hand without a running game. The message ends with every code in that list.
bool parseLanguage(const Context& c, Action& out, std::string& error) {
    if (!languages::find(c.w[1])) {
        error = "no language " + quoted(c.w[1]) + "; the game speaks";
        for (const Language& l : languages::all()) error += " " + std::string(l.code);
        return false;
    }
    out = command::SetLanguage{c.w[1]};
    return true;
}

bool parseCall(const Context& c, Action& out, std::string& error) {
    command::Call call;
    // One word holds both the selector and the operation; parseCallTarget takes it apart.
    if (!parseCallTarget(c.w[1], call.target, call.op, error)) return false;
    // The operation's declared type is not known yet, so the word is tried in every form and a
    // form that does not fit is left unset without an error. The word 'true' sets the text and the
    // flag, for instance. argumentFor later takes the form the type asks for and fails if it is
    // unset.
    CallArgument& a = call.argument;
    // Tells a missing argument from an empty one written as a pair of double quotes; the text is
    // empty in both cases.
    a.given = c.w.size() > 2;
    if (a.given) a.text = c.w[2];
    std::int64_t i = 0;
    if (readWhole(a.text, kIntMin, kIntMax, i) == NumberProblem::None) a.whole = static_cast<int>(i);
    double d = 0;
    if (readDecimal(a.text, -kFloatMax, kFloatMax, d) == NumberProblem::None) a.decimal = static_cast<float>(d);
    if (a.text == "true") a.flag = true;
    if (a.text == "false") a.flag = false;
    out = std::move(call);
    return true;
}

bool parsePlace(const Context& c, Action& out, std::string& error) {
    const Words& w = c.w;
    const char* form = "'place' reads: place SELECTOR X Y Z, or place SELECTOR at SELECTOR";
    command::Place p;
    // The two forms differ in length: 'place A at B' is 4 words with the verb, 'place A 1 2 3' is
    // 5. Lengths of 3, or of 4 without 'at', pass the table and end in the form message. On
    // success exactly one of `at` and `to` is set.
    if (w.size() == 4 && w[2] == "at") {
        Selector at;
        if (!parseSelector(w[1], p.target, error) || !parseSelector(w[3], at, error)) return false;
        p.at = std::move(at);
    } else if (w.size() == 5) {
        if (!parseSelector(w[1], p.target, error)) return false;
        double v[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i)
            if (!decimal(w[2 + i], -kMaxMetres, kMaxMetres, v[i],
                         "bad coordinate " + quoted(w[2 + i]) + ": 'place' needs", error))
                return false;
        p.to = Vec3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
    } else {
        error = form;
        return false;
    }
    out = std::move(p);
    return true;
}

bool parseScreenshot(const Context& c, Action& out, std::string& error) {
    // Checked while parsing, so a bad path fails the file before any command is played.
    if (!screenshotPath(c.w[1], error)) return false;
    out = command::Screenshot{c.w[1]};
    return true;
}

bool parseEcho(const Context& c, Action& out, std::string&) {
    std::string text;
    // Joins the words with single blanks, so a run of blanks in the line shrinks to one; text
    // inside double quotes keeps its spacing. 'echo' alone gives an empty text.
    for (std::size_t i = 1; i < c.w.size(); ++i) text += (i > 1 ? " " : "") + c.w[i];
    out = command::Echo{std::move(text)};
    return true;
}

bool parseTree(const Context& c, Action& out, std::string& error) {
    command::Tree t;
    // Without a selector `root` stays unset, which is how a bare 'tree' is told from one with a
    // starting object.
    if (c.w.size() == 2) {
        Selector s;
        if (!parseSelector(c.w[1], s, error)) return false;
        t.root = std::move(s);
    }
    out = std::move(t);
    return true;
}

bool parseDamage(const Context& c, Action& out, std::string& error) {
    const Words& w = c.w;
    // Four words in total, as in 'damage A 5 by', pass the table's range of 2 to 4 but fit neither
    // form, so they are refused here.
    if (w.size() != 3 && !(w.size() == 5 && w[3] == "by")) {
        error = "'damage' reads: damage SELECTOR AMOUNT, or damage SELECTOR AMOUNT by SELECTOR";
        return false;
    }
    command::Damage d;
    if (!parseSelector(w[1], d.target, error)) return false;
    std::int64_t amount = 0;
    // The bounds are those of int, so zero and negative amounts parse as well.
    if (!whole(w[2], kIntMin, kIntMax, amount, "bad amount " + quoted(w[2]) + ": 'damage' needs", error)) return false;
    d.amount = static_cast<int>(amount);
    if (w.size() == 5) {
        Selector killer;
        if (!parseSelector(w[4], killer, error)) return false;
        d.killer = std::move(killer);
    }
    out = std::move(d);
    return true;
}

bool parseMouse(const Context& c, Action& out, std::string& error) {
    double v[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        if (!decimal(c.w[1 + i], -kMaxPixels, kMaxPixels, v[i], "bad distance " + quoted(c.w[1 + i]) + ": 'mouse' needs",
                     error))
            return false;
    out = command::Mouse{Vec2(static_cast<float>(v[0]), static_cast<float>(v[1]))};
    return true;
}

bool parseTouch(const Context& c, Action& out, std::string& error) {
    const Words& w = c.w;
    const char* form = "'touch' reads: touch ID down|move|tap X Y, touch ID down|move|tap at SELECTOR [DX DY], "
                       "or touch ID up";
    command::Finger f;
    std::int64_t id = 0;
    // Finger ids run from 0 to 9, which keeps them to one digit.
    if (!whole(w[1], 0, 9, id, "bad finger " + quoted(w[1]) + ": 'touch' needs", error)) return false;
    f.id = static_cast<int>(id);
    const bool places = w[2] == "down" || w[2] == "move" || w[2] == "tap";
    // The size test comes before w[3] is read, since 'touch 0 down' has only three words and still
    // passes the table.
    const bool onElement = places && w.size() >= 5 && w[3] == "at";
    // Accepts, counting the verb: 'touch 0 tap 10 20' (5 words), 'touch 0 tap at A' (5), 'touch 0
    // tap at A 4 -2' (7) and 'touch 0 up' (3). Six words, or 'up' with a position, match none of
    // these. Past this check the indexes used below exist.
    if (!(places && !onElement && w.size() == 5) && !(onElement && (w.size() == 5 || w.size() == 7)) &&
        !(w[2] == "up" && w.size() == 3)) {
        error = form;
        return false;
    }
    // The last branch can stand for 'up' without a test, because any other word has been refused
    // above.
    f.phase = w[2] == "down" ? 0 : w[2] == "move" ? 1 : w[2] == "tap" ? 3 : 2;
    if (onElement) {
        Selector on;
        if (!parseSelector(w[4], on, error)) return false;
        f.on = std::move(on);
        // Without DX DY the offset stays at its default of zero, the element's centre. Here `at`
        // is an offset and may be negative; in the branch below it is a position and starts at 0.
        if (w.size() == 7) {
            double v[2] = {0, 0};
            for (int i = 0; i < 2; ++i)
                if (!decimal(w[5 + i], -kMaxPixels, kMaxPixels, v[i], "bad distance " + quoted(w[5 + i]) + ": 'touch' needs",
                             error))
                    return false;
            f.at = Vec2(static_cast<float>(v[0]), static_cast<float>(v[1]));
        }
    } else if (places) {
        double v[2] = {0, 0};
        for (int i = 0; i < 2; ++i)
            if (!decimal(w[3 + i], 0, kMaxPixels, v[i], "bad position " + quoted(w[3 + i]) + ": 'touch' needs", error))
                return false;
        f.at = Vec2(static_cast<float>(v[0]), static_cast<float>(v[1]));
    }
    out = std::move(f);
    return true;
}

bool parseResize(const Context& c, Action& out, std::string& error) {
    std::int64_t v[2] = {0, 0};
    // Each side is held between 16 and 8192, so a size of zero or below cannot get through.
    for (int i = 0; i < 2; ++i)
        if (!whole(c.w[1 + i], 16, 8192, v[i], "bad size " + quoted(c.w[1 + i]) + ": 'resize' needs", error))
            return false;
    out = command::Resize{static_cast<int>(v[0]), static_cast<int>(v[1])};
    return true;
}

bool parseInsets(const Context& c, Action& out, std::string& error) {
    // This order has to match both the words in the line and the fields of command::Insets, which
    // is filled by position below.
    static constexpr const char* kSides[] = {"left", "top", "right", "bottom"};
    std::int64_t v[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        if (!whole(c.w[1 + i], 0, 8192, v[i],
                   "bad " + std::string(kSides[i]) + " inset " + quoted(c.w[1 + i]) + ": 'insets' needs", error))
            return false;
    out = command::Insets{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
    return true;
}

bool parseMouseButton(const Context& c, Action& out, std::string& error) {
    const std::string& w = c.w[1];
    if (w != "left" && w != "right" && w != "middle") {
        error = "'mousebutton' takes left, right or middle, not " + quoted(w);
        return false;
    }
    // Numbers the buttons 0 left, 1 right, 2 middle; the last needs no test because other words
    // were refused above.
    out = command::MouseButton{w == "left" ? 0 : w == "right" ? 1 : 2};
    return true;
}

bool parseLifecycle(const Context& c, Action& out, std::string& error) {
    const std::string& w = c.w[1];
    if (w != "background" && w != "foreground" && w != "lowmemory" && w != "terminating") {
        error = "unknown lifecycle event " + quoted(w) + ": 'lifecycle' takes background, foreground, lowmemory or terminating";
        return false;
    }
    // Keeps the word itself, so code that acts on the event compares against these same four
    // spellings.
    out = command::Lifecycle{w};
    return true;
}

// A recorded input's numbers: wide, since a held pointer's position is the sum of its movements.
constexpr double kMaxFed = 1e9;

bool fedNumber(const std::string& word, float& out, std::string& error) {
    double v = 0;
    if (!decimal(word, -kMaxFed, kMaxFed, v, "bad number " + quoted(word) + ": 'feed' needs", error)) return false;
    out = static_cast<float>(v);
    return true;
}

// x is written before y is read, so a bad y leaves the point half filled. That does no harm in
// parseFeed, which drops its local input on failure.
bool fedPoint(const Words& w, std::size_t first, Vec2& out, std::string& error) {
    return fedNumber(w[first], out.x, error) && fedNumber(w[first + 1], out.y, error);
}

bool upOrDown(const std::string& word, bool& down, std::string& error) {
    if (word != "down" && word != "up") {
        error = "'feed' needs down or up, not " + quoted(word);
        return false;
    }
    down = word == "down";
    return true;
}

// Shared by touch ids, mouse buttons and UI pointers, and bounded only by the range of int.
bool fedId(const std::string& word, int& out, std::string& error) {
    std::int64_t v = 0;
    if (!whole(word, kIntMin, kIntMax, v, "bad id " + quoted(word) + ": 'feed' needs", error)) return false;
    out = static_cast<int>(v);
    return true;
}

// feed KIND ...: one input as it reached the input service or the UI, written by a recording.
bool parseFeed(const Context& c, Action& out, std::string& error) {
    const Words& w = c.w;
    const std::string& kind = w[1];
    // Cannot wrap below zero: the table demands at least one word after 'feed', so there are at
    // least two. For 'feed key Space down' n is 2.
    const std::size_t n = w.size() - 2;  // words after the kind
    using K = InputFeed::Kind;
    InputFeed f;
    // Returns false in each case, so a branch can set the message and leave in one statement.
    // Branches compare n with their own count before they index further words, because the table
    // only limits the total to 1 to 7.
    const auto form = [&](const char* how) {
        error = "'feed " + kind + "' reads: feed " + kind + " " + how;
        return false;
    };
    if (kind == "key") {
        if (n != 2) return form("NAME down|up");
        f.kind = K::Key;
        f.name = w[2];
        if (!upOrDown(w[3], f.down, error)) return false;
    } else if (kind == "pointer" || kind == "scroll") {
        if (n != 2) return form("X Y");
        f.kind = kind == "pointer" ? K::Pointer : K::Scroll;
        // Both kinds read two numbers, but a pointer reports where it is (`at`) and a scroll how
        // far it went (`delta`).
        if (!fedPoint(w, 2, kind == "pointer" ? f.at : f.delta, error)) return false;
    } else if (kind == "mousebutton") {
        if (n != 2) return form("0|1|2 down|up");
        f.kind = K::PointerButton;
        if (!fedId(w[2], f.id, error) || !upOrDown(w[3], f.down, error)) return false;
    } else if (kind == "touch") {
        if (n != 4) return form("ID began|moved|stationary|ended|canceled X Y");
        f.kind = K::Touch;
        if (!fedId(w[2], f.id, error)) return false;
        static const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::Began},
                                                                     {"moved", TouchPhase::Moved},
                                                                     {"stationary", TouchPhase::Stationary},
                                                                     {"ended", TouchPhase::Ended},
                                                                     {"canceled", TouchPhase::Canceled}};
        const auto it = std::find_if(std::begin(phases), std::end(phases), [&](const auto& p) { return w[3] == p.first; });
        if (it == std::end(phases)) return form("ID began|moved|stationary|ended|canceled X Y");
        f.phase = it->second;
        if (!fedPoint(w, 4, f.at, error)) return false;
    } else if (kind == "analog") {
        if (n != 2) return form("CONTROL VALUE");
        f.kind = K::Analog;
        f.name = w[2];
        if (!fedNumber(w[3], f.value, error)) return false;
    } else if (kind == "holdkey" || kind == "button") {
        if (n != 3) return form("NAME SOURCE down|up");
        f.kind = kind == "holdkey" ? K::HoldKey : K::Button;
        f.name = w[2];
        // The source is kept beside the name; 'feed release SOURCE' names a source alone.
        f.source = w[3];
        if (!upOrDown(w[4], f.down, error)) return false;
    } else if (kind == "axis") {
        if (n != 3) return form("NAME SOURCE VALUE");
        f.kind = K::Axis;
        f.name = w[2];
        f.source = w[3];
        if (!fedNumber(w[4], f.value, error)) return false;
    } else if (kind == "release") {
        if (n != 1) return form("SOURCE");
        f.kind = K::ReleaseSource;
        f.source = w[2];
    } else if (kind == "releaseall") {
        if (n != 0) return form("(nothing more)");
        f.kind = K::ReleaseAll;
    } else if (kind == "ui") {
        // With 'feed ui' alone there is no w[2] to read; the empty word matches no press and ends
        // in the form message below.
        const std::string press = n > 0 ? w[2] : std::string();
        if (press == "drag") {
            // The longest form: X Y in w[3] and w[4], DX DY in w[5] and w[6], the pointer in w[7].
            // That is 7 words after the verb, the table's maximum for 'feed'.
            if (n != 6) return form("drag X Y DX DY POINTER");
            f.kind = K::UiDrag;
            if (!fedPoint(w, 3, f.at, error) || !fedPoint(w, 5, f.delta, error) || !fedId(w[7], f.id, error)) return false;
        } else {
            static const std::pair<const char*, K> presses[] = {
                {"click", K::UiClick}, {"down", K::UiDown}, {"up", K::UiUp}, {"release", K::UiRelease}};
            const auto it = std::find_if(std::begin(presses), std::end(presses), [&](const auto& p) { return press == p.first; });
            // The end test has to stand before `it` is dereferenced below; the count test guards
            // w[3] to w[5].
            if (it == std::end(presses) || n != 4) return form("click|down|up|release X Y POINTER, or ui drag X Y DX DY POINTER");
            f.kind = it->second;
            if (!fedPoint(w, 3, f.at, error) || !fedId(w[5], f.id, error)) return false;
        }
    } else {
        error = "unknown input " + quoted(kind) +
                ": 'feed' takes key, pointer, mousebutton, scroll, touch, analog, holdkey, axis, button, release, "
                "releaseall or ui";
        return false;
    }
    out = command::Feed{std::move(f)};
    return true;
}

bool parseSeed(const Context& c, Action& out, std::string& error) {
    std::uint64_t v = 0;
    // Uses readUnsigned instead of whole(), whose 64-bit signed result could not hold the upper
    // half of the seeds.
    if (const NumberProblem p = readUnsigned(c.w[1], std::numeric_limits<std::uint64_t>::max(), v);
        p != NumberProblem::None) {
        error = "bad seed " + quoted(c.w[1]) + ": 'seed' needs a whole number from 0 (" + numberProblemText(p) + ")";
        return false;
    }
    out = command::Seed{v};
    return true;
}

bool parseFrameTime(const Context& c, Action& out, std::string& error) {
    double v = 0;
    // A frame may last at most one second; 60 frames a second would be about 0.0167.
    if (!decimal(c.w[1], 0, 1, v, "bad frame time " + quoted(c.w[1]) + ": 'frametime' needs", error)) return false;
    out = command::FrameTime{v};
    return true;
}

bool parseFocus(const Context& c, Action& out, std::string& error) {
    if (c.w[1] != "lost" && c.w[1] != "gained") {
        error = "'focus' takes lost or gained, not " + quoted(c.w[1]);
        return false;
    }
    out = command::Focus{c.w[1] == "gained"};
    return true;
}

bool parseToday(const Context& c, Action& out, std::string& error) {
    std::int64_t v = 0;
    if (!whole(c.w[1], 19700101, 99991231, v, "bad date " + quoted(c.w[1]) + ": 'today' needs yyyymmdd,", error))
        return false;
    // The range alone lets through numbers that are no date: 20230230 lies between the bounds, yet
    // February has no 30th day. The range check comes first and also ensures that the cast to int
    // fits.
    if (!daily::isDate(static_cast<int>(v))) {
        error = "bad date " + quoted(c.w[1]) + ": 'today' needs a day of the calendar, as yyyymmdd";
        return false;
    }
    out = command::Today{static_cast<int>(v)};
    return true;
}

// The commands a file may use, with the number of words each takes after its name. A command
// whose service this build does not have yet is listed without a reader.
struct Verb {
    const char* name;
    // Counted without the verb, so a command with min 1 has at least w[0] and w[1].
    int min, max;
    bool (*parse)(const Context&, Action&, std::string&);
};

// The counts are what lets a reader index its words without asking. Where a verb has forms of
// different lengths, the row gives only the shortest and longest, and the reader refuses the
// lengths between that fit no form. A new verb needs a row here, a reader and a type in Action.
const Verb kVerbs[] = {
    {"store", 1, 3, parseStore},   {"load", 1, 1, parseLoad},   {"frames", 1, 1, parseFrames},
    {"wait", 1, 1, parseWait},     {"until", 5, 5, parseUntil}, {"expect", 3, 3, parseExpect},
    {"click", 1, 1, parseClick},   {"drag", 3, 3, parseDrag},   {"press", 1, 1, parseHold},
    {"release", 1, 1, parseHold},  {"tap", 1, 1, parseHold},    {"axis", 2, 2, parseAxis},
    {"key", 1, 1, parseKey},       {"call", 1, 2, parseCall},   {"place", 2, 4, parsePlace},
    {"screenshot", 1, 1, parseScreenshot}, {"echo", 0, 1000, parseEcho}, {"tree", 0, 1, parseTree},
    {"damage", 2, 4, parseDamage}, {"mouse", 2, 2, parseMouse}, {"touch", 2, 6, parseTouch},
    {"resize", 2, 2, parseResize}, {"insets", 4, 4, parseInsets}, {"mousebutton", 1, 1, parseMouseButton},
    {"lifecycle", 1, 1, parseLifecycle}, {"language", 1, 1, parseLanguage},
    {"feed", 1, 7, parseFeed},     {"seed", 1, 1, parseSeed},   {"frametime", 1, 1, parseFrameTime},
    {"focus", 1, 1, parseFocus},   {"today", 1, 1, parseToday},
};

// Needs at least one word, since it reads w[0] at once; parseScenario skips lines without any. On
// failure `out` may be partly filled and is to be dropped.
bool parseLine(const Words& w, int sceneCount, Command& out, std::string& error) {
    const Verb* verb = nullptr;
    // Runs through the whole table without stopping, so if a name stood in it twice the later row
    // would win.
    for (const Verb& v : kVerbs)
        if (w[0] == v.name) verb = &v;
    if (!verb) {
        error = "unknown command " + quoted(w[0]);
        return false;
    }
    // Kept apart from an unknown command, so a row without a reader gives its own message and a
    // null pointer is not called.
    if (!verb->parse) {
        error = quoted(w[0]) + " is not available in this build yet";
        return false;
    }
    const int n = static_cast<int>(w.size()) - 1;
    // Has to stand before the reader is called, which indexes its words on the strength of this
    // check.
    if (n < verb->min || n > verb->max) {
        error = quoted(w[0]) + " takes " + std::to_string(verb->min) +
                (verb->max != verb->min ? " to " + std::to_string(verb->max) : "") + " words";
        return false;
    }
    out.verb = w[0];
    return verb->parse(Context{w, sceneCount}, out.action, error);
}

}

// Splits one line at blanks and adds the words to `words`, which it does not clear. Double quotes
// may open and close inside a word and are dropped, so a"b c"d becomes the single word 'ab cd'.
// There is no escape for a double quote.
bool splitWords(std::string_view text, std::vector<std::string>& words, std::string& error) {
    // A carriage return counts as a blank, so files with Windows line ends parse the same.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t i = 0;
    while (i < text.size()) {
        if (blank(text[i])) {
            ++i;
            continue;
        }
        // Reached only at the start of a word; a '#' further inside, as in 'a#b', is ordinary
        // text. 'click #Enemy' gives two words and 'click # note' one. A trailing comment
        // therefore needs a blank after its '#': 'wait 2 #later' gives three words and fails the
        // word count of 'wait'.
        if (text[i] == '#' && (i == 0 || blank(text[i - 1]))) {
            // A comment, unless it is a tag selector such as #Enemy right after a command word.
            if (words.empty() || i + 1 >= text.size() || blank(text[i + 1]) || text[i + 1] == '#') break;
        }
        std::string w;
        while (i < text.size() && !blank(text[i])) {
            if (text[i] == '"') {
                // Everything up to the closing quote is taken as it stands, blanks and '#'
                // included. With the opening quote at 0 and the closing one at 4, the 3 characters
                // between are copied and reading goes on at 5.
                const auto close = text.find('"', i + 1);
                if (close == std::string_view::npos) {
                    error = "unclosed double quote";
                    return false;
                }
                w += text.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                w += text[i++];
            }
        }
        // Also adds an empty word, which a pair of double quotes with nothing inside gives;
        // readers that need a name or key check for that.
        words.push_back(std::move(w));
    }
    return true;
}

// Numbers lines from 1 and counts blank and comment lines too, so the number in a message matches
// the file. On success `out` holds the commands in file order; on failure it is empty.
bool parseScenario(const std::string& name, std::string_view text, int sceneCount, std::vector<Command>& out,
                   std::string& error) {
    out.clear();
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a newline: find then gives npos, which min cuts to the size of
        // the text. `start` moves past the end and the loop stops.
        const auto end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        Words words;
        Command c;
        c.line = number;
        // The line is kept whole, with its comment and any carriage return.
        c.text = std::string(line);
        // The order matters: the words must be split first, and the empty test keeps parseLine
        // from reading w[0] of a blank or comment line.
        if (!splitWords(line, words, error) || (!words.empty() && !parseLine(words, sceneCount, c, error))) {
            // Gives, for instance, "a.txt:3: unknown command 'jump'".
            error = name + ":" + std::to_string(number) + ": " + error;
            out.clear();
            return false;
        }
        if (!words.empty()) out.push_back(std::move(c));
    }
    return true;
}

// Picks, from the forms parseCall stored, the one the operation's type asks for. No text is read
// again: a form left unset there makes this return false.
bool argumentFor(ArgType type, const CallArgument& word, Arg& out) {
    switch (type) {
    case ArgType::None:
        // An operation without an argument gets an empty value, and a word given to it is an
        // error.
        out = std::monostate{};
        return !word.given;
    case ArgType::Int:
        if (word.whole) out = *word.whole;
        return word.whole.has_value();
    case ArgType::Float:
        if (word.decimal) out = *word.decimal;
        return word.decimal.has_value();
    case ArgType::Bool:
        if (word.flag) out = *word.flag;
        return word.flag.has_value();
    case ArgType::Text:
        // Any text will do, so this succeeds even when no word was given; the operation then gets
        // an empty string.
        out = word.text;
        return true;
    // A pointer has no written form, so such an operation cannot be given its argument from a
    // scenario.
    case ArgType::Pointer: return false;
    }
    return false;
}

}
