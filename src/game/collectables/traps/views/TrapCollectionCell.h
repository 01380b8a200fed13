#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"

#include <memory>

namespace vusk::engine {
class Slider;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ICollectable;
class Trap;
class TrapFrameDisplay;
class TrapHealthDisplay;
class TrapRarityImage;
class TrapStatus;

/// One trap card of the collection: the trap's frame, its charges, where it stands, its duplicates towards the next
/// level and the new badge; with no trap, or one not owned, the unrevealed card. A tap tells the screen.
///
/// It keeps the trap it shows (the trap manager owns it) and listens to it while enabled.
class TrapCollectionCell final : public engine::Component {
public:
    static void Describe(engine::Type<TrapCollectionCell>& type);

    void Initialise(std::shared_ptr<Trap> trap);
    /// The collection's form: a trap, or null for a placeholder.
    void InitialiseCell(const std::shared_ptr<ICollectable>& item);
    void Refresh();
    void OnLanguageChanged();
    void OnClicked();
    void RefreshForLevelUp(Trap& trap, int amount);
    const std::shared_ptr<Trap>& GetTrap() const { return m_trap; }

    /// Raised with the cell's trap; a placeholder raises nothing.
    Event<const std::shared_ptr<ICollectable>&> OnCardSelected;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void RefreshDuplicates();

    engine::Ref<TrapFrameDisplay> m_frameDisplay;
    engine::Ref<TrapHealthDisplay> m_healthDisplay;
    engine::Ref<engine::Node> m_newBadge;
    engine::Ref<engine::Node> m_duplicateDisplay;
    engine::Ref<engine::Slider> m_duplicateBar;
    engine::Ref<Vorlan::SmartText> m_duplicateCount;
    engine::Ref<TrapStatus> m_statusDisplay;
    engine::Ref<TrapRarityImage> m_rarity;
    std::shared_ptr<Trap> m_trap;
    bool m_hasRegisteredEvents = false;
};

} // namespace vusk::game
