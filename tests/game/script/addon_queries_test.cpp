/*
 * Runs small Lua chunks against hand-built addons and compares the globals they leave behind with
 * expected text. SetUp fills a scene, and the operators object points at it. The run method makes
 * a script with a folder and a store, hands it the operators, then runs the source, so a query
 * goes from Lua through the script's api_context to the scene. Folder and store together decide
 * which addon a script counts as its own.
 */
#include "support/addon_script_host.h"

#include "game/script/c_script_operators.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

// The addon queries over a bare world holding two addons, the game's own "x" (index 0) and
// the player's "mine" (index 1), each with its running script.

namespace
{

// Adds an addon and a running script with the same folder and store, both handed over to the
// scene's lists. The order of calls sets the addon's index, which the expected values below rely
// on.
c_playlist* query_addon(c_scene& scene, const char* name, const char* folder, int32_t store)
{
    auto* addon = new c_playlist;
    addon->name.assign_c_string(name);
    addon->folder_path.assign_c_string(folder);
    addon->file_store = store;
    scene.addon_library.playlists.push_back_owned(addon);
    auto* script = new c_playlist_script_instance;
    script->path.assign_c_string(folder);
    script->store = store;
    scene.playlist_scripts.instances.push_back_owned(script);
    return addon;
}

c_playlist_location* query_location(c_playlist& addon, const char* name, const char* tile)
{
    auto* location = new c_playlist_location;
    location->name.assign_c_string(name);
    location->tile.assign_c_string(tile);
    addon.locations.push_back_owned(location);
    return location;
}

class addon_queries : public testing::Test
{
protected:
    std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();
    // Holds a bare pointer to the scene; being declared after it, the operators are destroyed
    // first.
    c_script_operators operators;

    void SetUp() override
    {
        operators.scene = scene.get();
        c_playlist* rom = query_addon(*scene, "Rom Addon", "data/missions/x", addon_store_rom);
        // An empty name at index 0 gives the search for '' something to find and puts "dock" at
        // index 1.
        query_location(*rom, "", "");
        c_playlist_location* dock = query_location(*rom, "dock", "data/tiles/island_3.xml");
        dock->is_env_mod = true;
        dock->env_mod_spawn_num = 4;
        auto* cargo = new c_playlist_location_component;
        cargo->component_type = 10;
        cargo->id = 6;
        cargo->display_name.assign_c_string("Cargo");
        // Two commas in a row make three tags, "oil", an empty one and "fish": the empty tag is
        // kept and counted.
        cargo->name.assign_c_string("oil,,fish");
        // Lua counts matrix entries from 1, so m[13] here is transform[14] in the script.
        cargo->spawn_transform.m[13] = 2.5f;
        cargo->vehicle_parent_id = 3;
        cargo->character_outfit_category = 5;
        cargo->dynamic_object_type = 7;
        dock->components.push_back_owned(cargo);
        c_playlist* mine = query_addon(*scene, "My Addon", "data/missions/mine", addon_store_user);
        query_location(*mine, "a", "");
        query_location(*mine, "b", "");
    }

    std::unique_ptr<c_playlist_lua_script> run(const std::string& source, const char* path, int32_t store)
    {
        // The script starts with empty source because the store and the operators have to be in
        // place before a query runs.
        auto script = test_addon_script("", path);
        script->api_context.store = store;
        script->api_context.operators = &operators;
        script->run(mm_string(source.c_str()));
        return script;
    }
};

} // namespace

