#pragma once

#include "base/Format.h"

namespace vusk::Vorlan {

/// Turns keys into the player's language. A key without a text comes back behind a "#", so that it shows on screen.
class Localisation {
public:
    static std::string Translate(std::string_view id);

    /// Fills the translation as a Format pattern. One that does not suit the parameters comes back unfilled.
    static std::string TranslateWithParameter(std::string_view id, const std::vector<FormatArg>& parameters);
};

} // namespace vusk::Vorlan
