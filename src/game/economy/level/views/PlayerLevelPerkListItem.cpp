/*
 * Shows one perk in one of two layouts, unlocked or locked. SetPerk only stores what to show, and
 * Populate then draws it, so SetPerk has to come first. The new-perk badge is separate and follows
 * SetViewed alone.
 */
#include "game/economy/level/views/PlayerLevelPerkListItem.h"

#include "engine/canvas/Image.h"
#include "game/economy/level/PlayerLevelInfo.h"
#include "game/spells/visuals/SpellVisualsManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using Vorlan::Localisation;

void PlayerLevelPerkListItem::Layout::Describe(engine::Type<Layout>& type) {
    type.Field("root", &Layout::root)
        .Field("nameText", &Layout::nameText)
        .Field("descriptionText", &Layout::descriptionText)
        .Field("unlockInfoText", &Layout::unlockInfoText)
        .Field("perkIcon", &Layout::perkIcon);
}

void PlayerLevelPerkListItem::Describe(engine::Type<PlayerLevelPerkListItem>& type) {
    type.Field("unlockedLayout", &PlayerLevelPerkListItem::m_unlockedLayout)
        .Field("lockedLayout", &PlayerLevelPerkListItem::m_lockedLayout)
        .Field("newBadge", &PlayerLevelPerkListItem::m_newBadge);
}

// The item keeps a plain pointer and does not own the perk, which must outlive its use here. A
// null perk is allowed.
void PlayerLevelPerkListItem::SetPerk(int perkIndex, const PlayerLevelInfo* perk, bool unlocked) {
    m_perkIndex = perkIndex;
    m_perk = perk;
    m_unlocked = unlocked;
}

void PlayerLevelPerkListItem::SetViewed(bool viewed) {
    UIExtensions::SetVisible(m_newBadge, !viewed);
}

void PlayerLevelPerkListItem::Populate() {
    const Layout& shown = m_unlocked ? m_unlockedLayout : m_lockedLayout;
    // Both roots are switched before the null check, so an item without a perk still shows the
    // right layout, with its texts left as they were.
    UIExtensions::SetVisible(m_unlockedLayout.root, m_unlocked);
    UIExtensions::SetVisible(m_lockedLayout.root, !m_unlocked);
    if (!m_perk) {
        return;
    }
    // The name is the perk's own; what it does comes from its spell, which only a real spell can tell.
    UIExtensions::SetText(shown.nameText.Get(), Localisation::Translate(LocalisationStrings::GetPerkName(m_perkIndex)));
    if (!m_unlocked) {
        UIExtensions::SetText(shown.unlockInfoText.Get(),
                              Localisation::TranslateWithParameter("PVP_HUB_REACH_LEVEL", {m_perk->RequiredLevel()}));
    }
    // The definition is read only past this point. For a spell that is not full, the name and the
    // unlock level are already set, while description and icon stay untouched.
    if (!m_perk->Spell().IsFullSpell()) {
        return;
    }
    UIExtensions::SetText(
        shown.descriptionText.Get(),
        LocalisationStrings::GetFullPerkDescription(*m_perk, m_perkIndex, &m_perk->Spell().Definition(), -1, 2, 0));
    const SpellVisualsManager* visuals = SpellVisualsManager::Instance();
    // The icon is optional at three points: the visuals manager, the sprite and the layout's image
    // may each be absent, and the image then keeps its sprite.
    if (const auto icon = visuals ? visuals->GetSpellIcon(m_perk->SpellID()) : nullptr; icon && shown.perkIcon) {
        shown.perkIcon->SetSprite(icon);
    }
}

} // namespace vusk::game
