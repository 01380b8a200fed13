/*
 * Registers two actions that carry the key-value store through a fixed file. The export redacts
 * what the inbox helpers name as secrets before writing; the import replaces the live store and
 * then has the profile read itself from it.
 */
#include "game/debug/TestKVS.h"

#include "engine/Engine.h"
#include "engine/device/IFileSystem.h"
#include "game/inbox/InboxManagerHelpers.h"
#include "game/profile/Profile.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <iostream>

namespace vusk::game {

void TestKVS::Describe(engine::Type<TestKVS>& type) {
    type.Action("EXPORT", &TestKVS::EXPORT).Action("IMPORT", &TestKVS::IMPORT);
}

void TestKVS::EXPORT() {
    ByteArrayToFile(FILE_NAME, Vorlan::KeyValueStorage::Instance().ExportRedacted(InboxManagerHelpers::StoreSecrets()));
}

bool TestKVS::ByteArrayToFile(const std::string& fileName, std::span<const std::uint8_t> byteArray) {
    try {
        engine::Service<engine::IFileSystem>().WriteAtomically(fileName, byteArray);
        return true;
    } catch (const std::exception& exception) {
        // A failed write ends here as a printed line and a false result, so the action itself does
        // not throw a standard exception over a full disk.
        std::cout << "Exception caught in process: " << exception.what() << '\n';
        return false;
    }
}

void TestKVS::IMPORT() {
    auto& files = engine::Service<engine::IFileSystem>();
    if (!files.Exists(FILE_NAME)) {
        return;
    }
    try {
        Vorlan::KeyValueStorage::Instance().Import(files.Read(FILE_NAME));
    } catch (const std::exception& exception) {
        Vorlan::ZVKLog::Warning("The exported store could not be imported: {0}", exception.what());
        return;
    }
    // The profile is loaded only after a successful import; the early returns above leave what is
    // in memory as it was.
    if (const auto profile = Profile::Instance()) {
        profile->Load();
    }
}

} // namespace vusk::game
