/*
 * Runs the prestige popup: the reward preview, the contract, the payout sequence and the relic
 * panel beside it. Buttons and animation callbacks move m_prestigeMenuState from Entry to Start,
 * PrestigePending, Confirm, Running, Completed and back to Start, and handlers check it to ignore
 * input that comes at the wrong time. The animator's bools are state as well, read back for the
 * first-time flow and the open panels. Confirming freezes m_shownReward, and PayOut() then calls
 * the PrestigeManager once, from whichever of its callers gets there first.
 */
#include "game/economy/prestige/views/PrestigeMenuScreen.h"

#include "engine/Diagnostics.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Instantiate.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/artifacts/views/ArtifactItemView.h"
#include "game/collectables/artifacts/views/ArtifactSelectItem.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/prestige/views/PrestigeSequenceLoader.h"
#include "game/offers/InvestorManager.h"
#include "game/profile/Profile.h"
#include "game/store/StorePopup.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseTextExtensions.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {

using Vorlan::Localisation;

namespace {

constexpr const char* FIRST_NUF = "FirstNUF";
constexpr const char* RELIC_INFO = "RelicInfo";
constexpr const char* CONJURE_POPUP = "ConjurePopup";

std::string Amount(double amount) {
    return NumberFormatter::CurrencyToString(amount, 0, true);
}

// Needs a live Profile, which is why OnEnable() and OnDisable() test for one before they call it.
Wallet& PrestigeWallet() {
    return Profile::Instance()->GetWallet(Currency::PrestigeCurrency);
}

} // namespace

// Hands back a reference to one shared flag: it is set before the screen starts, and OnStart()
// takes it and clears it, so it holds for a single opening.
bool& PrestigeMenuScreen::NextPrestigeIsFirstNuf() {
    static bool next = false;
    return next;
}

// The handlers are registered under string names. Whatever triggers them by name depends on these
// strings, so a renamed method should keep its string.
void PrestigeMenuScreen::Describe(engine::Type<PrestigeMenuScreen>& type) {
    using S = PrestigeMenuScreen;
    type.Base<Popup>()
        .Field("animator", &S::m_animator)
        .Field("sequenceLoader", &S::m_sequenceLoader)
        .Field("prestigeButton", &S::m_prestigeButton)
        .Field("cancelButton", &S::m_cancelButton)
        .Field("currencyText", &S::m_currencyText)
        .Field("rewardText", &S::m_rewardText)
        .Field("chequeTexts", &S::m_chequeTexts)
        .Field("contractReceiveText", &S::m_contractReceiveText)
        .Field("contractTitleText", &S::m_contractTitleText)
        .Field("upgradesText", &S::m_upgradesText)
        .Field("auditsText", &S::m_auditsText)
        .Field("raidsText", &S::m_raidsText)
        .Field("investorGroup", &S::m_investorGroup)
        .Field("investmentText", &S::m_investmentText)
        .Field("investmentTitleText", &S::m_investmentTitleText)
        .Field("regularGroup", &S::m_regularGroup)
        .Field("firstTimeHidden", &S::m_firstTimeHidden)
        .Field("scribbles", &S::m_scribbles)
        .Field("showdownObjects", &S::m_showdownObjects)
        .Field("investButton", &S::m_investButton)
        .Field("conjurePanel", &S::m_conjurePanel)
        .Field("relicListContainer", &S::m_relicListContainer)
        .Field("itemTemplate", &S::m_itemTemplate)
        .Field("blankItemTemplate", &S::m_blankItemTemplate)
        .Field("artifactView", &S::m_artifactView)
        .Field("conjureCostText", &S::m_conjureCostText)
        .Field("conjureButtonCosts", &S::m_conjureButtonCosts)
        .Field("conjureButton", &S::m_conjureButton)
        .Action("Prestige", &S::Prestige)
        .Action("ConfirmPrestige", &S::ConfirmPrestige)
        .Action("CancelPrestige", &S::CancelPrestige)
        .Action("OnClicked", &S::OnClicked)
        .Action("OpenConjure", &S::OpenConjure)
        .Action("CloseConjure", &S::CloseConjure)
        .Action("OpenConjureNewArtifact", &S::OpenConjureNewArtifact)
        .Action("CloseArtifactInfo", &S::CloseArtifactInfo)
        .Action("GoToStore", &S::GoToStore)
        .Action("EntryAnimationFinished", &S::EntryAnimationFinished)
        .Action("OnScrollShown", &S::OnScrollShown)
        .Action("AnimUpdateText", &S::AnimUpdateText)
        .Action("StartPayout", &S::StartPayout)
        .Action("PrestigeSequenceAnimationFinished", &S::PrestigeSequenceAnimationFinished)
        .Action("PrestigeAnimationFinished", &S::PrestigeAnimationFinished)
        .Action("NUFDefaultReached", &S::NUFDefaultReached)
        .Action("OnConjureShown", &S::OnConjureShown);
}

