// Quality tiers: the host's answer, asked once, picks a column of the tier tables; a value
// that is none of the four reads as High; the player's own choice moves only the grow burst;
// a model on the host's list of bad instancing keeps it off. The shadow switch and the instancing switch
// follow.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/Settings.h"
#include "game/core/Messenger.h"
#include "game/data/QualityManager.h"
#include "game/presentation/LightShadowCtl.h"
#include "game/presentation/MatInstancingChanger.h"
#include "game/round/GameStatics.h"

namespace mobtown {
namespace {

// Each test installs a made-up host through Host and then reads the answers of QualityManager, or
// watches a component that acts on them. The detected tier is kept in static state, so a test that
// changes hosts calls QualityManager::ResetForTests first. The player's own choice goes through
// Settings, which SetUp backs with a store in memory. The last two tests put a component in a
// scene and check the materials or the light it controls.
class QualityTiers : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics();
        Settings::Install(std::make_unique<MemorySettingsStore>());
    }
    void TearDown() override {
        ResetGameStatics();
        Settings::ResetForTests();
    }
    /// A host that answers `tier` for the phone and `model` for its name.
    void Host(int tier, const std::string& model = "Phone", bool instancing = true) {
        QualityHost host;
        // The callbacks run after Host has returned, so tier, model and instancing are captured by
        // value. The counter lives in the fixture, so this host must not be asked once the test is
        // over.
        host.GetPhoneQuality = [this, tier] {
            ++qualityAsked;
            return tier;
        };
        host.GetPhoneModel = [model] { return model; };
        host.SupportsInstancing = [instancing] { return instancing; };
        host.InstancingBlockedModels = {kBadTablet};
        QualityManager::SetHost(host);
    }
    // Counts over the whole test; resetting QualityManager does not clear it.
    int qualityAsked = 0;
    static constexpr const char* kBadTablet = "Slate T10";
};

TEST_F(QualityTiers, TheHostsAnswerPicksTheColumnOfEveryTierQuery) {
    struct Case {
        int answer;
        float growFactor;
        int bodyLimit;
        float reach, convertInterval;
        bool removeHighBuild, convertBanned;
    };
    // For example, an answer of 100 gives growth factor 1.5, body limit 4 and reach 2.5, and still
    // allows the convert effect, which only 0 bans.
    const Case cases[] = {
        {0, 1.5f, 4, 3.0f, 0.8f, true, true},     {100, 1.5f, 4, 2.5f, 0.8f, true, false},
        {200, 1.2f, 3, 2.0f, 0.3f, false, false}, {300, 1.0f, 1, 1.0f, 0.0f, false, false},
        {150, 1.0f, 1, 1.0f, 0.0f, false, false},  // none of the four: the High column
    };
    for (const Case& c : cases) {
        QualityManager::ResetForTests();
        Host(c.answer);
        // The answer is kept as given: 150 still reads back as 150 here, although the queries
        // below treat it as High.
        EXPECT_EQ(static_cast<int>(QualityManager::CurrentQuality()), c.answer);
        EXPECT_FLOAT_EQ(QualityManager::GrowThresholdFactor(), c.growFactor) << c.answer;
        EXPECT_EQ(QualityManager::PhysicsGroupSizeLimit(), c.bodyLimit) << c.answer;
        EXPECT_FLOAT_EQ(QualityManager::PhysicsGroupMemberDistanceLimit(), c.reach) << c.answer;
        EXPECT_FLOAT_EQ(QualityManager::ConvertEffectInterval(), c.convertInterval) << c.answer;
        EXPECT_EQ(QualityManager::ShouldRemoveHighBuild(), c.removeHighBuild) << c.answer;
        EXPECT_EQ(QualityManager::BanEffect(EffectType::ConvertEffect), c.convertBanned) << c.answer;
    }
}

TEST_F(QualityTiers, TheHostIsAskedOnceAndWithoutAHostTheTierIsMedium) {
    EXPECT_EQ(QualityManager::CurrentQuality(), Quality::Medium);
    EXPECT_TRUE(QualityManager::hasInit());
    // The query without a host has already settled on Medium, so that verdict must be cleared
    // before the new host can count.
    QualityManager::ResetForTests();
    Host(100);
    for (int i = 0; i < 5; ++i) QualityManager::PhysicsGroupSizeLimit();
    QualityManager::BanEffect(EffectType::GrowEffect);
    // Five size queries and one effect query share a single question to the host.
    EXPECT_EQ(qualityAsked, 1);
}

