/*
 * Reads live game values for scenario lines and finds the objects that selectors mean.
 * findNamedValue matches text against a table of game-wide values and checks the key at that
 * point, so a row's reader can later rely on it. ScenarioValues::read then takes one of three
 * roads: the row's reader, a walk through script fields, or a property of a selected object.
 * Failures are returned as data, either a Selection without an object plus a reason or an Observed
 * of the missing kind, which lets `exists` answer false where other properties say what was
 * absent.
 */
#include "app/ScenarioValues.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/PointerLock.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

// Whole numbers print whole (a coin balance of 20,270,100 is not 2.02701e+07); others with the
// fewest digits that read back as the same value, as a float when they came from one.
std::string fmt(double v) {
    char buf[64];
    // The bound is 2^53, up to which a double can hold every whole number. Infinities, NaN,
    // fractions and larger values go on to the shortest form below.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.007199254740992e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    // A float 0.1 widened to double is 0.10000000149011612. Casting it back loses nothing, so it
    // is printed as a float, giving "0.1"; a value that does not survive the cast keeps its double
    // digits.
    const auto f = static_cast<float>(v);
    const auto end = static_cast<double>(f) == v ? std::to_chars(buf, buf + sizeof buf, f).ptr
                                                 : std::to_chars(buf, buf + sizeof buf, v).ptr;
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    return std::string(buf, end);
}

// A field of the game state, read through the state's own list of its fields.
Observed readState(const TrelmManager& m, const TrelmManager::Field& f) {
    // The field holds a pointer to a member of one of several types, and visit picks the branch
    // for it at compile time. bool is split off because it would otherwise convert silently and be
    // observed as a number.
    return std::visit(
        [&m](auto member) {
            if constexpr (std::is_same_v<decltype(member), bool TrelmManager::*>) return Observed::boolean(m.*member);
            else return Observed::num(m.*member);
        },
        f.member);
}

// A reader for a row whose key check refuses every key, so it never runs.
Observed refused(Engine&, const std::string&) { return Observed::missing("not a value"); }

// Key check shared by the rows that look up one event: "analytics:" with nothing after the colon
// fails while parsing, not during the run.
bool needsEventName(const std::string& k, std::string& error) {
    if (!k.empty()) return true;
    error = "an analytics value needs an event name after the colon";
    return false;
}

