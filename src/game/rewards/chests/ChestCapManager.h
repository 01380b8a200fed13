#pragma once

#include "base/DateTime.h"
#include "engine/scene/Component.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

/// Counts the monster chests bought since the start of the UTC day, against the edition's daily limit. The limit
/// comes from the restrictions at every load and is never stored; 0 or less means no limit.
///
/// The counter belongs to a day and a month. Only ResetChestCounterIfNewDay moves it to a new day, so purchases after
/// midnight count toward the old day until something asks; the year is not compared.
class ChestCapManager final : public engine::Component, public IProfileDelegate {
public:
    static constexpr std::string_view PROFILE_KEY = "ChestCap";

    bool IsCapEnabled() const { return m_chestCap > 0; }
    /// Meaningful only while the cap is enabled.
    bool IsCapped() const { return m_chestsPurchased >= m_chestCap; }
    int ChestsPurchased() const { return m_chestsPurchased; }
    int ChestsRemaining() const { return std::max(0, m_chestCap - m_chestsPurchased); }
    int ChestCap() const { return m_chestCap; }

    void IncrementCounter();
    void ResetChestCounterIfNewDay();
    void ResetChestCounter(DateTime time);
    /// For tests and tools: the limit until the next load.
    void SetChestCap(int cap) { m_chestCap = cap; }

    std::string Id() const override { return "ChestCapManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

private:
    void QueueSave();

    int m_chestsPurchased = 0;
    int m_chestCap = 0;
    int m_currentDay = 0;
    int m_currentMonth = 0;
};

} // namespace vusk::game
