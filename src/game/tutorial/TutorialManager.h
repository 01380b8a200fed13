#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/app/managers/IInitialised.h"
#include "game/profile/IProfileDelegate.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialSpeech.h"
#include "game/tutorial/TutorialStats.h"

#include <map>
#include <memory>
#include <string_view>

namespace vusk::game {

class TutorialViewController;

/// Runs the tutorials that teach the game: each frame it skips the tutorials whose skip conditions hold and starts
/// the first whose start conditions do, one at a time, in the order of the content. It keeps the finished ones in
/// the profile, owns the overlay that the steps show, and is where the steps' routines run.
///
/// Nothing runs until the start-up sequence calls Activate. Dropping a tutorial (Skip, a load of another profile)
/// takes back everything that its steps may have left in force: the overlay, the narrowed input, a paused raid,
/// hidden bars and the prestige screen's first-time mode.
class TutorialManager final : public engine::Component, public IInitialised, public IProfileDelegate {
public:
    static void Describe(engine::Type<TutorialManager>& type);

    TutorialManager();
    ~TutorialManager() override;

    void Initialise() override;
    void Shutdown() override;

    std::string Id() const override { return "TutorialManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

    /// Starts the tutorials; only the first call does anything.
    void Activate();
    bool IsActivated() const { return m_isActive; }

    bool IsTutorialActive() const { return m_activeTutorial != nullptr; }
    /// The tutorial that runs, or none.
    const Tutorial* ActiveTutorial() const { return m_activeTutorial; }
    /// The running tutorial's identifier; empty, with an error in the log, when none runs.
    std::string ActiveTutorialID() const;
    /// Completed or finished for now. False for an identifier that names no tutorial.
    bool IsTutorialFinished(std::string_view id) const;
    /// As above; the moment it finished (seconds since 1970), or -1.
    bool IsTutorialFinished(std::string_view id, double& timestamp) const;

    TutorialViewController* ViewController() const { return m_viewController.get(); }
    TutorialSpeechQueue& SpeechQueue() { return m_speechQueue; }
    const TutorialDataSO& TutorialData() const { return m_tutorialData; }
    TutorialStats& Stats() { return *m_stats; }
    float SessionPlaytimeSeconds() const { return m_sessionPlaytimeSeconds; }

    /// Marks that tutorial complete and stores it soon.
    void MarkAndSaveCompleted(std::string_view tutorialID);
    /// Finishes every tutorial at once (those named "EVENT_..." only with skipEventToo), opens every feature and
    /// closes every screen, which leaves the whole game to play.
    void Skip(bool skipEventToo);

    void ResetTutorial(std::string_view tutorialID);
    void DebugResetAll();
    Tutorial* DEBUGGetTutorial(std::string_view tutorialID) const;

    /// Replaces the content, as a test does with tutorials of its own: the old tutorials are dropped, the new ones
    /// built and read from the profile.
    void UseTutorials(TutorialDataSO data);

    /// For the game's scripted tests: from the next load on every tutorial that is not stored counts as finished for
    /// now, so a run begins where a player who knows the game would, with the features open that the lessons up to
    /// the online hubs' open, and nothing of the tutorials is stored.
    static void SetTutorialsHeldBack(bool heldBack);
    static bool AreTutorialsHeldBack();

    void CallTutorialCodeCallbacks(std::string_view id);
    /// Hears the code-trigger steps' identifiers.
    Event<std::string_view> tutorialCodeCallback;

    /// Refuses tutorials that would go wrong at play (see CheckTutorials).
    void CheckContent() const override;

private:
    void OnUpdate() override;
    void Build();
    void OnActiveTutorialEnded();
    void CleanUpActiveTutorial();
    /// Takes back what a dropped tutorial may have left in force.
    void RestoreAfterDroppedTutorial();
    void ReapplyUnlocks();
    Tutorial* Find(std::string_view id) const;

    TutorialDataSO m_tutorialData;
    std::map<std::string, Tutorial*, std::less<>> m_tutorialsByKey;
    std::vector<std::unique_ptr<Tutorial>> m_allTutorials;
    Tutorial* m_activeTutorial = nullptr;
    TutorialSpeechQueue m_speechQueue;
    std::unique_ptr<TutorialViewController> m_viewController;
    std::unique_ptr<TutorialStats> m_stats;
    bool m_isShuttingDown = false;
    bool m_isActive = false;
    float m_sessionPlaytimeSeconds = 0;
    bool m_isEnabled = true;
    engine::Ref<engine::Node> m_tutorialViewTemplate;
    engine::Ref<engine::Node> m_overlay;
};

} // namespace vusk::game