// These two are used without a null test throughout the screen, so a missing one stops it here.
// The other widgets may be absent: they are tested, or handed to UIExtensions.
void PrestigeMenuScreen::OnCreate() {
    Popup::OnCreate();
    if (!m_animator || !m_sequenceLoader) {
        throw std::logic_error("The prestige screen needs its animator and its sequence");
    }
}

void PrestigeMenuScreen::OnStart() {
    const bool firstNuf = std::exchange(NextPrestigeIsFirstNuf(), false);
    // The sequence is loaded before the animator is rebound, and the parameters are set after
    // that, on the freshly bound animator.
    m_sequenceLoader->Load(firstNuf ? PrestigeType::Fire_1 : PrestigeType::Unknown);
    m_animator->Rebind();
    if (const PrestigeVisualDefinition* variant = m_sequenceLoader->CurrentPrestige(); variant && m_contractTitleText) {
        Vorlan::LocaliseTextExtensions::SetText(*m_contractTitleText, variant->scrollTextID);
    }
    // Must be set before Populate() below, because FirstNuf() reads this value back from the
    // animator to choose which groups to show.
    m_animator->SetBool(FIRST_NUF, firstNuf);
    m_animator->SetTrigger("SceneShown");
    m_prestigeMenuState = State::Entry;
    m_animator->SetBool(RELIC_INFO, false);
    Populate();
}

// A change of the prestige balance redraws the whole screen, and that includes the payment made in
// the middle of the sequence. RefreshPrestigeTexts() therefore has to cope with being called in
// any state. OnDisable() takes the subscription back.
void PrestigeMenuScreen::OnEnable() {
    if (const auto profile = Profile::Instance()) {
        PrestigeWallet().OnCurrencyChanged.Add(this, &PrestigeMenuScreen::Populate);
    }
}

void PrestigeMenuScreen::OnDisable() {
    if (const auto profile = Profile::Instance()) {
        PrestigeWallet().OnCurrencyChanged.Remove(this, &PrestigeMenuScreen::Populate);
    }
}

// The animator's bool is the one place where this is kept, so the clips and the code cannot
// disagree about it.
bool PrestigeMenuScreen::FirstNuf() const {
    return m_animator->GetBool(FIRST_NUF);
}

// Safe to repeat: the texts are rewritten, the relic items reused and the blanks rebuilt. What
// follows the relics concerns the invest button alone, hence the early return without one.
void PrestigeMenuScreen::Populate() {
    RefreshPrestigeTexts();
    RefreshConjureState();
    PopulateRelics();
    if (!m_investButton) {
        return;
    }
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    const bool store = areas && areas->GetArea(GameAreas::IAPStore).IsAvailable();
    UIExtensions::SetVisible(m_investButton, store);
    if (store) {
        const bool investor = InvestorManager::IsInvestor();
        // Someone who already invests gets a plain button, anyone else the one that calls for
        // attention. The percentage in its text loses any fraction through the cast.
        m_investButton->SetState(investor ? ButtonStates::Normal : ButtonStates::CTA);
        m_investButton->SetSpecifiedText(Localisation::TranslateWithParameter(
            investor ? "SUBSCRIPTION_CARROT_PRESTIGE_SUBSCRIBED" : "SUBSCRIPTION_CARROT_PRESTIGE",
            {std::to_string(static_cast<int>(INVEST_BONUS_PERCENT)) + "%"}));
    }
}

