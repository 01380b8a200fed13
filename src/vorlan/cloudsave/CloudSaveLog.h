#pragma once

#include "base/Format.h"

namespace vusk::Vorlan {

/// Cloud save's lines in the crash reporter's log. Never give it a profile's contents.
class CloudSaveLog {
public:
    static void Log(std::string_view tag);

    template <class First, class... Rest>
    static void Log(std::string_view pattern, const First& first, const Rest&... rest) {
        Log(Format(pattern, first, rest...));
    }
};

} // namespace vusk::Vorlan
