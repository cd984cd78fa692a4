/*
 * Turns a town map into scene objects under one root and collects the parts the game needs in a
 * Town. LoadTown reads the map and hands it to BuildTown, which creates a group for each kind of
 * content and has Builder fill it. Along the way Builder records obstacles, rooms, stealables and
 * fields in the Town. Order matters: a field's component is added after its objects, and the
 * MapInfo after all the fields.
 */
#include "content/town/TownBuilder.h"

#include <map>
#include <memory>
#include <string>

#include "content/town/look/TownPropLook.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/crowd/MapInfo.h"
#include "game/data/QualityManager.h"
#include "game/world/Obstacle.h"
#include "game/world/RefreshField.h"
#include "game/world/RoomField.h"
#include "game/world/Stolenable.h"

namespace mobtown::content {
namespace {

// Works for one town: it keeps references to the scene and the Town, so both must outlive it, and
// its colour counters run on from group to group.
class Builder {
public:
    Builder(Scene& scene, Town& town) : scene_(scene), town_(town) {}

    GameObject* Group(const char* name, GameObject* parent) {
        return scene_.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }

    // An object standing at the thing's bottom centre, turned by its yaw, with its look.
    GameObject* Place(const TownThing& t, GameObject& parent, const std::string& name) {
        GameObject* go = scene_.CreateGameObject(name, &parent.transform());
        go->transform().SetPositionAndRotation(t.pos, Quat::Yaw(t.yaw));
        // Neighbours of a kind differ in colour: the variant counts through the kind's colourings.
        AddTownPropLook(*go, t.kind, t.size, t.variant >= 0 ? t.variant : variants_[t.kind]++);
        return go;
    }

    BoxCollider* Box(GameObject& go, Vec3 size, bool trigger) {
        auto* box = go.AddComponent<BoxCollider>();
        box->SetSize(size);
        // An object's origin is at its bottom centre, so the collider is raised by half its
        // height: a size.y of 3 puts the centre at 1.5 and the box spans 0 to 3.
        box->SetCenter({0, size.y * 0.5f, 0});
        box->SetIsTrigger(trigger);
        return box;
    }

    void Solid(const TownThing& t, GameObject& parent) {
        GameObject* go = Place(t, parent, t.kind);
        go->SetTag("Obstacle");
        // Buildings go on a layer of their own; other solids keep the layer they were created
        // with.
        if (IsBuildingKind(t.kind)) go->SetLayer(PhysicsLayers::NameToLayer("Transparency"));
        Box(*go, t.size, false);
        town_.obstacles.push_back(go->AddComponent<Obstacle>());
    }

    void Room(const TownRoom& r, GameObject& parent) {
        GameObject* go = scene_.CreateGameObject(r.name, &parent.transform());
        go->transform().SetPosition(r.pos);
        // A trigger, so that the room's volume detects bodies without blocking them. A room gets
        // no look of its own.
        Box(*go, r.size, true);
        auto* room = go->AddComponent<RoomField>();
        auto doors = [&](const std::vector<Vec3>& points, const char* name, std::vector<Transform*>& into) {
            for (const Vec3& p : points) {
                GameObject* door = scene_.CreateGameObject(name, &go->transform());
                door->transform().SetPosition(p);
                into.push_back(&door->transform());
            }
        };
        doors(r.enter, "Enter", room->EnterRoomTrans);
        doors(r.exit, "Exit", room->ExitRoomTrans);
        // Comes after both door lists are filled, since it works from those points.
        room->TakeDoorPoints();
        town_.rooms.push_back(room);
    }

    // Serves both density sets, so the town's stealables include the high-density items when they
    // are built, after the low ones of the same field.
    void Stealable(const TownStealable& s, GameObject& parent) {
        GameObject* go = Place(s, parent, s.kind);
        go->SetLayer(PhysicsLayers::NameToLayer("Asset"));
        Box(*go, s.size, true);
        auto* item = go->AddComponent<Stolenable>();
        item->type = s.type;
        item->Value = s.value;
        item->CanBeStolen = s.canBeStolen;
        item->HasRotate = s.hasRotate;
        item->RotateSlight = s.rotateSlight;
        town_.stealables.push_back(item);
    }

