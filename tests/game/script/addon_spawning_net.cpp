/*
 * Spawns parts of a hand-built addon from Lua and checks the results in the world's lists of
 * zones, vehicles and dynamic objects. The world is shared between tests, so SetUp notes the list
 * sizes, installs its own operators and appends the addon, and TearDown undoes this. New entries
 * are found by counting on from the noted sizes. A spawn goes from the script to the operators, on
 * to the scene, and comes back through the scene's script pointer as an announcement, which the
 * operators record in order.
 */
#include "support/addon_script_host.h"
#include "support/kept_log.h"
#include "support/journey_boat.h"
#include "support/session_world.h"
#include "support/world_content_flag.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/script/c_script_operators.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/environment/ocean/c_terrain_physics_mesh.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Scripts spawn the locations and components of an addon of the test's own into the
// journey's world (generated tiles, physics, the test boat as the addon's vehicle), through
// the real operators; what the spawns announce is read from the operators.

namespace
{

const char* const spawn_addon_folder = "data/missions/t514_spawn";

// One recorded announcement. The name is a copy, so it stays readable after the component is gone.
// The id is 0 for zones and creatures, and the live object's id for vehicles, objects and
// characters.
struct spawn_announcement
{
    uint32_t id;
    std::string name;
    uint32_t kind;
    uint32_t addon;
};

// The real operators, keeping what each spawn announced to the scripts.
class announcing_operators final : public c_script_operators
{
public:
    // The scene calls this through its scripts pointer, which SetUp aims at this object. The call
    // is recorded and not passed on to the base class.
    void on_spawn_addon_component(uint32_t id, const mm_string& display_name, uint32_t component_type,
                                  uint32_t addon_index) override
    {
        announced.push_back({id, display_name.c_str(), component_type, addon_index});
    }
    std::vector<spawn_announcement> announced;
};

c_playlist_location* spawn_location_of(c_playlist& addon, const char* name, const char* tile)
{
    auto* location = new c_playlist_location;
    location->name.assign_c_string(name);
    location->tile.assign_c_string(tile);
    addon.locations.push_back_owned(location);
    return location;
}

// Kinds used here are 0 zone, 1 object, 2 character, 3 vehicle and 12 creature. Components are
// numbered from 0 in the order they are added, which is the index scripts pass; the id is a
// separate number that links a zone to its vehicle and names the vehicle's file. The tag text
// stays empty unless a caller sets it.
c_playlist_location_component* spawn_component_of(c_playlist_location& location, uint32_t kind, uint32_t id,
                                                  const char* display_name)
{
    auto* component = new c_playlist_location_component;
    component->component_type = kind;
    component->id = id;
    component->display_name.assign_c_string(display_name);
    component->spawn_bounds = {{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}};
    location.components.push_back_owned(component);
    return component;
}

// The addon: 0 "harbour" (the boat as vehicle 7, a zone hanging on it, a character of type
// 0), 1 and 2 both "twin" (one zone each), 3 "broken" (a vehicle without a file, a zone on
// it, an object), 4 "creatures" (kinds 103 and 0), 5 on the named tile (an object placed
// inside its location).
c_playlist* make_spawn_addon(const std::string& tile_name)
{
    auto* addon = new c_playlist;
    addon->folder_path.assign_c_string(spawn_addon_folder);
    addon->file_store = addon_store_user;
    addon->name.assign_c_string("Spawn Addon");
    c_playlist_location* harbour = spawn_location_of(*addon, "harbour", "");
    // Id 7 leads to "vehicle_7.xml" in the addon's folder, the file SetUp copies there.
    spawn_component_of(*harbour, 3, 7, "Tug");
    c_playlist_location_component* deck = spawn_component_of(*harbour, 0, 8, "deck");
    // This names the component id 7, not a live vehicle. Once spawned with its location, the zone
    // carries the id of the vehicle record instead.
    deck->vehicle_parent_id = 7;
    deck->name.assign_c_string("a,b");
    // The two placements differ on purpose: 5 along x inside the location, 3 up from the parent
    // vehicle. A test can tell from the zone's position which of them was used.
    deck->spawn_transform.m[12] = 5.0f;
    deck->vehicle_parent_transform.m[13] = 3.0f;
    spawn_component_of(*harbour, 2, 9, "Skipper")->character_type = 0;
    // Two locations share a name and differ in their zones, so the zone's display name shows which
    // one a search by name chose.
    spawn_component_of(*spawn_location_of(*addon, "twin", ""), 0, 10, "first");
    spawn_component_of(*spawn_location_of(*addon, "twin", ""), 0, 11, "second");
    c_playlist_location* broken = spawn_location_of(*addon, "broken", "");
    // There is no "vehicle_12.xml" in the folder, so reading this vehicle fails while its
    // neighbours can still spawn.
    spawn_component_of(*broken, 3, 12, "Wreck");
    spawn_component_of(*broken, 0, 13, "orphan")->vehicle_parent_id = 12;
    spawn_component_of(*broken, 1, 14, "crate");
    c_playlist_location* creatures = spawn_location_of(*addon, "creatures", "");
    spawn_component_of(*creatures, 12, 15, "odd")->creature_type = 103;
    spawn_component_of(*creatures, 12, 16, "crab")->creature_type = 0;
    c_playlist_location* island = spawn_location_of(*addon, "island", tile_name.c_str());
    c_playlist_location_component* post = spawn_component_of(*island, 1, 17, "post");
    // Spawned alone, this object is expected at the tile's origin. For a tile in cell (2, 3) that
    // is x 2000 and z 3000; adding the place inside the location would give 2030 and 3040.
    post->spawn_transform.m[12] = 30.0f;
    post->spawn_transform.m[14] = 40.0f;
    return addon;
}

class addon_spawning : public testing::Test
{
protected:
    test_session_world* shared = nullptr;
    announcing_operators operators;
    // The scene's script pointer as it was before the test, put back in TearDown because the
    // operators die with the fixture.
    c_script_operators_base* kept_scripts = nullptr;
    uint32_t addon_index = 0;
    uint32_t zones_before = 0;
    uint32_t vehicles_before = 0;
    // A tile name with one placed record within the search's 50 km, and that record's cell.
    std::string tile_name;
    // Counted in cells of 1000 m; y holds the cell's z.
    mm_vec2_s32 tile_cell{};

