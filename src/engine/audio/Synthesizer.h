// Renders sound recipes into clips, the same samples on every machine.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace mobtown {

struct RenderedSound {
    AudioClip clip;
    /// The loudest sample of the mix as the recipe adds it up. Above 1 the clip was scaled down
    /// to fit, which a designer should fix by lowering the gains.
    float mixPeak = 0;
};

/// The recipe's clip: `recipe.length` seconds long, every sample within [-1, 1].
RenderedSound Synthesize(const SoundRecipe& recipe);

}  // namespace mobtown