void PrestigeMenuScreen::RefreshPrestigeTexts() {
    const double balance = PrestigeWallet().Value();
    // Above 999,999 the balance gets two decimals, otherwise none. The last argument below is true
    // for whole multiples of a million: 3,000,000 sets it, 3,250,000 does not, and 0 sets it too.
    const bool large = balance > 999'999;
    UIExtensions::SetText(
        m_currencyText.Get(),
        NumberFormatter::GetNumberComponents(balance, large ? 2 : 0, true, std::fmod(balance, 1'000'000) == 0).Full());

    // Once confirmed, the contract keeps the amount it was signed for: that is what is paid.
    const bool signed_ = m_prestigeMenuState == State::Running || m_prestigeMenuState == State::Completed;
    // Working the reward out again in these states would go wrong after the payout, since the
    // rooms and wallets it is computed from have been reset by then.
    if (!signed_) {
        m_shownReward = ManagerCollection::Get<PrestigeManager>()->GetCurrentPrestigeReward();
    }
    const std::string total = Amount(m_shownReward.Total);
    UIExtensions::SetText(m_rewardText.Get(), total);
    for (const auto& cheque : m_chequeTexts) {
        UIExtensions::SetText(cheque.Get(), total);
    }
    UIExtensions::SetText(m_contractReceiveText.Get(), "<img=prestige/> " + total);

    const bool firstNuf = FirstNuf();
    const bool investor = InvestorManager::IsInvestor();
    // Exactly one of the three is meant to show: the scribbles in the first-time flow, otherwise
    // the investor's group or the regular one.
    UIExtensions::SetVisible(m_scribbles, firstNuf);
    UIExtensions::SetVisible(m_investorGroup, investor && !firstNuf);
    UIExtensions::SetVisible(m_regularGroup, !investor && !firstNuf);
    UIExtensions::SetText(m_upgradesText.Get(), "+ " + Amount(m_shownReward.Upgrades));
    UIExtensions::SetText(m_auditsText.Get(), "+ " + Amount(m_shownReward.Audits));
    UIExtensions::SetText(m_raidsText.Get(), "+ " + Amount(m_shownReward.Raids));
    UIExtensions::SetText(m_investmentText.Get(), "+ " + Amount(m_shownReward.SpellBonus));
    const std::string bonus = std::to_string(static_cast<int>(INVEST_BONUS_PERCENT));
    UIExtensions::SetText(m_investmentTitleText.Get(),
                          Localisation::Translate("STORE_IAP_NAME_SUBSCRIPTION") + " (+" + bonus + "%)");
    // Until the events have been introduced, the lines after the first stay out of the way.
    const auto tutorial = ManagerCollection::Get<TutorialManager>();
    // The size test covers both indexes used below. The first object is left as it is, and
    // investors skip this step.
    if (!investor && tutorial && !tutorial->IsTutorialFinished("EVENT_UNLOCK") && m_showdownObjects.size() > 2) {
        UIExtensions::Hide(m_showdownObjects[1]);
        UIExtensions::Hide(m_showdownObjects[2]);
    }

    if (m_prestigeButton) {
        // Total is already floored, so this asks for at least one whole unit: a run worth 0.9
        // arrives here as 0 and keeps the button disabled. The debug switch lifts the limit.
        const bool allowed =
            m_shownReward.Total >= 1 || ManagerCollection::Get<PrestigeManager>()->DEBUG_AlwaysAllowPrestige();
        m_prestigeButton->SetState(allowed ? ButtonStates::Normal : ButtonStates::Disabled);
    }
}

