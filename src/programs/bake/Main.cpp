/*
 * Picks a mode from the number of arguments and the first of them: help, a full bake, a preview of
 * sprites or a contact sheet of pictures. A full bake opens one cache for art and sound and gives
 * each kind of content its own output folder, so that clearing stale files in one cannot touch
 * another. Errors travel as exceptions up to main, which prints the message and turns it into a
 * failing exit code.
 */
#include "programs/bake/Cache.h"
#include "programs/bake/OutputFolder.h"
#include "programs/bake/art/ArtBaker.h"
#include "programs/bake/art/Preview.h"
#include "programs/bake/art/Rasteriser.h"
#include "programs/bake/sound/SoundBaker.h"

#include <cstdio>
#include <cstdlib>

namespace vusk::bake {
namespace {

constexpr const char* USAGE = R"(Usage: vusk-bake CONTENT_FOLDER BAKED_FOLDER
       vusk-bake --preview SHEET_OR_FOLDER PICTURE.png [ZOOM]
       vusk-bake --contact-sheet PICTURE.png ZOOM PNG...

Bakes the game's content, or lays out sprites or other pictures with their names in one picture.
Results are kept in $VUSK_BAKE_CACHE, or else in the build folder.
)";

Cache OpenCache() {
    const char* folder = std::getenv("VUSK_BAKE_CACHE");
    // A variable that is set but empty counts as not set.
    return Cache(folder != nullptr && *folder != '\0' ? folder : VUSK_CACHE_DIR);
}

void CopyFonts(const Path& baked) {
    OutputFolder output(baked);
    for (const std::string file : {"Black.otf", "ExtraBold.otf", "Bold.otf"}) {
        // The prefix is dropped on the way: Mplus1-Bold.otf is written as Bold.otf.
        output.Write(file, ReadFile(Path(VUSK_FONT_DIR) / ("Mplus1-" + file)));
    }
    output.RemoveStale();
}

/// The program's icon, drawn at the size that desktops ask a window for. Installed menus take the SVG itself.
void BakeIcon(const Path& content, const Path& baked) {
    OutputFolder output(baked);
    output.Write("vusk.png", RasteriseDocument(ReadFile(content / "vusk.svg"), {.width = 256, .height = 256}));
    output.RemoveStale();
}

/// Each kind of content has a folder of its own on both sides.
void BakeContent(const Path& content, const Path& baked) {
    // Checked before the first write, so a mistyped content folder leaves the baked one as it was.
    if (!std::filesystem::is_directory(content)) {
        throw std::runtime_error(content.string() + ": no such folder");
    }
    const Cache cache = OpenCache();
    CopyFonts(baked / "fonts");
    BakeArt(content / "art", baked / "art", cache);
    BakeSound(content / "sound", baked / "sound", cache);
    BakeIcon(content / "icon", baked / "icon");
}

int Run(const std::vector<std::string>& arguments) {
    const size_t count = arguments.size();
    if (count == 1 && arguments[0] == "--help") {
        std::fputs(USAGE, stdout);
    } else if (count == 2 && !arguments[0].starts_with('-')) {
        // Two arguments of which the first starts with a dash fall through to the usage text, so
        // an incomplete --preview is not taken for a folder to bake.
        BakeContent(arguments[0], arguments[1]);
    } else if ((count == 3 || count == 4) && arguments[0] == "--preview") {
        // Text that is no number gives 0 here, which DrawPreview refuses as a zoom.
        const double zoom = count == 4 ? std::strtod(arguments[3].c_str(), nullptr) : 1;
        WriteFile(arguments[2], DrawPreview(arguments[1], zoom, OpenCache()));
    } else if (count >= 4 && arguments[0] == "--contact-sheet") {
        // Skips the option, the output picture and the zoom; the count of at least 4 leaves one
        // picture or more.
        const std::vector<Path> pictures(arguments.begin() + 3, arguments.end());
        WriteFile(arguments[1], DrawContactSheet(pictures, std::strtod(arguments[2].c_str(), nullptr)));
    } else {
        std::fputs(USAGE, stderr);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

} // namespace
} // namespace vusk::bake

int main(int argc, char** argv) {
    try {
        return vusk::bake::Run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
