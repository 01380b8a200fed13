#pragma once

#include "base/Enum.h"

#include <string_view>

namespace vusk::Vorlan {

/// Receives the store's reports of trouble with its files.
class ACustomExceptionLogging {
public:
    VUSK_NESTED_ENUM(CustomExceptionType, LoadCompactedFailed, WentPastJournalFailurePoint, CompactionMovedBackupFailed,
                     CompactionFailed, ReadCommandsFinishedEarly, RestoredFromPrevious, ReadCommandsEndStateFailure);

    virtual ~ACustomExceptionLogging() = default;

    /// `trace` says where the report was made. Must not use the store, which may still be loading.
    virtual void LogCustomException(CustomExceptionType exceptionType, std::string_view info,
                                    std::string_view trace) = 0;
};

} // namespace vusk::Vorlan