// Without a relic manager, or when nothing can be conjured, the panel goes away and its texts keep
// their old values. Otherwise the price is filled in before the panel is shown, and the button
// follows what the wallet can afford.
void PrestigeMenuScreen::RefreshConjureState() {
    const auto relics = ManagerCollection::Get<ArtifactManager>();
    if (!relics || !relics->CanConjure()) {
        UIExtensions::Hide(m_conjurePanel);
        return;
    }
    const int cost = relics->NextArtifactCost();
    const std::string amount = NumberFormatter::CurrencyToString(cost, 0, false, false);
    UIExtensions::SetText(m_conjureCostText.Get(), amount);
    for (const auto& text : m_conjureButtonCosts) {
        UIExtensions::SetLocalisedTextParams(text.Get(), {amount});
    }
    if (m_conjureButton) {
        m_conjureButton->SetState(PrestigeWallet().CanAfford(cost) ? ButtonStates::Normal : ButtonStates::Disabled);
    }
    UIExtensions::Show(m_conjurePanel);
}

// Relic items are a pool that grows to the number owned and does not shrink, while the blanks are
// thrown away and made again on each call.
void PrestigeMenuScreen::PopulateRelics() {
    const auto relics = ManagerCollection::Get<ArtifactManager>();
    if (!relics || !m_relicListContainer) {
        return;
    }
    const auto& owned = relics->OwnedArtifacts();
    while (m_itemTemplate && m_items.size() < owned.size()) {
        ArtifactSelectItem& item = engine::Instantiate(*m_itemTemplate, m_relicListContainer.Get());
        item.GetNode().SetName("Relic" + std::to_string(m_items.size()));
        item.GetNode().SetActive(true);
        m_items.emplace_back(item);
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // The list holds handles to items in the scene, and one may have gone since it was made.
        if (!m_items[i]) {
            continue;
        }
        // Items beyond the number owned get null. With 3 items and 2 relics, the third is
        // initialised without an artifact.
        m_items[i]->Initialise(this, i < owned.size() ? owned[i] : nullptr);
        m_items[i]->Refresh();
    }
    // At least two places always show, so that an empty grid still says what goes there.
    for (const auto& blank : m_blankItems) {
        if (blank) {
            blank->Destroy();
        }
    }
    m_blankItems.clear();
    // Counting starts at the number owned: no relics make Blank0 and Blank1, one relic makes
    // Blank1, two or more make none.
    for (int i = static_cast<int>(owned.size()); m_blankItemTemplate && i < 2; ++i) {
        engine::Node& blank = engine::Instantiate(*m_blankItemTemplate, m_relicListContainer.Get());
        blank.SetName("Blank" + std::to_string(i));
        blank.SetActive(true);
        m_blankItems.emplace_back(blank);
    }
}

// The view is filled before the animator is told to show it. The bool also tells BackPressed()
// that there is a panel to close.
void PrestigeMenuScreen::OpenArtifactInfo(std::shared_ptr<Artifact> artifact) {
    if (m_artifactView) {
        m_artifactView->Initialize(std::move(artifact));
    }
    m_animator->SetBool(RELIC_INFO, true);
}

// Populates again so that the list, the costs and the reward match whatever was changed while the
// panel was open.
void PrestigeMenuScreen::CloseArtifactInfo() {
    m_animator->SetBool(RELIC_INFO, false);
    Populate();
}

void PrestigeMenuScreen::PlayRelicLevelUp() {
    m_animator->SetTrigger("RelicLevelUp");
}

// True asks for the bars that belong to the prestige popup, false for none. Without a scene
// manager nothing happens.
void PrestigeMenuScreen::ShowBars(bool configured) {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        configured ? scenes->SetUIState(PopupType::Prestige) : scenes->ToggleUI(UIState::ShowNoBars);
    }
}

