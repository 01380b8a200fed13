#pragma once

#include "base/Enum.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/ui/Popup.h"

namespace vusk::engine {
class Animator;
class AudioSource;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Artifact;
class ArtifactItemView;
class ArtifactSelectItem;
class PrestigeSequenceLoader;
class ZVKButton;

/// The prestige popup: what a prestige would pay, the contract that confirms it, and the long sequence in which the
/// run is given up and the payout arrives. Its animator's clips call back at fixed points; the payout happens at the
/// clip's AnimUpdateText, exactly once however the sequence is tapped through, and is saved in the same frame.
class PrestigeMenuScreen final : public Popup {
public:
    VUSK_NESTED_ENUM(State, Entry = -1, Start = 0, PrestigePending = 1, Confirm = 2, Running = 3, Completed = 4,
                     ConjureRelicOpening = 5, ConjureRelicOpened = 6);

    /// The sound track runs this many frames ahead of the sequence.
    static constexpr double PRESTIGE02_MAXFRAMES = 203.0;
    static constexpr double INVEST_BONUS_PERCENT = 20.0;

    /// Set by the first prestige's tutorial just before it opens the screen; the next opening takes it.
    static bool& NextPrestigeIsFirstNuf();

    static void Describe(engine::Type<PrestigeMenuScreen>& type);

    State CurrentState() const { return m_prestigeMenuState; }
    void SetState(State state) { m_prestigeMenuState = state; }
    bool IsInNufAnimState(std::string_view step) const { return m_nufSequenceStep == step; }
    /// What the contract shows, and what the confirmed prestige pays.
    const PrestigeManager::PrestigeReward& ShownReward() const { return m_shownReward; }

    void Populate();
    void RefreshPrestigeTexts();

    // The relics.
    /// Shows the relic in the detail view.
    void OpenArtifactInfo(std::shared_ptr<Artifact> artifact);
    void CloseArtifactInfo();
    void PlayRelicLevelUp();
    /// One per bought relic, in the order bought.
    const std::vector<engine::Ref<ArtifactSelectItem>>& RelicItems() const { return m_items; }

    // Buttons.
    void Prestige();
    void ConfirmPrestige();
    void CancelPrestige();
    void OnClicked();
    void OpenConjure();
    void CloseConjure();
    void OpenConjureNewArtifact();
    void GoToStore();
    void HideBackButton();

    // Clip events.
    void EntryAnimationFinished();
    void OnScrollShown();
    void AnimUpdateText();
    void StartPayout();
    void PrestigeSequenceAnimationFinished();
    void PrestigeAnimationFinished();
    void NUFDefaultReached();
    void OnConjureShown();

    bool BackPressed() override;
    void OnPopupFocused() override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void PayOut();
    void RefreshConjureState();
    void PopulateRelics();
    void ShowBars(bool configured);
    void PlaySound(SFXAudioKey key);
    void UnpauseMusic();
    bool FirstNuf() const;

    engine::Ref<engine::Animator> m_animator;
    engine::Ref<PrestigeSequenceLoader> m_sequenceLoader;
    engine::Ref<ZVKButton> m_prestigeButton;
    engine::Ref<engine::Node> m_cancelButton;
    engine::Ref<Vorlan::SmartText> m_currencyText;
    engine::Ref<Vorlan::SmartText> m_rewardText;
    std::vector<engine::Ref<Vorlan::SmartText>> m_chequeTexts;
    engine::Ref<Vorlan::SmartText> m_contractReceiveText;
    engine::Ref<Vorlan::SmartText> m_contractTitleText;
    engine::Ref<Vorlan::SmartText> m_upgradesText;
    engine::Ref<Vorlan::SmartText> m_auditsText;
    engine::Ref<Vorlan::SmartText> m_raidsText;
    engine::Ref<engine::Node> m_investorGroup;
    engine::Ref<Vorlan::SmartText> m_investmentText;
    engine::Ref<Vorlan::SmartText> m_investmentTitleText;
    engine::Ref<engine::Node> m_regularGroup;
    std::vector<engine::Ref<engine::Node>> m_firstTimeHidden;
    engine::Ref<engine::Node> m_scribbles;
    std::vector<engine::Ref<engine::Node>> m_showdownObjects;
    engine::Ref<ZVKButton> m_investButton;
    engine::Ref<engine::Node> m_conjurePanel;
    engine::Ref<engine::Node> m_relicListContainer;
    engine::Ref<ArtifactSelectItem> m_itemTemplate;
    engine::Ref<engine::Node> m_blankItemTemplate;
    engine::Ref<ArtifactItemView> m_artifactView;
    engine::Ref<Vorlan::SmartText> m_conjureCostText;
    std::vector<engine::Ref<Vorlan::SmartText>> m_conjureButtonCosts;
    engine::Ref<ZVKButton> m_conjureButton;
    std::vector<engine::Ref<ArtifactSelectItem>> m_items;
    std::vector<engine::Ref<engine::Node>> m_blankItems;

    State m_prestigeMenuState = State::Entry;
    std::string m_nufSequenceStep;
    PrestigeManager::PrestigeReward m_shownReward;
    engine::Ref<engine::AudioSource> m_sequenceSound;
    /// Whether this sequence has paid already.
    bool m_paid = false;
};

} // namespace vusk::game
