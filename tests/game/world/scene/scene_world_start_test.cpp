/*
 * Starts a new game in a data folder built for the suite, then checks which addons are loaded,
 * which scripts start and where addon locations are placed. The slow set-up runs once and the
 * tests share its world, so they take counts on entry and look for growth rather than totals.
 * Automatic placement is exercised through spawn_playlist, with playlists built in memory, and
 * single locations through spawn_addon_location, with the addon written to disk.
 */
#include "engine/foundation/files/mm_data_directory.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/c_application_data.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include "support/data_folder.h"
#include "support/fake_workshop.h"
#include "support/host_flag.h"
#include "support/kept_log.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

// A world generated from the tiles the world generator wrote, started as a new game with an
// addon folder of the test's own under "data/missions".

namespace
{

// The id returns in the file name vehicle_7.xml and in the vehicle_parent_id of the components
// hung on the vehicle, so a new value needs the file written in SetUpTestSuite renamed as well.
constexpr uint32_t world_start_vehicle_id = 7;
const char* const world_start_addon_folder = "data/missions/fixture_addon";
// Another addon of the same name with a script and locations of its own.
const char* const world_start_twin_folder = "data/missions/fixture_twin";

// The playlist holds the location from here on; the returned pointer serves for adding components
// and for comparing with a placement's location while the playlist lives. A count of 0 asks for
// every matching tile, and a location that isn't automatic is left out by spawn_playlist.
c_playlist_location* world_start_location(c_playlist& playlist, uint32_t id, const char* tile, uint32_t count,
                                          bool automatic = true)
{
    c_playlist_location* location = new c_playlist_location;
    location->id = id;
    location->tile.assign_c_string(tile);
    location->is_env_mod = automatic;
    location->env_mod_spawn_num = count;
    playlist.locations.push_back_owned(location);
    return location;
}

// The kinds used in this suite are 3 for the vehicle, 10 for a cargo zone, 0 for a plain zone and
// 5 for a fire.
c_playlist_location_component* world_start_component(c_playlist_location& location, uint32_t kind, uint32_t id)
{
    c_playlist_location_component* component = new c_playlist_location_component;
    component->component_type = kind;
    component->id = id;
    location.components.push_back_owned(component);
    return component;
}

// The addon on disk: one open-sea location (id 5) holding a vehicle with a cargo zone, a
// zone and a fire hanging on it, and an automatic one (id 6) placed twice with a cargo zone
// and a zone.
std::string world_start_addon_text()
{
    c_playlist playlist;
    playlist.name.assign_c_string("Fixture Addon");
    c_playlist_location* sea = world_start_location(playlist, 5, "", 1, false);
    world_start_component(*sea, 3, world_start_vehicle_id)->display_name.assign_c_string("Tug");
    c_playlist_location_component* zone = world_start_component(*sea, 10, 8);
    zone->vehicle_parent_id = world_start_vehicle_id;
    // The spawned zone gets its tags from this text: it ends up with a list of two, the second
    // being "oil".
    zone->name.assign_c_string("type=cargo,oil");
    world_start_component(*sea, 0, 11)->vehicle_parent_id = world_start_vehicle_id;
    world_start_component(*sea, 5, 12)->vehicle_parent_id = world_start_vehicle_id;
    c_playlist_location* automatic = world_start_location(playlist, 6, "", 2);
    world_start_component(*automatic, 10, 9);
    world_start_component(*automatic, 0, 10);
    mm_string text;
    playlist_xml_write(playlist, text);
    return text.c_str();
}

// Cells lie 1000 m apart and cell.y runs along the world's z axis, so cell {3, 4} is hypot(3000,
// 4000) = 5000 m from the origin.
double world_start_cell_distance(const mm_vec2_s32& cell, double centre_z = 0.0)
{
    return std::hypot(double(cell.x) * 1000.0, double(cell.y) * 1000.0 - centre_z);
}

// Built once for the whole suite: generating the world is the slow part.
class scene_world_start : public testing::Test
{
protected:
    // The order matters: the files and the user folder variable are in place before the scene is
    // created, and the tile library is loaded before start_world but after the layout has been
    // generated.
    static void SetUpTestSuite()
    {
        // Resolved before the test's own data folder exists, so the path can't lead into that
        // folder.
        const std::filesystem::path built_tiles = std::filesystem::path(data_directory().c_str()) / "rom/data/tiles";
        data = std::make_unique<test_data_folder>();
        // Hard links: the read-only data is opened without following links out of it.
        const std::filesystem::path tiles = data->file("rom/data/tiles");
        std::filesystem::create_directories(tiles);
        // Only the top level of the folder is linked. create_hard_link throws if an entry is a
        // directory or if the two folders are on different file systems, which stops the whole
        // suite here.
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(built_tiles))
            std::filesystem::create_hard_link(entry.path(), tiles / entry.path().filename());
        data->put(std::string("rom/") + world_start_addon_folder + "/playlist.xml", world_start_addon_text());
        data->put(std::string("rom/") + world_start_addon_folder + "/script.lua", "function onCreate() end\n");
        // The twin gets the same playlist text and so the same addon name; only its folder and
        // script tell the two apart.
        data->put(std::string("rom/") + world_start_twin_folder + "/playlist.xml", world_start_addon_text());
        data->put(std::string("rom/") + world_start_twin_folder + "/script.lua", "-- the twin\n");
        data->put(std::string("rom/") + world_start_addon_folder + "/vehicle_7.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vehicle data_version=\"3\"/>\n");
        user = std::make_unique<test_temp_folder>();
        user_env = std::make_unique<test_scoped_env>("TIDEHOLLOW_USER_DIR", user->path());

