/*
 * Runs the faction choice: it turns the stage between three positions, keeps the items in step and
 * hands the final choice to the celebration. OnCreate prepares the items and turns to the school
 * that most needs members. A turn sets m_rotationIndex and fires the stage's trigger at once, but
 * the items change their selection only when the animation reports its end. Joining freezes the
 * items' looks through m_joined, and the player's school is set when the celebration closes.
 */
#include "game/pvp/factions/views/FactionSelectPopup.h"

#include "engine/animation/Animator.h"
#include "engine/content/Type.h"
#include "game/analytics/Tracking.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/pvp/factions/views/FactionJoinedPopup.h"
#include "game/pvp/factions/views/FactionSelectItem.h"
#include "game/pvp/factions/views/FactionSelectTutorial.h"

namespace vusk::game {

void FactionSelectPopup::Describe(engine::Type<FactionSelectPopup>& type) {
    type.Base<Popup>()
        .Field("factionJoinedPopup", &FactionSelectPopup::m_factionJoinedPopup)
        .Field("factionSelectTutorial", &FactionSelectPopup::m_factionSelectTutorial)
        .Field("factionItems", &FactionSelectPopup::m_factionItems)
        .Field("triggers", &FactionSelectPopup::m_triggers)
        .Field("stageAnimator", &FactionSelectPopup::m_stageAnimator)
        .Action("RotateFaction", &FactionSelectPopup::RotateFaction)
        .Action("RotateFactionDirect", &FactionSelectPopup::RotateFactionDirect)
        .Action("ChooseFaction", &FactionSelectPopup::ChooseFactionId)
        .Action("ChooseFactionBear", &FactionSelectPopup::ChooseFactionBear)
        .Action("ChooseFactionCrane", &FactionSelectPopup::ChooseFactionCrane)
        .Action("ChooseFactionNull", &FactionSelectPopup::ChooseFactionNull);
}

Faction FactionSelectPopup::FactionAt(int position) {
    switch (position) {
    case 0: return Faction::Crane;
    case 2: return Faction::Monkey;
    default: return Faction::Tiger;
    }
}

void FactionSelectPopup::OnCreate() {
    Popup::OnCreate();
    // Old triggers have to go before Initialise, which fires a new one by turning the stage.
    if (engine::Animator* stage = m_stageAnimator.Get()) {
        for (const std::string& trigger : m_triggers) {
            stage->ResetTrigger(trigger);
        }
    }
    Initialise();
}

void FactionSelectPopup::Initialise() {
    InitialiseItems();
    // Comes second because it turns the stage, and the items need their popup and first state by
    // then.
    IdentifyRecruitment();
}

void FactionSelectPopup::InitialiseItems() {
    for (const auto& item : m_factionItems) {
        if (item) {
            item->Initialise(*this);
        }
    }
}

FactionSelectItem* FactionSelectPopup::ItemOf(Faction faction) const {
    for (const auto& item : m_factionItems) {
        if (item && item->Faction() == faction) {
            return item.Get();
        }
    }
    return nullptr;
}

void FactionSelectPopup::IdentifyRecruitment() {
    const auto standings = SchoolRankManager::Instance();
    Faction needed = Faction::Null;
    for (const auto& item : m_factionItems) {
        if (!item) {
            continue;
        }
        // Without standings every school counts as recruiting, so no note is shown and Tiger comes
        // to the front.
        const Recruitment state =
            standings ? standings->GetFactionRecruitmentState(item->Faction()) : Recruitment::recruiting;
        item->ShowRecruitment(state == Recruitment::badly_needed, state == Recruitment::not_recruiting);
        // When several schools are badly needed, the last one in the items' order is turned to.
        if (state == Recruitment::badly_needed) {
            needed = item->Faction();
        }
    }
    switch (needed) {
    case Faction::Monkey: RotateFactionDirect(2); break;
    case Faction::Crane: RotateFactionDirect(0); break;
    default: RotateFactionDirect(1); break;
    }
}

void FactionSelectPopup::RotateFaction(int step) {
    // Steps of one wrap around: from position 2, a step of 1 gives 3 and so 0; from position 0, a
    // step of -1 gives -1 and so 2.
    int position = m_rotationIndex + step;
    if (position < 0) {
        position = 2;
    } else if (position > 2) {
        position = 0;
    }
    RotateFactionDirect(position);
}

void FactionSelectPopup::RotateFactionDirect(int position) {
    const auto standings = SchoolRankManager::Instance();
    // While some school is badly needed, the select areas are locked for the length of the turn;
    // SelectFaction opens them again once the animation ends.
    if (standings && standings->GetFactionRecruitmentState(Recruitment::badly_needed) != Faction::Null) {
        for (const auto& item : m_factionItems) {
            if (item) {
                item->SetSelectButtonAreaState(FactionSelectItem::State::Disabled);
            }
        }
    }
    engine::Animator* stage = m_stageAnimator.Get();
    const auto trigger = [this](int index) -> const std::string* {
        return index >= 0 && index < static_cast<int>(m_triggers.size()) ? &m_triggers[index] : nullptr;
    };
    // Takes back the previous turn's trigger, so that one not yet used by the animator cannot play
    // after the new turn. The lambda returns null for a position without a trigger.
    if (stage && trigger(m_rotationIndex)) {
        stage->ResetTrigger(*trigger(m_rotationIndex));
    }
    m_rotationIndex = position;
    if (stage && trigger(m_rotationIndex)) {
        stage->SetTrigger(*trigger(m_rotationIndex));
    }
    // The description changes as the turn starts, ahead of the selection.
    if (FactionSelectItem* front = ItemOf(FactionAt(position))) {
        front->DisplayFactionDescription();
    }
}

void FactionSelectPopup::SelectFaction(Faction faction) {
    for (const auto& item : m_factionItems) {
        if (item) {
            item->SetSelectionState(faction);
            item->SetSelectButtonAreaState(FactionSelectItem::State::Default);
        }
    }
}

void FactionSelectPopup::JoinFaction(Faction faction) {
    m_joined = true;
    for (const auto& item : m_factionItems) {
        if (item) {
            item->SetJoinState(faction);
        }
    }
}

void FactionSelectPopup::ChooseFaction(Faction faction) {
    const auto factions = FactionsManager::Instance();
    if (!factions) {
        return;
    }
    // Clearing the school takes effect at once, with no celebration to wait for.
    if (faction == Faction::Null) {
        factions->SetFaction(Faction::Null);
        return;
    }
    if (m_factionSelectTutorial) {
        m_factionSelectTutorial->Hide();
    }
    if (m_factionJoinedPopup) {
        // The callback runs when the celebration is closed, perhaps much later, so it holds the
        // school by value and looks the manager up again.
        m_factionJoinedPopup->Show(
            [faction] {
                if (const auto manager = FactionsManager::Instance()) {
                    manager->SetFaction(faction);
                    // Reported once joined, since the event names the school chosen.
                    Tracking::TrackFactionChoice();
                }
            },
            faction);
    }
}

void FactionSelectPopup::OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                             int layerIndex) {
    Popup::OnAnimationComplete(animator, stateInfo, layerIndex);
    // A turn that ends after the player has joined must not take the joined look away again.
    if (!m_joined) {
        // Reads the index at the end of the animation, so if the player turned again meanwhile,
        // the latest position counts.
        SelectFaction(FactionAt(m_rotationIndex));
    }
}

} // namespace vusk::game