    c_scene& world() const { return shared->world(); }

    void SetUp() override
    {
        shared = &test_session_world::shared();
        ASSERT_TRUE(shared->awake);
        const std::filesystem::path folder = std::filesystem::path(shared->journey->user_folder()) / spawn_addon_folder;
        std::filesystem::create_directories(folder);
        // Overwriting is needed because the folder outlives a single test, and an existing file
        // would otherwise make the copy throw.
        std::filesystem::copy_file(journey_boat_path(), folder / "vehicle_7.xml",
                                   std::filesystem::copy_options::overwrite_existing);
        // Has to come before the addon is built, since the "island" location takes the name found
        // here.
        find_single_tile();
        ASSERT_FALSE(tile_name.empty());

        kept_scripts = world().scripts;
        world().scripts = &operators;
        operators.scene = &world();
        operators.files = &shared->platform.file_system;
        // The size before the append is the index the new addon gets. Scripts receive it as ADDON.
        addon_index = world().addon_library.playlists.size();
        world().addon_library.playlists.push_back_owned(make_spawn_addon(tile_name));
        zones_before = world().spawned_addon_components.size();
        vehicles_before = world().vehicle_spawns.records.size();
    }

    void TearDown() override
    {
        if (shared == nullptr || !shared->awake)
            return;
        world().scripts = kept_scripts;
        if (addon_index < world().addon_library.playlists.size())
            world().addon_library.playlists.remove_at(addon_index);
        // Removes from the end, so entries that were there before the test keep their indices.
        while (world().spawned_addon_components.size() > zones_before)
            world().spawned_addon_components.remove_at(world().spawned_addon_components.size() - 1);
        // Vehicles are marked and left for the world to remove. The condition of the tick_until
        // call below is never true, so it runs its full two ticks and gives the world time to act
        // on the marks.
        for (uint32_t i = vehicles_before; i < world().vehicle_spawns.records.size(); ++i)
            world().vehicle_spawns.records.get(i)->mark_despawn();
        shared->journey->tick_until([] { return false; }, 2);
    }

