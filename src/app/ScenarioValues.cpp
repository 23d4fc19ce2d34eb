#include "app/ScenarioValues.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/audio/Audio.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::string fmt(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// Splits "a.b[2].c" into words; a word keeps its "[i]" suffix.
std::vector<std::string> dottedWords(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    int depth = 0;
    for (char c : s) {
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (c == '.' && depth == 0) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::string joinWords(const std::vector<std::string>& w, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < w.size(); ++i) s += (i > from ? "." : "") + w[i];
    return s;
}

// "locks[3]" -> name "locks", index "3".
void splitIndex(const std::string& word, std::string& name, std::string& index) {
    const auto open = word.find('[');
    if (open == std::string::npos) {
        name = word;
        index.clear();
        return;
    }
    if (word.back() != ']') throw ScenarioSyntaxError{"'" + word + "' has an unclosed ["};
    name = word.substr(0, open);
    index = word.substr(open + 1, word.size() - open - 2);
    if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos)
        throw ScenarioSyntaxError{"'" + word + "' needs a whole-number index"};
}

Observed fromField(const FieldValue& v) {
    return std::visit(
        [](const auto& x) -> Observed {
            using V = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<V, std::monostate>) return Observed::missing("no entry");
            else if constexpr (std::is_same_v<V, bool>) return Observed::boolean(x);
            else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float>) return Observed::num(x);
            else if constexpr (std::is_same_v<V, std::string>) return Observed::str(x);
            else if constexpr (std::is_same_v<V, Vec3>)
                return Observed::str("(" + fmt(x.x) + ", " + fmt(x.y) + ", " + fmt(x.z) + ")");
            else if constexpr (std::is_same_v<V, Color>)
                return Observed::str("(" + fmt(x.r) + ", " + fmt(x.g) + ", " + fmt(x.b) + ", " + fmt(x.a) + ")");
            else if constexpr (std::is_same_v<V, Ref<GameObject>>)
                return x ? Observed::str(x->path()) : Observed::str("none");
            else {
                if (!x) return Observed::str("none");
                if (auto* t = dynamic_cast<const Text*>(x.get())) return Observed::str(t->text());
                if (auto* i = dynamic_cast<const Image*>(x.get())) return Observed::num(i->fillAmount());
                return Observed::str(x->gameObject().path());
            }
        },
        v);
}

}

std::string Observed::describe() const {
    switch (kind) {
    case Kind::Number: return fmt(number);
    case Kind::Bool: return flag ? "true" : "false";
    case Kind::Text: return "\"" + text + "\"";
    case Kind::Missing: return "<" + text + ">";
    }
    return "?";
}

bool ScenarioValues::splitCall(std::string_view text, std::string& selector, std::string& op) {
    const auto slash = text.rfind('/');
    const auto dot = text.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) || dot + 1 == text.size())
        return false;
    selector = std::string(text.substr(0, dot));
    op = std::string(text.substr(dot + 1));
    return !selector.empty();
}

ScriptBase* ScenarioValues::firstScript(std::string_view className) {
    ScriptBase* found = nullptr;
    engine_.forEachObject([&](GameObject& o) {
        if (found) return;
        for (const auto& c : o.components())
            if (c->typeInfo().name() == className)
                if (auto* s = dynamic_cast<ScriptBase*>(c.get())) {
                    found = s;
                    return;
                }
    });
    return found;
}

