#pragma once

#include "base/JsonValue.h"

namespace vusk::Vorlan {

/// A summary of a profile's progress, which tells which of two copies is further ahead.
class ICloudSaveIdentifier {
public:
    virtual ~ICloudSaveIdentifier() = default;

    /// Positive when this copy is further ahead, 0 when both count as the same.
    virtual int CompareTo(const ICloudSaveIdentifier& other) const = 0;

    virtual JsonObject ToDictionary() const = 0;

    /// The data comes from outside. Throw for a member that cannot be read: the copy then counts as not valid.
    virtual void PopulateFromData(const JsonObject& data) = 0;

    /// For the log.
    virtual std::string ToString() const = 0;
};

} // namespace vusk::Vorlan