// Values of the game as a whole. First match wins, so an exact name comes before a prefix it
// starts with (`audio.paused` before `audio.`). A row without a reader names a value whose
// service comes with later work.
const NamedValue kNamedValues[] = {
    {"scene", false, false, [](Engine& e, const std::string&) { return Observed::num(e.activeSceneIndex()); }},
    {"timescale", false, false, [](Engine& e, const std::string&) { return Observed::num(e.time().timeScale()); }},
    {"audio.paused", false, false,
     [](Engine& e, const std::string&) { return Observed::boolean(e.service<Audio>().paused()); }},
    {"store.int:", true, true,
     [](Engine& e, const std::string& k) { return Observed::num(e.service<StoreService>().store().getInt(k, 0)); }},
    {"store.float:", true, true,
     [](Engine& e, const std::string& k) { return Observed::num(e.service<StoreService>().store().getFloat(k, 0.0f)); }},
    {"count:#", true, false,
     [](Engine& e, const std::string& k) { return Observed::num(static_cast<double>(e.countWithTag(k))); }},
    {"log:", true, false, [](Engine& e, const std::string& k) { return Observed::num(static_cast<double>(e.log().count(k))); }},
    {"state.failReason", false, false,
     [](Engine& e, const std::string&) { return Observed::str(TrelmManager::Instance(e).failReason); }},
    {"pointer.locked", false, false,
     [](Engine& e, const std::string&) {
         // findService may yield null, and then the value is false instead of missing.
         const PointerLock* lock = e.findService<PointerLock>();
         return Observed::boolean(lock && lock->locked());
     }},
    {"state.", true, false,
     [](Engine& e, const std::string& k) { return readState(TrelmManager::Instance(e), *TrelmManager::field(k)); },
     [](const std::string& k, std::string& error) {
         // Refusing unknown fields here is what allows the reader of this row to dereference the
         // looked-up field without a test.
         if (TrelmManager::field(k)) return true;
         error = "the game state has no field '" + k + "'";
         return false;
     }},
    {"audio.", true, false, nullptr},
    {"ads.fullscreen", false, false,
     [](Engine& e, const std::string&) { return Observed::num(e.service<Ads>().fullscreenRequests()); }},
    {"ads.banner:", true, false,
     [](Engine& e, const std::string& k) {
         // The row's key check has already accepted this name, so the lookup's result is not
         // tested again and `slot` is taken as filled.
         BannerSlot slot{};
         bannerSlotNamed(k, slot);
         return Observed::boolean(e.service<Ads>().bannerShown(slot));
     },
     [](const std::string& k, std::string& error) {
         BannerSlot slot{};
         if (bannerSlotNamed(k, slot)) return true;
         error = "there is no banner '" + k + "' (topleft, box)";
         return false;
     }},
    {"ads.", true, false, refused,
     [](const std::string& k, std::string& error) {
         // Reached by text that begins with "ads." but matched no earlier ads row. It fails for
         // every key, which gives a message listing the valid forms instead of letting the text be
         // parsed as an object path.
         error = "'ads." + k + "' is not an ads value (ads.fullscreen, ads.banner:NAME)";
         return false;
     }},
    {"analytics:", true, false,
     [](Engine& e, const std::string& k) { return Observed::num(static_cast<double>(e.service<Analytics>().count(k))); },
     needsEventName},
    {"analytics.last:", true, false,
     [](Engine& e, const std::string& k) {
         // An event that has not happened is reported as missing, which keeps it apart from one
         // whose value is an empty text.
         if (auto v = e.service<Analytics>().last(k)) return Observed::str(*v);
         return Observed::missing("no " + k + " event yet");
     },
     needsEventName},
    {"analytics.reason:", true, false,
     [](Engine& e, const std::string& k) {
         // Searches from the back of the list, so among several events of the same name the one
         // nearest the end supplies the reason.
         const auto& events = e.service<Analytics>().events();
         for (auto it = events.rbegin(); it != events.rend(); ++it)
             if (it->name == k) return Observed::str(it->reason);
         return Observed::missing("no " + k + " event yet");
     },
     needsEventName},
    {"analytics", true, false, refused,
     [](const std::string& k, std::string& error) {
         // This row's prefix has no dot or colon, so the key still carries it: "analytics.foo"
         // leaves ".foo", and the message joins the two without adding a separator.
         error = "'analytics" + k + "' is not an analytics value (analytics:NAME, analytics.last:NAME, analytics.reason:NAME)";
         return false;
     }},
};

// Turns a script field's value into something a scenario can compare. Vectors and colours become
// text such as "(1, 2.5, 0)", with each part formatted by fmt, so an expected value has to use the
// same spacing.
Observed fromField(const FieldValue& v) {
    return std::visit(
        [](const auto& x) -> Observed {
            using V = std::decay_t<decltype(x)>;
            // monostate means the field gave no value, which is missing; an empty reference
            // further down is a real value and reads as the text "none".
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
                // A component reference reads as what the component shows: the string of a Text,
                // the fill amount of an Image, and the path of its object for other kinds.
                if (!x) return Observed::str("none");
                if (auto* t = dynamic_cast<const Text*>(x.get())) return Observed::str(t->text());
                if (auto* i = dynamic_cast<const Image*>(x.get())) return Observed::num(i->fillAmount());
                return Observed::str(x->gameObject().path());
            }
        },
        v);
}

std::string wordText(const PathWord& w) {
    return w.index ? w.name + "[" + std::to_string(*w.index) + "]" : w.name;
}

