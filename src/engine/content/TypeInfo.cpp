/*
 * Reads, copies and looks up the members of described objects without knowing their classes.
 * Inherit flattens a base's fields and actions into the class's own lists with shifted offsets, so
 * lookups, reads and copies need not visit the base. The work on a field's value goes through its
 * ops, while ReadContext::Resolve turns written paths into nodes.
 */
#include "engine/content/TypeInfo.h"

#include "engine/content/ContentValue.h"
#include "engine/scene/Instantiate.h"

namespace vusk::engine {
namespace {

/// A class's own members come after those that it inherits, and hide them.
template <class Member>
const Member* FindLast(const std::vector<Member>& members, std::string_view name) {
    // Searched from the back: if base and class both list "color", the class's entry is found.
    const auto found =
        std::find_if(members.rbegin(), members.rend(), [&](const Member& member) { return member.name == name; });
    return found != members.rend() ? &*found : nullptr;
}

} // namespace

Node& ReadContext::Resolve(std::string_view path, const ContentValue& written) const {
    constexpr std::string_view TEMPLATE = "template:";
    if (path.starts_with(TEMPLATE)) {
        return written.Blame([&]() -> Node& { return LoadTemplate(path.substr(TEMPLATE.size())); });
    }
    // A table's context has neither node, so start is null and any path but a template's fails.
    const Node* start = path.starts_with('/') ? root : node;
    Node* found = start ? start->Find(path) : nullptr;
    if (!found) {
        written.Fail("there is no node '" + std::string(path) + "'" + (start ? " from " + start->Path() : ""));
    }
    return *found;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    return FindLast(fields, fieldName);
}

const ActionInfo* TypeInfo::FindAction(std::string_view actionName) const {
    return FindLast(actions, actionName);
}

void TypeInfo::Read(void* object, const ContentValue& written, const ReadContext& context) const {
    for (const auto& [key, value] : written.Entries()) {
        ReadField(object, key, value, context);
    }
}

void TypeInfo::ReadField(void* object, const ContentValue& key, const ContentValue& written,
                         const ReadContext& context) const {
    const FieldInfo* field = FindField(key.Text());
    if (!field) {
        std::string known;
        for (const FieldInfo& other : fields) {
            known.append(known.empty() ? "" : ", ").append(other.name);
        }
        key.Fail(name + " has no field '" + key.Text() + "'; it has " + (known.empty() ? "none" : known));
    }
    written.Blame([&] { field->ops->read(field->In(object), written, context); });
}

// Both addresses must belong to whole objects of this class, as one offset serves both; changed is
// not called.
void TypeInfo::Assign(void* object, const void* source) const {
    for (const FieldInfo& field : fields) {
        field.ops->assign(field.In(object), field.In(source));
    }
}

void TypeInfo::Remap(void* object, const CopyMap& map) const {
    for (const FieldInfo& field : fields) {
        if (field.ops->remap) {
            field.ops->remap(field.In(object), map);
        }
    }
}

void TypeInfo::Inherit(const TypeInfo& baseType, std::ptrdiff_t offset) {
    base = &baseType;
    for (FieldInfo field : baseType.fields) {
        // With the base at 16, its field at 8 lies at 24 in the whole object. The listener expects
        // the base's own address, so its offset moves by 16 as well.
        field.offset += offset;
        field.changed.offset += offset;
        fields.push_back(field);
    }
    for (ActionInfo action : baseType.actions) {
        action.method.offset += offset;
        actions.push_back(action);
    }
}

} // namespace vusk::engine