        // Lives until the end of the function, so that both start_new_game and start_world run as
        // the host.
        host_flag host(true);
        scene = std::make_unique<c_scene>();
        // A fixed seed repeats the same layout on each run, which the tests that look for an arid
        // or an island tile depend on.
        scene->start_settings.world_seed = 1214;
        c_application_data application;
        application.new_game_playlists.push_back({chosen_folder()});
        scene->start_new_game(files, application);
        // The library needs a resource manager; the layout is generated without one, as on a
        // host that draws nothing, so no GPU request is left unserved.
        resources = std::make_unique<c_resource_manager_deferred>();
        scene->tile_layout.load_tile_library(files, *resources);
        scene->start_world(files, nullptr, true);
    }
    // The world goes before the resource manager it returns resources to, and the variable before
    // the folder it names. Resetting here also ends the world before the static `files`, which is
    // defined last and would therefore be the first destroyed at exit.
    static void TearDownTestSuite()
    {
        scene.reset();
        resources.reset();
        user_env.reset();
        user.reset();
        data.reset();
    }

    // The name of a placed tile that holds `part`, within the 50 km the search covers; ""
    // when none is.
    static std::string placed_tile_with(const char* part)
    {
        for (const c_pseudo_data_tile* record : scene->tile_layout.all_cells)
        {
            const std::string name = record->tile_file_name.c_str();
            // x and z count cells of 1000 m, so the bound of 50 is the 50 km of the search. Names
            // that are special cases are passed over, so the caller gets one that ordinary
            // placement can match.
            if (name.find(part) != std::string::npos && std::abs(record->x) <= 50 && std::abs(record->z) <= 50 &&
                !tile_name_is_special_case(record->tile_file_name))
                return name;
        }
        return "";
    }

    // The fixture addon as the new-game choice names it.
    static mm_string chosen_folder()
    {
        return addon_folder_resolved(mm_string(world_start_addon_folder), mm_file_root_rom);
    }

    // Places into the shared world as the host and returns the cells chosen. The placements point
    // at the playlist's own locations, so the playlist must outlive any use of the result.
    static mm_queue<addon_location_placement> place(c_playlist& playlist)
    {
        host_flag host(true);
        mm_queue<addon_location_placement> placements;
        scene->spawn_playlist(files, playlist, 0, &placements);
        return placements;
    }

    static std::unique_ptr<test_data_folder> data;
    static std::unique_ptr<test_temp_folder> user;
    static std::unique_ptr<test_scoped_env> user_env;
    // The library's entries give their resources back to it: it outlives the world.
    static std::unique_ptr<c_resource_manager_deferred> resources;
    static std::unique_ptr<c_scene> scene;
    static mm_file_system files;
};

std::unique_ptr<test_data_folder> scene_world_start::data;
std::unique_ptr<test_temp_folder> scene_world_start::user;
std::unique_ptr<test_scoped_env> scene_world_start::user_env;
std::unique_ptr<c_resource_manager_deferred> scene_world_start::resources;
std::unique_ptr<c_scene> scene_world_start::scene;
mm_file_system scene_world_start::files;

