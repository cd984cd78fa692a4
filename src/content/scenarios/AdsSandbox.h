// The adverts sandbox (`mobtown --sandbox ads`): one offer of a rewarded video worth 150 coins and
// one interstitial moment, so the host's advert cards can be taken, skipped and closed in a
// window, and a photo of the screen. With --autoplay (or headless) the offer asks for a video by itself every
// few seconds.
#pragma once

namespace mobtown {
class Scene;
struct AppOptions;
}  // namespace mobtown

namespace mobtown::content {

void BuildAdsSandbox(Scene& scene, const AppOptions& options);

}  // namespace mobtown::content
