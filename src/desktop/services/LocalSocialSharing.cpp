/*
 * Writes what the game shares into a folder and then shows the player the outcome. Each share goes
 * through Write, which gives a full path or none, and ShowSheet picks its text by that result. The
 * constructor settles the destination once: a file system over the pictures folder if one is
 * given, else a subfolder of the data folder. m_picturesPath follows the same choice, so the path
 * shown is the one written.
 */
#include "desktop/services/LocalSocialSharing.h"

#include "base/Strings.h"
#include "desktop/services/DiskFileSystem.h"
#include "desktop/services/LocalSheet.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/device/IPreferences.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vusk::desktop {
namespace {

/// Only a plain name: what the game asks for can never reach outside the folder.
bool IsPlainName(std::string_view name) {
    // A NUL is refused as well, since the system's file calls read a name only up to it.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Only the last dot counts: "a.b.png" gives "a.b.txt", and "photo" without one gives "photo.txt".
std::string TextFileOf(const std::string& pictureName) {
    const std::size_t dot = pictureName.rfind('.');
    return (dot == std::string::npos ? pictureName : pictureName.substr(0, dot)) + ".txt";
}

} // namespace

LocalSocialSharing::LocalSocialSharing(std::shared_ptr<engine::IFileSystem> dataFolder,
                                       std::optional<std::string> pictures)
    : m_dataFolder(std::move(dataFolder)) {
    if (pictures) {
        m_picturesPath = *pictures;
        m_pictures = std::make_shared<DiskFileSystem>(*pictures);
    } else {
        // m_pictures stays null here, which sends Write through the data folder.
        m_picturesPath = m_dataFolder->DataFolder() + "/" + DATA_SUBFOLDER;
    }
}

// The first line that sets the pictures folder decides, even when its folder turns out to be
// unusable. Nothing is created here.
std::optional<std::string> LocalSocialSharing::DesktopPicturesFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        return std::nullopt;
    }
    // An empty variable counts as unset, as the XDG base directory rules have it.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string configFolder = config && *config ? config : std::string(home) + "/.config";
    std::ifstream dirs(configFolder + "/user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        constexpr std::string_view KEY = "XDG_PICTURES_DIR=\"";
        if (!line.starts_with(KEY) || !line.ends_with('"')) {
            continue;
        }
        // KEY includes the opening quote, and the last 1 drops the closing one. With a home of
        // "/home/me", the value "$HOME/Pictures" becomes "/home/me/Pictures", and the result is
        // "/home/me/Pictures/Vusk".
        std::string folder = line.substr(KEY.size(), line.size() - KEY.size() - 1);
        if (folder.starts_with("$HOME")) {
            folder = home + folder.substr(5);
        }
        std::error_code error;
        // The test is on the user's own folder; the one inside it may not exist yet. The error
        // code turns a failed lookup into none instead of an exception.
        if (!folder.starts_with('/') || !std::filesystem::is_directory(folder, error)) {
            return std::nullopt;
        }
        return folder + "/Vusk";
    }
    return std::nullopt;
}

void LocalSocialSharing::ShareText(const std::string& text) {
    const std::string name = "Shared_" + std::to_string(std::time(nullptr)) + ".txt";
    const auto path = Write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    ShowSheet(path);
}

void LocalSocialSharing::ShareImage(const std::vector<std::uint8_t>& png, const std::string& fileName,
                                    const std::string& text) {
    // Cleared first, so a refused name or a failed write does not leave the path of an earlier
    // share.
    m_lastPicture.clear();
    std::optional<std::string> path;
    if (IsPlainName(fileName)) {
        path = Write(fileName, png);
        // A share succeeds only with both files. If the text fails, the picture stays on disk, but
        // the share is reported as failed.
        if (path &&
            !Write(TextFileOf(fileName), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
            path.reset();
        }
    }
    if (path) {
        m_lastPicture = *path;
    }
    ShowSheet(path);
}

std::optional<std::string> LocalSocialSharing::Write(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    // Tested before either destination is touched, so a share told to fail leaves no file.
    if (engine::Service<engine::IPreferences>().GetInt(FAIL_SWITCH, 0) == 1) {
        Vorlan::ZVKLog::Warning("The local share sheet is failing shares.");
        return std::nullopt;
    }
    try {
        if (m_pictures) {
            m_pictures->WriteAtomically(fileName, bytes);
        } else {
            m_dataFolder->WriteAtomically(std::string(DATA_SUBFOLDER) + "/" + fileName, bytes);
        }
    } catch (const engine::FileError& error) {
        Vorlan::ZVKLog::Warning("The shared picture could not be written: {0}", error.what());
        return std::nullopt;
    }
    return m_picturesPath + "/" + fileName;
}

void LocalSocialSharing::ShowSheet(const std::optional<std::string>& path) {
    // By now the files have been dealt with, so without an engine or the template only the message
    // is left out.
    if (!engine::Engine::Exists() ||
        !engine::Content::FindDocument(std::string("templates/") + std::string(SHEET_TEMPLATE))) {
        return;
    }
    const std::string body = path ? Vorlan::Localisation::TranslateWithParameter("LOCAL_SHARE_SAVED", {*path})
                                  : Vorlan::Localisation::Translate("LOCAL_SHARE_FAILED");
    // No callback, as nothing waits for this sheet to close.
    LocalSheet::Open(SHEET_TEMPLATE, {}, body, nullptr);
}

} // namespace vusk::desktop
