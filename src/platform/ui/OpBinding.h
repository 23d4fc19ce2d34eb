#pragma once
// A UI event bound to an operation by name: on a given script, or on whichever scripts of an
// object declare it. Bindings are data, so a scene wires them before anything wakes and a clone
// points them at the copies.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Declare.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScriptBase.h"
#include "platform/core/TypeInfo.h"

namespace trelm {

class Component;

struct OpBinding {
    // Only a custom field that remaps its references can hold bindings (see bindingListField).
    static constexpr bool kHoldsReferences = true;
    // The panel switch's operation: show `object`, hide `other`.
    static constexpr const char* kSwitchPanel = "SwitchPanel";

    Ref<ScriptBase> script;  // set for a binding to one script
    Ref<GameObject> object;  // set for a binding to an object
    Ref<GameObject> other;   // the panel a switch hides
    std::string op;
    Arg arg;  // what a button passes; a slider passes its value instead

    // A binding to the operation `op` of one script.
    static OpBinding toScript(ScriptBase& target, std::string op, Arg arg = {});
    // A binding to `op` on the scripts of `target` that declare it. "SetActive" with a bool
    // switches the object itself, the binding most often found on close and back buttons.
    static OpBinding toObject(GameObject& target, std::string op, Arg arg = {});
    // Hides `hide` and then shows `show`: moving from one panel of a screen to another (a menu to
    // its sub-page and back) in one binding. Hiding first lets whatever the new panel does on
    // showing (its ad icons, its focus) win over what the old one undoes on hiding.
    static OpBinding switchPanels(GameObject& show, GameObject& hide);

    // Runs the operation with `passed`; a missing target or operation is logged naming `owner`.
    void run(const Component& owner, const Arg& passed) const;
    // Whether it names `op` (and carries `arg`, when given).
    bool matches(std::string_view name, const Arg* withArg = nullptr) const;
};

// A list field of bindings: readable by name, copied by a clone and re-pointed at the copies.
// Declare only knows plain references, so a type holding bindings declares it with Declare::custom.
template <class T>
FieldInfo bindingListField(const char* name, std::vector<OpBinding> T::*member) {
    FieldInfo f;
    f.name = name;
    f.isList = true;
    f.size = [member](const Component& c) { return (static_cast<const T&>(c).*member).size(); };
    f.at = [member](const Component& c, std::size_t i) -> FieldValue {
        const auto& list = static_cast<const T&>(c).*member;
        if (i >= list.size()) return {};
        if (list[i].script) return Ref<Component>(static_cast<Component*>(list[i].script.get()));
        return list[i].object;
    };
    f.copy = [member](const Component& from, Component& to) {
        static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
    };
    f.remap = [member](Component& c, const RemapTable& table) {
        for (OpBinding& b : static_cast<T&>(c).*member) {
            detail::remapRef(b.script, table);
            detail::remapRef(b.object, table);
            detail::remapRef(b.other, table);
        }
    };
    return f;
}


}
