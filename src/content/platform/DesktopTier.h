// The desktop host's device rule: the quality tier a machine gets from its renderer, cores and
// memory. A software renderer draws everything on the processor, so it caps the tier at Low.
#pragma once

#include <string_view>

#include "engine/app/DeviceFacts.h"

namespace mobtown::content {

/// True for the renderers that draw on the processor (llvmpipe, softpipe, swrast, ...).
bool IsSoftwareRenderer(std::string_view renderer);

/// 0 (Worst), 100 (Low), 200 (Medium) or 300 (High). Without a renderer (headless) nothing is
/// drawn and the tier is Medium on every machine, so a headless run repeats anywhere.
int DesktopQualityTier(const DeviceFacts& facts);

/// Android-style screen density (1 = 160 dots per inch); -1 when the display does not say.
float DesktopScreenDensity(const DeviceFacts& facts);

}  // namespace mobtown::content
