#pragma once

#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

#include <string>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// Names the prize of a place in the schools' standings.
class SchoolRankPopup final : public Popup {
public:
    static void Describe(engine::Type<SchoolRankPopup>& type);

    /// "1st Place", "2nd Place", ... in the player's language.
    static std::string PlaceText(int rankReward);
    void Initialize(int rankReward);

private:
    engine::Ref<Vorlan::SmartText> m_header;
};

} // namespace vusk::game
