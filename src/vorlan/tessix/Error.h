#pragma once

#include "base/Enum.h"

#include <cstdint>

namespace vusk::Vorlan::Tessix {

/// The online platform's error codes. They are a wire format shared with the platform, so a value never changes.
/// The client makes some of its own: ServiceUnavailable for a request refused while it is not connected, Unknown for
/// a transport failure or a code it does not know, HTTPUnhandled for an HTTP failure without a code, and
/// TessixTimeOut for a request that got no answer in time.
VUSK_ENUM(Error, None = 0, ServiceUnavailable = 503, Unknown = 1000, InternalError = 1001, InvalidSession = 1100,
          ExpiredSession = 1101, OldAppVersion = 1150, InvalidFacebookToken = 1201, InvalidGoogleToken = 1210,
          ChallengeNotFound = 1301, ChallengeUpdateError = 1302, StorePurchaseInvalid = 1500,
          StorePurchasePending = 1501, StorePurchaseNoCurrency = 1502, UserBanned = 5005, EmailAlreadyExists = 20001,
          LoginIncorrect = 20002, EmailNotRegistered = 20003, AuthTokenExpired = 20004, UserStateConflicted = 30001,
          RewardNotValid = 30010, RewardAlreadyClaimed = 30011, GameCenterAlreadyExists = 40001, LoginFailed = 50001,
          BindFailed = 50002, CreateAccountFailed = 50003, UpgradeAccountFailed = 50004, CodeNotFound = 60001,
          CodeUsed = 60002, CodeExpired = 60003, CodeBadJSON = 70001, MatchInvalidMatch = 80001,
          MatchInvalidLeaderboard = 80002, MatchInvalidOpponent = 80003, MatchInvalidResult = 80004,
          MatchIncorrectHost = 80005, LeaderboardScoreNotANumber = 100001, LeaderboardInvalid = 100002,
          MessagingRecipientNotExist = 110001, MessagingInvalidMarkRead = 110002, MessagingRecipientInvalid = 110003,
          AWSError = 120001, EventNotFound = 130001, HTTPUnhandled = 1000001, TessixTimeOut = 1000002);

} // namespace vusk::Vorlan::Tessix
