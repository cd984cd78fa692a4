// The program's entry on the content side: registers the templates and the named scenes, then
// hands the command line to the engine's app.
#pragma once

namespace mobtown::content {

/// Registers the game's scenes ("game", the sandboxes) in the scene registry; safe to call
/// more than once.
void RegisterScenes();

/// Runs mobtown with this command line and returns its exit code.
int Main(int argc, const char* const* argv);

}  // namespace mobtown::content
