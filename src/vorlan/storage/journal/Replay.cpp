#include "vorlan/storage/journal/Replay.h"

#include "vorlan/storage/journal/JournalFormat.h"

namespace vusk::Vorlan {

namespace {

using namespace JournalFormat;

/// Whether the bytes hold the end of a whole record: the values' end marker, the random bytes, the hash and the line
/// break, each where a record has them. A record that a crash cut short has none.
bool HoldsTheEndOfARecord(ByteView bytes) {
    constexpr std::size_t HASH_SIZE = std::tuple_size_v<Sha1Digest>;
    constexpr std::size_t END_SIZE = 1 + RANDOM_SIZE + 1 + HASH_SIZE + 1;
    for (std::size_t end = END_SIZE; end <= bytes.size(); ++end) {
        if (bytes[end - 1] == RECORD_END && bytes[end - 2 - HASH_SIZE] == HASH_START &&
            bytes[end - END_SIZE] == VALUES_END) {
            return true;
        }
    }
    return false;
}

} // namespace

Replay::Replay(std::span<const std::uint8_t> file, std::string_view hashKey) {
    JournalReader reader(file, hashKey);
    try {
        for (Command command; reader.Next(command);) {
            Execute(command);
        }
    } catch (const std::exception& exception) {
        report.error = exception.what();
    }
    report.endState = reader.EndState();
    report.fileSize = file.size();
    report.bytesAccepted = reader.BytesAccepted();
    // A record that fails its markers or its hash was written whole, so it is damaged. One that runs out may have been
    // cut, unless a whole record follows it.
    const bool ranOut = report.endState == JournalReadEndState::Success || reader.RanOut();
    report.endsInCutRecord = ranOut && !HoldsTheEndOfARecord(file.subspan(report.bytesAccepted));
}

void Replay::Execute(const Command& command) {
    report.lastReadKey = command.key;
    // The markers stay out of the entries, where a later "CLR" would wipe them.
    if (command.key == JournalFormat::COMPACTION_MARKER_KEY && command.name == Command::Single::SET) {
        report.containsFinishedCompacting = true;
        report.sawTotalCompactedData = command.arguments.at(0).As<bool>();
    } else if (!command.Execute(entries)) {
        ++report.noHandlerCount;
    }
    ++report.commandCount;
}

} // namespace vusk::Vorlan