// The value of one field word on `c`; false with `why` when the word does not fit the field.
bool fieldAt(const Component& c, const FieldInfo& f, const PathWord& w, FieldValue& out, std::string& why) {
    // Starts the messages below with the field and its class, as in "field 'boss' of TrelmPlay".
    const std::string named = "field '" + f.name + "' of " + c.typeInfo().name();
    // The index must be present exactly when the field is a list; either mismatch is refused
    // before any accessor runs.
    if (f.isList != w.index.has_value()) {
        why = f.isList ? named + " is a list: give an index, as in " + f.name + "[0]" : named + " is not a list";
        return false;
    }
    // A list needs both its size and element accessors, a single field its getter. Testing them
    // here prevents a call through an empty one.
    if (f.isList ? !f.size || !f.at : !f.get) {
        why = named + " cannot be read";
        return false;
    }
    if (f.isList) {
        // The size is taken from the live component on each read, so an index that fits now may be
        // past the end later. With size 3 the last valid index is 2.
        const std::size_t n = f.size(c);
        if (*w.index >= n) {
            why = "index " + std::to_string(*w.index) + " past the end of '" + f.name + "' (size " + std::to_string(n) + ")";
            return false;
        }
        out = f.at(c, *w.index);
    } else {
        out = f.get(c);
    }
    return true;
}

// Moves `at` to the object a reference field holds; false when the field holds no reference.
bool follow(const FieldValue& v, const std::string& name, Selection& at) {
    // True means the field is of a reference type, not that it refers to something. An empty
    // reference also returns true, with a null object and a reason, so callers must test at.object
    // afterwards.
    if (auto* ro = std::get_if<Ref<GameObject>>(&v)) {
        // No component is kept for an object reference, so a following word cannot name a field
        // and has to be a property.
        at = {ro->get(), nullptr, ro->get() ? "" : "'" + name + "' is none"};
        return true;
    }
    if (auto* rc = std::get_if<Ref<Component>>(&v)) {
        Component* c = rc->get();
        // The component is kept beside its object: later words may be its fields, and property
        // reads prefer it over a sibling of the same type.
        at = {c ? &c->gameObject() : nullptr, c, c ? "" : "'" + name + "' is none"};
        return true;
    }
    return false;
}

// Needs a selection with a component or an object. The walks below meet this by stopping as soon
// as a reference turns out empty.
std::string noField(const Selection& at, const std::string& word) {
    if (at.component) return at.component->typeInfo().name() + " has no field '" + word + "'";
    return "'" + at.object->path() + "' is an object, with no field '" + word + "'";
}

}

// Has three outcomes: a row, null with `error` set for a recognised but unusable value, and null
// with `error` untouched for text that is no named value. The caller must pass an empty `error` to
// tell the last two apart.
const NamedValue* findNamedValue(std::string_view text, std::string& key, std::string& error) {
    for (const NamedValue& v : kNamedValues) {
        // A row with a key matches by prefix, a row without one by the whole text. substr stops at
        // the end of short text, so that simply compares unequal.
        if (v.takesKey ? text.substr(0, v.name.size()) != v.name : text != v.name) continue;
        if (!v.read) {
            error = "'" + std::string(text) + "' reads a service this build does not have yet";
            return nullptr;
        }
        // The key is what follows the prefix: "store.int:coins" gives "coins". It is written
        // before the check, so after a refusal it holds the rejected key.
        key = v.takesKey ? std::string(text.substr(v.name.size())) : std::string();
        if (v.checkKey && !v.checkKey(key, error)) return nullptr;
        return &v;
    }
    return nullptr;
}

// Text is quoted so that the string "3" and the number 3 look different in a message; angle
// brackets mark a reason, not a value.
std::string Observed::describe() const {
    switch (kind) {
    case Kind::Number: return fmt(number);
    case Kind::Bool: return flag ? "true" : "false";
    case Kind::Text: return "\"" + text + "\"";
    case Kind::Missing: return "<" + text + ">";
    }
    return "?";
}

