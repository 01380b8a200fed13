/*
 * Reads vectors, rectangles, colours, enumerators and scene references from written content. The
 * numeric types share ReadNumbers, which always yields four floats, and each takes those it needs.
 * ReadEnum and ReadReference do the work that does not depend on the type for the header's
 * templates, which hand them a table or a cast. Bad input ends in Fail, which the code relies on
 * not to return.
 */
#include "engine/content/Codec.h"

#include "engine/Diagnostics.h"
#include "engine/scene/Component.h"

namespace vusk::engine {
namespace {

/// Reads a list of `least` to `most` numbers. Those that are not written are 0.
std::array<float, 4> ReadNumbers(const ContentValue& written, std::size_t least, std::size_t most) {
    const std::vector<ContentValue>& items = written.Items();
    // Also guards the array below, as transform does not check its bounds; `most` must not exceed
    // 4.
    if (items.size() < least || items.size() > most) {
        written.Fail("expected " + std::to_string(most) + " numbers");
    }
    std::array<float, 4> numbers{};
    std::ranges::transform(items, numbers.begin(), [](const ContentValue& item) { return ReadValue<float>(item); });
    return numbers;
}

std::array<float, 4> ReadNumbersOrOne(const ContentValue& written, std::size_t count) {
    // A lone 5 fills every place, so a Vec2 becomes 5, 5. A list must have exactly `count`
    // numbers.
    if (!written.IsScalar()) {
        return ReadNumbers(written, count, count);
    }
    const auto all = ReadValue<float>(written);
    return {all, all, all, all};
}

} // namespace

void Codec<Vec2>::Read(Vec2& value, const ContentValue& written, const ReadContext&) {
    const auto numbers = ReadNumbersOrOne(written, 2);
    value = {numbers[0], numbers[1]};
}

void Codec<Vec3>::Read(Vec3& value, const ContentValue& written, const ReadContext&) {
    // With two numbers z stays 0, so [3, 4] gives 3, 4, 0.
    const auto numbers = ReadNumbers(written, 2, 3);
    value = {numbers[0], numbers[1], numbers[2]};
}

void Codec<Vec4>::Read(Vec4& value, const ContentValue& written, const ReadContext&) {
    const auto [x, y, z, w] = ReadNumbersOrOne(written, 4);
    value = {x, y, z, w};
}

void Codec<Rect>::Read(Rect& value, const ContentValue& written, const ReadContext&) {
    const auto [left, bottom, right, top] = ReadNumbers(written, 4, 4);
    value = {{left, bottom}, {right, top}};
}

void Codec<Color>::Read(Color& value, const ContentValue& written, const ReadContext&) {
    const auto color = Color::Parse(written.Text());
    if (!color) {
        written.Fail("'" + written.Text() + "' is neither a colour of the theme nor a quoted hex colour");
    }
    value = *color;
}

int detail::ReadEnum(const EnumTable& table, bool isFlags, const ContentValue& written) {
    if (isFlags && written.IsList()) {
        int flags = 0;
        for (const ContentValue& item : written.Items()) {
            // Each item is read as flags in turn and joined by bits: items worth 1 and 4 give 5.
            // An empty list gives 0.
            flags |= ReadEnum(table, true, item);
        }
        return flags;
    }
    const auto value = table.Parse(written.Text());
    // Names joined with '|' are refused for an enum that is not flags, even if the table can parse
    // them.
    if (!value || (!isFlags && written.Text().find('|') != std::string::npos)) {
        written.Fail("'" + written.Text() + "' is not one of " + table.Names());
    }
    return *value;
}

// `cast` returns a T* as void*, or null if the object is no T. The caller casts the result back to
// that same T*, so the pointer must be passed on untouched.
void* detail::ReadReference(const ContentValue& written, const ReadContext& context, const std::type_info& type,
                            void* (*cast)(Object*)) {
    if (written.IsNull()) {
        return nullptr;
    }
    Node& node = context.Resolve(written.Text(), written);
    // The node itself is tried before its components, and among those the first match in order
    // wins.
    if (void* itself = cast(&node)) {
        return itself;
    }
    for (Component* component : node.Components()) {
        if (void* found = cast(component)) {
            return found;
        }
    }
    written.Fail(node.Path() + " has no " + ShortTypeName(type));
}

} // namespace vusk::engine
