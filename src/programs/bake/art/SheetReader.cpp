/*
 * Reads sheets into a flat list of sprites, each with its markup linked against the definitions it
 * may use. For every sheet, ReadSheet gathers the shared files from the root down to the sheet's
 * own folder, adds the sheet itself, and then checks and converts its sprites one by one. The
 * shared files are kept for the length of one ReadSprites call, so each is loaded once however
 * many sheets lie below it. The first fault throws, and names are compared only when all sheets
 * are read.
 */
#include "programs/bake/art/SheetReader.h"

#include "programs/bake/art/SvgScope.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <sstream>

namespace vusk::bake {
namespace {

constexpr const char* SHARED_FILE = "_defs.svg";
constexpr double DEFAULT_DENSITY = 2;

/// The _defs.svg of each folder met so far; an empty one where there is none.
using SharedFiles = std::map<Path, SvgFile>;

// A missing attribute gives nullopt, which leaves the caller to choose between a default and an
// error; one that is there but malformed throws.
template <size_t Count>
std::optional<std::array<double, Count>> ReadNumbers(const SvgFragment& sprite, const std::string& attribute) {
    const auto found = sprite.attributes.find(attribute);
    if (found == sprite.attributes.end()) {
        return std::nullopt;
    }
    std::string text = found->second;
    // Numbers may be parted by commas or spaces, so "0,0 32,32" reads like "0 0 32 32".
    std::ranges::replace(text, ',', ' ');
    std::istringstream stream(text);
    std::array<double, Count> numbers{};
    for (double& number : numbers) {
        stream >> number;
    }
    // A failed stream means too few numbers or something that is none. Only after that is it worth
    // looking for text left over, as in "1 2 3 4 5" for four numbers, since a failed stream reads
    // nothing more.
    if (std::string rest; stream.fail() || stream >> rest) {
        throw sprite.Error(fmt::format("{} must be {} number{}", attribute, Count, Count == 1 ? "" : "s"));
    }
    return numbers;
}

std::string ReadName(const SvgFragment& sprite, const Path& sheetName) {
    const auto id = sprite.attributes.find("id");
    if (id == sprite.attributes.end() || id->second.empty()) {
        throw sprite.Error("a sprite needs an id");
    }
    // The id ok in ui/buttons.svg becomes "ui/buttons/ok".
    std::string name = sheetName.generic_string() + "/" + id->second;
    const auto isPlain = [](unsigned char c) { return std::isalnum(c) != 0 || c == '-' || c == '_' || c == '/'; };
    // Tests the whole name, so folders and sheets have to keep to these letters as well. The index
    // writes names without quotes and relies on this.
    if (!std::ranges::all_of(name, isPlain)) {
        throw sprite.Error("the name \"" + name + "\" may hold only letters, digits, - and _");
    }
    return name;
}

ViewBox ReadViewBox(const SvgFragment& sprite) {
    const auto numbers = ReadNumbers<4>(sprite, "viewBox");
    if (!numbers || (*numbers)[2] <= 0 || (*numbers)[3] <= 0) {
        throw sprite.Error("a sprite needs a viewBox with a width and a height");
    }
    const auto [left, top, width, height] = *numbers;
    return {left, top, width, height};
}

PixelSize ReadPixelSize(const SvgFragment& sprite, const ViewBox& box) {
    const double density = ReadNumbers<1>(sprite, "data-scale").value_or(std::array{DEFAULT_DENSITY})[0];
    // Rounds to whole pixels: a width of 32.4 at the default density is 64.8 and becomes 65.
    const double width = std::round(box.width * density);
    const double height = std::round(box.height * density);
    // Tested while still a double, because converting one that is too large for an int is
    // undefined. The upper limit is also what lets PackPages find room for every sprite.
    if (std::min(width, height) < 1 || std::max(width, height) > MAX_SPRITE_SIDE) {
        throw sprite.Error(fmt::format("the sprite would be {}x{} pixels, but a side must be 1 to {}: set data-scale",
                                       width, height, MAX_SPRITE_SIDE));
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

std::optional<std::array<double, 4>> ReadBorder(const SvgFragment& sprite, const ViewBox& box) {
    const auto border = ReadNumbers<4>(sprite, "data-slice");
    if (border) {
        const auto [left, top, right, bottom] = *border;
        // Opposite borders may meet but not overlap: in a box 32 wide, 16 and 16 fit, while 20 and
        // 16 do not.
        if (std::ranges::min(*border) < 0 || left + right > box.width || top + bottom > box.height) {
            throw sprite.Error("data-slice does not fit inside the viewBox");
        }
    }
    return border;
}

SvgScope SharedScope(Path folder, const Path& sheetName, SharedFiles& shared) {
    SvgScope scope;
    // For the sheet ui/icons/gear this visits the root, ui and ui/icons, outermost first. The
    // folder grows only after its lookup, so the last step, the sheet's own name, is never looked
    // up as a folder.
    for (const Path& step : sheetName) {
        // A new entry starts as an empty file and stays so when the folder has none, so the disk
        // is asked only once for each folder.
        const auto [entry, isNew] = shared.try_emplace(folder);
        if (isNew && std::filesystem::exists(folder / SHARED_FILE)) {
            entry->second = SvgFile::Load(folder / SHARED_FILE);
        }
        scope.Add(entry->second);
        folder /= step;
    }
    return scope;
}

void ReadSheet(const Path& root, const Path& file, SharedFiles& shared, std::vector<SpriteSource>& sprites) {
    // The path below the root without its extension, which begins the names of the sheet's
    // sprites.
    const Path sheetName = file.lexically_relative(root).replace_extension();
    const SvgFile sheet = SvgFile::Load(file);
    SvgScope scope = SharedScope(root, sheetName, shared);
    scope.Add(sheet);
    for (const SvgFragment& sprite : sheet.sprites) {
        const ViewBox box = ReadViewBox(sprite);
        sprites.push_back({.name = ReadName(sprite, sheetName),
                           .file = file,
                           .line = sprite.line,
                           .box = box,
                           .pixels = ReadPixelSize(sprite, box),
                           .border = ReadBorder(sprite, box),
                           .markup = scope.Link(sprite)});
    }
}

void CheckNamesDiffer(const std::vector<SpriteSource>& sprites) {
    // Holds views into the sprites' names, which stay valid because the list does not change
    // meanwhile.
    std::set<std::string_view> names;
    for (const SpriteSource& sprite : sprites) {
        if (!names.insert(sprite.name).second) {
            throw BakeError(sprite.file, sprite.line, "there is already a sprite " + sprite.name);
        }
    }
}

} // namespace

std::vector<SpriteSource> ReadSprites(const Path& root, const Path& sheetOrFolder) {
    const bool isSheet = sheetOrFolder.extension() == ".svg";
    SharedFiles shared;
    std::vector<SpriteSource> sprites;
    for (const Path& file : isSheet ? std::vector{sheetOrFolder} : FindFiles(sheetOrFolder, ".svg")) {
        // Shared files reach the sprites through SharedScope and are not sheets themselves; asking
        // for one directly gives an empty list.
        if (file.filename() != SHARED_FILE) {
            ReadSheet(root, file, shared, sprites);
        }
    }
    CheckNamesDiffer(sprites);
    return sprites;
}

} // namespace vusk::bake