void PrestigeMenuScreen::PlaySound(SFXAudioKey key) {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(key);
    }
}

void PrestigeMenuScreen::UnpauseMusic() {
    if (const auto music = ManagerCollection::Get<MusicManager>()) {
        music->UnPause(MusicManager::PauseType::Prestige);
    }
}

// Opens the screen for input: until this runs the state is Entry, and Prestige() ignores its
// button.
void PrestigeMenuScreen::EntryAnimationFinished() {
    PlaySound(SFXAudioKey::UI_Generic_PopupOpen);
    m_prestigeMenuState = State::Start;
}

// Shows the contract and pays nothing yet. Leaving Start at once makes a second press do nothing.
// The two bools are the mirror image of those in CancelPrestige(), so they have to be changed in
// pairs.
void PrestigeMenuScreen::Prestige() {
    if (m_prestigeMenuState != State::Start) {
        return;
    }
    UIExtensions::Show(m_cancelButton);
    m_nufSequenceStep.clear();
    m_animator->SetBool("PrestigeStart", true);
    m_animator->SetBool("Back", false);
    ShowBars(false);
    PlaySound(SFXAudioKey::Prestige_ScrollPopUp);
    m_prestigeMenuState = State::PrestigePending;
}

// The contract is now fully in view. Confirming and cancelling were already possible while it was
// pending; what changes is the back button, which now cancels instead of being swallowed.
void PrestigeMenuScreen::OnScrollShown() {
    m_prestigeMenuState = State::Confirm;
}

// Possible until the contract is confirmed. Once the state is Running this returns at once, so a
// prestige under way cannot be called off.
void PrestigeMenuScreen::CancelPrestige() {
    if (m_prestigeMenuState != State::PrestigePending && m_prestigeMenuState != State::Confirm) {
        return;
    }
    m_animator->SetBool("Back", true);
    m_animator->SetBool("PrestigeStart", false);
    ShowBars(true);
    m_prestigeMenuState = State::Start;
}

void PrestigeMenuScreen::ConfirmPrestige() {
    if (m_prestigeMenuState != State::PrestigePending && m_prestigeMenuState != State::Confirm) {
        return;
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->JumpToRoom(-1);
    }
    m_animator->ResetTrigger("On_Clicked");
    m_animator->SetBool("PrestigeConfirm", true);
    // Arms PayOut() for this prestige. The reward is then read and the state set to Running before
    // anything is paid, because the payout resets the run and a redraw during it must find the
    // frozen amount.
    m_paid = false;
    m_shownReward = ManagerCollection::Get<PrestigeManager>()->GetCurrentPrestigeReward();
    m_prestigeMenuState = State::Running;
    // The first-time flow pays here instead of waiting for the clip, and OnClicked() ignores taps
    // during it.
    if (FirstNuf()) {
        PayOut();
        for (const auto& hidden : m_firstTimeHidden) {
            UIExtensions::Hide(hidden);
        }
        UIExtensions::Show(m_scribbles);
    }
    ShowBars(false);
    const PrestigeVisualDefinition* variant = m_sequenceLoader->CurrentPrestige();
    if (const auto sounds = ManagerCollection::Get<SoundManager>(); variant && sounds) {
        // The source is kept so that OnClicked() can move the sound along with the picture.
        m_sequenceSound = sounds->PlaySoundType(variant->prestigeSound);
    }
    // Paired with UnpauseMusic(), which runs when the sequence ends or when the first-time flow
    // reaches its default step.
    if (const auto music = ManagerCollection::Get<MusicManager>()) {
        music->Pause(MusicManager::PauseType::Prestige);
    }
}

