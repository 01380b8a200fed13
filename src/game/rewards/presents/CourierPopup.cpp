/*
 * Runs the choice between two offers as one coroutine, Run, started when the popup is created. It
 * builds the offers from the present manager's two choices, puts them on the buttons and sleeps
 * until a button handler writes m_resultType, which is how the buttons steer the routine. A choice
 * is paid only after a video that the advertising manager counts as earned; a cancel or a missing
 * connection leads out through CloseWithoutVideo. The spell and reward arrays share an index, 0 or
 * 1, and at most one of the two is set for an offer.
 */
#include "game/rewards/presents/CourierPopup.h"

#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/analytics/Tracking.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/rewards/chests/RewardContent.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/rewards/presents/PresentManager.h"
#include "game/spells/SpellDefinition.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/ui/text/SmartText.h"

#include <cstdio>

namespace vusk::game {

using CountType = CTAAnalyticGenerator::CountType;

namespace {

/// The filter of a courier's reward: the multipliers of spells, trophies, the wheel and online play.
constexpr auto REWARD_FILTER =
    MultiplierTypes::Spell | MultiplierTypes::Trophy | MultiplierTypes::Wheel | MultiplierTypes::OnlyOnline;

void PlayOpenSound() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

/// A gold amount as a plain number: "250.5", never "250.50" or a suffix.
std::string PlainNumber(double amount) {
    char written[64];
    // Two decimals are written even for whole amounts, so the zeros stripped below stop at the
    // point at the latest: 100 becomes "100.00", then "100.", and the last check leaves "100". In
    // the same way 250.5 goes from "250.50" to "250.5".
    std::snprintf(written, sizeof written, "%.2f", amount);
    std::string text = written;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

} // namespace

// The two offers.

void CourierSpellMenu::SpellMenuVisuals::Describe(engine::Type<SpellMenuVisuals>& type) {
    type.Field("spellId", &SpellMenuVisuals::SpellID).Field("spriteIcon", &SpellMenuVisuals::SpriteIcon);
}

void CourierSpellMenu::Describe(engine::Type<CourierSpellMenu>& type) {
    type.Field("leftButtonIcons", &CourierSpellMenu::m_leftButtonIcons)
        .Field("rightButtonIcons", &CourierSpellMenu::m_rightButtonIcons)
        .Field("leftButton", &CourierSpellMenu::m_leftButton)
        .Field("rightButton", &CourierSpellMenu::m_rightButton)
        .Field("leftButtonText", &CourierSpellMenu::m_leftButtonText)
        .Field("rightButtonText", &CourierSpellMenu::m_rightButtonText)
        .Field("spellVisuals", &CourierSpellMenu::m_spellVisuals);
}

void CourierSpellMenu::Populate(const CourierSpellChoices& spellChoices, const CourierRewardChoices& rewardChoices) {
    UIExtensions::SetText(m_leftButtonText.Get(), GetDescription(0, spellChoices, rewardChoices));
    UIExtensions::SetText(m_rightButtonText.Get(), GetDescription(1, spellChoices, rewardChoices));
    const auto paint = [](const std::vector<engine::Ref<engine::Image>>& icons, const SpellMenuVisuals& look) {
        for (const auto& icon : icons) {
            if (icon) {
                icon->SetSprite(look.SpriteIcon);
            }
        }
    };
    // The two tests are independent because both offers may name the same spell. An offer without
    // a spell, or with one that has no entry here, leaves the icons of its button as they were.
    for (const SpellMenuVisuals& look : m_spellVisuals) {
        if (spellChoices[0] && spellChoices[0]->ID() == look.SpellID) {
            paint(m_leftButtonIcons, look);
        }
        if (spellChoices[1] && spellChoices[1]->ID() == look.SpellID) {
            paint(m_rightButtonIcons, look);
        }
    }
}

std::string CourierSpellMenu::GetDescription(int index, const CourierSpellChoices& spellChoices,
                                             const CourierRewardChoices& rewardChoices) {
    // A spell takes precedence over a reward. The index must be 0 or 1, since at() throws for
    // anything else.
    if (const auto& spell = spellChoices.at(index)) {
        const auto presents = PresentManager::Instance();
        if (!presents) {
            return {};
        }
        // The two -1 arguments stand where the running banner passes a spell's remaining time and
        // generators; an offer has not been cast yet and has neither.
        return LocalisationStrings::GetFullCourierSpellDescription(presents->SpellController().Caster(), spell.get(),
                                                                   -1, 2, 0, -1);
    }
    const auto& reward = rewardChoices.at(index);
    if (!reward) {
        // Neither a spell nor a reward: the table names something that is not there.
        return "-";
    }
    // One currency is shown, soft before premium: a soft amount of 250.5 reads as the soft icon
    // and "250.5", while a soft amount of 0 with 5 premium reads as the premium icon and "5".
    if (reward->SoftCurrency > 0) {
        return "<img=soft/>" + PlainNumber(reward->SoftCurrency);
    }
    return "<img=premium/>" + std::to_string(reward->PremiumCurrency);
}

// The popup.

void CourierPopup::Describe(engine::Type<CourierPopup>& type) {
    type.Base<Popup>()
        .Field("errorMenu", &CourierPopup::m_errorMenu)
        .Field("spellMenu", &CourierPopup::m_spellMenu)
        .Field("content", &CourierPopup::m_content)
        .Action("ChooseSpellOne", &CourierPopup::ChooseSpellOne)
        .Action("ChooseSpellTwo", &CourierPopup::ChooseSpellTwo)
        .Action("ChooseCancelPopup", &CourierPopup::ChooseCancelPopup);
}

void CourierPopup::OnCreate() {
    Popup::OnCreate();
    // Fetched before Run starts, because Run and WatchVideo both read it.
    m_advertisingManager = ManagerCollection::Get<AdvertisingManager>();
    Tracking::SendButtonActionEvent(FunnelData::FunnelType::IVI, Tracking::Button::AccessedScreenWithButton);
    StartRoutine(Run());
}

void CourierPopup::OnEnable() {
    PlayOpenSound();
}

void CourierPopup::GenerateRewards() {
    const auto presents = PresentManager::Instance();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto rewards = ManagerCollection::Get<RewardManager>();
    const std::array<const PresentDefinition*, 2> offers{presents ? presents->IVIChoiceOne() : nullptr,
                                                         presents ? presents->IVIChoiceTwo() : nullptr};
    // The conditional yields a temporary, which this reference keeps alive until the method ends.
    const auto& tables = characters ? characters->Tables() : nullptr;
    for (int i = 0; i < 2; ++i) {
        // Cleared before the offer is looked at, so that a missing offer or a repeated call leaves
        // nothing from an earlier one behind.
        m_spellChoices[i] = nullptr;
        m_rewardChoices[i] = nullptr;
        m_spellTypeChoices[i] = PresentDefinition::IVISpellType::None;
        const PresentDefinition* offer = offers[i];
        if (!offer) {
            continue;
        }
        if (!offer->IVISpellID().empty()) {
            // Stored before the lookup, so the analytics in Run get the type even when the tables
            // lack the spell. Both choices of that index then stay null: the button reads "-" and
            // GiveReward pays nothing.
            m_spellTypeChoices[i] = offer->SpellType();
            if (tables && tables->spells) {
                m_spellChoices[i] = tables->spells->GetDefinitionByStringId(offer->IVISpellID(), true);
            }
        } else if (rewards) {
            // The contents are created once and kept. The button describes this same object and
            // GiveReward applies it, so the amount shown and the amount paid have one source.
            m_rewardChoices[i] = rewards->CreateRewardContents(offer->RewardID(), REWARD_FILTER, nullptr);
        }
    }
}

// Follows the same precedence as GetDescription, spell first and then reward. When neither is set
// it does nothing.
void CourierPopup::GiveReward(int index) {
    if (const auto& spell = m_spellChoices.at(index)) {
        if (const auto presents = PresentManager::Instance()) {
            presents->StartSpell(*spell);
        }
    } else if (const auto& reward = m_rewardChoices.at(index)) {
        if (const auto rewards = ManagerCollection::Get<RewardManager>()) {
            rewards->ApplyRewardContents(*reward, EconomyTracking::Context::Courier);
        }
    }
}

void CourierPopup::Choose(ResultType result, int index) {
    // Only the first choice counts until Run sets the result back to None. Tapping the first offer
    // and then the second keeps ChoseOne, and the events below are sent once.
    if (m_resultType != ResultType::None) {
        return;
    }
    m_resultType = result;
    Tracking::SendButtonActionEvent(FunnelData::FunnelType::IVI, Tracking::Button::PressesButton);
    CTAAnalyticGenerator::SendIVIPopupEvent(CountType::Conversion);
    Tracking::TrackCourierChoice(m_spellChoices, index);
}

void CourierPopup::ChooseSpellOne() {
    Choose(ResultType::ChoseOne, 0);
}

void CourierPopup::ChooseSpellTwo() {
    Choose(ResultType::ChoseTwo, 1);
}

void CourierPopup::ChooseCancelPopup() {
    // Unlike Choose, this overwrites a choice already made. If it comes before Run wakes up, Run
    // takes the cancel path.
    m_resultType = ResultType::Cancel;
}

void CourierPopup::SendChoiceAnalytics(ResultType selection) const {
    if (selection == ResultType::ChoseOne || selection == ResultType::ChoseTwo) {
        Tracking::TrackCourierChoice(m_spellChoices, selection == ResultType::ChoseOne ? 0 : 1);
    }
}

// Without an advertising manager it finishes at once, and Run then skips the reward because it
// tests the same reference.
engine::Routine CourierPopup::WatchVideo() {
    if (m_advertisingManager) {
        co_await m_advertisingManager->WatchVideoRoutine(AdvertisingManager::AdsTrigger::Courier);
    }
}

void CourierPopup::CloseWithoutVideo() {
    // Ends the video deliveries as well as the popup; Run uses this for both a cancel and a
    // missing connection.
    if (const auto presents = PresentManager::Instance()) {
        presents->FinishAllIVICouriers();
    }
    Close();
    PlayOpenSound();
}

engine::Routine CourierPopup::Run() {
    CTAAnalyticGenerator::SendIVIPopupEvent(CountType::Impression);
    UIExtensions::Hide(m_errorMenu.Get());
    UIExtensions::Show(m_spellMenu.Get());
    GenerateRewards();
    if (m_spellMenu) {
        m_spellMenu->Populate(m_spellChoices, m_rewardChoices);
    }
    CTAAnalyticGenerator::CourierPopupIVIEvent(CountType::Impression, m_spellTypeChoices[0], false);
    CTAAnalyticGenerator::CourierPopupIVIEvent(CountType::Impression, m_spellTypeChoices[1], false);
    // PlayerMakesChoice is true while the result is still None, so this wait ends as soon as a
    // button has written one.
    co_await engine::Until([this] { return !PlayerMakesChoice(); });
    if (m_resultType == ResultType::Cancel) {
        CloseWithoutVideo();
        co_return;
    }
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    // Tested after the choice, so the events sent by Choose also cover choices that end here. A
    // missing service manager counts as offline.
    if (!online || !online->IsInternetConnected(true)) {
        // Back to None so that the next wait really waits; with the old choice still in place it
        // would end immediately and the error menu would close unread. Whatever result comes next,
        // the popup closes without a video.
        m_resultType = ResultType::None;
        UIExtensions::Hide(m_spellMenu.Get());
        UIExtensions::Show(m_errorMenu.Get());
        co_await engine::Until([this] { return !PlayerMakesChoice(); });
        CloseWithoutVideo();
        co_return;
    }
    const int chosen = m_resultType == ResultType::ChoseOne ? 0 : 1;
    // Copied before the video because m_resultType can still be written while the routine is
    // suspended. The reward below follows this copy, so a late cancel does not change which offer
    // is paid.
    const ResultType result = m_resultType;
    UIExtensions::Hide(m_content.Get());
    CTAAnalyticGenerator::SendIVICompletionEvent(CountType::Impression);
    CTAAnalyticGenerator::CourierPopupIVIEvent(CountType::Conversion, m_spellTypeChoices[chosen], false);
    CTAAnalyticGenerator::CourierPopupIVIEvent(CountType::Impression, m_spellTypeChoices[chosen], true);
    co_await WatchVideo();

    if (m_advertisingManager) {
        m_advertisingManager->CacheVideo(false);
    }
    // The end of the video alone earns nothing: the spell or reward, the notice to the present
    // manager and the success events all depend on this answer.
    if (m_advertisingManager && m_advertisingManager->IsEntitledToReward()) {
        GiveReward(result == ResultType::ChoseOne ? 0 : 1);
        if (const auto presents = PresentManager::Instance()) {
            presents->UserWatchedIVI();
        }
        Tracking::SendButtonActionEvent(FunnelData::FunnelType::IVI, Tracking::Button::ButtonActionSucceeds);
        CTAAnalyticGenerator::SendIVICompletionEvent(CountType::Conversion);
        CTAAnalyticGenerator::CourierPopupIVIEvent(CountType::Conversion, m_spellTypeChoices[chosen], true);
    }
    // Outside the test above on purpose of the flow: the couriers are finished whether or not the
    // video earned the offer.
    if (const auto presents = PresentManager::Instance()) {
        presents->FinishAllIVICouriers();
    }
    CloseNow();
}

} // namespace vusk::game