    // Collects the ordinary tiles near the middle by name, then takes the first name, in
    // alphabetical order, that has a single record. Uniqueness matters because the test expects
    // the object at exactly this cell, and a second record of the same name could be chosen
    // instead. If no name fits, tile_name stays empty, which SetUp checks.
    void find_single_tile()
    {
        std::map<std::string, std::vector<mm_vec2_s32>> cells;
        for (const c_pseudo_data_tile* record : world().tile_layout.all_cells)
            if (record->tile_file_name.length != 0 && std::abs(record->x) <= 45 && std::abs(record->z) <= 45 &&
                !tile_name_is_special_case(record->tile_file_name))
                cells[record->tile_file_name.c_str()].push_back({record->x, record->z});
        for (const auto& [name, found] : cells)
        {
            // Counts over the whole layout, beyond the 45 cells too. A name with one record at x
            // 10 and another at x 60 has found.size() 1 but anywhere 2, and is passed over.
            uint32_t anywhere = 0;
            for (const c_pseudo_data_tile* record : world().tile_layout.all_cells)
                anywhere += record->tile_file_name.equals_c_string(name.c_str());
            if (found.size() == 1 && anywhere == 1 && name.find("track") == std::string::npos)
            {
                tile_name = name;
                tile_cell = found.front();
                return;
            }
        }
    }

    // A script of the addon's own folder, with ADDON set to the addon's index.
    std::unique_ptr<c_playlist_lua_script> run(const std::string& source, const char* path = spawn_addon_folder)
    {
        // As with the queries, the operators are set before the real source runs. ADDON goes on a
        // line of its own in front of the source. An error in the script fails the test here but
        // still returns the script, so the caller's checks run as well.
        auto script = test_addon_script("", path);
        script->api_context.operators = &operators;
        script->run(mm_string(("ADDON = " + std::to_string(addon_index) + "\n" + source).c_str()));
        EXPECT_EQ(test_addon_last_error(*script), "");
        return script;
    }

    // The zone with number i among those made since SetUp. This relies on new zones being appended
    // and on the older ones staying in the list.
    const c_spawned_addon_component& zone_after(uint32_t i) const
    {
        return *world().spawned_addon_components.get(zones_before + i);
    }
    uint32_t zones_made() const { return world().spawned_addon_components.size() - zones_before; }
    // Counts records, including those already waiting to be removed.
    uint32_t vehicles_made() const { return world().vehicle_spawns.records.size() - vehicles_before; }
};

std::string text_of(c_playlist_lua_script& script, const char* name)
{
    return test_addon_global(script, name);
}

} // namespace

TEST_F(addon_spawning, a_location_goes_to_an_open_sea_cell_or_to_a_matrix_that_is_not_the_identity)
{
    // The identity matrix asks the spawn to choose a place, while a matrix with only the height
    // changed is used as given, so "kept" reads 0 7 0. Index 1.7 is cut to 1. The addon has
    // locations 0 to 5, which makes 6 the first index past the end. A failed call returns false
    // and a matrix whose entry 14 is 0, although the one passed in had 7 there.
    auto script = run("local m, ok = server.spawnAddonLocation(matrix.identity(), ADDON, 1)\n"
                      "sea = string.format('%g %g %g %s', m[13], m[14], m[15], tostring(ok))\n"
                      "local moved = matrix.identity()\n"
                      "moved[14] = 7\n"
                      "local m2, ok2 = server.spawnAddonLocation(moved, ADDON, 1.7)\n"
                      "kept = string.format('%g %g %g %s', m2[13], m2[14], m2[15], tostring(ok2))\n"
                      "local function failed(a, l)\n"
                      "  local m3, ok3 = server.spawnAddonLocation(moved, a, l)\n"
                      "  return string.format('%g %s', m3[14], tostring(ok3))\n"
                      "end\n"
                      "negative = failed(ADDON, -1)\n"
                      "past = failed(ADDON, 6)\n"
                      "no_addon = failed(ADDON + 1, 0)\n");
    const std::string sea = text_of(*script, "sea");
    double x = 0, y = 0, z = 0;
    // Room for seven characters and the terminator, matching the %7s in the scan below.
    char ok[8] = {};
    ASSERT_EQ(std::sscanf(sea.c_str(), "%lf %lf %lf %7s", &x, &y, &z, ok), 4) << sea;
    EXPECT_STREQ(ok, "true");
    EXPECT_EQ(y, 0.0);
    EXPECT_LE(std::hypot(x, z), 8000.0);
    // The chosen place is a cell's origin, so both coordinates are whole multiples of 1000.
    EXPECT_EQ(std::fmod(x, 1000.0), 0.0);
    EXPECT_EQ(std::fmod(z, 1000.0), 0.0);
    // Open sea: no record there, or an ocean record without a tile file.
    const c_pseudo_data_tile* at_cell = world().tile_layout.find_tile_at(x, z);
    // The message after the check is evaluated only when the check fails, and at_cell is then not
    // null.
    EXPECT_TRUE(at_cell == nullptr || at_cell->tile_file_name.empty()) << at_cell->tile_file_name.c_str();
    EXPECT_EQ(text_of(*script, "kept"), "0 7 0 true");
    for (const char* failed : {"negative", "past", "no_addon"})
        EXPECT_EQ(text_of(*script, failed), "0 false") << failed;

    // Five calls, two zones: the three that failed left nothing behind.
    ASSERT_EQ(zones_made(), 2u);
    EXPECT_STREQ(zone_after(0).display_name.c_str(), "first");
    EXPECT_EQ(math_mat4_f64_translation(zone_after(0).transform).x, x);
    EXPECT_EQ(math_mat4_f64_translation(zone_after(1).transform).y, 7.0);
    EXPECT_EQ(vehicles_made(), 0u);
}