// Called on confirming in the first-time flow, from the clip through AnimUpdateText(), and on a
// skip. The flag is set before the prestige runs, so a call that comes back here while it is being
// paid returns too.
void PrestigeMenuScreen::PayOut() {
    // The first prestige pays as it is confirmed, and a tap may skip past the clip's moment: either way it pays once.
    if (std::exchange(m_paid, true)) {
        return;
    }
    ManagerCollection::Get<PrestigeManager>()->Prestige();
}

// In Running and Completed this is the moment in the clip that pays. In other states it merely
// redraws the texts.
void PrestigeMenuScreen::AnimUpdateText() {
    if (m_prestigeMenuState == State::Running || m_prestigeMenuState == State::Completed) {
        PayOut();
    }
    RefreshPrestigeTexts();
}

// Jumps to the next skip point and takes the sound along. With 200 frames, skip points at 50 and
// 120 and the animator at 0.3, the frame is 60, the next point is 120 and the clip resumes at 0.6.
void PrestigeMenuScreen::OnClicked() {
    if (m_prestigeMenuState != State::Running || FirstNuf()) {
        return;
    }
    const PrestigeVisualDefinition* variant = m_sequenceLoader->CurrentPrestige();
    if (!variant) {
        return;
    }
    const double frames = variant->maxFrames;
    // Guards the divisions by `frames` below. A variant without skip points needs no guard, since
    // the search finds nothing and the method returns before dividing.
    if (frames < 1 && !variant->skipTimeFrames.empty()) {
        engine::LogError("MaxFrames needs to be positive");
        return;
    }
    const engine::AnimatorStateInfo state = m_animator->CurrentState(0);
    const double frame = state.normalisedTime * frames;
    // Takes the first point strictly ahead, which relies on the ascending order. A tap exactly on
    // frame 50 moves on to 120.
    const auto next = std::ranges::find_if(variant->skipTimeFrames, [&](float skip) { return frame < skip; });
    // Past the last point a tap does nothing, not even pay: the payment is then left to the clip.
    if (next == variant->skipTimeFrames.end()) {
        return;
    }
    PayOut();
    const double target = *next;
    m_animator->Play(state.name, 0, static_cast<float>(target / frames));
    if (m_sequenceSound && m_sequenceSound->Clip()) {
        const double length = m_sequenceSound->Clip()->Length();
        m_sequenceSound->Stop();
        // The sound is measured as PRESTIGE02_MAXFRAMES longer than the sequence, with the extra
        // frames in front, so the offset is added to both the target and the total. Were it 100,
        // target 120 of 200 frames in a 30 second clip would give 220 / 300 * 30 = 22 seconds. The
        // minimum keeps the position inside the clip.
        m_sequenceSound->Seek(static_cast<float>(
            std::min(length, (target + PRESTIGE02_MAXFRAMES) / (frames + PRESTIGE02_MAXFRAMES) * length)));
        m_sequenceSound->Play();
    }
}

// Plays the sound of the payout and nothing more; the money moves in PayOut().
void PrestigeMenuScreen::StartPayout() {
    PlaySound(SFXAudioKey::Prestige_InsurancePayout);
}

// From here on taps no longer skip, as OnClicked() wants Running, but the texts still show the
// signed amount. The paused music is released before the closing song is asked for.
void PrestigeMenuScreen::PrestigeSequenceAnimationFinished() {
    PlaySound(SFXAudioKey::Prestige_CheckSlam);
    UnpauseMusic();
    if (const auto music = ManagerCollection::Get<MusicManager>()) {
        music->PlayMusic(MusicKey::PrestigeEndSong);
    }
    m_prestigeMenuState = State::Completed;
}

void PrestigeMenuScreen::PrestigeAnimationFinished() {
    ShowBars(true);
    m_animator->SetBool("PrestigeStart", false);
    m_animator->SetBool("PrestigeConfirm", false);
    // Has to precede the refresh: in Start the texts are worked out from the new run, while in
    // Completed they would keep the amount just paid.
    m_prestigeMenuState = State::Start;
    RefreshPrestigeTexts();
}