ScriptBase* ScenarioValues::firstScript(const std::string& className) {
    ScriptBase* found = nullptr;
    engine_.forEachObject([&](GameObject& o) {
        // The visit goes on after a match, so this test makes the remaining objects pass without
        // replacing the first hit.
        if (found) return;
        // Components without a lifetime token are passed over, and the class name must match
        // exactly, so a script of a derived class is not found under its base's name.
        for (const auto& c : o.components())
            if (c->lifetime().token() && c->typeInfo().name() == className)
                if (auto* s = dynamic_cast<ScriptBase*>(c.get())) {
                    found = s;
                    return;
                }
    });
    return found;
}

// Finds the object for a command's selector. On failure the object is null and `missing` holds the
// reason, which the caller can show as it is.
Selection ScenarioValues::select(const Selector& sel) {
    Selection at;
    switch (sel.kind) {
    case Selector::Kind::Path:
        if (auto o = engine_.find(sel.name)) at.object = o.get();
        else at.missing = "no object " + sel.name;
        return at;
    case Selector::Kind::Tag:
        if (auto o = engine_.findWithTag(sel.name)) at.object = o.get();
        else at.missing = "no active object tagged " + sel.name;
        return at;
    case Selector::Kind::Button: return button(sel);
    case Selector::Kind::Script: break;
    }
    ScriptBase* script = firstScript(sel.name);
    if (!script) return {nullptr, nullptr, "no script " + sel.name};
    at = {&script->gameObject(), script, ""};
    // Every word must be a reference field here, unlike in readScript, where the tail may spell a
    // property. For "@TrelmPlay.boss.target" the walk goes from the script to what boss holds and
    // then to what target holds.
    for (const PathWord& w : sel.fields) {
        const FieldInfo* f = at.component ? at.component->typeInfo().findField(w.name) : nullptr;
        if (!f) return {nullptr, nullptr, noField(at, w.name)};
        FieldValue v;
        std::string why;
        if (!fieldAt(*at.component, *f, w, v, why)) return {nullptr, nullptr, why};
        if (!follow(v, w.name, at)) return {nullptr, nullptr, "field '" + w.name + "' holds no object"};
        // An empty reference ends the walk with the reason follow stored. Going on would reach
        // noField with no object to name.
        if (!at.object) return at;
    }
    return at;
}

// Expects an expression that parseValue accepted: for selectors other than scripts it guarantees
// the property that is dereferenced in the last line.
Observed ScenarioValues::read(const ValueExpr& e) {
    if (e.named) return e.named->read(engine_, e.key);
    if (e.selector.kind == Selector::Kind::Script) return readScript(e);
    return property(select(e.selector), *e.property);
}

