#include "vorlan/storage/journal/Replay.h"

#include "vorlan/storage/journal/JournalFormat.h"

namespace vusk::Vorlan {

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
