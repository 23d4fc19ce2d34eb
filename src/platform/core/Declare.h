#pragma once
// The one place a component type lists its callable operations and its scene-set fields. What is
// declared is what the scenario driver can read and exactly what a clone copies: a clone starts
// from a default-made component, takes the declared fields, points the declared references at
// the copies, and nothing else (runtime state starts fresh).
//
//   d.op("GameOver", &TrelmPlay::GameOver);        callable by name
//   d.field("mainPlayer", &TrelmPlay::mainPlayer); a plain value, a reference, or a list of them
//   d.value("mesh", &MeshRenderer::mesh);          any other copyable setting (a mesh pointer, a
//                                                  material, a callback), copied as it is or by
//                                                  the copier given
//   d.runtime(&Rigidbody::cached_);                a reference that is runtime state: not copied
//
// A base class that holds settings declares them in `template <class T> static void
// declareBase(Declare<T>&)`; it runs before the type's own declare (a base of a base is called
// by the base). A reference member that no declaration lists stops the type from being cloned.
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/CheckedList.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

namespace trelm {

namespace detail {

template <class A>
constexpr ArgType argTypeFor() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>) return ArgType::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgType::Float;
    else if constexpr (std::is_same_v<D, bool>) return ArgType::Bool;
    else if constexpr (std::is_same_v<D, std::string>) return ArgType::Text;
    else if constexpr (std::is_same_v<D, PointerEventData>) return ArgType::Pointer;
    else static_assert(sizeof(A) == 0, "operations take none, int, float, bool, text or pointer-event data");
}

template <class>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};

template <class>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {
    using Entry = E;
};
template <class E>
struct IsList<CheckedList<E>> : std::true_type {
    using Entry = E;
};

// A record that holds references says so with `static constexpr bool kHoldsReferences = true`,
// so it cannot be declared as a plain copied value (its references would not be remapped).
template <class E>
constexpr bool holdsReferences() {
    if constexpr (IsRef<E>::value) return true;
    else if constexpr (requires { E::kHoldsReferences; }) return E::kHoldsReferences;
    else return false;
}

template <class M>
constexpr bool isPlain() {
    return std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float> ||
           std::is_same_v<M, std::string> || std::is_same_v<M, Vec3> || std::is_same_v<M, Color> ||
           std::is_enum_v<M> || std::is_arithmetic_v<M> || IsRef<M>::value;
}

template <class M>
FieldValue toFieldValue(const M& v) {
    if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float> ||
                  std::is_same_v<M, std::string> || std::is_same_v<M, Vec3> || std::is_same_v<M, Color>)
        return v;
    else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) return static_cast<int>(v);
    else if constexpr (std::is_floating_point_v<M>) return static_cast<float>(v);
    else if constexpr (IsRef<M>::value) {
        using U = typename IsRef<M>::Target;
        if constexpr (std::is_same_v<U, GameObject>) return v;
        else return Ref<Component>(static_cast<Component*>(v.get()));
    } else static_assert(sizeof(M) == 0, "this field type cannot be declared with field(); use value()");
}

template <class U>
void remapRef(Ref<U>& ref, const RemapTable& table) {
    const void* key;
    if constexpr (std::is_same_v<U, GameObject>) key = ref.get();
    else key = static_cast<const Component*>(ref.get());
    if (!key) return;
    void* copy = table.find(key);
    if (!copy) return;
    if constexpr (std::is_same_v<U, GameObject>) ref = Ref<U>(static_cast<GameObject*>(copy));
    else ref = Ref<U>(static_cast<U*>(static_cast<Component*>(copy)));
}

// Copies a value with its own copy assignment.
struct PlainCopy {
    template <class M>
    M operator()(const M& v) const {
        return v;
    }
};

}

template <class T>
class Declare {
public:
    explicit Declare(TypeInfo& info) : info_(info) {}

