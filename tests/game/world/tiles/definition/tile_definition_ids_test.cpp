/*
 * Checks how a tile definition names and numbers its objects and which object a lookup returns
 * when several share a name. A name is mostly built from the length of the object's list, while
 * the numeric id comes from one counter shared by all lists, so names can repeat where numbers do
 * not. The helper fixture puts one object of the same name in each list. Finding and removing that
 * name until nothing is left then reveals the order in which a lookup walks the lists.
 */
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "engine/foundation/math/mm_random.h"
#include "game/world/objects/markers/c_ladder_registry.h"

#include "support/tile_definition_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// The length is passed on, so the comparison covers the whole string and not just the part up to a
// first zero byte.
std::string tile_ids_text(const mm_string& s)
{
    return std::string(s.c_str(), s.length);
}

// One object called "same" in every list, each known by its list's name.
struct tile_ids_one_of_each
{
    c_scene_tile_definition tile;
    // Pairs a list's name with the object put there. The pointers belong to the tile's lists, so
    // an entry is good only for comparing once its object has been removed.
    std::vector<std::pair<std::string, c_scene_object*>> objects;

    tile_ids_one_of_each()
    {
        // Generic over the list type, because each list holds its own class of object; the result
        // is kept as the common base pointer.
        auto put = [&](const char* list_name, auto& list) { objects.emplace_back(list_name, tile_definition_put(list, "same")); };
        put("meshes", tile.meshes);
        put("physics_objects", tile.physics_objects);
        put("physics_meshes", tile.physics_meshes);
        put("physics_dynamics", tile.physics_dynamics);
        put("lights_omni", tile.lights_omni);
        put("lights_spot", tile.lights_spot);
        put("lights_tube", tile.lights_tube);
        put("screens", tile.screens);
        put("edit_areas", tile.edit_areas);
        put("interactables", tile.interactables);
        put("door_logic_nodes", tile.door_logic_nodes);
        put("light_logic_nodes", tile.light_logic_nodes);
        put("rotation_logic_nodes", tile.rotation_logic_nodes);
        put("hangar_door_logic_nodes", tile.hangar_door_logic_nodes);
        put("audio_logic_nodes", tile.audio_logic_nodes);
        put("tile_markers", tile.tile_markers);
        put("mission_zones", tile.mission_zones);
        put("ladders", tile.ladders);
        put("perches", tile.perches);
        put("dynamic_markers", tile.dynamic_markers);
        put("fires", tile.fires);
        put("train_tracks", tile.train_tracks);
        put("volcano_markers", tile.volcano_markers);
        put("mineral_rocks", tile.mineral_rocks);
    }

    // Compares addresses only and never reads the object. "none" stands for a lookup that found
    // nothing, "unknown" for an object this fixture did not put in, so both show up by name in a
    // failed comparison.
    std::string list_of(const c_scene_object* object) const
    {
        for (const auto& [name, held] : objects)
            if (held == object)
                return name;
        return object == nullptr ? "none" : "unknown";
    }

    // The lists in the order a lookup meets them: each found object is removed in turn.
    template <class find_t>
    std::vector<std::string> order_found(find_t&& find)
    {
        std::vector<std::string> order;
        while (c_scene_object* found = find())
        {
            // The list's name is noted before the removal, so the pointer is not used afterwards.
            order.push_back(list_of(found));
            // A failed removal would let the same object be found forever; the break ends the loop
            // and leaves a short order that fails the comparison.
            if (!tile.remove_object(found, nullptr, nullptr))
                break;
        }
        return order;
    }
};

// Shared by the lookup by name and the renumbering, which must walk the lists alike: the object in
// the n-th list here gets numeric id n.
const std::vector<std::string> tile_ids_lookup_order = {
    "meshes",           "lights_omni",          "lights_spot",     "lights_tube",         "edit_areas",
    "interactables",    "door_logic_nodes",     "light_logic_nodes", "hangar_door_logic_nodes",
    "rotation_logic_nodes", "audio_logic_nodes", "screens",        "physics_meshes",      "physics_objects",
    "physics_dynamics", "tile_markers",         "mission_zones",   "dynamic_markers",     "train_tracks",
    "ladders",          "perches",              "fires",           "volcano_markers",     "mineral_rocks"};

} // namespace

