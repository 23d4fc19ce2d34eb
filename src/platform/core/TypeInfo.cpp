#include "platform/core/TypeInfo.h"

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

}
