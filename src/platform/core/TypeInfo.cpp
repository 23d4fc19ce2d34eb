/*
 * Finds a component type's operations and fields by scanning its short lists, builds components
 * through the factory that setFactory() must have supplied, and gathers the addresses of declared
 * references.
 */
#include "platform/core/TypeInfo.h"

#include "platform/core/Component.h"

namespace trelm {

const OpInfo* TypeInfo::findOp(std::string_view name) const {
    for (const auto& op : ops_)
        if (op.name == name) return &op;
    return nullptr;
}

const FieldInfo* TypeInfo::findField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

std::unique_ptr<Component> TypeInfo::make() const { return factory_(); }

std::vector<const void*> TypeInfo::declaredReferenceAddresses(const Component& c) const {
    std::vector<const void*> out;
    for (const FieldInfo& f : fields_)
        if (f.refAddress) out.push_back(f.refAddress(c));
    // Runtime references are no fields, so they come from a list of their own.
    for (const auto& where : runtimeRefs_) out.push_back(where(c));
    return out;
}

}
