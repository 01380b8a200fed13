#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace vusk::engine {

class Component;
class ContentValue;
class Node;
class Object;

/// Where a value is being read: paths start at `node`, or with a leading "/" at `root`, the top node of the file in
/// which they are written. Tables have neither, and can refer only to templates.
struct ReadContext {
    Node* node = nullptr;
    Node* root = nullptr;

    /// The node at `path`, or the template of "template:NAME". A failure blames `written`.
    Node& Resolve(std::string_view path, const ContentValue& written) const;
};

/// The counterparts of the objects in a tree that is being copied.
class CopyMap {
public:
    void Add(const Object& original, Object& copy) { m_copies[&original] = &copy; }

    /// Null for an object outside the tree.
    Object* Find(const Object* original) const {
        const auto found = m_copies.find(original);
        return found != m_copies.end() ? found->second : nullptr;
    }

private:
    std::unordered_map<const Object*, Object*> m_copies;
};

/// What can be done with a value without knowing its type.
struct ValueOps {
    const std::type_info& type;
    std::shared_ptr<void> (*create)();
    void (*read)(void* value, const ContentValue& written, const ReadContext& context);
    void (*assign)(void* value, const void* source);
    void (*remap)(void* value, const CopyMap& map); ///< Null when the value can hold no reference.
};

/// A method of a described class, with its type erased.
struct BoundMethod {
    using Pointer = std::array<std::uintptr_t, 2>;

    void (*invoke)(void* object, Pointer method, std::string_view argument) = nullptr;
    Pointer method{};
    std::ptrdiff_t offset = 0; ///< Of the class that described it, within the whole object.

    explicit operator bool() const { return invoke != nullptr; }
    void operator()(void* object, std::string_view argument = {}) const {
        invoke(static_cast<std::byte*>(object) + offset, method, argument);
    }
};

struct FieldInfo {
    std::string_view name;
    std::ptrdiff_t offset;
    const ValueOps* ops;

    /// Whoever writes the field of a woken object, as an animator does, calls this afterwards. May be empty.
    BoundMethod changed;

    void* In(void* object) const { return static_cast<std::byte*>(object) + offset; }
    const void* In(const void* object) const { return static_cast<const std::byte*>(object) + offset; }
};

struct ActionInfo {
    std::string_view name;
    BoundMethod method;

    /// Throws for a text that the action's parameter cannot take.
    void (*checkArgument)(std::string_view argument);

    void Invoke(void* object, std::string_view argument = {}) const { method(object, argument); }
};

/// The description of a class, with all that it inherits. `object` is always the address of the whole object.
struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<ActionInfo> actions;

    Component* (*create)() = nullptr; ///< Set for components that are not abstract.
    bool hasUpdate = false;
    bool hasLateUpdate = false;

    bool IsA(const TypeInfo& other) const { return this == &other || (base && base->IsA(other)); }
    const FieldInfo* FindField(std::string_view fieldName) const;
    const ActionInfo* FindAction(std::string_view actionName) const;

    /// Sets the fields that `written` names and leaves the others. Throws ContentError.
    void Read(void* object, const ContentValue& written, const ReadContext& context) const;
    void ReadField(void* object, const ContentValue& key, const ContentValue& written,
                   const ReadContext& context) const;

    void Assign(void* object, const void* source) const;
    void Remap(void* object, const CopyMap& map) const;

    /// Takes over the members of a base class that lies at `offset`.
    void Inherit(const TypeInfo& baseType, std::ptrdiff_t offset);
};

} // namespace vusk::engine
