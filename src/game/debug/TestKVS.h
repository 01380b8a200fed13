#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <span>
#include <string>

namespace vusk::game {

/// Takes the whole store out to a file in the data folder and puts it back, to carry a player's state from one
/// device to another. The file leaves the account's log-in token behind and is its owner's only.
class TestKVS final : public engine::Component {
public:
    static void Describe(engine::Type<TestKVS>& type);

    static constexpr const char* FILE_NAME = "ExportKVS.storage";

    void EXPORT();
    /// Replaces the store with the exported one and loads the profile from it; nothing when there is no export.
    void IMPORT();
    /// True when the file holds all the bytes.
    static bool ByteArrayToFile(const std::string& fileName, std::span<const std::uint8_t> byteArray);
};

} // namespace vusk::game
