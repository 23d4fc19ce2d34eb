#pragma once
// What a component type declares in one place: its name, the operations that may be called by
// name (with their argument type) and the fields the scene sets (readable by the scenario driver,
// remapped when an object is cloned).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Old-to-new pointers of a clone, for objects and components alike.
using RemapTable = std::unordered_map<const void*, void*>;

struct FieldInfo {
    std::string name;
    bool isList = false;
    std::function<FieldValue(const Component&)> get;                 // scalar fields
    std::function<std::size_t(const Component&)> size;               // list fields
    std::function<FieldValue(const Component&, std::size_t)> at;     // list fields
    std::function<void(Component&, const RemapTable&)> remap;        // reference fields only
    std::function<void(Component&)> stampLabel;                      // reference fields only
};

struct OpInfo {
    std::string name;
    ArgType arg = ArgType::None;
    std::function<void(Component&, const Arg&)> invoke;
};

class TypeInfo {
public:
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

    void addOp(OpInfo op) { ops_.push_back(std::move(op)); }
    void addField(FieldInfo f) {
        if (f.remap) hasRefs_ = true;
        fields_.push_back(std::move(f));
    }

private:
    std::string name_;
    std::vector<OpInfo> ops_;
    std::vector<FieldInfo> fields_;
    bool hasRefs_ = false;
};

}
