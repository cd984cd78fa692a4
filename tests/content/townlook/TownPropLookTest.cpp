// The town's looks: every kind builds a flat-shaded mesh that fills the box it is given (turned to
// fit a box that is long the other way), meshes are shared per kind, size and variant, and a kind
// or size the look does not know is refused with its name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/town/look/TownPropLook.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace mobtown::content {
namespace {

// Names the case in failure messages. std::to_string writes six decimals, so a width of 2 shows as
// 2.000000.
std::string Describe(std::string_view kind, Vec3 size, int variant) {
    return std::string(kind) + " " + std::to_string(size.x) + "x" + std::to_string(size.y) + "x" +
           std::to_string(size.z) + " variant " + std::to_string(variant);
}

TEST(TownPropLook, TheKindsAreTheTownFilesNames) {
    // The vectors are compared in order, so moving a kind in the list fails here as much as
    // adding, dropping or renaming one.
    const std::vector<std::string_view> expected = {
        "ground",   "road",  "sidewalk", "house",     "building",  "wall",      "door",
        "roof",     "car",   "tree",     "bush",      "bench",     "lamp_post", "hydrant",
        "trashcan", "sofa",  "table",    "chair",     "bed",       "fridge",    "tv",
        "washer",   "shelf", "plant",    "box_small", "box_large", "crate",     "barrel"};
    EXPECT_EQ(TownPropKinds(), expected);
    for (std::string_view kind : expected) EXPECT_TRUE(IsTownPropKind(kind)) << kind;
}

TEST(TownPropLook, EveryKindFillsItsBoxFromTheBottomCentreInEveryVariantAndTurnedAQuarter) {
    for (std::string_view kind : TownPropKinds()) {
        const Vec3 typical = TownPropTypicalSize(kind);
        // The second size swaps width and depth, so a kind that is long along z is also asked for
        // long along x: 2 by 4.4 becomes 4.4 by 2.
        for (Vec3 size : {typical, Vec3{typical.z, typical.y, typical.x}}) {
            for (int variant = 0; variant < TownPropVariants(kind); ++variant) {
                // Adds kind, size and variant to any failure inside the loop, which otherwise
                // would not tell which of the many meshes is wrong.
                SCOPED_TRACE(Describe(kind, size, variant));
                std::shared_ptr<Mesh> mesh = TownPropMesh(kind, size, variant);
                // A missing mesh ends the whole test, since the lines below read from it.
                ASSERT_NE(mesh, nullptr);
                ASSERT_GT(mesh->triangleCount(), 0);
                const Bounds b = mesh->bounds();
                const float slack = 0.002f;
                // The origin is the middle of the bottom face: x and z run half a side each way
                // and y runs up from 0. A box 2 wide allows x from -1.002 to 1.002, the slack
                // taking up rounding.
                EXPECT_GE(b.min.x, -size.x / 2 - slack);
                EXPECT_LE(b.max.x, size.x / 2 + slack);
                EXPECT_GE(b.min.y, -slack);
                EXPECT_LE(b.max.y, size.y + slack);
                EXPECT_GE(b.min.z, -size.z / 2 - slack);
                EXPECT_LE(b.max.z, size.z / 2 + slack);
                // Filled, not shrunk into a corner of its box: a prop's box is its collider's too.
                EXPECT_GE(b.size().x, 0.9f * size.x);
                EXPECT_GE(b.size().y, 0.9f * size.y);
                EXPECT_GE(b.size().z, 0.9f * size.z);
                // The middle may lie a twentieth of the side off centre, 0.1 for a box 2 wide.
                // Height is left out because the mesh stands on 0 and is not centred on it.
                EXPECT_NEAR(b.center().x, 0.0f, 0.05f * size.x);
                EXPECT_NEAR(b.center().z, 0.0f, 0.05f * size.z);
            }
        }
    }
}

TEST(TownPropLook, EveryFaceIsFlatWithItsNormalOutOfItsFrontSide) {
    for (std::string_view kind : TownPropKinds()) {
        const Vec3 size = TownPropTypicalSize(kind);
        SCOPED_TRACE(std::string(kind));
        std::shared_ptr<Mesh> mesh = TownPropMesh(kind, size);
        ASSERT_NE(mesh, nullptr);
        // Normals and colours run parallel to the vertices; the loop below indexes the normals
        // with vertex indices, so a shorter list must stop the test here.
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        ASSERT_EQ(mesh->colors().size(), mesh->vertices().size());
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& tri = mesh->GetTriangles(0);
        int bent = 0, backwards = 0;
        // Each three indices make one triangle, and the bound keeps an incomplete last group from
        // being read.
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            const Vec3 a = v[tri[i]], b = v[tri[i + 1]], c = v[tri[i + 2]];
            // The order of the corners decides which way this points. Corners (0,0,0), (0,0,1),
            // (1,0,0) give (0,1,0), a face seen from above; swapping the last two turns it
            // downwards.
            const Vec3 face = Vec3::Cross(b - a, c - a);
            // A triangle with next to no area has no direction to compare, and normalising its
            // cross product would only magnify rounding errors.
            if (face.SqrLength() < 1e-14f) continue;
            const Vec3 f = face.Normalized();
            for (int k = 0; k < 3; ++k) {
                const Vec3 vn = n[tri[i + k]];
                // Each corner is held against the triangle's first one. Normals averaged across
                // neighbouring faces, as for smooth shading, would differ here.
                bent += (vn - n[tri[i]]).Length() > 1e-4f;
                // A dot product below 0.99 means more than about 8 degrees away from the face's
                // own direction; a normal pointing the opposite way gives -1.
                backwards += Vec3::Dot(vn, f) < 0.99f;
            }
        }
        // The faults are counted over the whole mesh, so a wrong kind gives one failure and not
        // one per vertex.
        EXPECT_EQ(bent, 0) << "vertices of one face with different normals";
        EXPECT_EQ(backwards, 0) << "normals not out of the wound front side";
    }
}

