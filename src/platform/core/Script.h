#pragma once
// CRTP base that gives a component type its declared TypeInfo (with the factory a clone starts
// from) and the bit set of the callbacks it overrides. A type declares itself with
//   static constexpr const char* kTypeName = "TrelmPlay";
//   static void declare(Declare<TrelmPlay>& d) { d.op("GameOver", &TrelmPlay::GameOver); ... }
// (declare is optional; see Declare.h for what it lists).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Declare.h"
#include "platform/core/ScriptBase.h"

namespace trelm {

template <class T, class Base>
class ComponentType : public Base {
public:
    const TypeInfo& typeInfo() const override { return staticTypeInfo(); }
    // The declared type information, built once.
    static const TypeInfo& staticTypeInfo() {
        static const TypeInfo info = [] {
            static_assert(std::is_default_constructible_v<T>, "a clone starts from a default-made component");
            TypeInfo ti(T::kTypeName);
            ti.setFactory([]() -> std::unique_ptr<Component> { return std::make_unique<T>(); }, &undeclaredReferences);
            Declare<T> d(ti);
            if constexpr (requires(Declare<T>& dd) { T::declareBase(dd); }) T::declareBase(d);
            if constexpr (requires(Declare<T>& dd) { T::declare(dd); }) T::declare(d);
            return ti;
        }();
        return info;
    }

protected:
    ComponentType() = default;

private:
    // Builds one T and notes every handle made inside it; those that no declaration covers are
    // members a clone would get wrong. Done once per type, the first time one is cloned.
    static const std::vector<std::size_t>& undeclaredReferences() {
        static const std::vector<std::size_t> offsets = [] {
            std::vector<const void*> seen;
            std::vector<const void*>* outer = std::exchange(detail::refCensus, &seen);
            std::unique_ptr<T> probe;
            try {
                probe = std::make_unique<T>();
            } catch (...) {
                detail::refCensus = outer;
                throw;
            }
            detail::refCensus = outer;
            const auto begin = reinterpret_cast<std::uintptr_t>(probe.get());
            const auto end = begin + sizeof(T);
            const std::vector<const void*> declared = staticTypeInfo().declaredReferenceAddresses(*probe);
            std::vector<std::size_t> out;
            for (const void* at : seen) {
                const auto p = reinterpret_cast<std::uintptr_t>(at);
                if (p < begin || p >= end) continue;
                if (std::find(declared.begin(), declared.end(), at) == declared.end()) out.push_back(p - begin);
            }
            return out;
        }();
        return offsets;
    }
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
};

}