    void Field(const TownField& f, GameObject& parent) {
        GameObject* go = scene_.CreateGameObject(f.name, &parent.transform());
        go->transform().SetPosition(f.center);
        // Made even for a field without items, so lowDensityRoot is always set. The high-density
        // and scenery roots keep their defaults unless the branch below sets them.
        GameObject* low = Group("LowDensity", go);
        for (const TownStealable& s : f.items) Stealable(s, *low);
        // Added after its objects: a field collects them in Init, and its Awake has nothing to do.
        auto* field = go->AddComponent<RefreshField>();
        field->fieldType = f.type;
        field->FieldCenter = f.center;
        field->lowDensityRoot = &low->transform();
        // A weak device would remove the high-density set at the field's Init: it is not built
        // at all, so nothing listed here is ever destroyed.
        if (!f.highItems.empty() && !QualityManager::ShouldRemoveHighBuild()) {
            GameObject* high = Group("HighDensity", go);
            for (const TownStealable& s : f.highItems) Stealable(s, *high);
            field->highDensityRoot = &high->transform();
            // Set together with the high-density root, so the flag and the root agree.
            field->withDensityLevel = true;
            // Scenery is part of the high-density set: it is placed only where high-density items
            // are built too.
            if (!f.highScenery.empty()) {
                GameObject* scenery = Group("MarkDestory", go);
                for (const TownThing& t : f.highScenery) Place(t, *scenery, t.kind);
                field->MarkDestoryRoot = &scenery->transform();
            }
        }
        town_.fields.push_back(field);
    }

private:
    Scene& scene_;
    Town& town_;
    // The next automatic variant of each kind; a kind seen for the first time starts at 0. A thing
    // with its own variant does not advance the count: variants -1, 3, -1 of one kind come out as
    // 0, 3, 1. The count follows build order, so an automatic thing added early shifts the colours
    // of later ones of its kind.
    std::map<std::string, int> variants_;
};

}  // namespace

Town BuildTown(Scene& scene, const TownMap& map) {
    Town town;
    // Writes into the local town by reference, so town has to be declared before it.
    Builder b(scene, town);
    town.root = scene.CreateGameObject(map.name);
    GameObject* ground = b.Group("Ground", town.root);
    for (const TownThing& t : map.ground) b.Place(t, *ground, t.kind);
    GameObject* props = b.Group("Props", town.root);
    for (const TownThing& t : map.props) b.Place(t, *props, t.kind);
    GameObject* solids = b.Group("Solids", town.root);
    for (const TownThing& t : map.solids) b.Solid(t, *solids);
    GameObject* rooms = b.Group("Rooms", town.root);
    for (const TownRoom& r : map.rooms) b.Room(r, *rooms);
    GameObject* fields = b.Group("Fields", town.root);
    for (const TownField& f : map.fields) b.Field(f, *fields);

    // The map comes last, so that it finds every field when it is created.
    town.map = town.root->AddComponent<MapInfo>();
    town.map->SpecialPoint = map.specialPoint;
    town.map->PlayerBirthPoints = map.playerBirthPoints;
    town.map->GiftPoints = map.giftPoints;
    town.map->AIBirthPoints = map.aiBirthPoints;
    for (const TownKeyArea& k : map.keyBirthPoints) town.map->keyBirthPoints.push_back({k.center, k.radius});
    return town;
}

std::optional<Town> LoadTown(Scene& scene, DataReport& report, std::string_view path) {
    std::unique_ptr<TownMap> map = LoadTownMap(path, report);
    // Leaves before anything is created, so a map that cannot be loaded adds no objects to the
    // scene.
    if (!map) return std::nullopt;
    return BuildTown(scene, *map);
}

}  // namespace mobtown::content