TEST(tile_definition_ids, new_objects_take_their_lists_count_and_the_next_numeric_id)
{
    c_scene_tile_definition tile;
    EXPECT_EQ(tile.sea_floor_height, -6.0f);
    c_ladder_registry ladders;
    struct made
    {
        c_scene_object* object;
        const char* id;
        uint32_t numeric_id;
    };
    // A braced list is evaluated from left to right, so the calls run in the order written and the
    // numeric ids must come out as 1 to 12. The number in a name is the length of the object's own
    // list before the add: the third omni light is "omni2". The train track is the exception, as
    // it is the first of its list but is named after its numeric id, 12.
    const made cases[] = {
        {tile.add_light_omni({1, 0, 0}), "omni0", 1},
        {tile.add_light_omni({2, 0, 0}), "omni1", 2},
        {tile.add_light_omni({3, 0, 0}), "omni2", 3},
        {tile.add_physics_mesh(nullptr, nullptr, mm_string("collision/none.phys"), {}), "physics_mesh0", 4},
        {tile.add_ladder(ladders, {0, 0, 5}, 3.0f), "ladder_0", 5},
        {tile.add_dynamic_marker({0, 1, 0}, 12), "dynamic_marker_item0", 6},
        {tile.add_hangar_door_logic({}), "multi_switch0", 7},
        {tile.add_light_logic({}), "light_switch0", 8},
        {tile.add_mission_zone({}), "mission_zone0", 9},
        {tile.add_volcano_marker({}), "volcano0", 10},
        {tile.add_mineral_rock({}), "mineral0", 11},
        {tile.add_train_track({}), "train_12", 12},
    };
    for (const made& c : cases)
    {
        ASSERT_NE(c.object, nullptr) << c.id;
        EXPECT_EQ(tile_ids_text(c.object->id), c.id);
        EXPECT_EQ(c.object->numeric_id, c.numeric_id) << c.id;
    }
    EXPECT_EQ(tile.last_numeric_id, 12u);
    ASSERT_EQ(tile.physics_meshes.size(), 1u);
    EXPECT_EQ(tile.physics_meshes.get(0), cases[3].object);
    // The defaults set by the definition itself.
    EXPECT_EQ(tile.lights_omni.get(0)->radius, 20.0f);
    EXPECT_EQ(tile.ladders.get(0)->height, 3.0f);
    EXPECT_EQ(tile.mission_zones.get(0)->zone_type, c_scene_object_tile_zone::zone_type_deliver_mission);
    EXPECT_EQ(tile.volcano_markers.get(0)->eruption_radius, 1000.0f);
    // This fire, the dynamic object and the tube below take the numbers 13, 14 and 15, which is
    // why the counter stands at 15 after the clear.
    EXPECT_EQ(tile.add_fire({})->size, 2.0f);
    EXPECT_EQ(tile.add_physics_dynamic(nullptr, {})->mass, 1.0f);
    const c_scene_object_light_tube* tube = tile.add_light_tube({});
    EXPECT_EQ(tube->length, 8.0f);
    EXPECT_EQ(tube->radius, 10.0f);

    // The counter runs on through a clear until the objects are numbered again.
    tile.clear();
    EXPECT_EQ(tile.last_numeric_id, 15u);
    // The list is empty again, so the name starts over at 0 while the numeric id goes on to 16.
    EXPECT_EQ(tile_ids_text(tile.add_light_omni({})->id), "omni0");
    EXPECT_EQ(tile.lights_omni.get(0)->numeric_id, 16u);
    tile.renumber_objects();
    EXPECT_EQ(tile.last_numeric_id, 1u);
    // Numbering starts at 1, so 0 belongs to no object.
    EXPECT_EQ(tile.find_object_by_id(0), nullptr);
    EXPECT_EQ(tile.find_object_by_id(1), tile.lights_omni.get(0));
}