// Follows the words after the class: each word that is a declared field of where it stands is
// followed; the first that is not starts the property. A field named like a property (`speed`)
// reads the field, as the script author meant.
Observed ScenarioValues::readScript(const ValueExpr& e) {
    const std::vector<PathWord>& w = e.words;
    ScriptBase* script = firstScript(e.selector.name);
    // With no script, the words count as a property if they spell one from the start:
    // "@TrelmPlay.exists" is false, while "@TrelmPlay.boss.exists" is missing because boss cannot
    // be resolved.
    if (!script) {
        const Selection none{nullptr, nullptr, "no script " + e.selector.name};
        return e.propertyFrom[0] ? property(none, *e.propertyFrom[0]) : Observed::missing(none.missing);
    }
    Selection at{&script->gameObject(), script, ""};
    for (std::size_t i = 0; i < w.size(); ++i) {
        const FieldInfo* f = at.component ? at.component->typeInfo().findField(w[i].name) : nullptr;
        if (!f) {
            // The property must take up all the remaining words, since propertyFrom[i] was
            // computed from word i to the end.
            if (e.propertyFrom[i]) return property(at, *e.propertyFrom[i]);
            return Observed::missing(noField(at, wordText(w[i])));
        }
        FieldValue v;
        std::string why;
        if (!fieldAt(*at.component, *f, w[i], v, why)) {
            // Past the end of a list: the entry reads as an object that is not there.
            const Selection gone{nullptr, nullptr, why};
            // With two items, "items[5].exists" finds Exists in propertyFrom[1] and reads false,
            // while "items[5].active" is missing with the index message as its reason.
            return e.propertyFrom[i + 1] ? property(gone, *e.propertyFrom[i + 1]) : Observed::missing(why);
        }
        // The last field is read as a value before any attempt to follow it, so an empty reference
        // in that place reads as "none". It also means word i + 1 exists in the lines below.
        if (i + 1 == w.size()) return fromField(v);
        if (!follow(v, w[i].name, at))
            return Observed::missing("field '" + w[i].name + "' holds no object, so it has no '" + wordText(w[i + 1]) + "'");
        // An empty reference in mid-path still lets `exists` answer false; other properties, and
        // words that spell none, report that the field is none.
        if (!at.object) return e.propertyFrom[i + 1] ? property(at, *e.propertyFrom[i + 1]) : Observed::missing(at.missing);
    }
    // Reached when there are no words at all, because the last word returns inside the loop. A
    // bare "@TrelmPlay" reads as the path of its object.
    return Observed::str(at.object->path());
}

// Searches the buttons for a binding to the wanted class and operation. `wanted` is null when the
// selector gave no argument and is handed to the match in that form.
Selection ScenarioValues::button(const Selector& sel) {
    const Arg* wanted = sel.arg ? &*sel.arg : nullptr;
    const auto bindsClass = [&](const OpBinding& b) {
        // When the binding holds a live script, that script's class alone decides. Otherwise any
        // component on the bound object may supply the name.
        if (ScriptBase* s = b.script.get()) return s->typeInfo().name() == sel.name;
        if (GameObject* o = b.object.get())
            for (const auto& c : o->components())
                if (c->typeInfo().name() == sel.name) return true;
        return false;
    };
    Selection found;
    // The first match is kept and gives way at most once, to the first interactable one: with
    // locked A and open B and C, in that order, the result is B. A locked button is still returned
    // when nothing better matches.
    Button* foundButton = nullptr;
    for (Button* b : engine_.findObjectsOfType<Button>()) {
        for (const OpBinding& binding : b->bindings()) {
            if (!binding.matches(sel.op, wanted) || !bindsClass(binding)) continue;
            // An interactable match wins over one that is locked.
            if (!foundButton || (b->interactable() && !foundButton->interactable())) {
                foundButton = b;
                found = {&b->gameObject(), b, ""};
            }
        }
    }
    if (!foundButton)
        found.missing = "no active button bound to " + sel.name + "." + sel.op + (sel.arg ? ":" + sel.argText : "");
    return found;
}

// Gives the screen point for acting on an element. `centre` is written on success alone; each
// refusal fills `why` instead.
bool ScenarioValues::centreOf(const Selection& s, Vec2& centre, std::string& why) {
    if (!s.object) {
        why = s.missing;
        return false;
    }
    // Uses the state in the hierarchy, so an element under a disabled parent is refused even if
    // its own flag is on.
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
    // A rectangle at x 100 with width 40 gives 120, the middle and not the corner.
    centre = Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    return true;
}

