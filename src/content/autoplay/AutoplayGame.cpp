/*
 * Builds the game scene with headless autoplay options, then steps it one fixed-length frame per
 * call.
 */
#include "content/autoplay/AutoplayGame.h"

#include "content/game/GameScene.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace mobtown::content {

AutoplayGame::AutoplayGame(int rounds, uint64_t rulesSeed) {
    // The hook captures this object, so it must not move; input is read first so that the UI pass
    // works on the current frame's.
    scene_.AddPreUpdateHook([this] {
        Input::ReadFrame();
        ui_.Process({float(Screen::width()), float(Screen::height())}, 1.0f);
    });
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.host = HostMode::None;
    options.rounds = rounds;
    BuildGameScene(scene_, options);
    Random::Rules().Seed(rulesSeed);  // the scene seeded the rules from the program's default seed
}

void AutoplayGame::RunFrame() { scene_.RunFrame(Time::kHeadlessDelta); }

}  // namespace mobtown::content
