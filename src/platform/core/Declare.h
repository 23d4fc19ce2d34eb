#pragma once
// The one place a component type lists its callable operations and its scene-set fields.
#include <string>
#include <type_traits>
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
    } else static_assert(sizeof(M) == 0, "this field type cannot be declared");
}

template <class U>
void remapRef(Ref<U>& ref, const RemapTable& table) {
    const void* key;
    if constexpr (std::is_same_v<U, GameObject>) key = ref.get();
    else key = static_cast<const Component*>(ref.get());
    if (!key) return;
    auto it = table.find(key);
    if (it == table.end()) return;
    if constexpr (std::is_same_v<U, GameObject>) ref = Ref<U>(static_cast<GameObject*>(it->second));
    else ref = Ref<U>(static_cast<U*>(static_cast<Component*>(it->second)));
}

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

    // A field the scene sets; readable by name, and remapped on clone when it holds references.
    template <class M, class C>
    void field(const char* name, M C::*member) {
        FieldInfo f;
        f.name = name;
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
            }
        }
        info_.addField(std::move(f));
    }

    // A field whose reading and remapping the type spells out itself (references kept inside
    // records in a list, say).
    void custom(FieldInfo f) { info_.addField(std::move(f)); }

private:
    TypeInfo& info_;
};

}