TEST_F(addon_spawning, a_location_of_the_callers_addon_is_found_by_its_first_name)
{
    // The names are looked up in the addon whose folder the script runs from, so no index is
    // passed. A number in place of a name gives false without raising an error, which run checks.
    auto script = run("twin = server.spawnNamedAddonLocation('twin')\n"
                      "this = server.spawnThisAddonLocation('twin', matrix.translation(0, 9, 0))\n"
                      "unknown = server.spawnThisPlaylistMissionLocation('nope')\n"
                      "number = server.spawnNamedAddonLocation(12)\n");
    // The addon with "twin" is in the library, but this script's folder belongs to no addon, so
    // the search finds nothing.
    auto stranger = run("other = server.spawnNamedAddonLocation('twin')\n", "data/missions/elsewhere");
    EXPECT_EQ(text_of(*script, "twin"), "true");
    EXPECT_EQ(text_of(*script, "this"), "true");
    EXPECT_EQ(text_of(*script, "unknown"), "false");
    EXPECT_EQ(text_of(*script, "number"), "false");
    EXPECT_EQ(text_of(*stranger, "other"), "false");
    ASSERT_EQ(zones_made(), 2u);
    EXPECT_STREQ(zone_after(0).display_name.c_str(), "first");
    EXPECT_STREQ(zone_after(1).display_name.c_str(), "first");
    EXPECT_EQ(math_mat4_f64_translation(zone_after(1).transform).y, 9.0);
}

