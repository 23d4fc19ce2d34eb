#pragma once
// CRTP base that gives a component type its declared TypeInfo, its clone and the bit set of the
// callbacks it overrides. A type declares itself with
//   static constexpr const char* kTypeName = "TrelmPlay";
//   static void declare(Declare<TrelmPlay>& d) { d.op("GameOver", &TrelmPlay::GameOver); ... }
// (declare is optional).
#include <memory>
#include <type_traits>

#include "platform/core/Declare.h"
#include "platform/core/ScriptBase.h"

namespace trelm {

template <class T, class Base>
class ComponentType : public Base {
public:
    const TypeInfo& typeInfo() const override { return staticTypeInfo(); }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    // The declared type information, built once.
    static const TypeInfo& staticTypeInfo() {
        static const TypeInfo info = [] {
            TypeInfo ti(T::kTypeName);
            if constexpr (requires(Declare<T>& d) { T::declare(d); }) {
                Declare<T> d(ti);
                T::declare(d);
            }
            return ti;
        }();
        return info;
    }

protected:
    ComponentType() = default;
    ComponentType(const ComponentType&) = default;
};

namespace detail {
// A callback counts as overridden when &T::f names a member of a class other than ScriptBase.
template <class T, class F>
constexpr bool overrides(F ScriptBase::*) { return false; }
template <class T, class F, class C>
constexpr bool overrides(F C::*) { return !std::is_same_v<C, ScriptBase>; }
}

template <class T>
class Script : public ComponentType<T, ScriptBase> {
public:
    std::uint32_t callbacks() const override {
        constexpr std::uint32_t mask =
            (detail::overrides<T>(&T::fixedUpdate) ? kFixedUpdate : 0u) |
            (detail::overrides<T>(&T::update) ? kUpdate : 0u) |
            (detail::overrides<T>(&T::lateUpdate) ? kLateUpdate : 0u) |
            (detail::overrides<T>(&T::onGUI) ? kOnGUI : 0u) |
            (detail::overrides<T>(&T::onPointerDown) ? kPointerDown : 0u) |
            (detail::overrides<T>(&T::onPointerUp) ? kPointerUp : 0u) |
            (detail::overrides<T>(&T::onPointerClick) ? kPointerClick : 0u) |
            (detail::overrides<T>(&T::onDrag) ? kDrag : 0u) |
            (detail::overrides<T>(&T::onTriggerEnter) || detail::overrides<T>(&T::onTriggerStay) ||
                     detail::overrides<T>(&T::onTriggerExit) || detail::overrides<T>(&T::onCollisionEnter)
                 ? kPhysicsEvents
                 : 0u);
        return mask;
    }

protected:
    Script() = default;
    Script(const Script&) = default;
};

}
