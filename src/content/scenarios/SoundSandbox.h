// mobtown --sandbox sounds: every sound of the game, one after another over the music, each named
// on the screen; for tuning the recipes by ear.
#pragma once

#include "engine/app/CommandLine.h"
#include "engine/core/Scene.h"

namespace mobtown::content {

/// Seconds between two sounds of the tour.
inline constexpr float kSoundTourGap = 1.5f;

/// The tour plays each sound type once in order, then the music alone for one more gap, and
/// then ends the run unless --frames says how long it lasts.
void BuildSoundSandbox(Scene& scene, const AppOptions& options);

}  // namespace mobtown::content