Selection ScenarioValues::follow(std::string_view text, std::string& rest) {
    Selection sel;
    rest.clear();
    if (text.empty()) throw ScenarioSyntaxError{"empty selector"};
    if (text[0] == '@') {
        const std::vector<std::string> words = dottedWords(text.substr(1));
        std::string cls, idx;
        splitIndex(words[0], cls, idx);
        if (cls.empty() || !idx.empty()) throw ScenarioSyntaxError{"'@' needs a script class name"};
        ScriptBase* s = firstScript(cls);
        if (!s) {
            sel.missing = "no script " + cls;
            rest = joinWords(words, 1);
            return sel;
        }
        sel.object = &s->gameObject();
        sel.component = s;
        // Walk declared reference fields; the first word that is not a field starts the property path.
        for (std::size_t i = 1; i < words.size(); ++i) {
            std::string name, index;
            splitIndex(words[i], name, index);
            const FieldInfo* f = sel.component ? sel.component->typeInfo().findField(name) : nullptr;
            if (!f) {
                rest = joinWords(words, i);
                return sel;
            }
            if (f->isList != !index.empty())
                throw ScenarioSyntaxError{"field '" + name + (f->isList ? "' is a list: give an index" : "' is not a list")};
            FieldValue v;
            if (f->isList) {
                const std::size_t at = std::stoul(index);
                const std::size_t n = f->size(*sel.component);
                if (at >= n) {
                    sel = {nullptr, nullptr, "index " + index + " past the end of '" + name + "' (size " + std::to_string(n) + ")"};
                    rest = joinWords(words, i + 1);
                    return sel;
                }
                v = f->at(*sel.component, at);
            } else {
                v = f->get(*sel.component);
            }
            if (i + 1 == words.size()) {
                // The field itself is the value (the caller reads it with an empty property).
                rest = "=" + words[i];
                return sel;
            }
            if (auto* ro = std::get_if<Ref<GameObject>>(&v)) {
                sel = {ro->get(), nullptr, ro->get() ? "" : "'" + name + "' is none"};
            } else if (auto* rc = std::get_if<Ref<Component>>(&v)) {
                Component* c = rc->get();
                sel = {c ? &c->gameObject() : nullptr, c, c ? "" : "'" + name + "' is none"};
            } else {
                throw ScenarioSyntaxError{"field '" + name + "' holds no object, so it has no properties"};
            }
            if (!sel.object) {
                rest = joinWords(words, i + 1);
                return sel;
            }
        }
        return sel;
    }
    if (text[0] == '#') {
        const auto dot = text.find('.');
        const std::string tag(text.substr(1, dot == std::string_view::npos ? std::string_view::npos : dot - 1));
        if (tag.empty()) throw ScenarioSyntaxError{"'#' needs a tag"};
        if (auto o = engine_.findWithTag(tag)) sel.object = o.get();
        else sel.missing = "no active object tagged " + tag;
        if (dot != std::string_view::npos) rest = std::string(text.substr(dot + 1));
        return sel;
    }
    if (text[0] == '=') {
        // =Class.Operation[:argument], then an optional .property
        const auto dot = text.find('.');
        if (dot == std::string_view::npos) throw ScenarioSyntaxError{"'=' reads =Class.Operation[:argument]"};
        const std::string_view cls = text.substr(1, dot - 1);
        std::string_view rest2 = text.substr(dot + 1);
        const auto colon = rest2.find(':');
        std::string_view op, arg;
        if (colon != std::string_view::npos) {
            op = rest2.substr(0, colon);
            std::string_view after = rest2.substr(colon + 1);
            // The argument runs to the next dot that starts a property name (not a decimal point).
            std::size_t end = 0;
            while (end < after.size() && !(after[end] == '.' && end + 1 < after.size() && std::isalpha(static_cast<unsigned char>(after[end + 1]))))
                ++end;
            arg = after.substr(0, end);
            if (end < after.size()) rest = std::string(after.substr(end + 1));
        } else {
            const auto pdot = rest2.find('.');
            op = rest2.substr(0, pdot);
            if (pdot != std::string_view::npos) rest = std::string(rest2.substr(pdot + 1));
        }
        if (cls.empty() || op.empty()) throw ScenarioSyntaxError{"'=' reads =Class.Operation[:argument]"};
        return button(cls, op, arg);
    }
    // An object path: the property starts at the first dot after the last slash.
    const auto slash = text.rfind('/');
    const auto dot = text.find('.', slash == std::string_view::npos ? 0 : slash);
    const std::string_view path = text.substr(0, dot);
    if (auto o = engine_.find(path)) sel.object = o.get();
    else sel.missing = "no object " + std::string(path);
    if (dot != std::string_view::npos) rest = std::string(text.substr(dot + 1));
    return sel;
}