// Pages of 50 for ever: the query never completes.
struct endless_workshop : test_fake_workshop
{
    endless_workshop()
    {
        for (uint64_t i = 0; i < 50; ++i)
            items.push_back({1000 + i, steam_ugc_file_type_community, 0, "item", "", "Mission"});
    }
    int32_t query_user_items(const steam_ugc_user_query& query, std::vector<steam_workshop_item>& page) override
    {
        queries.push_back(query);
        // Answers with the same 50 items whatever page is asked for, so no short or empty page
        // ever marks the end.
        page = items;
        return steam_result_ok;
    }
};

} // namespace

TEST_F(scene_world_start, a_new_game_reads_the_installed_addons_and_starts_a_script_for_each_chosen_one)
{
    EXPECT_EQ(scene->version, 4u);
    // The twin lies on disk too, yet the library holds only the folder that the new game chose.
    ASSERT_EQ(scene->addon_library.playlists.size(), 1u);
    const c_playlist& addon = *scene->addon_library.playlists.get(0);
    EXPECT_STREQ(addon.name.c_str(), "Fixture Addon");
    EXPECT_STREQ(addon.folder_path.c_str(), world_start_addon_folder);
    EXPECT_EQ(addon.file_store, int32_t(mm_file_root_rom));
    ASSERT_EQ(scene->career.active_playlists.size(), 1u);
    EXPECT_FALSE(scene->tile_layout.all_cells.empty());

    // Both addons of the name loaded, only the chosen folder's script starts.
    mm_queue<mm_string> both;
    both.push_back(chosen_folder());
    both.push_back(addon_folder_resolved(mm_string(world_start_twin_folder), mm_file_root_rom));
    // A separate scene, so the single script counted below can only come from its own
    // start_playlist_scripts call.
    c_scene fresh;
    fresh.career.active_playlists = scene->career.active_playlists;
    // An active entry that matches no loaded playlist; the count of 1 below shows that it is
    // skipped without a script.
    fresh.career.active_playlists.push_back(mm_string("Not Installed"));
    fresh.addon_library.load_from_paths(files, both);
    ASSERT_EQ(fresh.addon_library.playlists.size(), 2u);
    EXPECT_EQ(fresh.addon_library.playlists.get(1)->file_store, int32_t(mm_file_root_rom));
    fresh.start_playlist_scripts();
    ASSERT_EQ(fresh.playlist_scripts.instances.size(), 1u);
    const c_playlist_script_instance& script = *fresh.playlist_scripts.instances.get(0);
    EXPECT_EQ(script.script_id, 0u);
    // A saved world names it with the read-only data's prefix, and it loads from that data by
    // its relative folder, as a new world loads it: the scripts such a world saved find it.
    EXPECT_STREQ(script.path.c_str(), world_start_addon_folder);
    EXPECT_STREQ(script.name.c_str(), "Fixture Addon");
    EXPECT_EQ(script.store, int32_t(mm_file_root_rom));
    EXPECT_STREQ(script.script_text.c_str(), "function onCreate() end\n");

    // Only the cargo zones of the chosen addon's automatic placements stay with the world.
    scene->addon_library.load_from_paths(files, both);
    host_flag host(true);
    const uint32_t kept_before = scene->spawned_addon_components.size();
    scene->spawn_playlist_locations(files);
    // Location 6 is placed twice with one cargo zone each, which makes 2. Its plain zones aren't
    // kept, and if the twin were placed as well the growth would be 4.
    ASSERT_EQ(scene->spawned_addon_components.size(), kept_before + 2);
    for (uint32_t i = kept_before; i < kept_before + 2; ++i)
    {
        EXPECT_EQ(scene->spawned_addon_components.get(i)->component_type, 10);
        EXPECT_LE(std::hypot(scene->spawned_addon_components.get(i)->spawn_position_world.x,
                             scene->spawned_addon_components.get(i)->spawn_position_world.z),
                  25000.0);
    }
}

