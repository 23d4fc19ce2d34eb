/*
 * Builds bindings and runs them by trying targets in a fixed order: the script, then the object's
 * built-in operations, then a message to the object's scripts. The argument of a run comes from
 * the caller, while matching compares the one stored in the binding.
 */
#include "platform/ui/OpBinding.h"

#include "platform/core/Log.h"

namespace trelm {
namespace {

std::string describe(const Component& owner) { return owner.typeInfo().name() + " on '" + owner.gameObject().path() + "'"; }

// Scenario files write 2 where a binding stores 2.0, so numbers compare by value.
bool sameArg(const Arg& a, const Arg& b) {
    // Widens int and float to double; a bool is not a number here, so true does not equal 1.
    const auto number = [](const Arg& x, double& out) {
        if (const int* i = std::get_if<int>(&x)) out = *i;
        else if (const float* f = std::get_if<float>(&x)) out = *f;
        else return false;
        return true;
    };
    double x = 0, y = 0;
    if (number(a, x) && number(b, y)) return x == y;
    // From here both hold the same type, which the std::get calls below rely on.
    if (a.index() != b.index()) return false;
    if (const bool* v = std::get_if<bool>(&a)) return *v == std::get<bool>(b);
    if (const std::string* v = std::get_if<std::string>(&a)) return *v == std::get<std::string>(b);
    // Two empty arguments are equal.
    return std::holds_alternative<std::monostate>(a);
}

}

OpBinding OpBinding::toScript(ScriptBase& target, std::string op, Arg arg) {
    OpBinding b;
    b.script = Ref<ScriptBase>(target);
    b.op = std::move(op);
    b.arg = std::move(arg);
    return b;
}

OpBinding OpBinding::toObject(GameObject& target, std::string op, Arg arg) {
    OpBinding b;
    b.object = Ref<GameObject>(target);
    b.op = std::move(op);
    b.arg = std::move(arg);
    return b;
}

OpBinding OpBinding::switchPanels(GameObject& show, GameObject& hide) {
    OpBinding b = toObject(show, kSwitchPanel);
    b.other = Ref<GameObject>(hide);
    return b;
}

void OpBinding::run(const Component& owner, const Arg& passed) const {
    // A live script wins, and the object is then not looked at.
    if (ScriptBase* s = script.get()) {
        s->call(op, passed);
        return;
    }
    GameObject* o = object.get();
    if (!o) {
        owner.log().error(describe(owner) + ": the target of '" + op + "' is missing");
        return;
    }
    // Without a bool, SetActive goes on to the scripts like any other operation.
    if (op == "SetActive" && argTypeOf(passed) == ArgType::Bool) {
        o->setActive(std::get<bool>(passed));
        return;
    }
    if (op == kSwitchPanel) {
        GameObject* hide = other.get();
        // Checked before anything changes, so a missing panel leaves both as they were.
        if (!hide) {
            owner.log().error(describe(owner) + ": the panel '" + op + "' hides is missing");
            return;
        }
        hide->setActive(false);
        o->setActive(true);
        return;
    }
    if (!o->sendMessage(op, passed))
        owner.log().error(describe(owner) + ": no script on '" + o->path() + "' has operation '" + op + "'");
}

bool OpBinding::matches(std::string_view name, const Arg* withArg) const {
    return op == name && (!withArg || sameArg(*withArg, arg));
}

}
