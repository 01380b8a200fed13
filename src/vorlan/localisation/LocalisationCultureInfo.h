#pragma once

#include "base/Culture.h"

namespace vusk::Vorlan {

/// Keeps the culture in which the current language writes its numbers. Localisation brings it up to date before anyone
/// hears of a new language, so that listeners can format amounts.
class LocalisationCultureInfo {
public:
    /// The device's until a language has been loaded.
    static const Culture& CultureInfo();
    /// That of the first language listed.
    static const Culture& EnglishCultureInfo();

    /// Takes the first of the current language's cultures that can be made, or else the English one.
    static void UpdateCultureInfo();
};

} // namespace vusk::Vorlan
