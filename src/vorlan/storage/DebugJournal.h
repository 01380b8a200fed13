#pragma once

#include "vorlan/storage/ACustomExceptionLogging.h"

#include <memory>
#include <source_location>

namespace vusk::Vorlan {

struct ReplayReport;

/// Words the store's troubles for the crash reporter. With no sink installed its reports are dropped.
class DebugJournal {
public:
    using Type = ACustomExceptionLogging::CustomExceptionType;

    static void SetCustomExceptionLogging(std::shared_ptr<ACustomExceptionLogging> logging);

    static void LogCustomException(Type type, std::string_view info,
                                   std::source_location where = std::source_location::current());

    /// Reports whatever was amiss in the start-up replay, and nothing after a clean one or a first start.
    static void FinishedLoadingJournal(const ReplayReport& report);

    static void LogJournalLoadedFromPrevious();

private:
    std::shared_ptr<ACustomExceptionLogging> m_exceptionLogging;
};

} // namespace vusk::Vorlan