TEST_F(addon_spawning, single_components_spawn_with_their_tables_and_announcements)
{
    // Content 0 holds for the whole test. The script's creatures below spawn all the same; the
    // world's own spawn at the end is where the flag makes a difference.
    world_content_flag content(0);
    const double far_x = 3000.0, far_z = -3000.0;
    // Location 0 has components 0 to 2, so component 3 is the first one missing. The line helper
    // turns a returned table into one text and copes with nil, so successes and failures compare
    // alike.
    auto script = run("local function line(t, ok)\n"
                      "  if t == nil then return 'nil ' .. tostring(ok) end\n"
                      "  return string.format('%d %s %s %s %s %d %s', t.id, t.type, t.display_name, t.tags_full,\n"
                      "    tostring(t.tags[1]), #t.tags, tostring(ok))\n"
                      "end\n"
                      "local at = matrix.translation(3000, 0, -3000)\n"
                      "zone = line(server.spawnAddonComponent(matrix.identity(), ADDON, 1, 0))\n"
                      "local post = server.spawnAddonComponent(matrix.identity(), ADDON, 5, 0)\n"
                      "post_at = string.format('%g %g', post.transform[13], post.transform[15])\n"
                      "post_id = post.id\n"
                      "skipper = server.spawnAddonComponent(at, ADDON, 0, 2).id\n"
                      "odd = line(server.spawnAddonComponent(at, ADDON, 4, 0))\n"
                      "crab = line(server.spawnAddonComponent(at, ADDON, 4, 1))\n"
                      "past = line(server.spawnAddonComponent(at, ADDON, 0, 3))\n"
                      "negative = line(server.spawnAddonComponent(at, ADDON, -1, 0))\n"
                      "deck = line(server.spawnMissionComponent(at, ADDON, 0, 1, 0))\n");
    // An empty tag text still counts as one empty tag: the two empty fields leave three spaces in
    // a row before the 1. For the deck, "a,b" gives first tag "a" and count 2.
    EXPECT_EQ(text_of(*script, "zone"), "0 zone first   1 true");
    EXPECT_EQ(text_of(*script, "odd"), "0 creature odd   1 true");
    EXPECT_EQ(text_of(*script, "crab"), "0 creature crab   1 true");
    EXPECT_EQ(text_of(*script, "past"), "nil false");
    EXPECT_EQ(text_of(*script, "negative"), "nil false");
    EXPECT_EQ(text_of(*script, "deck"), "0 zone deck a,b a 2 true");

    // Placed at the found tile's origin, its place inside the location left out.
    EXPECT_EQ(text_of(*script, "post_at"),
              std::to_string(tile_cell.x * 1000) + " " + std::to_string(tile_cell.y * 1000));
    // The object's id comes back through Lua as text and is turned into a number to find the live
    // object.
    const dynamic_object_data* post = world().dynamic_objects.find(uint32_t(std::stoul(text_of(*script, "post_id"))));
    ASSERT_NE(post, nullptr);
    EXPECT_TRUE(post->is_mission);

    const dynamic_object_data* skipper = world().dynamic_objects.find(uint32_t(std::stoul(text_of(*script, "skipper"))));
    ASSERT_NE(skipper, nullptr);
    EXPECT_EQ(skipper->type, dynamic_object_type_character);
    EXPECT_EQ(skipper->char_type, 2);
    EXPECT_EQ(math_mat4_f64_translation(skipper->transform).x, far_x);
    EXPECT_EQ(math_mat4_f64_translation(skipper->transform).z, far_z);
    // Type 0 became 2 in the spawn, and the value is also written to the addon's own component,
    // not just to the spawned character.
    EXPECT_EQ(world().addon_library.playlists.get(addon_index)->locations.get(0)->components.get(2)->character_type, 2u);

    // The zone spawned alone, without a parent, stays where it was put.
    ASSERT_EQ(zones_made(), 2u);
    // Its x is 3000, not 3005, so the spawn_transform was left out, just as for the object on the
    // tile.
    c_spawned_addon_component& deck = *world().spawned_addon_components.get(zones_before + 1);
    EXPECT_EQ(deck.vehicle_parent_id, 0u);
    EXPECT_EQ(math_mat4_f64_translation(deck.get_world_transform()).x, far_x);

    std::vector<std::string> lines;
    // Live ids vary from run to run, so the text records whether the id is 0, not its value. Eight
    // spawn calls make six lines because the two that failed announce nothing.
    for (const spawn_announcement& made : operators.announced)
        lines.push_back(std::to_string(made.id != 0) + " " + made.name + " " + std::to_string(made.kind) + " " +
                        std::to_string(made.addon == addon_index));
    EXPECT_EQ(lines, (std::vector<std::string>{"0 first 0 1", "1 post 1 1", "1 Skipper 2 1", "0 odd 12 1",
                                               "0 crab 12 1", "0 deck 0 1"}));

    // The world's own spawn leaves the creature out without the content, unannounced.
    c_playlist automatic;
    // This addon stays local to the test and is handed straight to spawn_playlist. It asks for one
    // automatic spawn of a location holding a single creature.
    c_playlist_location* ocean = spawn_location_of(automatic, "env", "");
    ocean->is_env_mod = true;
    ocean->env_mod_spawn_num = 1;
    spawn_component_of(*ocean, 12, 1, "crab")->creature_type = 0;
    // Drops the script's announcements, so that an empty list afterwards speaks for the world's
    // spawn alone.
    operators.announced.clear();
    world().spawn_playlist(shared->platform.file_system, automatic, addon_index);
    EXPECT_TRUE(operators.announced.empty());
}

