#pragma once

#include "base/Culture.h"

namespace vusk::Vorlan {

/// Keeps the culture in which the current language writes its numbers.
class LocalisationCultureInfo {
public:
    // TODO(localisation): follow the current language, and take English from the first one listed.
    static const Culture& CultureInfo() { return Culture::Device(); }
    static const Culture& EnglishCultureInfo() { return Culture::Invariant(); }
};

} // namespace vusk::Vorlan
