#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// Where a tutorial stands. Only Completed is stored; FinishedForNow lasts until the next load.
VUSK_ENUM(TutorialStates, Idle = 0, Running = 1, FinishedForNow = 2, Completed = 3);

/// The kinds of tutorial step. The numbers are what the tutorial content means by each, so they never change.
// clang-format off
VUSK_ENUM(TutorialActionTypes,
    DebugLog = 1, TutorialMessage, RequestPushIOS, UnlockGameArea, CTAGameArea, Darkenate, HideDarkenator, WaitForPopup,
    AwardFreeSpin, WaitForSuperchargerSpin, WaitForSuperchargerRolled, WaitForPopupClosed, ForceNextRaid,
    LockGameArea, MarkAndSaveTutorial, OpenPopup, NavigateDungeonTo, ForceNextFreeChest, ForceNextIVISpinMultiplier,
    NUFPrestigeStart, StartFirstTimeOffer, ResetUpgradeCounter, WaitForSeconds, NUFPrestigePerform, ClosePopup,
    ScrollMonsterCollection, WaitForMonsterSelectionAnimation, WaitForMonsterLevelUp, WaitForPrestigeState,
    LimitInteraction, RestoreInteraction, WaitForDefenderPicker, FingerElement, HideFinger, WaitForCondition,
    NUFForceRaidTapToWin, WaitForEnvironment, HidePrestigeBack, WaitForRelics, WaitForPVPHubPage, ReviveAllCharacters,
    WaitForAssignedAttackers, Coroutine, TrackProgress, ForceRefreshCanvases, WaitForPrestige,
    WaitForNUFPrestigeFinish, ForceCloudSave, GiveChestReward, WaitForPVPDefenseOpen, WaitForPVPDefenseSetup,
    ShowLimitedTimeOfferPopup, SetMinimumCurrency, GiveMinimumCurrencyForNextRelic, ClearCTAGameArea, CancelPrestige,
    PostponeAudits, EnableBackButtonOverride, WaitForSchoolRankOpen, TriggerCodeFromTutorial, TriggerEventAnalytics,
    StartPetOffer, WaitForEventHubPage, WaitForAssignedAttackersEvent, NavigateEventDungeonTo,
    WaitForEventRewardsLadderOpenAction, WaitUntilEventDeadMastersCountIsAction, ForceRozoruradiSetup,
    ToggleRaidPause, EventFreeContinue, EventFreeEntry, EventFreeReviveAll, EventHubOpenPaginatedPopup,
    WaitForEventHubTab,
    Comment = 9999);

/// The kinds of tutorial condition, numbered as the content means them. 29 is no kind.
VUSK_ENUM(TutorialConditionTypes,
    GoldAmount = 1, TutorialCompleted, UpgradeCount, RoomLevel, RoomsOwned, Platform, WheelSpun, CurrentPopup,
    AssignedDefenders, RaidStatus, LocationUnlocked, RaidsCompleted, UpgradesSinceLastStep, RaidPastPoint,
    OwnedMonsters, OwnDefendersOfRarity, AssignedDefendersOfRarity, InOwnDungeon, OnlineStatus, DeadDefenders,
    PVPRaidsWon, PVPEventStatus, CanAffordLocation, CurrentLocation, PlaytimeSeconds, AfterTutorialCompleted,
    CanAffordChestCondition, PurchasesMadeCondition,
    FullyAssignedDefenders = 30, InDefenseSetup, TrapsCount, SpellCardsCount, WaitForPvpHubPage,
    CanAffordRoomCondition, RelicCount, CurrencyAmount, LifetimePrestiges, CanAffordRelic, PrestigeState,
    SchoolRankPlacement, FirstTimeOfferExpired, EventBossTimesFrenzy, EventTopRoomTimesReached, EventBossTimesRage,
    EventTimesDefeatedBeforeTop, PVEEventStatus, HasEventRevivableMasters, HasEventClaimableLadder,
    AfterIntroCondition);
// clang-format on

/// Which way the tutorial's finger points at its target.
VUSK_ENUM(FingerDirection, PointUp = 0, PointDown = 1);

} // namespace vusk::game
