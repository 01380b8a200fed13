#include "server/Migrations.h"

namespace vusk::server {
namespace {

/// What every request leans on: the sessions, the nonces seen, the testers' clock and the shared sequences.
constexpr sql::Migration CORE[] = {
    {"core", 1,
     "CREATE TABLE sessions (id_digest TEXT PRIMARY KEY, user_id BIGINT NOT NULL, started_at BIGINT NOT NULL, "
     "ends_at BIGINT NOT NULL);"
     "CREATE INDEX sessions_by_user ON sessions (user_id);"
     "CREATE TABLE nonces (app_key TEXT NOT NULL, nonce TEXT NOT NULL, seen_at BIGINT NOT NULL, "
     "PRIMARY KEY (app_key, nonce));"
     "CREATE INDEX nonces_by_age ON nonces (seen_at);"
     "CREATE TABLE clock (id BIGINT PRIMARY KEY, offset_seconds BIGINT NOT NULL);"
     "CREATE TABLE sequences (name TEXT PRIMARY KEY, value BIGINT NOT NULL);"},
    // The digests of many nonces to a row, for a store that one process keeps: each commit adds one row at the end
    // rather than a row per nonce spread over the key's tree.
    {"core", 2,
     "CREATE TABLE nonce_batches (seen_at BIGINT NOT NULL, digests BYTEA NOT NULL);"
     "CREATE INDEX nonce_batches_by_age ON nonce_batches (seen_at);"},
    // The moment at which the testers' clock stands, while it stands; none while it runs with the system's.
    {"core", 3, "ALTER TABLE clock ADD COLUMN stands_at BIGINT;"},
};

/// The players' accounts and what hangs on them: the ways into each account (a token is kept only as its digest),
/// the devices they play on, their private and public states, and the index of their stored objects.
constexpr sql::Migration ACCOUNTS[] = {
    {"accounts", 1,
     "CREATE TABLE users (id BIGINT PRIMARY KEY, name TEXT NOT NULL, alias TEXT NOT NULL, created_at BIGINT NOT NULL);"
     "CREATE TABLE user_bindings (user_id BIGINT NOT NULL, type TEXT NOT NULL, binding_id TEXT NOT NULL, "
     "token_digest TEXT NOT NULL, is_primary BIGINT NOT NULL, PRIMARY KEY (type, binding_id));"
     "CREATE UNIQUE INDEX user_bindings_by_token ON user_bindings (type, token_digest);"
     "CREATE INDEX user_bindings_by_user ON user_bindings (user_id);"
     "CREATE TABLE devices (user_id BIGINT NOT NULL, device_id_type TEXT NOT NULL, device_identifier TEXT NOT NULL, "
     "device_type TEXT NOT NULL, device TEXT NOT NULL, os_version TEXT NOT NULL, locale TEXT NOT NULL, "
     "carrier TEXT NOT NULL, push_token TEXT, channel TEXT, updated_at BIGINT NOT NULL, "
     "PRIMARY KEY (user_id, device_id_type, device_identifier));"
     "CREATE TABLE private_user_states (user_id BIGINT PRIMARY KEY, version TEXT NOT NULL, data TEXT NOT NULL);"
     "CREATE TABLE public_user_states (user_id BIGINT PRIMARY KEY, state TEXT NOT NULL, faction BIGINT);"
     "CREATE TABLE blobs (id BIGINT PRIMARY KEY, user_id BIGINT NOT NULL, type TEXT NOT NULL, path TEXT NOT NULL, "
     "aws_identity TEXT NOT NULL);"
     "CREATE INDEX blobs_by_user ON blobs (user_id, type);"},
    // The accounts that testers have barred: their log-ins are refused until they are let back.
    {"accounts", 2, "CREATE TABLE banned_users (user_id BIGINT PRIMARY KEY, banned_at BIGINT NOT NULL);"},
};

/// The remote configuration's bundles, the inbox, the limited-time events, the platform's leaderboards and polls.
constexpr sql::Migration CONTENT[] = {
    // Each build of a bundle, numbered by name: a build keeps its version for ever, so the game's cache holds.
    {"config", 1,
     "CREATE TABLE config_payloads (name TEXT NOT NULL, version BIGINT NOT NULL, digest TEXT NOT NULL, "
     "crc BIGINT NOT NULL, archive BYTEA NOT NULL, built_at BIGINT NOT NULL, PRIMARY KEY (name, version));"
     "CREATE UNIQUE INDEX config_payloads_by_digest ON config_payloads (name, digest);"},
    // A message without a user is for every player; the read mark is the recipient's.
    {"inbox", 1,
     "CREATE TABLE inbox_messages (id BIGINT PRIMARY KEY, guid TEXT NOT NULL UNIQUE, user_id BIGINT, "
     "type BIGINT NOT NULL, data TEXT, event_id BIGINT NOT NULL DEFAULT 0, payload TEXT, "
     "expires_at BIGINT NOT NULL DEFAULT 0, posted_at BIGINT NOT NULL, sender_id BIGINT, read_at BIGINT);"
     "CREATE INDEX inbox_messages_by_user ON inbox_messages (user_id, read_at);"},
    // Every raid report and every prize's message takes a number, and on PostgreSQL the row of a shared counter would
    // make each of those writers wait for the one before it to commit: there the numbers come from a sequence of its
    // own, which continues from the counter. SQLite has one writer at a time, and keeps the counter.
    {"inbox", 2, "",
     "CREATE SEQUENCE inbox_messages_ids;"
     "SELECT setval('inbox_messages_ids', GREATEST("
     "COALESCE((SELECT value FROM sequences WHERE name = 'inbox_messages'), 0), "
     "COALESCE((SELECT MAX(id) FROM inbox_messages), 0)) + 1, false);"},
    {"events", 1,
     "CREATE TABLE events (id BIGINT PRIMARY KEY, type BIGINT NOT NULL, data TEXT NOT NULL, "
     "start_time BIGINT NOT NULL, end_time BIGINT NOT NULL, leaderboards TEXT NOT NULL, rewards TEXT NOT NULL, "
     "hash TEXT NOT NULL);"
     "CREATE TABLE event_scores (event_id BIGINT NOT NULL, user_id BIGINT NOT NULL, score BIGINT NOT NULL, "
     "partition_no BIGINT NOT NULL DEFAULT 0, updated_at BIGINT NOT NULL, PRIMARY KEY (event_id, user_id));"
     "CREATE INDEX event_scores_by_score ON event_scores (event_id, partition_no, score);"},
    {"leaderboards", 1,
     "CREATE TABLE leaderboard_scores (board TEXT NOT NULL, user_id BIGINT NOT NULL, score BIGINT NOT NULL, "
     "metadata TEXT, updated_at BIGINT NOT NULL, PRIMARY KEY (board, user_id));"
     "CREATE INDEX leaderboard_scores_by_score ON leaderboard_scores (board, score);"},
    // A poll belongs to an event of its own; its questions are [{"language", "name", "responses"}].
    {"polls", 1,
     "CREATE TABLE polls (event_id BIGINT PRIMARY KEY, poll_id BIGINT NOT NULL, name TEXT NOT NULL, "
     "start_time BIGINT NOT NULL, end_time BIGINT NOT NULL, data TEXT NOT NULL, meta TEXT NOT NULL, "
     "questions TEXT NOT NULL, completion_date BIGINT);"
     "CREATE TABLE poll_votes (event_id BIGINT NOT NULL, user_id BIGINT NOT NULL, response TEXT NOT NULL, "
     "voted_at BIGINT NOT NULL, PRIMARY KEY (event_id, user_id));"},
    // A reward is given to one player, who claims it once; its items are [{"type", "amount", "data"}].
    {"rewards", 1,
     "CREATE TABLE rewards (guid TEXT PRIMARY KEY, user_id BIGINT NOT NULL, items TEXT NOT NULL, "
     "created_at BIGINT NOT NULL, claimed_at BIGINT);"},
};

/// The game server's records of each player: the dungeon that others attack, the timers, the daily store's seed,
/// the opponents offered with the reply to each report, the events' scores, the faction claims and the saved data.
constexpr sql::Migration GAME[] = {
    {"game", 1,
     "CREATE TABLE game_players (user_id BIGINT PRIMARY KEY, alias TEXT NOT NULL, level BIGINT NOT NULL, "
     "faction BIGINT NOT NULL, subscriber BIGINT NOT NULL, dungeon TEXT NOT NULL, defence_power BIGINT NOT NULL, "
     "dungeon_power BIGINT NOT NULL, updated_at BIGINT NOT NULL);"
     // A timer is named "chest", "energy" or "daily"; the chest's is the tournament's that it was opened in.
     "CREATE TABLE game_timers (user_id BIGINT NOT NULL, name TEXT NOT NULL, ends_at BIGINT NOT NULL, "
     "event_id BIGINT NOT NULL DEFAULT 0, PRIMARY KEY (user_id, name));"
     "CREATE TABLE game_store_seeds (user_id BIGINT PRIMARY KEY, seed BIGINT NOT NULL, ends_at BIGINT NOT NULL);"
     "CREATE TABLE game_offers (id BIGINT PRIMARY KEY, user_id BIGINT NOT NULL, event_id BIGINT NOT NULL, "
     "defender_id BIGINT NOT NULL, offered_at BIGINT NOT NULL, reply TEXT);"
     "CREATE INDEX game_offers_by_user ON game_offers (user_id, event_id, defender_id);"
     "CREATE TABLE game_scores (event_id BIGINT NOT NULL, user_id BIGINT NOT NULL, score BIGINT NOT NULL, "
     "faction BIGINT NOT NULL, raided_count BIGINT NOT NULL DEFAULT 0, updated_at BIGINT NOT NULL, "
     "PRIMARY KEY (event_id, user_id));"
     "CREATE INDEX game_scores_by_score ON game_scores (event_id, score);"
     "CREATE TABLE game_faction_claims (event_id BIGINT NOT NULL, user_id BIGINT NOT NULL, faction BIGINT NOT NULL, "
     "claimed_at BIGINT NOT NULL, PRIMARY KEY (event_id, user_id));"
     "CREATE TABLE game_profiles (user_id BIGINT NOT NULL, kind TEXT NOT NULL, profile TEXT NOT NULL, "
     "updated_at BIGINT NOT NULL, PRIMARY KEY (user_id, kind));"},
    // The tournaments and special events, one of each kind running at a time, with the computer players that fill
    // their leaderboards; what matchmaking needs to know of a dungeon without reading it.
    {"game", 2,
     "CREATE TABLE competitions (event_id BIGINT PRIMARY KEY, kind TEXT NOT NULL, starts_at BIGINT NOT NULL, "
     "ends_at BIGINT NOT NULL, ended_at BIGINT);"
     "CREATE UNIQUE INDEX competitions_by_start ON competitions (kind, starts_at);"
     "CREATE INDEX competitions_by_end ON competitions (ended_at, kind);"
     "CREATE TABLE competition_bots (event_id BIGINT NOT NULL, bot_id BIGINT NOT NULL, alias TEXT NOT NULL, "
     "faction BIGINT NOT NULL, bot_type BIGINT NOT NULL, level BIGINT NOT NULL, monster_id TEXT NOT NULL, "
     "final_score BIGINT NOT NULL, raided_count BIGINT NOT NULL DEFAULT 0, PRIMARY KEY (event_id, bot_id));"
     "ALTER TABLE game_players ADD COLUMN monster_id TEXT NOT NULL DEFAULT '';"
     "ALTER TABLE game_players ADD COLUMN defenders BIGINT NOT NULL DEFAULT 0;"
     "CREATE INDEX game_players_by_faction ON game_players (faction, defence_power);"
     "CREATE INDEX game_scores_by_faction ON game_scores (event_id, faction, score);"
     "CREATE INDEX game_offers_by_defender ON game_offers (user_id, defender_id);"},
    // The opponents offered, one row for each opponent ever offered to a player, the latest offer's: a matchmaking
    // starts a new round of the player's, and an offer that was not reported lapses with its round. What is offered
    // is kept as long as the players, no longer as many rows as fights, and no shared number is taken for it.
    {"game", 3,
     "DROP TABLE game_offers;"
     "CREATE TABLE game_offer_rounds (user_id BIGINT PRIMARY KEY, round BIGINT NOT NULL);"
     "CREATE TABLE game_fight_offers (user_id BIGINT NOT NULL, defender_id BIGINT NOT NULL, round BIGINT NOT NULL, "
     "event_id BIGINT NOT NULL, offered_at BIGINT NOT NULL, reply TEXT, PRIMARY KEY (user_id, defender_id));"},
    // The message that tells an entrant that a competition has ended is written when the entrant next reads the
    // inbox, not for every entrant as it ends: the number of the message marks that it was written. Those already
    // written are marked so.
    {"game", 4,
     "ALTER TABLE game_scores ADD COLUMN told_message BIGINT;"
     "UPDATE game_scores SET told_message = (SELECT MIN(m.id) FROM inbox_messages m WHERE m.type = 200 "
     "AND m.user_id = game_scores.user_id AND m.event_id = game_scores.event_id);"
     "CREATE INDEX game_scores_untold ON game_scores (user_id) WHERE told_message IS NULL;"},
    // The boards are read in their own order, the higher score first and of equal scores the one reached first, so
    // that their best rows and those around a player cost the same on a board of any length; and each faction's total
    // is kept as scores change, in a few rows, rather than summed over every score at every look.
    {"game", 5,
     "CREATE INDEX game_scores_board ON game_scores (event_id, score DESC, updated_at, user_id);"
     "CREATE INDEX game_scores_board_by_faction ON game_scores (event_id, faction, score DESC, updated_at, user_id);"
     "DROP INDEX game_scores_by_score;"
     "DROP INDEX game_scores_by_faction;"
     "CREATE TABLE game_faction_totals (event_id BIGINT NOT NULL, faction BIGINT NOT NULL, shard BIGINT NOT NULL, "
     "total BIGINT NOT NULL, PRIMARY KEY (event_id, faction, shard));"
     "INSERT INTO game_faction_totals (event_id, faction, shard, total) SELECT event_id, faction, user_id % 16, "
     "SUM(score) FROM game_scores GROUP BY event_id, faction, user_id % 16;"},
    // The players at each score of a board, kept as scores change, so that a player's rank adds up the few scores
    // above theirs rather than counting every player ahead.
    {"game", 6,
     "CREATE TABLE game_score_counts (event_id BIGINT NOT NULL, faction BIGINT NOT NULL, score BIGINT NOT NULL, "
     "players BIGINT NOT NULL, PRIMARY KEY (event_id, faction, score));"
     "INSERT INTO game_score_counts (event_id, faction, score, players) SELECT event_id, faction, score, COUNT(*) "
     "FROM game_scores GROUP BY event_id, faction, score;"},
};

/// The event assaults whose scores the server has counted, by the name that the game gives each: a score sent again
/// after its answer was lost is answered as it was the first time, and not added twice. A row is kept for some days,
/// past the end of the event that it counted for.
constexpr sql::Migration ASSAULTS[] = {
    {"assaults", 1,
     "CREATE TABLE game_counted_assaults (user_id BIGINT NOT NULL, assault_id TEXT NOT NULL, "
     "counted_at BIGINT NOT NULL, reply TEXT, PRIMARY KEY (user_id, assault_id));"
     "CREATE INDEX game_counted_assaults_by_age ON game_counted_assaults (counted_at);"},
};

} // namespace

std::vector<sql::Migration> AllMigrations() {
    // Each topic adds its own list here.
    const std::span<const sql::Migration> topics[] = {CORE, ACCOUNTS, CONTENT, GAME, ASSAULTS};
    std::vector<sql::Migration> all;
    for (const std::span<const sql::Migration> topic : topics) {
        all.insert(all.end(), topic.begin(), topic.end());
    }
    return all;
}

} // namespace vusk::server
