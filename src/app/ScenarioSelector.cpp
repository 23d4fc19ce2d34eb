/*
 * Turns the selectors and values written on scenario lines into parsed structures, refusing
 * malformed text with a message. The three entry points share parseHead, which picks the kind from
 * the leading sign, fills in the selector's names and hands back the dotted words that follow.
 * Each entry point then gives those words its own meaning: fields, an operation at the end, or a
 * property. For scripts, which words are fields depends on the live object, so parseValue records
 * the possible property readings and leaves the choice to the reader.
 */
#include "app/ScenarioSelector.h"

#include <cctype>

#include "app/NumberReader.h"
#include "app/ScenarioValues.h"

namespace trelm {
namespace {

// Lists longer than this are not something a scene wires by hand.
constexpr std::int64_t kMaxIndex = 2147483647;

// An empty piece fails here, which is how two dots in a row are caught. The cast to unsigned char
// matters because isalnum is undefined for negative char values, as bytes above 127 can be.
bool isName(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Splits "a.b[2].c" at the dots outside brackets.
std::vector<std::string_view> splitDotted(std::string_view s) {
    // The pieces are views into the caller's text, so they must not outlive it. Empty pieces are
    // kept: "a..b" gives "a", "" and "b", and toPathWord then refuses the middle one.
    std::vector<std::string_view> out;
    std::size_t start = 0;
    bool inBrackets = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '[') inBrackets = true;
        else if (s[i] == ']') inBrackets = false;
        else if (s[i] == '.' && !inBrackets) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last piece is added even when empty, so the result has at least one entry and a caller
    // may read the first without a size check.
    out.push_back(s.substr(start));
    return out;
}

// Reads one piece such as "items[12]" into the name "items" and the index 12; without a bracket
// the index stays unset.
bool toPathWord(std::string_view w, PathWord& out, std::string& error) {
    const auto open = w.find('[');
    const std::string_view name = w.substr(0, open);
    if (!isName(name)) {
        error = name.empty() ? "a name is missing in " + quoted(w) + " (two dots, or a dot at the end?)"
                             : quoted(name) + " is not a field or property name (letters, digits and _)";
        return false;
    }
    out.name = std::string(name);
    out.index.reset();
    if (open == std::string_view::npos) return true;
    // A bracket was found, so the word is not empty and back() is valid. Text after the closing
    // bracket, as in "a[1]b", fails here too.
    if (w.back() != ']') {
        error = quoted(w) + " has an unclosed [";
        return false;
    }
    // Drops the name and both brackets: for "items[12]" the bracket is at 5 and the size is 9, so
    // 9 - 5 - 2 = 2 characters remain, "12".
    const std::string_view digits = w.substr(open + 1, w.size() - open - 2);
    std::int64_t at = 0;
    if (const NumberProblem p = readWhole(digits, 0, kMaxIndex, at); p != NumberProblem::None) {
        error = "the index in " + quoted(w) + " must be " + wholeRange(0, kMaxIndex) + " (" + numberProblemText(p) + ")";
        return false;
    }
    out.index = static_cast<std::size_t>(at);
    return true;
}

// Appends to `out` and stops at the first bad word, leaving the earlier ones in place. `from` lets
// a script selector skip its class name.
bool toPathWords(const std::vector<std::string_view>& words, std::size_t from, std::vector<PathWord>& out,
                 std::string& error) {
    for (std::size_t i = from; i < words.size(); ++i) {
        PathWord w;
        if (!toPathWord(words[i], w, error)) return false;
        out.push_back(std::move(w));
    }
    return true;
}

// The binding argument as the first type it reads as; bindings compare numbers by value.
Arg bindingArg(std::string_view text) {
    // The order decides the type: whole numbers are tried before decimals, so "3" becomes an int
    // and "0.5" a float. The bounds are those of a 32-bit int, which keeps the narrowing cast
    // exact.
    std::int64_t whole = 0;
    if (readWhole(text, -2147483648LL, 2147483647LL, whole) == NumberProblem::None) return static_cast<int>(whole);
    double decimal = 0;
    if (readDecimal(text, -3.4e38, 3.4e38, decimal) == NumberProblem::None) return static_cast<float>(decimal);
    if (text == "true") return true;
    if (text == "false") return false;
    return std::string(text);
}

// The selector's head (kind and names) and the dotted words after it.
bool parseHead(std::string_view text, Selector& sel, std::vector<PathWord>& after, std::string& error) {
    // Both outputs are cleared first, so nothing from an earlier parse survives. After a failure
    // `sel` may be half filled and should not be used.
    sel = Selector();
    sel.text = std::string(text);
    after.clear();
    if (text.empty()) {
        error = "empty selector";
        return false;
    }
    if (text[0] == '@') {
        sel.kind = Selector::Kind::Script;
        const auto words = splitDotted(text.substr(1));
        if (!isName(words[0])) {
            error = "'@' needs a script class name, as in @TrelmPlay, not " + quoted(text);
            return false;
        }
        sel.name = std::string(words[0]);
        return toPathWords(words, 1, after, error);
    }
    if (text[0] == '#') {
        sel.kind = Selector::Kind::Tag;
        // The tag runs to the first dot: in "#Enemy.active" the dot is at 6, so five characters
        // from position 1 give "Enemy". A tag containing a dot therefore cannot be written.
        const auto dot = text.find('.');
        sel.name = std::string(text.substr(1, dot == std::string_view::npos ? std::string_view::npos : dot - 1));
        if (sel.name.empty()) {
            error = "'#' needs a tag, as in #Enemy";
            return false;
        }
        // With a dot at the very end the rest is empty, which splits into one empty word and is
        // refused.
        return dot == std::string_view::npos || toPathWords(splitDotted(text.substr(dot + 1)), 0, after, error);
    }
    if (text[0] == '=') {
        sel.kind = Selector::Kind::Button;
        const char* form = "'=' reads =Class.Operation or =Class.Operation:ARGUMENT";
        const auto dot = text.find('.');
        if (dot == std::string_view::npos) {
            error = form;
            return false;
        }
        const std::string_view rest = text.substr(dot + 1);
        const auto colon = rest.find(':');
        std::string_view op = rest;
        std::optional<std::string_view> tail;
        if (colon != std::string_view::npos) {
            // Whatever stands before the colon must be the operation alone. A dotted word placed
            // there, as in "=A.Op.text:3", stays in `op` and fails the name check below.
            op = rest.substr(0, colon);
            const std::string_view arg = rest.substr(colon + 1);
            // The argument runs to a dot that is no decimal point, so "0.5" stays one argument.
            std::size_t end = 0;
            while (end < arg.size() &&
                   !(arg[end] == '.' && (end + 1 == arg.size() || !std::isdigit(static_cast<unsigned char>(arg[end + 1])))))
                ++end;
            sel.argText = std::string(arg.substr(0, end));
            if (sel.argText.empty()) {
                error = std::string(form) + ": the argument after ':' is missing";
                return false;
            }
            // The typed argument is what gets matched against bindings, while argText keeps the
            // spelling for messages.
            sel.arg = bindingArg(sel.argText);
            // For "0.5.interactable" the first dot precedes a digit and is passed over, the second
            // stops the scan at 3, and "interactable" becomes the tail. After "3." the tail is
            // empty but set, so it is refused as a missing name.
            if (end < arg.size()) tail = arg.substr(end + 1);
        } else if (const auto pdot = rest.find('.'); pdot != std::string_view::npos) {
            op = rest.substr(0, pdot);
            tail = rest.substr(pdot + 1);
        }
        sel.name = std::string(text.substr(1, dot - 1));
        sel.op = std::string(op);
        if (!isName(sel.name) || !isName(sel.op)) {
            error = std::string(form) + ", not " + quoted(text);
            return false;
        }
        return !tail || toPathWords(splitDotted(*tail), 0, after, error);
    }
    // A path: the words start at the first dot after the last slash.
    sel.kind = Selector::Kind::Path;
    // Searching from the last slash keeps dots in parent names: "UI/v1.2/Label.text" splits before
    // "text". In the final name the first dot ends the path.
    const auto slash = text.rfind('/');
    const auto dot = text.find('.', slash == std::string_view::npos ? 0 : slash);
    sel.name = std::string(text.substr(0, dot));
    std::size_t start = 0;
    // Walks the names between slashes to refuse empty ones. "A//B" finds the second slash right at
    // `start`, "A/" leaves `start` at the end, and an empty path fails on the first pass.
    while (true) {
        const auto next = sel.name.find('/', start);
        if (next == start || start == sel.name.size()) {
            error = "the object path in " + quoted(text) + " has an empty name";
            return false;
        }
        if (next == std::string::npos) break;
        start = next + 1;
    }
    return dot == std::string_view::npos || toPathWords(splitDotted(text.substr(dot + 1)), 0, after, error);
}

// The property that words[from..] spell, if any.
std::optional<Property> propertyOf(const std::vector<PathWord>& words, std::size_t from) {
    // `second` is null for one-word properties, which is how the lookup tells them from pairs such
    // as position.x.
    struct Named {
        const char* first;
        const char* second;
        Property p;
    };
    static const Named table[] = {
        {"active", nullptr, Property::Active},     {"exists", nullptr, Property::Exists},
        {"text", nullptr, Property::Text},         {"fill", nullptr, Property::Fill},
        {"shown", nullptr, Property::Shown},
        {"interactable", nullptr, Property::Interactable},
        {"tag", nullptr, Property::Tag},           {"name", nullptr, Property::Name},
        {"speed", nullptr, Property::Speed},       {"position", "x", Property::PositionX},
        {"position", "y", Property::PositionY},    {"position", "z", Property::PositionZ},
        {"scale", "x", Property::ScaleX},          {"scale", "y", Property::ScaleY},
        {"scale", "z", Property::ScaleZ},
        {"color", "r", Property::ColorR},          {"color", "g", Property::ColorG},
        {"color", "b", Property::ColorB},          {"color", "a", Property::ColorA},
        {"rect", "x", Property::RectX},            {"rect", "y", Property::RectY},
        {"rect", "w", Property::RectW},            {"rect", "h", Property::RectH},
    };
    // `from` must not exceed the number of words, or this unsigned subtraction wraps.
    const std::size_t n = words.size() - from;
    // Properties take no index, so an indexed word anywhere in the remainder rules out a match.
    for (std::size_t i = from; i < words.size(); ++i)
        if (words[i].index) return std::nullopt;
    for (const Named& p : table) {
        // The word count must fit exactly: "position" alone and "position.x.y" both match nothing.
        if (n == 1 && !p.second && words[from].name == p.first) return p.p;
        if (n == 2 && p.second && words[from].name == p.first && words[from + 1].name == p.second) return p.p;
    }
    return std::nullopt;
}

std::string joined(const std::vector<PathWord>& words) {
    std::string s;
    for (const PathWord& w : words) {
        if (!s.empty()) s += '.';
        s += w.name;
        if (w.index) s += "[" + std::to_string(*w.index) + "]";
    }
    return s;
}

}

// Words after the object are accepted for scripts alone, where they become fields to follow.
bool parseSelector(std::string_view text, Selector& out, std::string& error) {
    std::vector<PathWord> after;
    if (!parseHead(text, out, after, error)) return false;
    if (out.kind == Selector::Kind::Script) {
        out.fields = std::move(after);
        return true;
    }
    if (!after.empty()) {
        error = quoted(text) + " has words after the object: " + quoted(joined(after));
        return false;
    }
    return true;
}

bool parseCallTarget(std::string_view text, Selector& out, std::string& op, std::string& error) {
    std::vector<PathWord> after;
    if (!parseHead(text, out, after, error)) return false;
    // An operation is a plain name, so an index on the last word is refused along with a missing
    // word.
    if (after.empty() || after.back().index) {
        error = "'call' needs SELECTOR.Operation";
        return false;
    }
    op = after.back().name;
    after.pop_back();
    // The last word has no index, so its spelling is exactly `op`, and cutting its length plus one
    // for the dot leaves the object: "@TrelmPlay.boss.Hit" becomes "@TrelmPlay.boss".
    out.text = std::string(text.substr(0, text.size() - op.size() - 1));  // messages name the object alone
    if (out.kind == Selector::Kind::Script) {
        out.fields = std::move(after);
        return true;
    }
    if (!after.empty()) {
        error = quoted(text) + " has words between the object and the operation: " + quoted(joined(after));
        return false;
    }
    return true;
}

bool parseValue(std::string_view text, ValueExpr& out, std::string& error) {
    out = ValueExpr();
    out.text = std::string(text);
    // findNamedValue returns null both for text it does not know and for a bad key. The error must
    // start empty, because the check below tells the two apart by it.
    error.clear();
    if (const NamedValue* named = findNamedValue(text, out.key, error)) {
        out.named = named;
        return true;
    }
    if (!error.empty()) return false;
    std::vector<PathWord> after;
    if (!parseHead(text, out.selector, after, error)) return false;
    if (out.selector.kind == Selector::Kind::Script) {
        // For "@TrelmPlay.boss.position.x" the entries are none, PositionX, none, and then the
        // extra none. That extra entry makes propertyFrom one longer than words, so the reader may
        // look at i + 1 for any word i, or at 0 when there are no words.
        for (std::size_t i = 0; i < after.size(); ++i) out.propertyFrom.push_back(propertyOf(after, i));
        out.propertyFrom.push_back(std::nullopt);  // every word a field: the last field itself
        out.words = std::move(after);
        return true;
    }
    if (after.empty()) {
        error = quoted(text) + " names an object but no property (.active, .exists, ...)";
        return false;
    }
    // Without script fields to follow, the words must spell one property from the first to the
    // last.
    out.property = propertyOf(after, 0);
    if (!out.property) {
        error = "unknown property " + quoted(joined(after));
        return false;
    }
    return true;
}

// These spellings repeat the table in propertyOf, so a new property needs an entry in both.
const char* propertyName(Property p) {
    switch (p) {
    case Property::Active: return "active";
    case Property::Exists: return "exists";
    case Property::Text: return "text";
    case Property::Shown: return "shown";
    case Property::Fill: return "fill";
    case Property::Interactable: return "interactable";
    case Property::Tag: return "tag";
    case Property::Name: return "name";
    case Property::PositionX: return "position.x";
    case Property::PositionY: return "position.y";
    case Property::PositionZ: return "position.z";
    case Property::ScaleX: return "scale.x";
    case Property::ScaleY: return "scale.y";
    case Property::ScaleZ: return "scale.z";
    case Property::Speed: return "speed";
    case Property::ColorR: return "color.r";
    case Property::ColorG: return "color.g";
    case Property::ColorB: return "color.b";
    case Property::ColorA: return "color.a";
    case Property::RectX: return "rect.x";
    case Property::RectY: return "rect.y";
    case Property::RectW: return "rect.w";
    case Property::RectH: return "rect.h";
    }
    return "?";
}

}