TEST_F(addon_spawning, a_vehicle_that_cannot_be_read_leaves_its_location_spawned_and_its_zone_unattached)
{
    auto script = run("local m, ok = server.spawnAddonLocation(matrix.translation(3000, 0, 3000), ADDON, 3)\n"
                      "spawned = ok\n");
    // One unreadable component does not fail the call: the result stays true and the remaining
    // components spawn.
    EXPECT_EQ(text_of(*script, "spawned"), "true");
    ASSERT_EQ(zones_made(), 1u);
    const c_spawned_addon_component& orphan = zone_after(0);
    EXPECT_STREQ(orphan.display_name.c_str(), "orphan");
    // The addon names 12 as the parent, but no such vehicle came to be, so the link is cleared
    // instead of keeping the component id.
    EXPECT_EQ(orphan.vehicle_parent_id, 0u);
    EXPECT_EQ(orphan.parent_vehicle, nullptr);
    // The zone and the object, in component order; the vehicle that could not be read is not
    // announced.
    ASSERT_EQ(operators.announced.size(), 2u);
    EXPECT_EQ(operators.announced[0].name, "orphan");
    EXPECT_EQ(operators.announced[1].name, "crate");
    EXPECT_NE(world().dynamic_objects.find(operators.announced[1].id), nullptr);
    // The list's record of the unread file is only waiting for the world to remove it.
    for (uint32_t i = vehicles_before; i < world().vehicle_spawns.records.size(); ++i)
        EXPECT_TRUE(world().vehicle_spawns.records.get(i)->despawn_pending);
}

TEST_F(addon_spawning, a_zone_on_the_locations_vehicle_follows_it_through_the_physics)
{
    auto script = run("local m, ok = server.spawnAddonLocation(matrix.translation(110, 4, 300), ADDON, 0)\n"
                      "spawned = ok\n");
    ASSERT_EQ(text_of(*script, "spawned"), "true");
    ASSERT_EQ(vehicles_made(), 1u);
    c_vehicle_spawn_record& tug = *world().vehicle_spawns.records.get(vehicles_before);
    // The path is the addon's folder, "vehicle_", the component's id and ".xml".
    EXPECT_STREQ(tug.file_name.c_str(), "data/missions/t514_spawn/vehicle_7.xml");
    ASSERT_EQ(zones_made(), 1u);
    c_spawned_addon_component& deck = *world().spawned_addon_components.get(zones_before);
    // The component id 7 has been replaced by the live record's id, and the zone also points at
    // the record itself.
    EXPECT_EQ(deck.vehicle_parent_id, tug.id);
    EXPECT_EQ(deck.parent_vehicle, &tug);
    ASSERT_EQ(operators.announced.size(), 3u);
    EXPECT_EQ(operators.announced[0].id, tug.id);
    EXPECT_EQ(operators.announced[0].kind, 3u);

    // The record exists at once, but its entry may be null until the vehicle has loaded, so the
    // test waits, for at most 1200 ticks.
    ASSERT_TRUE(shared->journey->tick_until([&] { return tug.entry != nullptr && tug.entry->is_spawned(); }, 1200));
    // The record takes the live vehicle's transform at the world's next updates.
    shared->journey->tick_until([] { return false; }, 5);
    // The zone's place in the vehicle's own frame stays while the vehicle moves.
    const auto local_place = [&] {
        // Takes the zone's world position back into the vehicle's frame. A zone that follows keeps
        // the same local point however the boat moves or turns.
        return math_mat4_f64_transform_point(math_mat4_f64_inverse(tug.transform),
                                             math_mat4_f64_translation(deck.get_world_transform()));
    };
    const mm_vec3_f64 start = math_mat4_f64_translation(tug.transform);
    const mm_vec3_f64 local_start = local_place();
    // Without real movement the comparison below would prove nothing. A zone left behind would be
    // off by about the 0.2 m moved, far beyond the tolerance of 1e-6.
    ASSERT_TRUE(shared->journey->tick_until(
        [&] {
            const mm_vec3_f64 at = math_mat4_f64_translation(tug.transform);
            return std::hypot(at.x - start.x, at.y - start.y, at.z - start.z) > 0.2;
        },
        600));
    const mm_vec3_f64 local_now = local_place();
    EXPECT_NEAR(local_now.x, local_start.x, 1e-6);
    EXPECT_NEAR(local_now.y, local_start.y, 1e-6);
    EXPECT_NEAR(local_now.z, local_start.z, 1e-6);
    // Hung 3 m above the middle of the vehicle's blocks.
    mm_aabb_f64 bounds{};
    // With blocks from y -1 to 2 the middle is 0.5 and the zone belongs at 3.5. The 3 is the
    // height set in the deck's vehicle_parent_transform.
    tug.entry->group->get_bounds(bounds);
    EXPECT_NEAR(local_now.y, (bounds.min.y + bounds.max.y) * 0.5 + 3.0, 1e-6);
}

