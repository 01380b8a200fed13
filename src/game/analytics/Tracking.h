#pragma once

#include "game/analytics/FunnelData.h"

#include <array>
#include <memory>

namespace vusk::game {

class Defender;
struct PVEEventRun;
class SpellDefinition;

/// Builds the game's analytics events and sends them to the hub.
// TODO(analytics): nothing is sent yet.
class Tracking {
public:
    VUSK_NESTED_ENUM(Button, AbleToAccessButton = 1, AccessedScreenWithButton, PressesButton, ButtonActionSucceeds,
                     ButtonActionSucceedsSecondTime);

    VUSK_NESTED_ENUM(ProgressionType, Environments, Rooms, Prestiges, Relics, Missions);

    static void TrackProgress(ProgressionType /*type*/, std::string_view /*progressId*/, int /*value*/) {}
    static void OnSpellCardAcquired(std::string_view /*cardId*/) {}
    static void OnDefenderAdopted(const Defender& /*defender*/) {}
    /// A monster brought back, by its own clock ("NA") or paid for on a screen, which `cause` names.
    static void TrackReviveAnalytics(const Defender& /*defender*/, std::string_view /*cause*/) {}

    /// An index of -1 stands for the next step, and a version of -1 for the funnel's own.
    static void SendFunnelEvent(FunnelData::FunnelType /*type*/, int /*funnelIndex*/, int /*branch*/ = 0,
                                std::string_view /*additionalInfo*/ = {}, int /*versionOverride*/ = -1) {}
    static void SendButtonActionEvent(FunnelData::FunnelType /*type*/, Button /*state*/) {}
    /// A run of the special event began or ended; a step of its ladder was claimed.
    static void RozoruradiRunStart(const PVEEventRun& /*run*/) {}
    static void RozoruradiRunEnd(const PVEEventRun& /*run*/) {}
    static void RozoruradiMilestoneClaim(int /*ladderIndex*/) {}
    /// Which of the courier popup's two spells was taken.
    static void TrackCourierChoice(const std::array<std::shared_ptr<const SpellDefinition>, 2>& /*choices*/,
                                   int /*selection*/) {}
};

} // namespace vusk::game
