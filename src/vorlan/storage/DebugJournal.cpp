/*
 * Turns the result of a journal replay into worded reports and passes them to one installed sink.
 * FinishedLoadingJournal tests the replay for separate troubles, and each one found goes through
 * LogCustomException, which adds the place of the report. The sink sits in a single global
 * instance that the static methods share.
 */
#include "vorlan/storage/DebugJournal.h"

#include "base/Format.h"
#include "engine/Global.h"
#include "vorlan/storage/journal/Replay.h"

namespace vusk::Vorlan {

namespace {

/// The file is read in one piece, so it is the second figure that tells where the replay stopped.
std::string BytesRead(const ReplayReport& report) {
    // With a fileSize of 100 and 60 bytes accepted this gives "100/100 from journalRead 60/100
    // from buffer".
    return Format("{0}/{0} from journalRead {1}/{0} from buffer", report.fileSize, report.bytesAccepted);
}

std::string DescribeEarlyFinish(const ReplayReport& report) {
    return "Only read " + BytesRead(report) +
           (report.sawTotalCompactedData ? " did see compaction markers" : " failed to see compaction markers");
}

// Handled is worked out, not stored: 10 commands of which 2 had no handler read as Handled: 8
// NoHandler: 2.
std::string DescribeEndState(const ReplayReport& report) {
    std::string text = Format("End state journal: {0}Read {1}Last read key: {2}ccount: {3} Handled: {4} NoHandler: {5}",
                              report.endState, BytesRead(report), report.lastReadKey, report.commandCount,
                              report.commandCount - report.noHandlerCount, report.noHandlerCount);
    if (!report.error.empty()) {
        text += " message: " + report.error;
    }
    text += report.containsFinishedCompacting ? " Has finished compacting key" : " No finished compacting key";
    text += report.sawTotalCompactedData ? " did see both compaction markers" : " failed to see compaction markers.";
    return text;
}

} // namespace

void DebugJournal::SetCustomExceptionLogging(std::shared_ptr<ACustomExceptionLogging> logging) {
    engine::Global<DebugJournal>().m_exceptionLogging = std::move(logging);
}

void DebugJournal::LogCustomException(Type type, std::string_view info, std::source_location where) {
    // The local copy of the pointer keeps the sink alive through its own call, even if that call
    // leads to another sink being installed.
    if (const auto sink = engine::Global<DebugJournal>().m_exceptionLogging) {
        sink->LogCustomException(type, info, Format("at {0}, line {1}", where.function_name(), where.line()));
    }
}

void DebugJournal::FinishedLoadingJournal(const ReplayReport& report) {
    const bool markerTrouble = report.containsFinishedCompacting && !report.sawTotalCompactedData;
    if (markerTrouble) {
        LogCustomException(Type::LoadCompactedFailed, "Profile contains starting compaction marker, but not ending");
    }
    if (report.bytesAccepted != report.fileSize) {
        LogCustomException(Type::ReadCommandsFinishedEarly, DescribeEarlyFinish(report));
    }
    // The tests are not exclusive, so one load can make up to three reports. Marker trouble brings
    // the end state along even when the replay counts as intact, while a file that was not found
    // is a first start and is not reported here.
    if (markerTrouble || !(report.IsIntact() || report.endState == JournalReadEndState::FileNotFound)) {
        LogCustomException(Type::ReadCommandsEndStateFailure, DescribeEndState(report));
    }
}

void DebugJournal::LogJournalLoadedFromPrevious() {
    LogCustomException(Type::RestoredFromPrevious, "Journal file was missing, restoring from previous");
}

} // namespace vusk::Vorlan