TEST_F(addon_spawning, the_sea_floor_and_a_tiles_purchase_are_read_under_the_matrix)
{
    c_pseudo_data_tile* tile = world().tile_layout.find_tile_at_cell(tile_cell.x, tile_cell.y);
    ASSERT_NE(tile, nullptr);
    // The tile belongs to the shared world, so both flags are kept and put back before later tests
    // can see the change.
    const bool kept_purchasable = tile->is_purchasable;
    const bool kept_purchased = tile->purchased;
    // The point lies 100 m along x from the tile's origin: cell (2, 3) gives (2100, 0, 3000).
    const std::string tile_at =
        "matrix.translation(" + std::to_string(tile_cell.x * 1000 + 100) + ", 0, " + std::to_string(tile_cell.y * 1000) + ")";
    // Sets both flags and asks with a fresh script. The answer is true only for a tile that is
    // both purchasable and purchased, so a purchased flag alone gives false.
    const auto purchased = [&](bool purchasable, bool bought) {
        tile->is_purchasable = purchasable;
        tile->purchased = bought;
        auto script = run("result = server.getTilePurchased(" + tile_at + ")\n");
        return text_of(*script, "result");
    };
    EXPECT_EQ(purchased(true, true), "true");
    EXPECT_EQ(purchased(true, false), "false");
    EXPECT_EQ(purchased(false, true), "false");
    tile->is_purchasable = kept_purchasable;
    tile->purchased = kept_purchased;

    // Open sea has no tile record.
    mm_vec2_s32 sea{};
    float distance_squared = 0.0f;
    // Searches from the middle of the world out to 8000 m, the distance the first spawning test
    // also allows.
    ASSERT_TRUE(world().tile_layout.find_empty_cell_in_range({}, 0.0f, 8000.0f, {}, sea, distance_squared));
    auto script = run("local at = matrix.translation(" + std::to_string(sea.x * 1000) + ", 0, " +
                      std::to_string(sea.y * 1000) + ")\n"
                      "open = server.getTilePurchased(at)\n"
                      "floor = string.format('%.9g', server.getOceanFloor(at))\n");
    EXPECT_EQ(text_of(*script, "open"), "false");
    // Recomputes the floor from the layout's island records, so the expected height follows
    // whatever world was generated.
    std::vector<terrain_control_point> points;
    for (const tile_island_record& island : world().tile_layout.island_records)
        points.push_back({island.tile_x, island.tile_z, island.x, island.z, island.sea_floor_height});
    char expected[32];
    // Nine significant digits are enough to tell any two 32-bit floats apart, so comparing the
    // texts loses nothing at that precision.
    std::snprintf(expected, sizeof expected, "%.9g", double(sea_floor_height_at(sea.x * 1000.0, sea.y * 1000.0, points)));
    EXPECT_EQ(text_of(*script, "floor"), expected);
}