    // An operation with no argument that may be called by name.
    template <class R, class C>
    void op(const char* name, R (C::*fn)()) {
        info_.addOp({name, ArgType::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
    }
    // An operation with one argument (int, float, bool, text or pointer event).
    template <class R, class C, class A>
    void op(const char* name, R (C::*fn)(A)) {
        using D = std::decay_t<A>;
        info_.addOp({name, detail::argTypeFor<A>(),
                     [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<D>(a)); }});
    }

    // A field the scene sets: a plain value, a reference, or a list of either. Readable by name,
    // copied by a clone, and remapped on clone when it holds references.
    template <class M, class C>
    void field(const char* name, M C::*member) {
        FieldInfo f;
        f.name = name;
        f.copy = [member](const Component& from, Component& to) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        if constexpr (detail::IsList<M>::value) {
            using E = typename detail::IsList<M>::Entry;
            f.isList = true;
            f.size = [member](const Component& c) { return (static_cast<const T&>(c).*member).size(); };
            f.at = [member](const Component& c, std::size_t i) {
                const auto& list = static_cast<const T&>(c).*member;
                if (i >= list.size()) return FieldValue{};
                return detail::toFieldValue<E>(list.begin()[static_cast<long>(i)]);
            };
            if constexpr (detail::IsRef<E>::value) {
                f.remap = [member](Component& c, const RemapTable& t) {
                    for (auto& r : static_cast<T&>(c).*member) detail::remapRef(r, t);
                };
            }
            if constexpr (std::is_same_v<M, CheckedList<E>>) {
                f.stampLabel = [member, name](Component& c) { (static_cast<T&>(c).*member).setLabel(name); };
            }
        } else {
            f.get = [member](const Component& c) { return detail::toFieldValue<M>(static_cast<const T&>(c).*member); };
            if constexpr (detail::IsRef<M>::value) {
                f.remap = [member](Component& c, const RemapTable& t) {
                    detail::remapRef(static_cast<T&>(c).*member, t);
                };
                f.stampLabel = [member, name](Component& c) { (static_cast<T&>(c).*member).setLabel(name); };
                f.refAddress = [member](const Component& c) -> const void* { return &(static_cast<const T&>(c).*member); };
            }
        }
        info_.addField(std::move(f));
    }

    // A setting that is not a plain value (a mesh or texture pointer, a material, a callback, a
    // 2D vector): copied by a clone with `copier` (its own copy by default), readable by name only
    // when it is a plain value. A copier that makes a new object gives the copy its own, never an
    // alias.
    template <class M, class C, class Copier = detail::PlainCopy>
    void value(const char* name, M C::*member, Copier copier = {}) {
        static_assert(!detail::holdsReferences<M>(), "references are declared with field(), so clones remap them");
        if constexpr (detail::IsList<M>::value)
            static_assert(!detail::holdsReferences<typename detail::IsList<M>::Entry>(),
                          "a list of records holding references needs a custom field that remaps them");
        FieldInfo f;
        f.name = name;
        f.copy = [member, copier](const Component& from, Component& to) {
            static_cast<T&>(to).*member = copier(static_cast<const T&>(from).*member);
        };
        f.get = [member](const Component& c) -> FieldValue {
            if constexpr (detail::isPlain<M>()) return detail::toFieldValue<M>(static_cast<const T&>(c).*member);
            else return {};
        };
        info_.addField(std::move(f));
    }

    // A reference member that is runtime state (found or made while running): a clone leaves it
    // empty. Declaring it tells the clone check it was not forgotten.
    template <class M, class C>
    void runtime(M C::*member) {
        if constexpr (detail::IsRef<M>::value)
            info_.addRuntimeReference([member](const Component& c) -> const void* { return &(static_cast<const T&>(c).*member); });
    }

    // A field whose reading, copying and remapping the type spells out itself (references kept
    // inside records in a list, say). It must say how to copy, or a clone would lose it: the
    // type then fails the first time it is used.
    void custom(FieldInfo f) {
        if (!f.copy)
            throw std::logic_error(std::string(T::kTypeName) + ": custom field '" + f.name +
                                   "' does not say how a clone copies it");
        info_.addField(std::move(f));
    }

private:
    TypeInfo& info_;
};

}
