#pragma once

#include "engine/animation/AnimatorId.h"
#include "engine/scene/Ref.h"
#include "game/raids/summary/IRaidResultScreen.h"
#include "game/raids/summary/RaidSummaryResult.h"
#include "game/ui/Popup.h"

#include <memory>

namespace vusk::game {

class Audit;
class Chest;
class RaidSummaryTab;

/// The summary popup of a finished audit: the victory side with its chest when the dungeon held, the ransacked side
/// with the stolen gold when it did not. Its own animator plays either side in and out; it has no opening animation
/// of the popup base, so closing takes it away at once.
///
/// The back key is kept by the popup: it does nothing until the opening has played, and then does what OK does.
class RaidSummaryScreen final : public Popup, public IRaidResultScreen<RaidSummaryResult> {
public:
    using Result = RaidSummaryResult;

    static void Describe(engine::Type<RaidSummaryScreen>& type);

    /// What the audit came to, with no chest yet.
    static Result GetResult(const Audit& audit);

    void Populate(const Result& result, std::shared_ptr<Chest> chest) override;
    void OkayButtonPressed();
    bool BackPressed() override;
    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

    bool IsSuccess() const { return m_isSuccess; }

private:
    engine::Ref<RaidSummaryTab> m_success;
    engine::Ref<RaidSummaryTab> m_failure;
    engine::Ref<engine::Animator> m_animator;
    const engine::AnimatorId m_victoryTrigger{"Victory"};
    const engine::AnimatorId m_victoryCloseTrigger{"VictoryClose"};
    const engine::AnimatorId m_ransackedTrigger{"Ransacked"};
    const engine::AnimatorId m_ransackedCloseTrigger{"RansackedClose"};
    bool m_isSuccess = false;
    bool m_animationCompleted = false;
};

} // namespace vusk::game
