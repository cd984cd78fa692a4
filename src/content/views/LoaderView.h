// The loader: a splash and a paced progress bar over everything while the game scene gets ready;
// when the bar is full the round controller starts the game and the loader goes.
#pragma once

#include <functional>
#include <memory>

namespace mobtown {
class LoadSceneView;
class Scene;
class SceneLoadOperation;
}  // namespace mobtown

namespace mobtown::content {

/// The canvas sort order of the loader: above every layer of the views.
inline constexpr int kLoaderSortOrder = 100;

/// Builds the loader's canvas, splash and bar in `scene`. `startLoad` begins the load of the game
/// scene that the bar follows; none: the scene is already built and the bar only keeps its pace.
LoadSceneView& BuildLoader(Scene& scene, std::function<std::unique_ptr<SceneLoadOperation>()> startLoad = {});

}  // namespace mobtown::content
