/*
 * Shows a unit's health as text and as one of two bars, and offers revival for a dead Defender
 * that is not busy. SetDefender binds the unit weakly and draws at once; after that OnUpdate
 * redraws each frame, so a change of health needs no notice. With caching on, the drawing uses the
 * maximum stored at binding until the next SetDefender.
 */
#include "game/collectables/monsters/MonsterHealthDisplay.h"

#include "engine/canvas/Image.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

void MonsterHealthDisplay::Describe(engine::Type<MonsterHealthDisplay>& type) {
    type.Field("health", &MonsterHealthDisplay::m_health)
        .Field("greenHealthBar", &MonsterHealthDisplay::m_greenHealthBar)
        .Field("redHealthBar", &MonsterHealthDisplay::m_redHealthBar)
        .Field("reviveContainer", &MonsterHealthDisplay::m_reviveContainer)
        .Field("reviveTimeText", &MonsterHealthDisplay::m_reviveTimeText)
        .Field("reviveCostButton", &MonsterHealthDisplay::m_reviveCostButton)
        .Field("gemRevives", &MonsterHealthDisplay::m_gemRevives)
        .Field("freeRevives", &MonsterHealthDisplay::m_freeRevives)
        .Action("PurchaseRevive", &MonsterHealthDisplay::_PurchaseRevive);
}

void MonsterHealthDisplay::SetDefender(const std::shared_ptr<Character>& character, bool cacheMaxHealth) {
    m_character = character;
    m_cachingMaxHP = cacheMaxHealth;
    if (!character) {
        return;
    }
    // Taken before the recalculation below, so the cache holds the maximum as it stood when the
    // unit was bound.
    if (cacheMaxHealth) {
        m_cachedMaxHealth = character->MaxHealth();
    }
    character->RecalculateMaxHealth();
    UpdateHealth();
}

void MonsterHealthDisplay::OnUpdate() {
    // Once the unit is gone, or after null was bound, the last drawing stays as it is.
    if (!m_character.expired()) {
        UpdateHealth();
    }
}

void MonsterHealthDisplay::UpdateHealth() {
    const auto character = m_character.lock();
    if (!character) {
        return;
    }
    int health = character->Health();
    int maximum = character->MaxHealth();
    // With 100 cached, a unit now at 120/120 still reads 100/100. Without the clamp the text would
    // say 120/100 and the fraction would be 1.2.
    if (m_cachingMaxHP) {
        health = std::min(health, m_cachedMaxHealth);
        maximum = m_cachedMaxHealth;
    }
    UIExtensions::SetText(m_health.Get(), "{0}/{1}",
                          {NumberFormatter::CurrencyToString(health, 0, true, false),
                           NumberFormatter::CurrencyToString(maximum, 0, true, false)});
    // A maximum of 0 gives an empty red bar instead of a division by zero. 30 of 120 is exactly
    // 0.25 and red; 31 of 120 is green.
    const float fraction = maximum > 0 ? static_cast<float>(health) / static_cast<float>(maximum) : 0.0F;
    const bool healthy = fraction > 0.25F;
    UIExtensions::SetVisible(m_greenHealthBar, healthy);
    UIExtensions::SetVisible(m_redHealthBar, !healthy);
    if (engine::Image* bar = healthy ? m_greenHealthBar.Get() : m_redHealthBar.Get()) {
        bar->SetFillAmount(fraction);
    }

    const auto* defender = dynamic_cast<const Defender*>(character.get());
    // Without the container, the revival time, the price and the gem and free nodes are not
    // touched either.
    if (!m_reviveContainer || !defender) {
        return;
    }
    if (defender->IsAlive() || defender->IsBusy()) {
        UIExtensions::Hide(m_reviveContainer);
        return;
    }
    UIExtensions::Show(m_reviveContainer);
    UIExtensions::SetText(m_reviveTimeText.Get(), TimeFormatter::TimeToString(defender->DetermineTimeToRevive(), 0));
    const int cost = defender->DetermineCostToReviveNow();
    // A cost of 0 swaps the gem nodes for the free ones; the button's text is still set, to "0".
    for (const auto& gems : m_gemRevives) {
        UIExtensions::SetVisible(gems, cost != 0);
    }
    for (const auto& free : m_freeRevives) {
        UIExtensions::SetVisible(free, cost == 0);
    }
    if (m_reviveCostButton) {
        m_reviveCostButton->SetSpecifiedText(std::to_string(cost));
    }
}

void MonsterHealthDisplay::_PurchaseRevive() {
    // This shared pointer must outlive the raw one taken from it below. No redraw is asked for
    // here, as the next OnUpdate reads the new state.
    const auto character = m_character.lock();
    auto* defender = dynamic_cast<Defender*>(character.get());
    const auto manager = ManagerCollection::Get<CharacterManager>();
    if (defender && manager) {
        manager->ReviveDefender(*defender, "Monster Details");
    }
}

} // namespace vusk::game
