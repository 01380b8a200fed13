#pragma once

#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

#include <memory>
#include <vector>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Character;

/// Brings the members of a party who lie knocked out back at once, for the gems that skip the rest of their wait. The
/// caller opens it and hands it the party; the price follows their waits as they run down.
class RevivePartyPopup final : public Popup {
public:
    static void Describe(engine::Type<RevivePartyPopup>& type);

    void Populate(std::vector<std::shared_ptr<Character>> selected);
    /// The gems that bring every member back now; 0 once none of them waits any more.
    int TotalCost() const;

    /// Pays and revives them all, or says that the gems fall short.
    void ReviveClicked();
    void BackClicked() { Close(); }

private:
    void OnUpdate() override;

    engine::Ref<Vorlan::SmartText> m_reviveCostText;
    std::vector<std::shared_ptr<Character>> m_pickedCharacters;
    int m_displayedCost = -1;
};

} // namespace vusk::game
