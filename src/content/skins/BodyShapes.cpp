/*
 * Bakes a body shape into whole meshes, one for each moment of an idle and a run cycle, so that
 * animating means swapping meshes. FramesOf looks in a cache and on a miss calls Bake, which turns
 * frame numbers into Poses, has BuildPose assemble the pieces and passes each merged mesh through
 * Grounded. Six shapes share Person and differ in their Build numbers; bear, cat and duck have
 * builders with fixed sizes. Each builder sets the root before it adds pieces and returns the
 * point where a bag goes.
 */
#include "content/skins/BodyShapes.h"

#include <array>
#include <cmath>
#include <string>

#include "content/skins/ModelParts.h"

namespace mobtown::content {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Shades under the scheme's tint: clothes and fur take it fully, the rest stay lighter or darker
// so a figure reads at a glance.
constexpr Color kCloth{1.0f, 1.0f, 1.0f};
constexpr Color kTrousers{0.52f, 0.52f, 0.58f};
constexpr Color kShoes{0.22f, 0.22f, 0.24f};
constexpr Color kSkinTone{1.0f, 0.9f, 0.8f};
constexpr Color kHair{0.3f, 0.26f, 0.24f};
constexpr Color kEyes{0.06f, 0.06f, 0.08f};
constexpr Color kFur{0.86f, 0.86f, 0.86f};
constexpr Color kFurLight{1.0f, 0.97f, 0.92f};
constexpr Color kBeak{1.0f, 0.58f, 0.12f};

/// One moment of the idle or run cycle.
struct Pose {
    float legSwing = 0;  ///< degrees, the left leg forward
    float armSwing = 0;  ///< degrees, the left arm forward
    float bob = 0;       ///< metres up
    float lean = 0;      ///< degrees forward
};

// The product is a float before the division, so the frame number is not lost to integer division:
// frame 2 of 8 is a quarter turn, with the arm swing at 3 degrees and the body 0.012 up. Frame 8
// would equal frame 0, so frames 0 to 7 loop without a doubled one.
Pose IdlePose(int frame) {
    const float phase = kTwoPi * frame / kIdleFrames;
    return {0.0f, 3.0f * std::sin(phase), 0.012f * std::sin(phase), 0.0f};
}

// Arms take the opposite sign to the legs, so each arm swings against the leg on its side. The
// absolute cosine makes the bob peak twice a cycle: at frame 0 the legs are together and the body
// is 0.05 up, at frame 2 the legs are 38 degrees out and the bob is about zero.
Pose RunPose(int frame) {
    const float phase = kTwoPi * frame / kRunFrames;
    return {38.0f * std::sin(phase), -42.0f * std::sin(phase), 0.05f * std::fabs(std::cos(phase)), 10.0f};
}

// A positive turn about x tips what is above the pivot towards +z, as the lean does, and so takes
// a hanging foot backwards. The minus makes positive degrees mean forward.
Quat Swing(float degrees) { return Quat::Euler(-degrees, 0.0f, 0.0f); }

// The sizes Person builds from. BuildOf fills them by position, so a field inserted in the middle
// would shift the later numbers of each row; the flags come last and have defaults, so that rows
// can leave them out.
struct Build {
    float legLength, legWidth, hipWidth;
    float torsoWidth, torsoHeight, torsoDepth;
    float armLength, armWidth, headSize;
    // Swaps the torso box for a ball, which also moves the shoulders and the bag point outwards.
    bool belly = false;
    bool cap = false;
};

Build BuildOf(BodyShape shape) {
    switch (shape) {
        case BodyShape::Bruiser:
            return {0.72f, 0.2f, 0.26f, 0.66f, 0.62f, 0.36f, 0.66f, 0.19f, 0.3f};
        case BodyShape::Beanpole:
            return {0.98f, 0.13f, 0.18f, 0.38f, 0.6f, 0.22f, 0.74f, 0.11f, 0.28f};
        case BodyShape::Shorty:
            return {0.5f, 0.16f, 0.2f, 0.46f, 0.46f, 0.28f, 0.46f, 0.13f, 0.42f};
        case BodyShape::Roundy:
            return {0.68f, 0.17f, 0.22f, 0.5f, 0.56f, 0.34f, 0.56f, 0.14f, 0.32f, true};
        case BodyShape::Sprinter:
            return {0.9f, 0.14f, 0.18f, 0.4f, 0.56f, 0.24f, 0.66f, 0.11f, 0.3f, false, true};
        default:
            return {0.8f, 0.16f, 0.2f, 0.48f, 0.58f, 0.28f, 0.62f, 0.13f, 0.32f};  // Runner
    }
}

// A person: legs and arms swing from hips and shoulders, the whole body bobs and leans.
Vec3 Person(ModelParts& parts, const Build& b, const Pose& pose) {
    // Must come before the first piece, because the root is multiplied in as a piece is added. The
    // lean turns about the origin on the ground, so the head moves further than the feet.
    parts.SetRoot(Mat4::TRS({0, pose.bob, 0}, Quat::Euler(pose.lean, 0, 0), Vec3::One()));
    // Heights stack up from here: a Runner has its hips at 0.8, the torso's middle at 0.8 + 0.29 =
    // 1.09, the neck's top at 1.43 and the head's middle at 1.59.
    const float hipY = b.legLength;
    for (int side : {-1, 1}) {
        const Mat4 leg = parts.Limb({side * b.hipWidth * 0.5f, hipY, 0}, Swing(side * pose.legSwing),
                                    {b.legWidth, b.legLength, b.legWidth * 1.1f}, kTrousers);
        // Placed in the leg's frame, whose origin is the hip, so the shoe follows the swing.
        parts.Attach(leg, {0, -b.legLength + 0.04f, 0.05f}, {b.legWidth * 1.15f, 0.09f, b.legWidth * 1.8f},
                     kShoes);
    }
    const float torsoY = hipY + b.torsoHeight * 0.5f;
    if (b.belly) {
        parts.Ball({0, torsoY, 0.02f}, {b.torsoWidth * 1.2f, b.torsoHeight * 1.15f, b.torsoDepth * 1.6f},
                   kCloth);
    } else {
        parts.Box({0, torsoY, 0}, {b.torsoWidth, b.torsoHeight, b.torsoDepth}, kCloth);
    }
    const float shoulderY = hipY + b.torsoHeight - b.armWidth * 0.5f;
    // Half the torso plus half an arm, so that the arm starts beside the body and not inside it.
    // The belly ball is 1.2 torso widths across, hence 0.6: Roundy gets 0.3 + 0.07 = 0.37.
    const float shoulderX = (b.belly ? b.torsoWidth * 0.6f : b.torsoWidth * 0.5f) + b.armWidth * 0.5f;
    for (int side : {-1, 1}) {
        const Quat turn = Quat::Euler(-side * pose.armSwing, 0, side * 6.0f);
        const Mat4 arm =
            parts.Limb({side * shoulderX, shoulderY, 0}, turn, {b.armWidth, b.armLength, b.armWidth}, kCloth);
        parts.Attach(arm, {0, -b.armLength - 0.05f, 0}, Vec3::One() * (b.armWidth * 1.1f), kSkinTone);
    }
    const float neckTop = hipY + b.torsoHeight + 0.05f;
    parts.Box({0, neckTop - 0.025f, 0}, {0.12f, 0.06f, 0.12f}, kSkinTone);
    const float headY = neckTop + b.headSize * 0.5f;
    const float h = b.headSize;
    parts.Box({0, headY, 0}, Vec3::One() * h, kSkinTone);
    parts.Box({0, headY + h * 0.5f, -h * 0.05f}, {h * 1.06f, h * 0.18f, h * 1.0f}, b.cap ? kCloth : kHair);
    if (b.cap) parts.Box({0, headY + h * 0.45f, h * 0.6f}, {h * 0.9f, h * 0.06f, h * 0.4f}, kCloth);
    for (int side : {-1, 1})
        parts.Box({side * h * 0.2f, headY + h * 0.08f, h * 0.5f}, {h * 0.12f, h * 0.14f, 0.02f}, kEyes);
    // The back of the torso at mid height: half the depth for a box, 0.8 for the ball, which is
    // 1.6 depths through. The point depends on the build alone; bob and lean are not in it.
    return {0, torsoY, -b.torsoDepth * (b.belly ? 0.8f : 0.5f)};
}

Vec3 Bear(ModelParts& parts, const Pose& pose) {
    // The bear moves more heavily than a person: in a run it leans 10 * 0.6 = 6 degrees and its
    // legs reach 38 * 0.7 = 26.6.
    parts.SetRoot(Mat4::TRS({0, pose.bob, 0}, Quat::Euler(pose.lean * 0.6f, 0, 0), Vec3::One()));
    for (int side : {-1, 1}) {
        const Mat4 leg = parts.Limb({side * 0.2f, 0.5f, 0}, Swing(side * pose.legSwing * 0.7f),
                                    {0.24f, 0.5f, 0.26f}, kFur);
        parts.Attach(leg, {0, -0.48f, 0.05f}, {0.26f, 0.08f, 0.34f}, kFurLight);
    }
    parts.Ball({0, 0.88f, 0}, {0.82f, 0.86f, 0.7f}, kFur);
    // Reaches forward to 0.2 + 0.18 = 0.38 against the fur ball's 0.35, so a light patch shows
    // through at the front.
    parts.Ball({0, 0.84f, 0.2f}, {0.52f, 0.6f, 0.36f}, kFurLight);
    for (int side : {-1, 1}) {
        const Quat turn = Quat::Euler(-side * pose.armSwing * 0.7f, 0, side * 14.0f);
        const Mat4 arm = parts.Limb({side * 0.4f, 1.14f, 0}, turn, {0.2f, 0.46f, 0.22f}, kFur);
        parts.Attach(arm, {0, -0.48f, 0}, {0.22f, 0.1f, 0.24f}, kFurLight);
    }
    parts.Ball({0, 1.5f, 0.02f}, {0.5f, 0.46f, 0.46f}, kFur);
    parts.Box({0, 1.44f, 0.24f}, {0.2f, 0.14f, 0.14f}, kFurLight);
    parts.Box({0, 1.48f, 0.32f}, {0.08f, 0.06f, 0.03f}, kEyes);
    for (int side : {-1, 1}) {
        parts.Ball({side * 0.19f, 1.72f, 0}, {0.16f, 0.16f, 0.08f}, kFur);
        parts.Box({side * 0.1f, 1.56f, 0.23f}, {0.05f, 0.06f, 0.02f}, kEyes);
    }
    return {0, 0.92f, -0.34f};
}

Vec3 Cat(ModelParts& parts, const Pose& pose) {
    parts.SetRoot(Mat4::TRS({0, pose.bob, 0}, Quat::Euler(pose.lean, 0, 0), Vec3::One()));
    for (int side : {-1, 1}) {
        const Mat4 leg =
            parts.Limb({side * 0.14f, 0.62f, 0}, Swing(side * pose.legSwing), {0.14f, 0.62f, 0.15f}, kFur);
        parts.Attach(leg, {0, -0.6f, 0.04f}, {0.15f, 0.07f, 0.22f}, kFurLight);
    }
    parts.Box({0, 0.94f, 0}, {0.4f, 0.64f, 0.28f}, kFur);
    parts.Box({0, 0.9f, 0.12f}, {0.26f, 0.44f, 0.06f}, kFurLight);
    for (int side : {-1, 1}) {
        const Mat4 arm =
            parts.Limb({side * 0.26f, 1.2f, 0}, Quat::Euler(-side * pose.armSwing, 0, side * 8.0f),
                       {0.11f, 0.5f, 0.11f}, kFur);
        parts.Attach(arm, {0, -0.53f, 0}, {0.12f, 0.08f, 0.12f}, kFurLight);
    }
    // The tail sways with the stride.
    const Mat4 tail =
        parts.Limb({0, 0.7f, -0.14f}, Quat::Euler(120.0f + pose.legSwing * 0.5f, 0, pose.armSwing * 0.3f),
                   {0.07f, 0.6f, 0.07f}, kFur);
    // At rest the tail's 120-degree turn points it up and back: its 0.6 length rises 0.3 and
    // reaches about 0.52 behind. The tip is attached in the tail's frame and stays on its end.
    parts.Attach(tail, {0, -0.62f, 0}, {0.08f, 0.1f, 0.08f}, kFurLight);
    parts.Box({0, 1.48f, 0}, {0.44f, 0.38f, 0.36f}, kFur);
    parts.Box({0, 1.42f, 0.18f}, {0.2f, 0.12f, 0.06f}, kFurLight);
    for (int side : {-1, 1}) {
        parts.Cone({side * 0.14f, 1.66f, 0}, {0.14f, 0.2f, 0.1f}, kFur);
        parts.Box({side * 0.1f, 1.52f, 0.185f}, {0.06f, 0.08f, 0.02f}, kEyes);
    }
    parts.Box({0, 1.45f, 0.215f}, {0.05f, 0.04f, 0.02f}, kEyes);
    return {0, 0.96f, -0.14f};
}

Vec3 Duck(ModelParts& parts, const Pose& pose) {
    parts.SetRoot(Mat4::TRS({0, pose.bob, 0}, Quat::Euler(pose.lean * 0.5f, 0, 0), Vec3::One()));
    for (int side : {-1, 1}) {
        const Mat4 leg = parts.Limb({side * 0.16f, 0.42f, 0}, Swing(side * pose.legSwing * 0.8f),
                                    {0.08f, 0.42f, 0.08f}, kBeak);
        parts.Attach(leg, {0, -0.4f, 0.08f}, {0.22f, 0.04f, 0.3f}, kBeak);
    }
    parts.Ball({0, 0.8f, 0}, {0.76f, 0.74f, 0.9f}, kFur);
    parts.Ball({0, 0.74f, 0.14f}, {0.56f, 0.5f, 0.6f}, kFurLight);
    // The cone points up before its turn; -110 degrees about x takes the tip to the rear and a
    // little below level.
    parts.Cone({0, 0.86f, -0.38f}, {0.3f, 0.26f, 0.16f}, kFur, Quat::Euler(-110.0f, 0, 0));
    for (int side : {-1, 1}) {
        // Wings flap instead of arm swing.
        const Quat flap =
            Quat::Euler(-side * pose.armSwing * 0.4f, 0, side * (12.0f + std::fabs(pose.armSwing) * 0.4f));
        // The outward angle uses the absolute swing, so both wings open together: 12 degrees at
        // rest, 12 + 42 * 0.4 = 28.8 at the widest of a run.
        parts.Limb({side * 0.36f, 1.0f, 0}, flap, {0.08f, 0.42f, 0.34f}, kFur);
    }
    parts.Ball({0, 1.38f, 0.06f}, {0.44f, 0.44f, 0.44f}, kFur);
    parts.Box({0, 1.33f, 0.32f}, {0.24f, 0.07f, 0.2f}, kBeak);
    for (int side : {-1, 1}) parts.Box({side * 0.12f, 1.44f, 0.26f}, {0.06f, 0.07f, 0.02f}, kEyes);
    return {0, 0.86f, -0.42f};
}

Vec3 BuildPose(ModelParts& parts, BodyShape shape, const Pose& pose) {
    switch (shape) {
        case BodyShape::Bear:
            return Bear(parts, pose);
        case BodyShape::Cat:
            return Cat(parts, pose);
        case BodyShape::Duck:
            return Duck(parts, pose);
        // The six people come here. An animal without its own case would too, and BuildOf's
        // default would give it the Runner's sizes.
        default:
            return Person(parts, BuildOf(shape), pose);
    }
}

// A swinging foot may dip below the ground; lift such a frame so that it stands on it.
std::shared_ptr<Mesh> Grounded(std::shared_ptr<Mesh> mesh) {
    // Negative when the mesh reaches below the ground, so subtracting it raises the vertices: a
    // lowest point of -0.03 lifts the whole frame by 0.03. A frame already above the ground is not
    // pulled down.
    const float sink = mesh->bounds().min.y;
    if (sink >= 0.0f) return mesh;
    std::vector<Vec3> vertices = mesh->vertices();
    for (Vec3& v : vertices) v.y -= sink;
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

BodyFrames Bake(BodyShape shape) {
    BodyFrames frames;
    const std::string name = "Body_" + std::to_string(static_cast<int>(shape));
    for (int i = 0; i < kIdleFrames; ++i) {
        // A new list for each frame, because pieces pile up in a ModelParts and Bake does not
        // clear them.
        ModelParts parts;
        const Vec3 bagPoint = BuildPose(parts, shape, IdlePose(i));
        if (i == 0) frames.bagPoint = bagPoint;  // the bag stays put while the body breathes
        frames.idle.push_back(Grounded(parts.Bake(name + "_idle_" + std::to_string(i))));
    }
    for (int i = 0; i < kRunFrames; ++i) {
        ModelParts parts;
        BuildPose(parts, shape, RunPose(i));
        frames.run.push_back(Grounded(parts.Bake(name + "_run_" + std::to_string(i))));
    }
    return frames;
}

}  // namespace

const BodyFrames& FramesOf(BodyShape shape) {
    // A null slot means not baked yet. Each BodyFrames has its own allocation and its slot is
    // never reset, so the returned reference holds until the program's statics are destroyed.
    static std::array<std::unique_ptr<BodyFrames>, kBodyShapeCount> baked;
    auto& slot = baked[static_cast<int>(shape)];
    if (!slot) slot = std::make_unique<BodyFrames>(Bake(shape));
    return *slot;
}

}  // namespace mobtown::content