TEST_F(scene_world_start, a_workshop_that_never_answers_delays_the_new_game_by_the_limit_only)
{
    endless_workshop workshop;
    // The backend is installed before the API starts and taken away after it shuts down. It is a
    // local object, so the pointer mustn't stay behind once the test returns.
    steam_workshop_set_backend(&workshop);
    ASSERT_TRUE(steam_api_init());
    test_kept_log log;
    host_flag host(true);
    c_scene fresh;
    fresh.workshop_wait_limit_ms = 300;
    c_application_data application;
    application.new_game_playlists.push_back({chosen_folder()});
    const auto started = std::chrono::steady_clock::now();
    fresh.start_new_game(files, application);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    steam_api_shutdown();
    steam_workshop_set_backend(nullptr);

    // A second query proves that the paging was still going on when the limit ended it, and that
    // the wait wasn't spent on a single request.
    EXPECT_GE(workshop.queries.size(), 2u);
    EXPECT_GE(waited.count(), 300);
    // The ceiling is far above the 300 ms limit, so a slow machine passes while a wait that
    // ignores the limit does not.
    EXPECT_LT(waited.count(), 5000);
    EXPECT_EQ(log.count("Workshop addons"), 1u);
    EXPECT_FALSE(fresh.addon_library.workshop_query_running());
    // Giving up on the workshop doesn't cost the player the addon chosen from the local data.
    EXPECT_EQ(fresh.addon_library.playlists.size(), 1u);
}

TEST_F(scene_world_start, arid_locations_are_placed_only_with_arid_content)
{
    const std::string arid = placed_tile_with("arid");
    ASSERT_FALSE(arid.empty());
    c_playlist playlist;
    world_start_location(playlist, 1, arid.c_str(), 1);
    // The same playlist is tried under both settings, so the tile and the count can't be the
    // reason why nothing is placed the first time.
    scene->active_content = 0;
    EXPECT_EQ(place(playlist).size(), 0u);
    scene->active_content = 2;
    mm_queue<addon_location_placement> placed = place(playlist);
    // Put back before the assertions: a failing ASSERT leaves the test at once, and the tests that
    // share this scene would then run with 2.
    scene->active_content = 0;
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_STREQ(scene->tile_layout.find_tile_at_cell(placed.get(0).cell.x, placed.get(0).cell.y)->tile_file_name.c_str(),
                 arid.c_str());
}

TEST_F(scene_world_start, one_location_never_takes_a_cell_twice_but_another_location_may_share_it)
{
    const std::string island = placed_tile_with("island");
    ASSERT_FALSE(island.empty());
    // Counts the cells by the same name and the same 50 cell bound as the search, which gives the
    // number of placements a location with count 0 should get.
    uint32_t matching = 0;
    for (const c_pseudo_data_tile* record : scene->tile_layout.all_cells)
        matching += record->tile_file_name.equals_c_string(island.c_str()) && std::abs(record->x) <= 50 &&
                    std::abs(record->z) <= 50;

    c_playlist playlist;
    // `every` takes all matching cells, `once` one of them, and `sea` six cells without a tile.
    // Location 4 isn't automatic and must not appear: the last branch of the loop accepts nothing
    // but `once`.
    c_playlist_location* every = world_start_location(playlist, 1, island.c_str(), 0);
    c_playlist_location* once = world_start_location(playlist, 2, island.c_str(), 1);
    c_playlist_location* sea = world_start_location(playlist, 3, "", 6);
    world_start_location(playlist, 4, island.c_str(), 1, false);
    const mm_queue<addon_location_placement> placed = place(playlist);

    std::set<std::pair<int32_t, int32_t>> every_cells;
    std::set<std::pair<int32_t, int32_t>> sea_cells;
    std::pair<int32_t, int32_t> once_cell{};
    uint32_t once_count = 0;
    for (const addon_location_placement& placement : placed)
    {
        const std::pair<int32_t, int32_t> cell{placement.cell.x, placement.cell.y};
        // insert().second is false when the cell is already in the set, which is how a cell taken
        // twice by one location is caught.
        if (placement.location == every)
            EXPECT_TRUE(every_cells.insert(cell).second);
        else if (placement.location == sea)
        {
            EXPECT_TRUE(sea_cells.insert(cell).second);
            EXPECT_LE(world_start_cell_distance(placement.cell), 25000.0);
            EXPECT_EQ(scene->tile_layout.find_tile_at_cell(cell.first, cell.second), nullptr);
        }
        else
        {
            EXPECT_EQ(placement.location, once);
            once_cell = cell;
            ++once_count;
        }
        // Elements 12 and 14 hold the x and z of the position: cell {3, -2} must give 3000 and
        // -2000.
        EXPECT_EQ(placement.transform.m[12], placement.cell.x * 1000.0);
        EXPECT_EQ(placement.transform.m[14], placement.cell.y * 1000.0);
    }
    EXPECT_EQ(every_cells.size(), matching);
    EXPECT_EQ(sea_cells.size(), 6u);
    ASSERT_EQ(once_count, 1u);
    // Since `every` covers all the matching cells, `once` has no free one to choose, so sharing is
    // certain here and not a matter of luck.
    EXPECT_EQ(every_cells.count(once_cell), 1u);
}

