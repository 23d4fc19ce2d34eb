/*
 * Runs a script's declared operations by name, at once through call() or later through invoke(),
 * and forwards routines, time and random numbers to the engine. call() looks up the name, fits the
 * argument to the declared type and runs the operation under the engine's guard.
 */
#include "platform/core/ScriptBase.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace trelm {
namespace {

std::string describe(const ScriptBase& s) { return s.typeInfo().name() + " on '" + s.gameObject().path() + "'"; }

}

bool ScriptBase::call(std::string_view opName, const Arg& arg) {
    const OpInfo* op = typeInfo().findOp(opName);
    if (!op) {
        log().error(describe(*this) + " has no operation '" + std::string(opName) + "' to call");
        return false;
    }
    Arg passed = arg;
    const ArgType given = argTypeOf(arg);
    if (op->arg == ArgType::None) {
        // An operation that takes nothing still accepts a call with an argument; the value is
        // dropped.
        passed = std::monostate{};
    } else if (given != op->arg) {
        // Int to float is the one conversion: 3 is passed as 3.0f, while a float for an int
        // operation is refused.
        if (op->arg == ArgType::Float && given == ArgType::Int) {
            passed = static_cast<float>(std::get<int>(arg));
        } else {
            log().error(describe(*this) + ": operation '" + op->name + "' takes " + argTypeName(op->arg) +
                       ", was given " + argTypeName(given));
            return false;
        }
    }
    return engine().guarded(*this, op->name.c_str(), [&] { op->invoke(*this, passed); });
}

void ScriptBase::invoke(std::string op, double delay, Arg arg) {
    // This checks the name but not the argument's type.
    if (!typeInfo().findOp(op)) {
        log().error(describe(*this) + " has no operation '" + op + "' to call later");
        return;
    }
    engine().scheduleCall(*this, std::move(op), delay, std::move(arg));
}

void ScriptBase::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }

void ScriptBase::stopAllRoutines() { engine().stopRoutines(*this); }

const Time& ScriptBase::time() const { return engine().time(); }

Random& ScriptBase::random() const { return engine().random(); }

}