TEST(TownPropLook, MeshesAreSharedPerKindSizeAndVariant) {
    const Vec3 size{2, 1.5f, 4.4f};
    // Held to the end of the test, so an equal pointer below means the very same mesh and not a
    // new one at a freed address.
    std::shared_ptr<Mesh> car = TownPropMesh("car", size, 0);
    EXPECT_EQ(TownPropMesh("car", size, 0), car);
    // The width is a tenth of a millimetre off, which rounds to the same size, while the 4.6
    // length below is a real difference and must get its own mesh.
    EXPECT_EQ(TownPropMesh("car", {2.0001f, 1.5f, 4.4f}, 0), car) << "the same to the millimetre";
    EXPECT_EQ(TownPropMesh("car", size, TownPropVariants("car")), car) << "variants wrap around";
    // Negative variants wrap too: minus the number of variants lands on variant 0 again.
    EXPECT_EQ(TownPropMesh("car", size, -TownPropVariants("car")), car);
    EXPECT_NE(TownPropMesh("car", {2, 1.5f, 4.6f}, 0), car);
    EXPECT_NE(TownPropMesh("house", size, 0), car);
}

TEST(TownPropLook, VariantsOfAKindAreColouredDifferently) {
    for (std::string_view kind : TownPropKinds()) {
        const Vec3 size = TownPropTypicalSize(kind);
        const int variants = TownPropVariants(kind);
        // The sums are compared exactly, so the slightest difference in colour makes a look of its
        // own, and two variants with equal sums count as one.
        std::set<std::tuple<float, float, float>> looks;
        for (int variant = 0; variant < variants; ++variant) {
            std::shared_ptr<Mesh> mesh = TownPropMesh(kind, size, variant);
            ASSERT_NE(mesh, nullptr);
            // The summed vertex colour tells colourings apart.
            float r = 0, g = 0, b = 0;
            for (const Color& c : mesh->colors()) {
                r += c.r;
                g += c.g;
                b += c.b;
            }
            looks.insert({r, g, b});
        }
        EXPECT_EQ(static_cast<int>(looks.size()), variants) << kind;
    }
}

TEST(TownPropLook, EachKindHasOneSharedOpaqueFlatMaterialThatCanFade) {
    std::set<const Material*> seen;
    for (std::string_view kind : TownPropKinds()) {
        std::shared_ptr<Material> m = TownPropMaterial(kind);
        ASSERT_NE(m, nullptr) << kind;
        EXPECT_EQ(TownPropMaterial(kind), m);
        // insert reports false when the pointer is already in the set, which would mean that two
        // kinds share one material.
        EXPECT_TRUE(seen.insert(m.get()).second) << kind;
        EXPECT_TRUE(m->flatShading && m->lit && m->enableInstancing) << kind;
        EXPECT_FALSE(m->alphaBlend) << kind;
        // The alpha property must be there from the start although the material is opaque: a fade
        // then has a value to lower, and until then the effective alpha stays 1.
        EXPECT_TRUE(m->HasProperty(Material::kAlphaID)) << kind;
        EXPECT_FLOAT_EQ(m->EffectiveAlpha(), 1.0f) << kind;
        EXPECT_EQ(m->color(), Color::White()) << "the mesh's own colours show: " << kind;
    }
}