Selection ScenarioValues::button(std::string_view cls, std::string_view op, std::string_view argText) {
    // The word as the first type it reads as; bindings compare numbers by value, so 2 finds 2.0.
    Arg wanted;
    const bool withArg = !argText.empty();
    if (withArg)
        for (ArgType t : {ArgType::Int, ArgType::Float, ArgType::Bool, ArgType::Text})
            if (parseArg(t, std::string(argText), wanted)) break;
    const auto bindsClass = [&](const OpBinding& b) {
        if (ScriptBase* s = b.script.get()) return s->typeInfo().name() == cls;
        if (GameObject* o = b.object.get())
            for (const auto& c : o->components())
                if (c->typeInfo().name() == cls) return true;
        return false;
    };
    Selection found;
    for (Button* b : engine_.findObjectsOfType<Button>()) {
        for (const OpBinding& binding : b->bindings()) {
            if (!binding.matches(op, withArg ? &wanted : nullptr) || !bindsClass(binding)) continue;
            if (!found.object || (b->interactable() && !dynamic_cast<Button*>(found.component)->interactable()))
                found = {&b->gameObject(), b, ""};
        }
    }
    if (!found.object)
        found.missing = "no active button bound to " + std::string(cls) + "." + std::string(op) +
                        (argText.empty() ? "" : ":" + std::string(argText));
    return found;
}

bool ScenarioValues::centreOf(const Selection& s, Vec2& centre, std::string& why) {
    if (!s.object) {
        why = s.missing;
        return false;
    }
    if (!s.object->activeInHierarchy()) {
        why = "'" + s.object->path() + "' is inactive";
        return false;
    }
    auto* rt = s.object->getComponent<RectTransform>();
    if (!rt) {
        why = "'" + s.object->path() + "' is not a user-interface element";
        return false;
    }
    const UiRect r = engine_.service<UiSystem>().screenRect(*rt);
    centre = Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    return true;
}

Selection ScenarioValues::select(std::string_view selector) {
    std::string rest;
    Selection s = follow(selector, rest);
    if (!rest.empty() && rest[0] == '=') {
        // A field that is itself the target: only references can be selected.
        const std::string name = rest.substr(1);
        std::string field, index;
        splitIndex(name, field, index);
        const FieldInfo* f = s.component->typeInfo().findField(field);
        const FieldValue v = f->isList ? f->at(*s.component, std::stoul(index)) : f->get(*s.component);
        if (auto* ro = std::get_if<Ref<GameObject>>(&v)) return {ro->get(), nullptr, ro->get() ? "" : "'" + field + "' is none"};
        if (auto* rc = std::get_if<Ref<Component>>(&v)) {
            Component* c = rc->get();
            return {c ? &c->gameObject() : nullptr, c, c ? "" : "'" + field + "' is none"};
        }
        throw ScenarioSyntaxError{"field '" + field + "' holds no object"};
    }
    if (!rest.empty()) throw ScenarioSyntaxError{"'" + std::string(selector) + "' has words after the object: '" + rest + "'"};
    return s;
}

Observed ScenarioValues::property(const Selection& s, std::string_view prop) {
    if (prop == "exists") return Observed::boolean(s.object != nullptr);
    static const std::vector<std::string_view> known = {"active", "tag", "name", "position.x", "position.y",
                                                        "position.z", "scale.x", "scale.y", "scale.z",
                                                        "text", "fill", "interactable"};
    bool ok = false;
    for (auto k : known) ok = ok || k == prop;
    if (!ok) throw ScenarioSyntaxError{"unknown property '" + std::string(prop) + "'"};
    if (!s.object) return Observed::missing(s.missing);
    GameObject& o = *s.object;
    if (prop == "active") return Observed::boolean(o.activeInHierarchy());
    if (prop == "tag") return Observed::str(o.tag());
    if (prop == "name") return Observed::str(o.name());
    if (prop == "text") {
        const Text* t = dynamic_cast<const Text*>(s.component);
        if (!t) t = o.getComponent<Text>();
        return t ? Observed::str(t->text()) : Observed::missing("'" + o.path() + "' shows no text");
    }
    if (prop == "fill") {
        const Image* i = dynamic_cast<const Image*>(s.component);
        if (!i) i = o.getComponent<Image>();
        return i ? Observed::num(i->fillAmount()) : Observed::missing("'" + o.path() + "' has no image");
    }
    if (prop == "interactable") {
        const Selectable* b = dynamic_cast<const Selectable*>(s.component);
        if (!b) b = o.getComponent<Selectable>();
        return b ? Observed::boolean(b->interactable()) : Observed::missing("'" + o.path() + "' has no button");
    }
    const Vec3 v = startsWith(prop, "position.") ? o.transform().position() : o.transform().localScale();
    const char axis = prop.back();
    return Observed::num(axis == 'x' ? v.x : axis == 'y' ? v.y : v.z);
}

