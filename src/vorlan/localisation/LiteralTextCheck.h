#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace vusk::engine {
class Node;
class TreeBuilder;
} // namespace vusk::engine

namespace vusk::Vorlan {

/// A component whose node holds texts that are not the string tables' to give: a screen that comes before the tables
/// are loaded and brings its own languages, or a sheet of samples that no player reaches. The check for literal texts
/// leaves what lies below it alone.
class IKeepsItsOwnTexts {
public:
    virtual ~IKeepsItsOwnTexts() = default;
};

/// Marks a developer's sheet, such as the kit's showcase, whose words are samples and stand as written.
class SampleTexts final : public engine::Component, public IKeepsItsOwnTexts {
public:
    static void Describe(engine::Type<SampleTexts>& /*type*/) {}
};

/// Whether a text, as a widget would show it, holds a word: two letters in a row, outside tags such as <img=soft/> and
/// placeholders such as {0}. A number, a unit such as "2x" or "5s", or an icon holds none.
bool HasWords(std::string_view text);

/// The texts and rich texts of a built tree that show words of their own, where no LocaliseText would put a key's text
/// in their place: each a problem with its file and line. Every text a player reads comes from the string tables.
void CheckLiteralTexts(const engine::Node& root, const engine::TreeBuilder& builder,
                       std::vector<std::string>& problems);

} // namespace vusk::Vorlan