TEST_F(addon_queries, addons_locations_and_components_read_by_index_and_name)
{
    // An index with a fraction is cut down, so 1.9 reads addon 1. Addon 2, location 2 of addon 1
    // and component 1 of "dock" each lie one past the end and give nil, the latter two followed by
    // false. The store comes out as a boolean, true for the player's and false for the game's own.
    auto script = run("count = server.getAddonCount()\n"
                      "local a = server.getPlaylistData(1.9)\n"
                      "addon = string.format('%s %s %s %d', a.name, a.path_id, tostring(a.file_store), a.location_count)\n"
                      "rom_store = tostring(server.getAddonData(0).file_store)\n"
                      "missing = tostring(server.getAddonData(2))\n"
                      "local l, ok = server.getLocationData(0, 1)\n"
                      "location = string.format('%s %s %d %s %d %s', l.name, l.tile, l.env_spawn_count,\n"
                      "  tostring(l.env_mod), l.component_count, tostring(ok))\n"
                      "local nl, nok = server.getLocationData(1, 2)\n"
                      "no_location = tostring(nl) .. ' ' .. tostring(nok)\n"
                      "local c, cok = server.getLocationComponentData(0, 1, 0)\n"
                      "component = string.format('%s %s %d %d %s %d [%s] %s %g %d %d %s', c.display_name, c.type,\n"
                      "  c.id, c.dynamic_object_type, c.tags_full, #c.tags, c.tags[2], c.tags[3], c.transform[14],\n"
                      "  c.vehicle_parent_component_id, c.character_outfit_type, tostring(cok))\n"
                      "local nc, ncok = server.getLocationComponentData(0, 1, 1)\n"
                      "no_component = tostring(nc) .. ' ' .. tostring(ncok)\n"
                      "local function pair(i, ok) return tostring(i) .. ' ' .. tostring(ok) end\n"
                      "empty_name = pair(server.getLocationIndex(0, ''))\n"
                      "second = pair(server.getLocationIndex(1, 'b'))\n"
                      "unknown = pair(server.getLocationIndex(0, 'b'))\n"
                      "out_of_range = pair(server.getLocationIndex(2, ''))\n"
                      "by_name = pair(server.getAddonIndex('My Addon'))\n"
                      "by_playlist_name = pair(server.getPlaylistIndexByName('Rom Addon'))\n"
                      "no_name = pair(server.getAddonIndex('my addon'))\n",
                      "data/missions/mine", addon_store_user);
    // Checked first, since an error stops the chunk and leaves the globals after it unset.
    ASSERT_EQ(test_addon_last_error(*script), "");
    // A name search that misses gives -1 and false. Addon 0 has no "b", addon 2 does not exist, so
    // even '' misses there, and "my addon" differs from "My Addon" in case.
    const char* const cases[][2] = {
        {"count", "2"},
        {"addon", "My Addon data/missions/mine true 2"},
        {"rom_store", "false"},
        {"missing", "nil"},
        {"location", "dock data/tiles/island_3.xml 4 true 1 true"},
        {"no_location", "nil false"},
        {"component", "Cargo zone 6 7 oil,,fish 3 [] fish 2.5 3 5 true"},
        {"no_component", "nil false"},
        {"empty_name", "0 true"},
        {"second", "1 true"},
        {"unknown", "-1 false"},
        {"out_of_range", "-1 false"},
        {"by_name", "1 true"},
        {"by_playlist_name", "0 true"},
        {"no_name", "-1 false"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(test_addon_global(*script, name), expected) << name;
}

TEST_F(addon_queries, each_script_finds_its_own_addon_and_paths_by_folder_and_store)
{
    // Without an argument getAddonIndex looks for the caller's own addon. The second argument of
    // getAddonPath picks the store, true for rom.
    const std::string source = "local i, ok = server.getAddonIndex()\n"
                               "own = tostring(i) .. ' ' .. tostring(ok)\n"
                               "current = server.getPlaylistIndexCurrent()\n"
                               "local function path(name, rom)\n"
                               "  local p, ok = server.getAddonPath(name, rom)\n"
                               "  return p .. ' ' .. tostring(ok)\n"
                               "end\n"
                               "x_user = path('x', false)\n"
                               "x_rom = path('x', true)\n"
                               "mine = path('mine', false)\n";
    // Two more running scripts in folders named "mine", the player's copy and then one under
    // "rom/": the last script that matches folder and store gives the path.
    for (const auto& [folder, store] : {std::pair{"data/copies/mine", addon_store_user},
                                        std::pair{"data/missions/mine_rom/mine", addon_store_rom}})
    {
        // These instances have no addon in the library, so they bear on getAddonPath but shift no
        // addon index. For ('mine', false) "data/missions/mine" fits, then "data/copies/mine"
        // replaces it; the last "mine" is in the rom store and is passed over.
        auto* script = new c_playlist_script_instance;
        script->path.assign_c_string(folder);
        script->store = store;
        scene->playlist_scripts.instances.push_back_owned(script);
    }
    auto rom = run(source, "data/missions/x", addon_store_rom);
    auto mine = run(source, "data/missions/mine", addon_store_user);
    // The rom addon's folder with the other store: half a match is no match, so the index is -1.
    auto stranger = run(source, "data/missions/x", addon_store_user);
    for (auto* script : {rom.get(), mine.get(), stranger.get()})
        ASSERT_EQ(test_addon_last_error(*script), "");
    EXPECT_EQ(test_addon_global(*rom, "own"), "0 true");
    EXPECT_EQ(test_addon_global(*rom, "current"), "0");
    EXPECT_EQ(test_addon_global(*mine, "own"), "1 true");
    EXPECT_EQ(test_addon_global(*mine, "current"), "1");
    EXPECT_EQ(test_addon_global(*stranger, "own"), "-1 false");
    EXPECT_EQ(test_addon_global(*stranger, "current"), "-1");

    EXPECT_EQ(test_addon_global(*rom, "x_user"), "none false");
    EXPECT_EQ(test_addon_global(*rom, "x_rom"),
              std::string(addon_folder_resolved(mm_string("data/missions/x"), addon_store_rom).c_str()) + " true");
    EXPECT_EQ(test_addon_global(*rom, "mine"),
              std::string(addon_folder_resolved(mm_string("data/copies/mine"), addon_store_user).c_str()) + " true");
}

TEST_F(addon_queries, without_operators_the_queries_give_nothing_and_two_raise)
{
    auto script = run("", "data/missions/mine", addon_store_user);
    script->api_context.operators = nullptr;
    // The length of a table built from a call shows whether the call gave a value: a returned 0
    // would make the length 1. tostring raises when it gets no argument at all, so "nil" means
    // getZones gave an actual nil. The failed spawn returns a matrix with 0 in entry 13, not the 1
    // passed in.
    script->run(mm_string("count = #{server.getAddonCount()}\n"
                          "data = #{server.getAddonData(0)}\n"
                          "spawned = #{server.spawnThisAddonLocation('a')}\n"
                          "local m, ok = server.spawnAddonLocation(matrix.translation(1, 2, 3), 0, 0)\n"
                          "location = string.format('%g %s', m[13], tostring(ok))\n"
                          "zones = tostring(server.getZones())\n"));
    ASSERT_EQ(test_addon_last_error(*script), "");
    EXPECT_EQ(test_addon_global(*script, "count"), "0");
    EXPECT_EQ(test_addon_global(*script, "data"), "0");
    EXPECT_EQ(test_addon_global(*script, "spawned"), "0");
    EXPECT_EQ(test_addon_global(*script, "location"), "0 false");
    EXPECT_EQ(test_addon_global(*script, "zones"), "nil");

    // These two calls raise, and a raise ends the chunk, so they run one at a time with the error
    // read after each.
    script->run(mm_string("server.getAddonPath('x', true)"));
    EXPECT_EQ(test_addon_last_error(*script), " 1: Scene uninitialized");
    script->run(mm_string("server.spawnAddonComponent(matrix.identity(), 0, 0, 0)"));
    EXPECT_EQ(test_addon_last_error(*script), " 1: cannot spawn mission");
}