TEST(tile_definition_ids, a_removed_name_comes_back_and_lookups_take_the_first_in_the_list)
{
    c_scene_tile_definition tile;
    c_scene_object* mesh0 = tile.add_static_mesh(nullptr, nullptr, mm_string("meshes/none.mesh"), {});
    c_scene_object* mesh1 = tile.add_static_mesh(nullptr, nullptr, mm_string("meshes/none.mesh"), {});
    ASSERT_TRUE(tile.remove_object(mesh0, nullptr, nullptr));
    ASSERT_EQ(tile.meshes.size(), 1u);
    c_scene_object* again = tile.add_static_mesh(nullptr, nullptr, mm_string("meshes/none.mesh"), {});
    // One mesh is left when this one is added, so the count gives "mesh1" a second time. The name
    // is not checked against those in use, and lookups return the older object because it stands
    // first in the list.
    EXPECT_EQ(tile_ids_text(again->id), "mesh1");
    EXPECT_EQ(tile.find_object_by_name(mm_string("mesh1")), mesh1);
    EXPECT_EQ(tile.find_object(mm_string("mesh1"), 7), mesh1);
    // Names are compared with regard to case.
    EXPECT_EQ(tile.find_object_by_name(mm_string("Mesh1")), nullptr);
    EXPECT_EQ(tile.find_object_by_name(mm_string("mesh0")), nullptr);

    // Removal fills the gap with the last object.
    c_scene_object* mesh2 = tile.add_static_mesh(nullptr, nullptr, mm_string("meshes/none.mesh"), {});
    // The list is mesh1, again, mesh2. Taking out the first moves mesh2 into slot 0 and leaves
    // "again" in slot 1, so an index kept across a removal may point to another object.
    ASSERT_TRUE(tile.remove_object(mesh1, nullptr, nullptr));
    ASSERT_EQ(tile.meshes.size(), 2u);
    EXPECT_EQ(tile.meshes.get(0), mesh2);
    EXPECT_EQ(tile.meshes.get(1), again);

    // An object of another definition, or of no list at all, is not removed.
    c_scene_tile_definition other;
    c_scene_object* foreign = other.add_light_omni({});
    EXPECT_FALSE(tile.remove_object(foreign, nullptr, nullptr));
    EXPECT_EQ(other.lights_omni.size(), 1u);
    c_scene_object loose;
    EXPECT_FALSE(tile.remove_object(&loose, nullptr, nullptr));
    EXPECT_FALSE(tile.remove_object(nullptr, nullptr, nullptr));
}

TEST(tile_definition_ids, a_taken_train_name_gives_a_duplicate_name_with_the_same_numeric_id)
{
    // The replacement name holds a random number, so the range is checked under several seeds.
    for (uint32_t seed : {1u, 2u, 77u, 4242u})
    {
        mm_srand(seed);
        c_scene_tile_definition tile;
        tile_definition_put(tile.train_tracks, "train_7");
        // The next number is 7, which makes the new track ask for the name already taken above.
        tile.last_numeric_id = 6;
        c_scene_object_train_track* track = tile.add_train_track({});
        const std::string id = tile_ids_text(track->id);
        ASSERT_EQ(id.rfind("duplicate_", 0), 0u) << id;
        // Skips the 10 characters of "duplicate_" to read the number behind them.
        const long number = std::strtol(id.c_str() + 10, nullptr, 10);
        EXPECT_GE(number, 1000) << id;
        // The bounds are 1000 plus 0 and 1000 plus 32767.
        EXPECT_LE(number, 33767) << id;
        // The clash changes the name only; the counter still moves by one.
        EXPECT_EQ(track->numeric_id, 7u);
        // Without the clash the name is the numeric id's.
        EXPECT_EQ(tile_ids_text(tile.add_train_track({})->id), "train_8");
    }
}

TEST(tile_definition_ids, the_list_orders_of_the_lookups_and_the_numbering)
{
    tile_ids_one_of_each by_name;
    EXPECT_EQ(by_name.order_found([&] { return by_name.tile.find_object_by_name(mm_string("same")); }),
              tile_ids_lookup_order);

    tile_ids_one_of_each numbered;
    numbered.tile.renumber_objects();
    EXPECT_EQ(numbered.tile.last_numeric_id, 24u);
    std::vector<std::string> by_number;
    // One object in each of 24 lists makes the n-th number stand for the n-th list, so looking up
    // 1 to 24 spells out the numbering order.
    for (uint32_t n = 1; n <= 24; ++n)
        by_number.push_back(numbered.list_of(numbered.tile.find_object_by_id(n)));
    EXPECT_EQ(by_number, tile_ids_lookup_order);
    EXPECT_EQ(numbered.tile.find_object_by_id(25), nullptr);

    // The parents' and targets' lookup declares its own order.
    tile_ids_one_of_each by_container;
    // It differs from the order above early on: physics_objects comes second here but fourteenth
    // there. With equal names in different lists, the two lookups can therefore return different
    // objects.
    const std::vector<std::string> find_order = {
        "meshes",           "physics_objects",   "physics_meshes",    "physics_dynamics", "lights_omni",
        "lights_spot",      "lights_tube",       "screens",           "edit_areas",       "interactables",
        "door_logic_nodes", "light_logic_nodes", "hangar_door_logic_nodes", "audio_logic_nodes",
        "rotation_logic_nodes", "tile_markers",  "mission_zones",     "dynamic_markers",  "ladders",
        "perches",          "fires",             "train_tracks",      "volcano_markers",  "mineral_rocks"};
    EXPECT_EQ(by_container.order_found([&] { return by_container.tile.find_object(mm_string("same"), 0); }),
              find_order);
}