TEST_F(QualityTiers, ThePlayersHighChoiceOnALowPhoneUnbansOnlyTheGrowBurst) {
    Host(100);
    EXPECT_EQ(QualityManager::ManualQuality(), 100) << "without a choice, the detected tier";
    EXPECT_TRUE(QualityManager::BanEffect(EffectType::GrowEffect));
    QualityManager::SetManualQuality(static_cast<int>(Quality::High));
    // The default of -1 makes a choice that was never stored fail here instead of passing as a
    // tier.
    EXPECT_EQ(Settings::GetInt(QualityManager::ManualQuality_Key, -1), 300);
    EXPECT_FALSE(QualityManager::BanEffect(EffectType::GrowEffect));
    // The detected tier stays Low, so the growth factor of 1.5 and the body limit of 4 stay with
    // it.
    EXPECT_EQ(QualityManager::CurrentQuality(), Quality::Low);
    EXPECT_FLOAT_EQ(QualityManager::GrowThresholdFactor(), 1.5f);
    EXPECT_EQ(QualityManager::PhysicsGroupSizeLimit(), 4);
    // Low chosen on a High phone bans it again.
    QualityManager::ResetForTests();
    Host(300);
    EXPECT_FALSE(QualityManager::BanEffect(EffectType::GrowEffect));
    QualityManager::SetManualQuality(static_cast<int>(Quality::Low));
    EXPECT_TRUE(QualityManager::BanEffect(EffectType::GrowEffect));
}

TEST_F(QualityTiers, InstancingNeedsTheDeviceAndStaysOffOnAModelTheHostListsAsBad) {
    struct Case {
        const char* model;
        bool supported, enabled;
    };
    // "Slate T100" begins with the listed "Slate T10" and keeps instancing, so the model must
    // match as a whole. The plain "Phone" without support shows that the device alone can also
    // turn it off.
    for (const Case c : {Case{"Phone", true, true}, Case{kBadTablet, true, false},
                         Case{"Phone", false, false}, Case{"Slate T100", true, true}, Case{"", true, true}}) {
        QualityManager::ResetForTests();
        Host(200, c.model, c.supported);
        EXPECT_EQ(QualityManager::GPUInstancingEnable(), c.enabled)
            << c.model << " supported " << c.supported;
        // This answer depends on the model only, whatever the device supports.
        EXPECT_EQ(QualityManager::ShouldCloseInstancingPhone(), std::string(c.model) == kBadTablet);
    }
}

TEST_F(QualityTiers, TheMaterialSwitchFollowsTheInstancingVerdict) {
    for (const bool badTablet : {false, true}) {
        QualityManager::ResetForTests();
        Host(200, badTablet ? kBadTablet : "Phone");
        Scene scene;
        auto a = std::make_shared<Material>(Color::White(), "A");
        auto b = std::make_shared<Material>(Color::White(), "B");
        // Both materials start at the opposite of the expected value, so the changer has to write
        // in either direction to pass.
        a->enableInstancing = badTablet;
        b->enableInstancing = badTablet;
        auto* changer = scene.CreateGameObject("Mats")->AddComponent<MatInstancingChanger>();
        // The empty slot sits between the two materials to show that it is skipped and that the
        // one after it is still reached.
        changer->mats = {a, nullptr, b};
        scene.RunFrame(1.0f / 30);
        EXPECT_EQ(a->enableInstancing, !badTablet);
        EXPECT_EQ(b->enableInstancing, !badTablet);
    }
}

TEST_F(QualityTiers, ShadowsStartOffAndEachShadowTurnFlipsThemWhileTheSwitchIsActive) {
    Scene scene;
    GameObject* sun = scene.CreateGameObject("Sun");
    auto* light = sun->AddComponent<Light>();
    // Starts as Soft so that the None below can only come from adding the switch. No frame is run
    // in this test: the switch acts as soon as it is added and during each broadcast.
    light->shadows = LightShadows::Soft;
    auto* ctl = sun->AddComponent<LightShadowCtl>();
    EXPECT_FALSE(ctl->hasShadow());
    EXPECT_EQ(light->shadows, LightShadows::None);
    Messenger::Broadcast(MsgType::ShadowTurn);
    EXPECT_TRUE(ctl->hasShadow());
    // Turning shadows on gives Hard; the Soft the light had before is not restored.
    EXPECT_EQ(light->shadows, LightShadows::Hard);
    Messenger::Broadcast(MsgType::ShadowTurn);
    EXPECT_EQ(light->shadows, LightShadows::None);

    ctl->SetEnabled(false);
    Messenger::Broadcast(MsgType::ShadowTurn);
    EXPECT_EQ(light->shadows, LightShadows::None) << "an inactive switch does not listen";
    ctl->SetEnabled(true);
    Messenger::Broadcast(MsgType::ShadowTurn);
    // The turn sent while the switch was inactive is not made up for later. Had it counted, this
    // one would have been the second flip and left the shadows off.
    EXPECT_EQ(light->shadows, LightShadows::Hard);
    // Sets the state directly instead of flipping it: shadows were on after the last turn and are
    // now off.
    ctl->SetShadowSetting(false);  // the settings menu closing
    EXPECT_FALSE(ctl->hasShadow());
    EXPECT_EQ(LightShadowCtl::Instance(), ctl);
}

}  // namespace
}  // namespace mobtown
