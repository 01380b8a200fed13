/*
 * Converts a payload description to and from its JSON object form. Reading is all or nothing, and
 * writing uses the same member names, so what is written can be read back.
 */
#include "vorlan/tessix/services/PayloadDescription.h"

#include "base/Format.h"
#include "vorlan/tessix/Helpers.h"

namespace vusk::Vorlan::Tessix {

std::shared_ptr<PayloadDescription> PayloadDescription::CreateFromDataTree(const JsonObject& dataTree) {
    auto payload = std::make_shared<PayloadDescription>();
    // Read as 64-bit first, because a value above 2147483647, such as 4294967295, would not fit a
    // signed 32-bit number.
    std::int64_t crc = 0;
    std::int64_t version = 0;
    const bool complete = Helpers::TryGetTypedValue(dataTree, "guid", payload->GUID) &&
                          Helpers::TryGetTypedValue(dataTree, "id", payload->ID) &&
                          Helpers::TryGetTypedValue(dataTree, "url", payload->URL) &&
                          Helpers::TryGetTypedValue(dataTree, "hash", payload->Hash) &&
                          Helpers::TryGetTypedValue(dataTree, "alias", payload->Alias) &&
                          Helpers::TryGetTypedValue(dataTree, "crc", crc) &&
                          Helpers::TryGetTypedValue(dataTree, "version", version);
    // The chain stops at the first member that fails, so the half-filled payload is dropped here
    // and never reaches a caller.
    if (!complete) {
        return nullptr;
    }
    // Both are unsigned 32-bit numbers; a checksum with its top bit set arrives as a large positive one.
    payload->CRC = static_cast<std::uint32_t>(crc);
    payload->Version = static_cast<std::uint32_t>(version);
    return payload;
}

// A value that is not an object gives null, so callers can pass on an optional member without
// testing it first.
std::shared_ptr<PayloadDescription> PayloadDescription::CreateFromDataTree(const JsonValue& dataTree) {
    const JsonObject* object = dataTree.AsObject();
    return object ? CreateFromDataTree(*object) : nullptr;
}

JsonObject PayloadDescription::ToDataTree() const {
    JsonObject tree;
    tree.insert_or_assign("guid", GUID);
    tree.insert_or_assign("id", ID);
    tree.insert_or_assign("url", URL);
    tree.insert_or_assign("hash", Hash);
    tree.insert_or_assign("alias", Alias);
    tree.insert_or_assign("crc", CRC);
    tree.insert_or_assign("version", Version);
    return tree;
}

// Leaves out Version and CRC, so two different files may print alike; not a text to compare by.
std::string PayloadDescription::ToString() const {
    return Format("[PayloadDescription: GUID={0}, Alias={1}, URL={2}, Hash={3}, ID={4}]", GUID, Alias, URL, Hash, ID);
}

} // namespace vusk::Vorlan::Tessix
