// The attack picker's panel of bonus icons: the perks that the player's level brings and the relics the player owns,
// each with its name and what it does once it is unlocked.

#include "engine/animation/Animator.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/level/PlayerLevelInfo.h"
#include "game/pvp/views/RaiderPicker.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/LocaliseTextExtensions.h"
#include "vorlan/ui/text/SmartText.h"

#include <charconv>
#include <ranges>

namespace vusk::game {

using UIExtensions::SetVisible;

namespace {

/// Player levels written as "5;10"; a part that is no whole number is a mistake of the data and counts as never.
std::vector<int> PerkLevels(std::string_view written) {
    // An empty part, "5x", " 10" with its leading space and a number too large for int all fail
    // the test below, because from_chars skips no blanks and has to reach the end of the part.
    // "5;x" therefore gives 5 and INT32_MAX, and no such level is ever reached in UnlockPerksIcon.
    std::vector<int> levels;
    for (const auto part : std::views::split(written, ';')) {
        const std::string_view text(part.begin(), part.end());
        int level = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
        levels.push_back(error == std::errc() && end == text.data() + text.size() ? level : INT32_MAX);
    }
    return levels;
}

/// Shows the translation of `key`, and follows the language from then on.
void SetKey(const engine::Ref<Vorlan::SmartText>& text, std::string_view key) {
    UIExtensions::SetKeyedText(text.Get(), key);
}

/// Shows a text that is translated already, or nothing.
void SetPlain(const engine::Ref<Vorlan::SmartText>& text, std::string_view value) {
    UIExtensions::SetPlainText(text.Get(), value);
}

// A text that is not assigned counts as empty too. That is why the callers below test the
// description's text itself as well before they build a full description for it.
bool IsEmpty(const engine::Ref<Vorlan::SmartText>& text) {
    return !text || text->GetText().empty();
}

} // namespace

void ShowdownBuffIcon::Describe(engine::Type<ShowdownBuffIcon>& type) {
    using S = ShowdownBuffIcon;
    type.Field("isArtifact", &S::isArtifact)
        .Field("keyWordToUnlock", &S::keyWordToUnlock)
        .Field("defaultSkillNameLoc", &S::defaultSkillNameLoc)
        .Field("skillNameText", &S::skillNameText)
        .Field("defaultSkillDescLoc", &S::defaultSkillDescLoc)
        .Field("skillDescText", &S::skillDescText)
        .Field("itemsToHide", &S::itemsToHide)
        .Field("animController", &S::animController)
        .Field("levelText", &S::levelText);
}

// The panel has to be shown before it is filled: UnlockPerksIcon returns at once while the popup
// is inactive.
void RaiderPicker::OpenPopup() {
    SetVisible(m_popup, true);
    UnlockPerksIcon();
}

void RaiderPicker::ClosePopup() {
    SetVisible(m_popup, false);
}

// Rebuilds every icon from the player's present level and relics. Each pass empties the texts
// first and then fills those that are still empty, so the first source that has a text wins and
// the icon's default texts come last. It can be called again at any time while the panel is open.
void RaiderPicker::UnlockPerksIcon() {
    // The panel's texts follow their keys once shown, so they are filled while it is open; opening fills them.
    if (m_popup && !m_popup->IsActive()) {
        return;
    }
    const auto levels = ManagerCollection::Get<PlayerLevel>();
    const auto artifacts = ManagerCollection::Get<ArtifactManager>();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // Without a PlayerLevel manager the covers are judged as for level 1, while the perk texts
    // below are skipped and fall back to the defaults.
    const int level = levels ? levels->DetermineLevel() : 1;
    // Finds a spell by its identifier, or null when the manager, the table or the spell is
    // missing. The pointer is borrowed from the spell table and is used at once, not kept.
    const auto spellOf = [&characters](const std::string& id) -> const SpellDefinition* {
        const auto& spells = characters ? characters->Tables()->spells : nullptr;
        return spells ? spells->GetDefinitionByStringId(id, false).get() : nullptr;
    };
    for (ShowdownBuffIcon& icon : m_showdownBuffIcons) {
        const auto collect = [&icon] {
            if (icon.animController) {
                icon.animController->SetTrigger("Collect");
            }
        };
        if (icon.isArtifact) {
            std::shared_ptr<Artifact> relic;
            if (artifacts) {
                const auto& owned = artifacts->OwnedArtifacts();
                const auto found = std::ranges::find_if(
                    owned, [&icon](const auto& candidate) { return candidate->Id() == icon.keyWordToUnlock; });
                relic = found != owned.end() ? *found : nullptr;
            }
            // The covers go up before the relic is looked at, so an icon filled earlier is covered
            // again if its relic is no longer owned.
            for (const auto& cover : icon.itemsToHide) {
                SetVisible(cover, true);
            }
            SetPlain(icon.skillNameText, "");
            SetPlain(icon.skillDescText, "");
            if (relic) {
                collect();
                for (const auto& cover : icon.itemsToHide) {
                    SetVisible(cover, false);
                }
                // A relic at level 0 is owned but shows no level.
                if (icon.levelText) {
                    icon.levelText->GetNode().SetActive(relic->Level() > 0);
                    icon.levelText->SetText(Vorlan::Localisation::Translate("LVL") + std::to_string(relic->Level()));
                }
                if (IsEmpty(icon.skillNameText)) {
                    SetKey(icon.skillNameText, relic->IsUnlocked() ? LocalisationStrings::GetArtifactName(relic->Id())
                                                                   : icon.defaultSkillNameLoc);
                }
                // Owning a relic and having it unlocked are two things: an owned relic that is
                // still locked loses its covers but keeps the default name and description.
                if (IsEmpty(icon.skillDescText) && icon.skillDescText) {
                    if (relic->IsUnlocked()) {
                        SetPlain(icon.skillDescText, LocalisationStrings::GetFullSpellDescription(
                                                         *relic, spellOf(relic->Definition().SpellID()), -1, 2, 0));
                    } else {
                        SetKey(icon.skillDescText, icon.defaultSkillDescLoc);
                    }
                }
            } else {
                if (icon.levelText) {
                    icon.levelText->GetNode().SetActive(false);
                }
                SetKey(icon.skillNameText, icon.defaultSkillNameLoc);
                SetKey(icon.skillDescText, icon.defaultSkillDescLoc);
            }
            continue;
        }
        const std::vector<int> unlockLevels = PerkLevels(icon.keyWordToUnlock);
        // The levels run from last to first, so the first one written decides whether a cover
        // stays. With "5;10" at level 7, the 10 puts the cover up and the 5 then takes it off; at
        // level 4 both leave it up. This relies on the levels being written in ascending order.
        for (const auto& cover : icon.itemsToHide) {
            for (const int required : std::views::reverse(unlockLevels)) {
                SetVisible(cover, level < required);
                if (level >= required) {
                    collect();
                }
            }
        }
        if (icon.levelText) {
            icon.levelText->GetNode().SetActive(false);
        }
        SetPlain(icon.skillNameText, "");
        SetPlain(icon.skillDescText, "");
        // Here the reverse order lets the highest level reached supply the texts. With "5;10" at
        // level 12 the perk of level 10 fills them and the 5 finds them taken; at level 7 the 10
        // is skipped and the 5 fills them.
        for (const int required : std::views::reverse(unlockLevels)) {
            // The test for levels also guards the call to Perks below.
            if (level < required || !levels) {
                continue;
            }
            // A perk's texts are numbered by its place among the perks, which need not follow one level after
            // another.
            const auto& perks = levels->Perks();
            const auto perk = std::ranges::find_if(
                perks, [required](const PlayerLevelInfo* candidate) { return candidate->RequiredLevel() == required; });
            // A level without a perk of its own leaves the texts empty for the next lower one.
            if (perk == perks.end()) {
                continue;
            }
            const int index = static_cast<int>(std::distance(perks.begin(), perk));
            if (IsEmpty(icon.skillNameText)) {
                SetKey(icon.skillNameText, LocalisationStrings::GetPerkName(index));
            }
            if (IsEmpty(icon.skillDescText) && icon.skillDescText) {
                SetPlain(icon.skillDescText, LocalisationStrings::GetFullPerkDescription(
                                                 **perk, index, spellOf((*perk)->SpellID()), -1, 2, 0));
            }
        }
        // Still empty means that no perk has been reached or found, so the icon shows its default
        // texts.
        if (IsEmpty(icon.skillNameText)) {
            SetKey(icon.skillNameText, icon.defaultSkillNameLoc);
        }
        if (IsEmpty(icon.skillDescText)) {
            SetKey(icon.skillDescText, icon.defaultSkillDescLoc);
        }
    }
}

} // namespace vusk::game