TEST(TownPropLook, AnUnknownKindIsRefusedByName) {
    LogCapture log;
    EXPECT_FALSE(IsTownPropKind("spaceship"));
    EXPECT_EQ(TownPropMesh("spaceship", {1, 1, 1}), nullptr);
    EXPECT_TRUE(log.Contains("unknown kind 'spaceship'")) << log.Text();
    EXPECT_TRUE(log.Contains("box_small")) << "the known kinds are listed: " << log.Text();
    // Emptied so that the check below can only be met by the message from TownPropMaterial.
    log.Clear();
    // The kind is "car" in lower case; names are not matched loosely.
    EXPECT_EQ(TownPropMaterial("Car"), nullptr) << "kinds are spelled exactly";
    EXPECT_TRUE(log.Contains("unknown kind 'Car'")) << log.Text();
}

TEST(TownPropLook, ASizeWithASideNotAboveZeroIsRefusedExceptASlabsHeight) {
    // NAN and INFINITY need cases of their own: NAN fails every comparison, so a plain "not more
    // than 0" test would let it pass, and INFINITY is above 0 yet must be refused. Zero is
    // accepted as a height only, and only for slabs: the sidewalk with no width is turned down.
    const struct {
        std::string_view kind;
        Vec3 size;
        bool made;
    } cases[] = {
        {"car", {2, 1.5f, 0}, false},        {"car", {2, -1.5f, 4}, false},
        {"tree", {3, 0, 3}, false},          {"house", {NAN, 7, 9}, false},
        {"road", {8, 0, 40}, true},          {"ground", {40, 0, 40}, true},
        {"sidewalk", {0, 0.15f, 40}, false}, {"crate", {INFINITY, 1, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.kind, c.size, 0));
        LogCapture log;
        std::shared_ptr<Mesh> mesh = TownPropMesh(c.kind, c.size);
        EXPECT_EQ(mesh != nullptr, c.made);
        if (c.made) {
            // The slab stands on 0, so its top is its thickness.
            EXPECT_NEAR(mesh->bounds().max.y, 0.02f, 1e-4f) << "a slab given no height is 2 cm thick";
        } else {
            // A refusal has to name the kind as well as the reason.
            EXPECT_TRUE(log.Contains(std::string(c.kind))) << log.Text();
            EXPECT_TRUE(log.Contains("not above 0")) << log.Text();
        }
    }
}

TEST(TownPropLook, AddTownPropLookGivesTheObjectItsRenderer) {
    Scene scene;
    GameObject* car = scene.CreateGameObject("Car");
    MeshRenderer* r = AddTownPropLook(*car, "car", {2, 1.5f, 4.4f}, 2);
    ASSERT_NE(r, nullptr);
    // The look goes through the shared meshes, so asking for the same kind, size and variant
    // yields the same pointer.
    EXPECT_EQ(r->mesh, TownPropMesh("car", {2, 1.5f, 4.4f}, 2));
    EXPECT_EQ(r->sharedMaterials.size(), 1u);
    EXPECT_EQ(r->sharedMaterials[0], TownPropMaterial("car"));
    EXPECT_TRUE(r->castShadows);
    EXPECT_TRUE(r->instanced) << "drawn with the other cars of its look";

    GameObject* road = scene.CreateGameObject("Road");
    MeshRenderer* flat = AddTownPropLook(*road, "road", {8, 0.02f, 40});
    ASSERT_NE(flat, nullptr);
    EXPECT_FALSE(flat->castShadows) << "a slab on the ground casts nothing worth drawing";

    LogCapture log;
    GameObject* odd = scene.CreateGameObject("Odd");
    EXPECT_EQ(AddTownPropLook(*odd, "spaceship", {1, 1, 1}), nullptr);
    // A refused kind leaves the object as it was, without an empty renderer on it.
    EXPECT_EQ(odd->GetComponent<MeshRenderer>(), nullptr);
}

}  // namespace
}  // namespace mobtown::content
