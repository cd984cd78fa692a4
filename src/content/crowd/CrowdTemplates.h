// The crowd's object templates: the player's and the computers' group leaders, the member
// (with and without its own renderers), the shared physics body of members, and the
// conversion burst.
#pragma once

namespace mobtown::content {

/// Registers "Player/Player", "Player/Computer", "Player/SteeredComputer" (a computer leader
/// steered from outside), "Player/PlayerAgent", "Player/PlayerAgent_FakeRender",
/// "Player/PhysicsMountPoint" and "FX/ConvertFX".
void RegisterCrowdTemplates();

}  // namespace mobtown::content