TEST_F(scene_world_start, a_test_spawn_puts_an_open_sea_location_within_8000_m_with_its_vehicle_and_zone)
{
    host_flag host(true);
    const uint32_t vehicles_before = scene->vehicle_spawns.records.size();
    const uint32_t zones_before = scene->spawned_addon_components.size();
    // A folder without an addon gives false. An addon that lacks the location, here id 99, still
    // gives true and merely spawns no vehicle, so the result alone doesn't tell that something was
    // placed.
    EXPECT_FALSE(scene->spawn_addon_location(files, mm_string("data/missions/none"), mm_file_root_rom, 0, 5));
    EXPECT_TRUE(scene->spawn_addon_location(files, mm_string(world_start_addon_folder), mm_file_root_rom, 0, 99));
    EXPECT_EQ(scene->vehicle_spawns.records.size(), vehicles_before);

    // Nothing is removed between rounds, so the indices move on: round 3 finds its vehicle at
    // vehicles_before + 3 and its two zones at zones_before + 6 and + 7.
    for (uint32_t round = 0; round < 12; ++round)
    {
        ASSERT_TRUE(scene->spawn_addon_location(files, mm_string(world_start_addon_folder), mm_file_root_rom, 0, 5));
        ASSERT_EQ(scene->vehicle_spawns.records.size(), vehicles_before + round + 1);
        const c_vehicle_spawn_record& vehicle = *scene->vehicle_spawns.records.get(vehicles_before + round);
        EXPECT_FALSE(vehicle.despawn_pending);
        EXPECT_STREQ(vehicle.file_name.c_str(), "data/missions/fixture_addon/vehicle_7.xml");
        EXPECT_TRUE(vehicle.is_mission);
        EXPECT_FALSE(vehicle.player_created);
        EXPECT_STREQ(vehicle.edit_grid_id.c_str(), "any_workbench");
        const mm_vec3_f64& at = math_mat4_f64_translation(vehicle.transform);
        EXPECT_LE(std::hypot(at.x, at.z), 8000.0);

        // The cargo zone and the zone; each hangs on the vehicle the location spawned, and so
        // does the fire.
        ASSERT_EQ(scene->spawned_addon_components.size(), zones_before + 2 * (round + 1));
        const c_spawned_addon_component& zone = *scene->spawned_addon_components.get(zones_before + 2 * round);
        const c_spawned_addon_component& plain = *scene->spawned_addon_components.get(zones_before + 2 * round + 1);
        EXPECT_EQ(plain.component_type, 0);
        for (const c_spawned_addon_component* hung : {&zone, &plain})
        {
            // The addon names its parent by the file's own id, 7. Each round must turn that into
            // the id of the vehicle it has just spawned, or later copies would hang on the wrong
            // one.
            EXPECT_EQ(hung->vehicle_parent_id, vehicle.id);
            EXPECT_EQ(hung->parent_vehicle, &vehicle);
        }
        ASSERT_EQ(zone.tag_list.size(), 2u);
        EXPECT_STREQ(zone.tag_list.get(1).c_str(), "oil");
        const dynamic_object_data* fire = nullptr;
        // There is no break, so the last fire in the list is kept, and that is the one compared
        // with this round's vehicle. Ids that no longer lead to an object are passed over.
        for (uint32_t id : scene->test_location.objects)
            if (const dynamic_object_data* object = scene->dynamic_objects.find(id);
                object != nullptr && object->type == dynamic_object_type_fire)
                fire = object;
        ASSERT_NE(fire, nullptr);
        EXPECT_EQ(fire->fire_vehicle_parent_id, vehicle.id);
        EXPECT_EQ(scene->test_location.vehicles.get(scene->test_location.vehicles.size() - 1), vehicle.id);
    }
    // Spawning creates this folder under the directory that the environment variable names, so the
    // test writes to its own temporary folder.
    EXPECT_TRUE(std::filesystem::exists(user->file("working/vehicles")));
}
