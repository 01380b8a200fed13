#pragma once

namespace vusk::server {

/// The platform's error codes, as its clients read them from "error": {"code", "message"}. The numbers are the wire.
enum class PlatformError : int {
    None = 0,
    ServiceUnavailable = 503,
    /// A request that the server cannot read or will not trust: a malformed or oversized body, a wrong signature,
    /// an unknown application key, a nonce seen before, a path that it does not serve.
    Unknown = 1000,
    /// The server itself failed, most often its store.
    InternalError = 1001,
    /// The request names no session, or one that the server never gave out.
    InvalidSession = 1100,
    /// The session was given out but has ended.
    ExpiredSession = 1101,
    OldAppVersion = 1150,
    InvalidFacebookToken = 1201,
    InvalidGoogleToken = 1210,
    ChallengeNotFound = 1301,
    ChallengeUpdateError = 1302,
    StorePurchaseInvalid = 1500,
    StorePurchasePending = 1501,
    StorePurchaseNoCurrency = 1502,
    UserBanned = 5005,
    EmailAlreadyExists = 20001,
    LoginIncorrect = 20002,
    EmailNotRegistered = 20003,
    AuthTokenExpired = 20004,
    UserStateConflicted = 30001,
    RewardNotValid = 30010,
    RewardAlreadyClaimed = 30011,
    GameCenterAlreadyExists = 40001,
    LoginFailed = 50001,
    BindFailed = 50002,
    CreateAccountFailed = 50003,
    UpgradeAccountFailed = 50004,
    CodeNotFound = 60001,
    CodeUsed = 60002,
    CodeExpired = 60003,
    CodeBadJSON = 70001,
    MatchInvalidMatch = 80001,
    MatchInvalidLeaderboard = 80002,
    MatchInvalidOpponent = 80003,
    MatchInvalidResult = 80004,
    MatchIncorrectHost = 80005,
    LeaderboardScoreNotANumber = 100001,
    LeaderboardInvalid = 100002,
    MessagingRecipientNotExist = 110001,
    MessagingInvalidMarkRead = 110002,
    MessagingRecipientInvalid = 110003,
    AWSError = 120001,
    EventNotFound = 130001,
};

} // namespace vusk::server