void PrestigeMenuScreen::NUFDefaultReached() {
    m_nufSequenceStep = "NUFDefault";
    UnpauseMusic();
    // A contract that is already up for confirmation stays so; from any other state the screen
    // goes back to Start.
    if (m_prestigeMenuState != State::Confirm) {
        m_prestigeMenuState = State::Start;
    }
}

// Brings the price and the button up to date before the popup appears. While it is open the state
// is not Start, so Prestige() is refused.
void PrestigeMenuScreen::OpenConjure() {
    RefreshConjureState();
    m_animator->SetBool(CONJURE_POPUP, true);
    m_prestigeMenuState = State::ConjureRelicOpening;
}

void PrestigeMenuScreen::OnConjureShown() {
    m_prestigeMenuState = State::ConjureRelicOpened;
}

void PrestigeMenuScreen::CloseConjure() {
    m_animator->SetBool(CONJURE_POPUP, false);
    m_prestigeMenuState = State::Start;
}

// The screen is redrawn whether or not the purchase went through. When it did not, the method
// stops there and leaves the conjure popup and the state as they were.
void PrestigeMenuScreen::OpenConjureNewArtifact() {
    const auto relics = ManagerCollection::Get<ArtifactManager>();
    const auto bought = relics ? relics->PurchaseNewArtifact() : nullptr;
    Populate();
    if (!bought) {
        return;
    }
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowPopup(PopupType::ArtifactConjured);
    }
    m_animator->SetBool(CONJURE_POPUP, false);
    PlaySound(SFXAudioKey::UI_Button_Conjure);
    // The conjuring is over, so the screen is back where the prestige can be asked for.
    m_prestigeMenuState = State::Start;
}

void PrestigeMenuScreen::GoToStore() {
    Close();
    PurchaseManager::SetQueueScoreState(PurchaseManager::StorePosition::Investment);
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        // The routine is started on the scene manager and not on this popup, which has already
        // been told to close.
        scenes->StartRoutine(StorePopup::ShowRoutine("", CTAAnalyticGenerator::CTACategory::IAP, ""));
    }
}

void PrestigeMenuScreen::HideBackButton() {
    UIExtensions::Hide(m_cancelButton);
}

// True means the press was dealt with here. While the contract is still arriving it is swallowed,
// and during the sequence it counts as a tap. Otherwise an open conjure popup is closed first,
// then the relic panel, and with neither open false leaves the press to the caller.
bool PrestigeMenuScreen::BackPressed() {
    switch (m_prestigeMenuState) {
    case State::PrestigePending: return true;
    case State::Confirm: CancelPrestige(); return true;
    case State::Running: OnClicked(); return true;
    default: break;
    }
    if (m_animator->GetBool(CONJURE_POPUP)) {
        CloseConjure();
        return true;
    }
    if (m_animator->GetBool(RELIC_INFO)) {
        CloseArtifactInfo();
        return true;
    }
    return false;
}

void PrestigeMenuScreen::OnPopupFocused() {
    // While the first session's tutorial leads through the screen the bars stay away, and while the tutorial of the
    // first claim runs they stay away from the moment the claim is begun.
    const auto tutorial = ManagerCollection::Get<TutorialManager>();
    const Tutorial* active = tutorial ? tutorial->ActiveTutorial() : nullptr;
    const bool claiming = m_prestigeMenuState == State::PrestigePending || m_prestigeMenuState == State::Running;
    bool hidden = claiming;
    if (active && active->TutorialId() == "APP_START") {
        hidden = true;
    } else if (active && active->TutorialId() == "BOSSROOM_ENTER") {
        // This tutorial adds Confirm to the states without bars, so they stay hidden from the
        // claim's start through the sequence.
        hidden = claiming || m_prestigeMenuState == State::Confirm;
    }
    ShowBars(!hidden);
}

} // namespace vusk::game
