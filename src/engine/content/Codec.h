#pragma once

#include "base/Enum.h"
#include "engine/content/Asset.h"
#include "engine/content/ContentValue.h"
#include "engine/content/TypeInfo.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Ref.h"

#include <map>
#include <optional>
#include <utility>

namespace vusk::engine {

template <class T>
class Type;

template <class T>
const TypeInfo& TypeOf();

/// How a field of type V is read from content. Specialise it to teach content a new type:
///
///     static void Read(V& value, const ContentValue& written, const ReadContext& context);   // throws
///     static void Remap(V& value, const CopyMap& map);   // only if V can refer to nodes or components
///
/// This general form is for classes that have a Describe function.
template <class V>
struct Codec {
    static_assert(requires { &V::Describe; }, "This type needs a Describe function or a Codec");

    static void Read(V& value, const ContentValue& written, const ReadContext& context) {
        TypeOf<V>().Read(&value, written, context);
    }
    static void Remap(V& value, const CopyMap& map) { TypeOf<V>().Remap(&value, map); }
};

/// Reads a whole value, such as a table. Throws ContentError.
template <class V>
V ReadValue(const ContentValue& written, const ReadContext& context = {}) {
    V value{};
    written.Blame([&] { Codec<V>::Read(value, written, context); });
    return value;
}

template <class V>
concept Remappable = requires(V& value, const CopyMap& map) { Codec<V>::Remap(value, map); };

template <>
struct Codec<bool> {
    static void Read(bool& value, const ContentValue& written, const ReadContext&) { value = written.AsBool(); }
};

template <std::integral V>
struct Codec<V> {
    static void Read(V& value, const ContentValue& written, const ReadContext&) {
        const long long number = written.AsInteger();
        if (!std::in_range<V>(number)) {
            written.Fail(written.Text() + " is out of range");
        }
        value = static_cast<V>(number);
    }
};

template <std::floating_point V>
struct Codec<V> {
    static void Read(V& value, const ContentValue& written, const ReadContext&) {
        value = static_cast<V>(written.AsNumber());
    }
};

template <>
struct Codec<std::string> {
    static void Read(std::string& value, const ContentValue& written, const ReadContext&) { value = written.Text(); }
};

/// [x, y], or one number for both.
template <>
struct Codec<Vec2> {
    static void Read(Vec2& value, const ContentValue& written, const ReadContext&);
};

/// [x, y] or [x, y, z].
template <>
struct Codec<Vec3> {
    static void Read(Vec3& value, const ContentValue& written, const ReadContext&);
};

/// Four numbers, or one for all.
template <>
struct Codec<Vec4> {
    static void Read(Vec4& value, const ContentValue& written, const ReadContext&);
};

/// [left, bottom, right, top].
template <>
struct Codec<Rect> {
    static void Read(Rect& value, const ContentValue& written, const ReadContext&);
};

/// Whatever Color::Parse takes.
template <>
struct Codec<Color> {
    static void Read(Color& value, const ContentValue& written, const ReadContext&);
};

namespace detail {
int ReadEnum(const EnumTable& table, bool isFlags, const ContentValue& written);
void* ReadReference(const ContentValue& written, const ReadContext& context, const std::type_info& type,
                    void* (*cast)(Object*));
} // namespace detail

/// An enumerator's name. Flags also take a list of names.
template <NamedEnum V>
struct Codec<V> {
    static void Read(V& value, const ContentValue& written, const ReadContext&) {
        value = static_cast<V>(detail::ReadEnum(DescribeEnum(value), FlagsEnum<V>, written));
    }
};

/// The path of a node, or "template:NAME". Gives the node, or its first component that is a T. "~" is empty.
template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& value, const ContentValue& written, const ReadContext& context) {
        const auto cast = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
        value = static_cast<T*>(detail::ReadReference(written, context, typeid(T), cast));
    }
    static void Remap(Ref<T>& value, const CopyMap& map) {
        if (Object* copy = map.Find(dynamic_cast<const Object*>(value.Get()))) {
            value = dynamic_cast<T*>(copy);
        }
    }
};

/// An asset by its name, or else a new object that copies of the owner share. "~" is empty.
template <class T>
struct Codec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& value, const ContentValue& written, const ReadContext& context) {
        using Plain = std::remove_const_t<T>;
        if (written.IsNull()) {
            value = nullptr;
        } else if constexpr (AssetType<T>) {
            value = written.Blame([&] { return LoadAsset<Plain>(written.Text()); });
        } else {
            const auto object = std::make_shared<Plain>();
            Codec<Plain>::Read(*object, written, context);
            value = object;
        }
    }
};

template <class V>
struct Codec<std::optional<V>> {
    static void Read(std::optional<V>& value, const ContentValue& written, const ReadContext& context) {
        value = written.IsNull() ? std::nullopt : std::optional(ReadValue<V>(written, context));
    }
    static void Remap(std::optional<V>& value, const CopyMap& map)
        requires Remappable<V>
    {
        if (value) {
            Codec<V>::Remap(*value, map);
        }
    }
};

template <class V>
struct Codec<std::vector<V>> {
    static void Read(std::vector<V>& value, const ContentValue& written, const ReadContext& context) {
        value.clear();
        for (const ContentValue& item : written.Items()) {
            value.push_back(ReadValue<V>(item, context));
        }
    }
    static void Remap(std::vector<V>& value, const CopyMap& map)
        requires Remappable<V>
    {
        for (V& item : value) {
            Codec<V>::Remap(item, map);
        }
    }
};

template <class Key, class V, class Compare>
struct Codec<std::map<Key, V, Compare>> {
    static void Read(std::map<Key, V, Compare>& value, const ContentValue& written, const ReadContext& context) {
        value.clear();
        for (const auto& [key, item] : written.Entries()) {
            value.emplace(ReadValue<Key>(key, context), ReadValue<V>(item, context));
        }
    }
    static void Remap(std::map<Key, V, Compare>& value, const CopyMap& map)
        requires Remappable<V>
    {
        for (auto& [key, item] : value) {
            Codec<V>::Remap(item, map);
        }
    }
};

} // namespace vusk::engine
