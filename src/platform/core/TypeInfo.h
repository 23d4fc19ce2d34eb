#pragma once
// What a component type declares in one place: its name, the operations that may be called by
// name (with their argument type) and the fields the scene sets. The fields are readable by the
// scenario driver and are exactly what a clone copies; references among them are remapped.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace trelm {

class Component;
class GameObject;

using FieldValue = std::variant<std::monostate, bool, int, float, std::string, Vec3, Color, Ref<GameObject>,
                                Ref<Component>>;

// Old-to-new pointers of a clone, for objects and components alike. Filled while the copy is
// made, then sealed and only read: a sorted array, since a prefab has tens of entries and a map
// would cost an allocation each.
class RemapTable {
public:
    void reserve(std::size_t n) { entries_.reserve(n); }
    void add(const void* from, void* to) { entries_.push_back({from, to}); }
    // Called once every entry is in, before the first look-up.
    void seal() {
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return std::less<>{}(a.from, b.from); });
    }
    // The copy of `from`, or nullptr when it lies outside the copied hierarchy.
    void* find(const void* from) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), from,
                                   [](const Entry& e, const void* key) { return std::less<>{}(e.from, key); });
        return it != entries_.end() && it->from == from ? it->to : nullptr;
    }

private:
    struct Entry {
        const void* from;
        void* to;
    };
    std::vector<Entry> entries_;
};

struct FieldInfo {
    std::string name;
    bool isList = false;
    std::function<FieldValue(const Component&)> get;                 // scalar fields
    std::function<std::size_t(const Component&)> size;               // list fields
    std::function<FieldValue(const Component&, std::size_t)> at;     // list fields
    std::function<void(const Component&, Component&)> copy;          // every field: what a clone takes
    std::function<void(Component&, const RemapTable&)> remap;        // reference fields only
    std::function<void(Component&)> stampLabel;                      // reference fields only
    std::function<const void*(const Component&)> refAddress;         // a reference held in the object itself
};

struct OpInfo {
    std::string name;
    ArgType arg = ArgType::None;
    std::function<void(Component&, const Arg&)> invoke;
};

class TypeInfo {
public:
    using Factory = std::unique_ptr<Component> (*)();
    using ReferenceCheck = const std::vector<std::size_t>& (*)();

    explicit TypeInfo(std::string name) : name_(std::move(name)) {}
    // The class name as scenes and scenario files write it.
    const std::string& name() const { return name_; }
    // The operation of that name, or nullptr.
    const OpInfo* findOp(std::string_view name) const;
    // The declared field of that name, or nullptr.
    const FieldInfo* findField(std::string_view name) const;
    const std::vector<OpInfo>& ops() const { return ops_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    // Whether any declared field holds references (so a clone must remap it).
    bool hasReferenceFields() const { return hasRefs_; }

    // A new component of this type with its default settings, attached to nothing.
    std::unique_ptr<Component> make() const;
    // Copies every declared field of `from` into `to` (both of this type).
    void copyFields(const Component& from, Component& to) const {
        for (const auto& copy : copiers_) copy(from, to);
    }
    // Points the declared references of a fresh copy at the copies the table lists.
    void remapReferences(Component& c, const RemapTable& table) const {
        for (const auto& remap : remappers_) remap(c, table);
    }
    // Names each declared reference after its field, for content-error messages.
    void stampLabels(Component& c) const {
        for (const auto& stamp : stampers_) stamp(c);
    }
    // Byte offsets of reference members that no declaration covers, found once by building a
    // component of the type and noting where its handles live. A type listed here cannot be
    // cloned: its copy would keep or drop a reference nobody asked about.
    const std::vector<std::size_t>& undeclaredReferences() const { return check_(); }
    // Whether no reference member is left undeclared (asked on every clone, so kept once known).
    bool cloneable() const {
        if (cloneable_ < 0) cloneable_ = check_().empty() ? 1 : 0;
        return cloneable_ == 1;
    }
    // Where the declared references (fields and runtime state) of `c` live.
    std::vector<const void*> declaredReferenceAddresses(const Component& c) const;

    void addOp(OpInfo op) { ops_.push_back(std::move(op)); }
    void addField(FieldInfo f) {
        // Clones and attaches walk these short lists rather than every field.
        if (f.copy) copiers_.push_back(f.copy);
        if (f.remap) remappers_.push_back(f.remap);
        if (f.stampLabel) stampers_.push_back(f.stampLabel);
        hasRefs_ = !remappers_.empty();
        fields_.push_back(std::move(f));
    }
    void addRuntimeReference(std::function<const void*(const Component&)> where) {
        runtimeRefs_.push_back(std::move(where));
    }
    void setFactory(Factory make, ReferenceCheck check) {
        factory_ = make;
        check_ = check;
    }

private:
    std::string name_;
    std::vector<OpInfo> ops_;
    std::vector<FieldInfo> fields_;
    std::vector<std::function<void(const Component&, Component&)>> copiers_;
    std::vector<std::function<void(Component&, const RemapTable&)>> remappers_;
    std::vector<std::function<void(Component&)>> stampers_;
    std::vector<std::function<const void*(const Component&)>> runtimeRefs_;
    Factory factory_ = nullptr;
    ReferenceCheck check_ = nullptr;
    bool hasRefs_ = false;
    mutable int cloneable_ = -1;  // not known yet
};

}