// An addon file carrying NaN and infinity in its placements, as a damaged or hand-edited
// workshop item may: the real reader leaves those components out with a line and loads
// the rest, and a script's placement or a component that still is not finite spawns nothing.
TEST_F(addon_spawning, placements_that_are_not_numbers_go_no_further_than_the_reader_or_the_spawn)
{
    // Set up ahead of the load, whose line is asked for below.
    test_kept_log log;
    const char* const folder = "data/missions/t890_drifting";
    const std::filesystem::path file = std::filesystem::path(shared->journey->user_folder()) / folder / "playlist.xml";
    std::filesystem::create_directories(file.parent_path());
    // Of four components three carry a value that is not finite, each in a different field: the
    // spawn transform, the vehicle parent transform and the local offset. Attribute "31" is row 3,
    // column 1, the height, so "kept" ends up at y 5. The temporary stream closes at the end of
    // the statement, which puts the whole text on disk before the load.
    std::ofstream(file) << "<playlist name=\"Drifting\"><locations location_id_counter=\"1\" component_id_counter=\"4\">"
                           "<locations><l id=\"1\" name=\"raft\"><components>"
                           "<c id=\"1\" display_name=\"lost\"><spawn_transform 30=\"nan\"/></c>"
                           "<c component_type=\"1\" id=\"2\" display_name=\"adrift\">"
                           "<vehicle_parent_transform 00=\"inf\"/></c>"
                           "<c id=\"3\" display_name=\"kept\"><spawn_transform 31=\"5\"/></c>"
                           "<c id=\"4\" display_name=\"off\"><spawn_local_offset z=\"-inf\"/></c>"
                           "</components></l></locations></locations></playlist>";
    auto* drifting = new c_playlist;
    ASSERT_TRUE(drifting->load(shared->platform.file_system, mm_string(folder), addon_store_user));
    ASSERT_EQ(drifting->locations.size(), 1u);
    ASSERT_EQ(drifting->locations.get(0)->components.size(), 1u);
    EXPECT_STREQ(drifting->locations.get(0)->components.get(0)->display_name.c_str(), "kept");
    // The three are reported together in one line, which names the first of them by its id.
    EXPECT_EQ(log.count(std::string("Addon \"Drifting\" (") + folder +
                        "): location 1: left out 3 components whose placement is not a number, the first component 1"),
              1u);
    // The test's addon was the last in the list, so its replacement gets the same index. ADDON
    // stays right, and TearDown removes the new addon. The library owns it from here, while the
    // pointer is still used below.
    world().addon_library.playlists.remove_at(addon_index);
    world().addon_library.playlists.push_back_owned(drifting);

    // In Lua 0 / 0 is NaN and 1 / 0 is infinity. Unlike a bad component, a bad matrix fails the
    // whole call, and the matrix returned has 0 in entry 13, not the NaN.
    auto script = run("local m, ok = server.spawnAddonLocation(matrix.translation(3000, 0, 3000), ADDON, 0)\n"
                      "spawned = ok\n"
                      "local nan = matrix.translation(0 / 0, 0, 0)\n"
                      "local m2, ok2 = server.spawnAddonLocation(nan, ADDON, 0)\n"
                      "nan_location = string.format('%s %g', tostring(ok2), m2[13])\n"
                      "local t, ok3 = server.spawnAddonComponent(matrix.translation(0, 1 / 0, 0), ADDON, 0, 0)\n"
                      "inf_component = tostring(t) .. ' ' .. tostring(ok3)\n");
    EXPECT_EQ(text_of(*script, "spawned"), "true");
    EXPECT_EQ(text_of(*script, "nan_location"), "false 0");
    EXPECT_EQ(text_of(*script, "inf_component"), "nil false");
    ASSERT_EQ(zones_made(), 1u);
    EXPECT_STREQ(zone_after(0).display_name.c_str(), "kept");
    EXPECT_EQ(math_mat4_f64_translation(zone_after(0).transform).y, 5.0);

    // A component that reached the list some other way is refused where it would spawn.
    drifting->locations.get(0)->components.get(0)->spawn_local_offset.x = std::nanf("");
    auto again = run("local m, ok = server.spawnAddonLocation(matrix.translation(3000, 0, 3000), ADDON, 0)\n"
                     "spawned = ok\n");
    // The location still counts as spawned although its one component was refused. Zones and
    // announcements both stay at 1, from the earlier good spawn.
    EXPECT_EQ(text_of(*again, "spawned"), "true");
    EXPECT_EQ(zones_made(), 1u);
    EXPECT_EQ(log.count("Addon \"Drifting\": component 3 would spawn at a place that is not a number"), 1u);
    EXPECT_EQ(operators.announced.size(), 1u);
}