Observed ScenarioValues::property(const Selection& s, Property p) {
    // This must come before the null test, as it is the one property with an answer when there is
    // no object.
    if (p == Property::Exists) return Observed::boolean(s.object != nullptr);
    if (!s.object) return Observed::missing(s.missing);
    GameObject& o = *s.object;
    switch (p) {
    case Property::Active: return Observed::boolean(o.activeInHierarchy());
    case Property::Tag: return Observed::str(o.tag());
    case Property::Name: return Observed::str(o.name());
    case Property::Text: {
        // A script field may point at a particular Text, so the selected component is tried first.
        // The cast gives null for no component or another type, and the object's own Text is used
        // then. Shown, Fill and Interactable choose in the same way.
        const Text* t = dynamic_cast<const Text*>(s.component);
        if (!t) t = o.getComponent<Text>();
        return t ? Observed::str(t->text()) : Observed::missing("'" + o.path() + "' shows no text");
    }
    case Property::Shown: {
        // The text as the screen shows it, in the language shown (text reads the English).
        const Text* t = dynamic_cast<const Text*>(s.component);
        if (!t) t = o.getComponent<Text>();
        return t ? Observed::str(t->shown()) : Observed::missing("'" + o.path() + "' shows no text");
    }
    case Property::Fill: {
        const Image* i = dynamic_cast<const Image*>(s.component);
        if (!i) i = o.getComponent<Image>();
        return i ? Observed::num(i->fillAmount()) : Observed::missing("'" + o.path() + "' has no image");
    }
    case Property::Interactable: {
        // Looks for the Selectable type, so the check is not limited to Button even though the
        // message speaks of one.
        const Selectable* b = dynamic_cast<const Selectable*>(s.component);
        if (!b) b = o.getComponent<Selectable>();
        return b ? Observed::boolean(b->interactable()) : Observed::missing("'" + o.path() + "' has no button");
    }
    case Property::Speed: {
        // Without a body the object is not simulated, so it reads as standing still.
        const Rigidbody* body = o.getComponent<Rigidbody>();
        return Observed::num(body ? glm::length(body->velocity()) : 0.0);
    }
    case Property::ColorR:
    case Property::ColorG:
    case Property::ColorB:
    case Property::ColorA: {
        // What is drawn: a mesh's material (its own copy if it has one), else a UI graphic's tint.
        Color c;
        // A renderer without a drawn material does not count, so such an object can still report
        // the colour of its graphic.
        if (const MeshRenderer* r = o.getComponent<MeshRenderer>(); r && r->drawnMaterial()) c = r->drawnMaterial()->color();
        else if (const Graphic* g = o.getComponent<Graphic>()) c = g->color();
        else return Observed::missing("'" + o.path() + "' has no mesh material or graphic");
        const float channel[] = {c.r, c.g, c.b, c.a};
        // Depends on ColorR to ColorA being consecutive in the enum and in the order of the array:
        // ColorB is 2 past ColorR and picks c.b. Reordering either one alone would return the
        // wrong channel.
        return Observed::num(channel[static_cast<int>(p) - static_cast<int>(Property::ColorR)]);
    }
    case Property::RectX:
    case Property::RectY:
    case Property::RectW:
    case Property::RectH: {
        auto* rt = o.getComponent<RectTransform>();
        if (!rt) return Observed::missing("'" + o.path() + "' is not a user-interface element");
        const UiRect r = engine_.service<UiSystem>().screenRect(*rt);
        const float side[] = {r.x, r.y, r.width, r.height};
        // The same arithmetic as for colours: RectW is 2 past RectX and picks the width, so enum
        // and array must keep one order.
        return Observed::num(side[static_cast<int>(p) - static_cast<int>(Property::RectX)]);
    }
    case Property::PositionX: return Observed::num(o.transform().position().x);
    case Property::PositionY: return Observed::num(o.transform().position().y);
    case Property::PositionZ: return Observed::num(o.transform().position().z);
    case Property::ScaleX: return Observed::num(o.transform().localScale().x);
    case Property::ScaleY: return Observed::num(o.transform().localScale().y);
    case Property::ScaleZ: return Observed::num(o.transform().localScale().z);
    // Already answered at the top; the case is listed so that the switch names every property.
    case Property::Exists: break;
    }
    return Observed::missing("unreadable property");
}

}
