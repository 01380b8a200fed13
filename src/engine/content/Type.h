#pragma once

#include "engine/Diagnostics.h"
#include "engine/content/Codec.h"

#include <bit>
#include <concepts>

namespace vusk::engine {

namespace detail {

template <class V>
constexpr auto RemapOf() -> void (*)(void*, const CopyMap&) {
    if constexpr (Remappable<V>) {
        return [](void* value, const CopyMap& map) { Codec<V>::Remap(*static_cast<V*>(value), map); };
    } else {
        return nullptr;
    }
}

template <class V>
std::shared_ptr<void> CreateValue() {
    return std::make_shared<V>();
}

template <class V>
inline const ValueOps VALUE_OPS{
    typeid(V), &CreateValue<V>,
    [](void* value, const ContentValue& written, const ReadContext& context) {
        Codec<V>::Read(*static_cast<V*>(value), written, context);
    },
    [](void* value, const void* source) { *static_cast<V*>(value) = *static_cast<const V*>(source); }, RemapOf<V>()};

/// The text of an action's argument as the parameter's type.
template <class Parameter>
auto ReadArgument(std::string_view argument) {
    using Plain = std::remove_cvref_t<Parameter>;
    using Owned = std::conditional_t<std::same_as<Plain, std::string_view>, std::string, Plain>;
    return ReadValue<Owned>(ContentValue::FromText(argument));
}

} // namespace detail

/// What a class fills in to describe itself. Loading, copying, animating and binding by name all use the result.
///
///     void Lamp::Describe(engine::Type<Lamp>& type) {
///         type.Base<Furniture>().Field("color", &Lamp::m_color, &Lamp::Repaint).Action("Flicker", &Lamp::Flicker);
///     }
///
/// A class that adds nothing to its base's description needs no Describe. Names must be string literals.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : m_info(info) {}

    /// Inherits the fields and actions of B. It comes first, and Component need not be named.
    template <class B>
    Type& Base() {
        static_assert(requires(B* base) { static_cast<T*>(base); }, "B must be a public base, and not a virtual one");
        alignas(T) std::byte storage[sizeof(T)];
        const B* base = reinterpret_cast<const T*>(storage);
        m_info.Inherit(TypeOf<B>(), reinterpret_cast<const std::byte*>(base) - storage);
        return *this;
    }

    template <class V, class Owner>
    Type& Field(std::string_view name, V Owner::* member) {
        // In the Itanium ABI a pointer to a data member is its offset.
        m_info.fields.push_back(
            {name, std::bit_cast<std::ptrdiff_t>(static_cast<V T::*>(member)), &detail::VALUE_OPS<V>});
        return *this;
    }

    /// `changed` is called after an animator has written the field, but not after loading or copying.
    template <class V, class Owner, class Listener>
    Type& Field(std::string_view name, V Owner::* member, void (Listener::*changed)()) {
        Field(name, member);
        m_info.fields.back().changed = Bind<>(changed);
        return *this;
    }

    /// A member of a struct that the class holds, written as if it were the class's own.
    template <class V, class Part, class Owner>
        requires(!std::is_function_v<V>)
    Type& Field(std::string_view name, Part Owner::* part, V Part::* member) {
        const auto offset =
            std::bit_cast<std::ptrdiff_t>(static_cast<Part T::*>(part)) + std::bit_cast<std::ptrdiff_t>(member);
        m_info.fields.push_back({name, offset, &detail::VALUE_OPS<V>});
        return *this;
    }

    /// A method that buttons, clip events and messages can call by name. It takes nothing, or one simple value.
    template <class Owner, class... Parameter>
        requires(sizeof...(Parameter) <= 1)
    Type& Action(std::string_view name, void (Owner::*method)(Parameter...)) {
        const auto check = []([[maybe_unused]] std::string_view argument) {
            (detail::ReadArgument<Parameter>(argument), ...);
        };
        m_info.actions.push_back({name, Bind<Parameter...>(method), check});
        return *this;
    }

private:
    template <class... Parameter>
    static BoundMethod Bind(std::type_identity_t<void (T::*)(Parameter...)> method) {
        const auto invoke = [](void* object, BoundMethod::Pointer pointer, [[maybe_unused]] std::string_view argument) {
            (static_cast<T*>(object)->*std::bit_cast<decltype(method)>(pointer))(
                detail::ReadArgument<Parameter>(argument)...);
        };
        return {invoke, std::bit_cast<BoundMethod::Pointer>(method)};
    }

    TypeInfo& m_info;
};

namespace detail {

/// `Described` is T itself, or the nearest base that has a Describe.
template <class T, class Described>
void RunDescribe(Type<T>& type, void (*describe)(Type<Described>&)) {
    if constexpr (std::same_as<T, Described>) {
        describe(type);
    } else {
        type.template Base<Described>();
    }
}

template <class T>
TypeInfo MakeTypeInfo() {
    TypeInfo info{ShortTypeName(typeid(T))};
    Type<T> type(info);
    RunDescribe(type, &T::Describe);

    if constexpr (std::derived_from<T, Component> && !std::same_as<T, Component>) {
        if (!info.base) {
            type.template Base<Component>();
        }
        if constexpr (std::default_initializable<T>) {
            info.create = []() -> Component* { return new T(); };
        }
        // Most components never update, and a frame should not pay for them.
        using Inherited = void (Component::*)();
        info.hasUpdate = !requires { requires std::same_as<decltype(&T::OnUpdate), Inherited>; };
        info.hasLateUpdate = !requires { requires std::same_as<decltype(&T::OnLateUpdate), Inherited>; };
    }
    return info;
}

} // namespace detail

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo INFO = detail::MakeTypeInfo<T>();
    return INFO;
}

} // namespace vusk::engine
