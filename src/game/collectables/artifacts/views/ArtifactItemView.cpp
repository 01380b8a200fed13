/*
 * Fills the widgets with one relic's current state and hands a press of the level button to the
 * relic manager. Populate reads level, cost and shards afresh from the relic each time, so it runs
 * when a relic is given and again after every level gained.
 */
#include "game/collectables/artifacts/views/ArtifactItemView.h"

#include "engine/canvas/Image.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/economy/prestige/views/PrestigeMenuScreen.h"
#include "game/profile/Profile.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using Vorlan::Localisation;

void ArtifactItemView::Describe(engine::Type<ArtifactItemView>& type) {
    using V = ArtifactItemView;
    type.Field("prestigeMenu", &V::m_prestigeMenu)
        .Field("image", &V::m_image)
        .Field("levelUpButton", &V::m_levelUpButton)
        .Field("levelUpButtonText", &V::m_levelUpButtonText)
        .Field("levelText", &V::m_levelText)
        .Field("titleText", &V::m_titleText)
        .Field("descriptionText", &V::m_descriptionText)
        .Field("flavourText", &V::m_flavourText)
        .Action("LevelUpPressed", &V::LevelUpPressed);
}

void ArtifactItemView::Initialize(std::shared_ptr<Artifact> artifact) {
    m_artifact = std::move(artifact);
    Populate();
}

void ArtifactItemView::Populate() {
    // Without a relic the widgets keep what they showed before; they are not cleared.
    if (!m_artifact) {
        return;
    }
    const Artifact& relic = *m_artifact;
    UIExtensions::SetImage(m_image.Get(), relic.Sprite());
    UIExtensions::SetText(m_levelText.Get(), Localisation::TranslateWithParameter("RELIC_LEVEL", {relic.Level()}));

    if (m_levelUpButton) {
        if (!relic.IsLevelMaxed()) {
            // Asked for only below the highest level, the same condition under which
            // UpgradeArtifact goes on to payment.
            const int cost = relic.NextUpgradeCost();
            const auto profile = Profile::Instance();
            // Without a profile an ordinary relic counts as not affordable. A shard-based relic
            // with 3 duplicates and a cost of 5 gets a disabled button whose caption ends in 3/5.
            // This sets only the button's state; the payment is tested again in UpgradeArtifact.
            const bool affordable = relic.IsShardBased()
                                        ? relic.Duplicates() >= cost
                                        : profile && profile->GetWallet(Currency::PrestigeCurrency).CanAfford(cost);
            m_levelUpButton->SetState(affordable ? ButtonStates::Normal : ButtonStates::Disabled);
            const std::string amount = NumberFormatter::CurrencyToString(cost, 0, false, false);
            const std::string caption = relic.IsShardBased()
                                            ? Format("{0} {1} {2}/{3}", Localisation::Translate(UPGRADE_LOC),
                                                     "<img=event_relic/>", relic.Duplicates(), amount)
                                            : Localisation::TranslateWithParameter(LEVEL_UP_LOC, {amount});
            for (const auto& text : m_levelUpButtonText) {
                UIExtensions::SetText(text.Get(), caption);
            }
        } else {
            m_levelUpButton->SetState(ButtonStates::Disabled);
            for (const auto& text : m_levelUpButtonText) {
                UIExtensions::SetLocalisedText(text.Get(), "MULTIBUY_MAX");
            }
        }
    }

    if (m_titleText) {
        m_titleText->SetKey(LocalisationStrings::GetArtifactName(relic.Id()));
    }
    if (m_descriptionText) {
        const auto characters = ManagerCollection::Get<CharacterManager>();
        // The conditional makes a temporary shared pointer, which the const reference keeps alive
        // to the end of this block, and the spell table with it.
        const auto& spells = characters ? characters->Tables()->spells : nullptr;
        const auto row = spells ? spells->GetDefinitionByStringId(relic.Definition().SpellID()) : nullptr;
        // The row is null when the character manager, its spell table or the spell's row is
        // missing; the text is asked for all the same.
        UIExtensions::SetText(m_descriptionText.Get(),
                              relic.IsShardBased()
                                  ? LocalisationStrings::GetArtifactSpellDescription(relic, row.get(), -1.0, 2, 0)
                                  : LocalisationStrings::GetFullSpellDescription(relic, row.get(), -1.0, 2, 0));
    }
    if (m_flavourText) {
        m_flavourText->SetKey(LocalisationStrings::GetArtifactDescription(relic.Id()));
    }
}

void ArtifactItemView::LevelUpPressed() {
    const auto relics = ManagerCollection::Get<ArtifactManager>();
    // UpgradeArtifact stands last because it pays and levels as it is tested; without a relic or a
    // manager it is never reached.
    if (!m_artifact || !relics || !relics->UpgradeArtifact(*m_artifact)) {
        return;
    }
    PlaySound(SFXAudioKey::UI_Button_ConjureConfirm);
    // The new level changes the cost, the caption and perhaps whether the next level can be paid
    // for.
    Populate();
    // An ordinary relic has just been paid for in prestige currency, so the menu's prestige texts
    // are refreshed too.
    if (m_prestigeMenu) {
        m_prestigeMenu->PlayRelicLevelUp();
        m_prestigeMenu->RefreshPrestigeTexts();
    }
}

} // namespace vusk::game
