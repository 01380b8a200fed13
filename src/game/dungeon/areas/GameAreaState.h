#pragma once

#include "base/Tracked.h"
#include "game/dungeon/areas/GameAreas.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

/// One feature's lock, call to action and badge. Only the lock is stored, under "GameArea." and the feature's name;
/// the call to action and the badge start empty in every run and are set again by their owners. The manager makes one
/// for every feature and changes them; the setters here announce nothing.
class GameAreaState final : public Tracked, public IGameAreaState, public IProfileDelegate {
public:
    explicit GameAreaState(GameAreas area);

    GameAreas GameArea() const override { return m_gameArea; }
    BadgeTypes BadgeType() const override { return m_badgeType; }
    int BadgeCount() const override { return m_badgeCount; }
    bool IsCTA() const override { return m_isCTA; }
    bool IsAvailable() const override { return m_isAvailable; }

    void SetAvailable(bool isAvailable) { m_isAvailable = isAvailable; }
    void SetCTA(bool isCTA) { m_isCTA = isCTA; }
    void SetBadge(BadgeTypes type, int count) {
        m_badgeType = type;
        m_badgeCount = count;
    }

    const std::string& ProfileKey() const { return m_profileKey; }

    std::string Id() const override;
    /// Rewrites its entry whole, so that the store journals one record for it.
    void SaveProfile() override;
    /// Without a stored entry, or without the lock in it, the feature stays as it was.
    void LoadProfile() override;
    void PostLoadProfile() override {}

private:
    std::string m_profileKey;
    GameAreas m_gameArea;
    BadgeTypes m_badgeType = BadgeTypes::None;
    int m_badgeCount = 0;
    bool m_isCTA = false;
    bool m_isAvailable = false;
};

} // namespace vusk::game