Observed ScenarioValues::special(std::string_view e, bool& handled) {
    handled = true;
    if (e == "scene") return Observed::num(engine_.activeSceneIndex());
    if (e == "timescale") return Observed::num(engine_.time().timeScale());
    if (startsWith(e, "store.int:")) return Observed::num(engine_.store().getInt(e.substr(10), 0));
    if (startsWith(e, "store.float:")) return Observed::num(engine_.store().getFloat(e.substr(12), 0.0f));
    if (startsWith(e, "count:#")) return Observed::num(static_cast<double>(engine_.countWithTag(e.substr(7))));
    if (startsWith(e, "log:")) return Observed::num(static_cast<double>(engine_.log().count(e.substr(4))));
    if (startsWith(e, "state.")) {
        const TrelmManager& m = TrelmManager::Instance(engine_);
        const std::string_view f = e.substr(6);
        if (f == "levelComplete") return Observed::boolean(m.levelComplete);
        if (f == "pause") return Observed::boolean(m.pause);
        if (f == "gameOver") return Observed::boolean(m.gameOver);
        if (f == "cursorLock") return Observed::boolean(m.cursorLock);
        if (f == "isFly") return Observed::boolean(m.isFly);
        if (f == "fromTyre") return Observed::boolean(m.fromTyre);
        if (f == "fromPaint") return Observed::boolean(m.fromPaint);
        if (f == "fromTyreRot") return Observed::boolean(m.fromTyreRot);
        if (f == "fromPaintRot") return Observed::boolean(m.fromPaintRot);
        if (f == "enemyKilled") return Observed::num(m.enemyKilled);
        if (f == "totalEnemy") return Observed::num(m.totalEnemy);
        throw ScenarioSyntaxError{"the game state has no field '" + std::string(f) + "'"};
    }
    if (e == "audio.paused") return Observed::boolean(engine_.service<Audio>().paused());
    if (startsWith(e, "audio.") || startsWith(e, "ads.") || startsWith(e, "analytics"))
        throw ScenarioSyntaxError{"'" + std::string(e) + "' reads a service this build does not have yet"};
    handled = false;
    return {};
}

Observed ScenarioValues::read(std::string_view expr) {
    bool handled = false;
    Observed v = special(expr, handled);
    if (handled) return v;
    std::string rest;
    Selection s = follow(expr, rest);
    if (!rest.empty() && rest[0] == '=') {
        std::string field, index;
        splitIndex(rest.substr(1), field, index);
        return fieldValue(s, field, index);
    }
    if (rest.empty()) {
        if (expr[0] == '@' && s.object) return Observed::str(s.object->path());
        throw ScenarioSyntaxError{"'" + std::string(expr) + "' names an object but no property (.active, .exists, ...)"};
    }
    return property(s, rest);
}

Observed ScenarioValues::fieldValue(const Selection& s, std::string_view fieldName, std::string_view index) {
    const FieldInfo* f = s.component->typeInfo().findField(fieldName);
    if (f->isList) {
        const std::size_t at = std::stoul(std::string(index));
        if (at >= f->size(*s.component)) return Observed::missing("index past the end of '" + std::string(fieldName) + "'");
        return fromField(f->at(*s.component, at));
    }
    return fromField(f->get(*s.component));
}

}
