#pragma once

namespace vusk::engine {
class Component;
}

/// The copy of the store that is kept in the preferences, and the copies that go to the game server. The remote
/// settings switch each of them on or off.
namespace vusk::game::ProfileBackup {

/// Copies the store into the preferences, with the waits for the disk on other threads.
void Keep();

/// Sets the store's files aside and imports the backup, and tells the player what their game goes on from. With no
/// good backup it reports that and changes nothing.
void Restore();

/// Stops expecting what the store has lost, so that the next load gets past it.
void AcceptLosses();

/// Sends the backup to the game server, and tells whether it could.
bool Submit();

/// Sends the damaged store to the game server, if that connects within a minute. `owner` runs the wait.
void ReportLoss(engine::Component& owner);

} // namespace vusk::game::ProfileBackup
