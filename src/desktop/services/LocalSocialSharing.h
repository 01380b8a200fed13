#pragma once

#include "engine/device/IFileSystem.h"
#include "platform/ISocialSharing.h"

#include <memory>
#include <optional>
#include <string>

namespace vusk::desktop {

/// Stands in for the device's share sheet: a shared picture is written, with its text beside it in a file of the same
/// name, into a folder of this machine, and a sheet in the window says where, and that nothing was posted. Nothing
/// leaves the machine. With the preference "LocalSharing.Fail" at 1 it writes nothing and its sheet says it failed.
class LocalSocialSharing final : public platform::ISocialSharing {
public:
    static constexpr const char* FAIL_SWITCH = "LocalSharing.Fail";
    static constexpr const char* SHEET_TEMPLATE = "social/LocalShareSheet";
    /// The folder of the data folder that takes the pictures when there is no pictures folder to use.
    static constexpr const char* DATA_SUBFOLDER = "shared";

    /// Writes into `pictures` when given, else into DATA_SUBFOLDER of the data folder.
    LocalSocialSharing(std::shared_ptr<engine::IFileSystem> dataFolder, std::optional<std::string> pictures);

    /// The desktop's pictures folder as its user set it ($XDG_CONFIG_HOME/user-dirs.dirs), with a folder of the game's
    /// inside; none when it is not set or does not exist.
    static std::optional<std::string> DesktopPicturesFolder();

    void ShareText(const std::string& text) override;
    void ShareImage(const std::vector<std::uint8_t>& png, const std::string& fileName,
                    const std::string& text) override;

    /// The full path of the last picture written; empty before the first, or when the last share failed.
    const std::string& LastPicture() const { return m_lastPicture; }

private:
    /// Gives the full path written, or none when writing failed or was told to fail.
    std::optional<std::string> Write(const std::string& fileName, std::span<const std::uint8_t> bytes);
    void ShowSheet(const std::optional<std::string>& path);

    std::shared_ptr<engine::IFileSystem> m_dataFolder;
    std::shared_ptr<engine::IFileSystem> m_pictures;
    std::string m_picturesPath;
    std::string m_lastPicture;
};

} // namespace vusk::desktop
