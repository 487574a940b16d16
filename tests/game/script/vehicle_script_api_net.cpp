/*
 * Exercises the scripts' whole-vehicle functions, from spawning, naming and describing to moving,
 * resetting, flagging and removing. A vehicle exists as a record in vehicle_spawns and, while
 * loaded, also as an entry in scene->vehicles, and many results depend on which of the two is
 * there. Scripts act on the record at once, while loading, unloading and final removal happen in
 * the world updates that the tests run between calls. Callbacks recorded by operators and events
 * sent to the two peers show what scripts and players are told, so tests clear the recorded
 * callbacks where spawning has already added some.
 */
#include "support/script_vehicle_world.h"
#include "support/vec_expect.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/group/spawning/vehicle_file_paths.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/c_playlist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// A float as Lua's tostring writes it.
std::string test_lua_number_text(double value)
{
    char text[64];
    // Fourteen significant digits, as in Lua's own number format. The result can look like an
    // integer: 20.0 is printed as "20".
    std::snprintf(text, sizeof(text), "%.14g", value);
    std::string written = text;
    // Lua marks a float that looks whole with ".0", so "20" becomes "20.0". Text with a point, an
    // exponent such as "1e+20", or the letters of inf and nan is left alone.
    if (written.find_first_of(".eni") == std::string::npos)
        written += ".0";
    return written;
}

// Adds ways to make records without waiting for a vehicle to load, and to compare callbacks by
// name and order. Unlike a vehicle spawned through a script, a parked one reports no
// onVehicleSpawn.
class vehicle_script_api : public script_vehicle_world
{
protected:
    // A record of a vehicle that is not loaded, at the point.
    c_vehicle_spawn_record* parked(const mm_vec3_f64& at)
    {
        mm_mat4_f64 transform;
        // The translation is assigned through the reference returned, leaving the rest of the
        // matrix as constructed.
        math_mat4_f64_translation(transform) = at;
        // The record belongs to vehicle_spawns; callers only borrow the pointer and must not use
        // it once the record is removed.
        return scene->vehicle_spawns.add(transform);
    }

    // Names in the order the callbacks arrived, so a single comparison checks both which were made
    // and that there were no others.
    std::vector<std::string> callback_names() const
    {
        std::vector<std::string> names;
        for (const recording_script_operators::callback& c : operators.callbacks)
            names.push_back(c.name);
        return names;
    }
};

} // namespace

// Checks the same vehicle before and after it loads: the name is known from the record at once,
// while simulating turns true only with the loaded body.
TEST_F(vehicle_script_api, a_spawned_vehicle_is_named_by_its_file_and_reported_to_the_scripts)
{
    const uint32_t id = spawn_test_vehicle({0.0, 20.0, 0.0});
    ASSERT_NE(id, 0u);
    // The callback is already there with no update run, so scripts hear of a spawn before the
    // vehicle is loaded.
    ASSERT_EQ(operators.callbacks.size(), 1u);
    EXPECT_EQ(operators.callbacks[0].name, "onVehicleSpawn");
    EXPECT_EQ(operators.callbacks[0].vehicle_id, id);
    EXPECT_EQ(operators.callbacks[0].peer_id, 0xFFFFu);
    EXPECT_EQ(operators.callbacks[0].position.y, 20.0);

    // An id read as an integer: its decimal text is the id, a fraction is no integer (0).
    const std::string id_text = std::to_string(id);
    ASSERT_TRUE(lua("n1, ok1 = server.getVehicleName(" + id_text + ")\n"
                    "n2, ok2 = server.getVehicleName(\"" + id_text + "\")\n"
                    "n3, ok3 = server.getVehicleName(" + id_text + " + 0.5)\n"
                    "sim, ok4 = server.getVehicleSimulating(" + id_text + ")\n"
                    "loc, ok5 = server.getVehicleLocal(" + id_text + ")\n"));
    EXPECT_EQ(global("n1") + " " + global("ok1"), "script_test true");
    EXPECT_EQ(global("n2") + " " + global("ok2"), "script_test true");
    EXPECT_EQ(global("n3") + "|" + global("ok3"), "|false");
    // Each query returns a value and a success flag. Here the value is false but the flag true:
    // the vehicle is known and simply not loaded yet.
    EXPECT_EQ(global("sim") + " " + global("ok4") + " " + global("loc") + " " + global("ok5"), "false true false true");

    // The name is the file's without its folders and extension; a bare name stays whole.
    c_vehicle_spawn_record* record = scene->vehicle_spawns.find(id);
    // The first pair fixes the element type of the list, which lets the second be written with
    // plain braces.
    for (const auto& [path, name] : {std::pair{"data/missions/x/vehicle_3.xml", "vehicle_3"}, {"bare", "bare"}})
    {
        // The name is worked out from the record's file_name on each call, so changing the field
        // is enough: "data/missions/x/vehicle_3.xml" gives "vehicle_3".
        record->file_name = mm_string(path);
        ASSERT_TRUE(lua("n = server.getVehicleName(" + id_text + ")"));
        EXPECT_EQ(global("n"), name);
    }

    ASSERT_NE(until_spawned(id), nullptr);
    ASSERT_TRUE(lua("sim = server.getVehicleSimulating(" + id_text + ")"));
    EXPECT_EQ(global("sim"), "true");
}

// Spawning answers with a valid id even when no file could be read. The record is made first,
// marked as pending removal, and taken out by the next update.
TEST_F(vehicle_script_api, a_missing_file_still_gives_an_id_and_the_vehicle_is_gone_after_the_next_update)
{
    // A name leading out of "data/vehicles/" reads nothing, though a vehicle file lies there.
    mm_string text;
    // A copy of a working vehicle file, so that the second spawn fails because of its path and not
    // because of its content.
    ASSERT_TRUE(user_file_read_text(files, mm_string("data/vehicles/script_test.xml"), text));
    ASSERT_TRUE(user_file_write(files, mm_string("escape.xml"), text));
    // From "data/vehicles/" the two steps up in "../../escape" lead to the very place where the
    // copy was written.
    ASSERT_TRUE(lua("id, ok = server.spawnVehicle(matrix.translation(0, 20, 0), \"no_such_vehicle\")\n"
                    "escaped, ok2 = server.spawnVehicle(matrix.identity(), \"../../escape\")"));
    EXPECT_EQ(global("ok") + " " + global("ok2"), "true true");
    const uint32_t id = uint32_t(std::stoul(global("id")));
    ASSERT_NE(scene->vehicle_spawns.find(id), nullptr);
    EXPECT_TRUE(scene->vehicle_spawns.find(id)->despawn_pending);
    // Ids are handed out one after another, so the second spawn of the chunk has the id right
    // after the first.
    EXPECT_TRUE(scene->vehicle_spawns.find(id + 1)->despawn_pending);
    // Both records can still be found until this update, which is what allows a script to use an
    // id it has just been given.
    update_world();
    EXPECT_EQ(scene->vehicle_spawns.find(id), nullptr);
    EXPECT_EQ(scene->vehicle_spawns.find(id + 1), nullptr);
}

// Compares the description of an unknown, an unloaded and a loaded vehicle, turning the nested Lua
// table into one line of text so that one comparison covers its fields.
TEST_F(vehicle_script_api, vehicle_data_by_presence_with_its_tags)
{
    // 3 km away, so the updates that load the second vehicle leave this one unloaded.
    const uint32_t parked_id = parked({0.0, 5.0, 3000.0})->id;
    // Tags are split at each comma and empty pieces are kept: "a,,b" gives the three tags a, an
    // empty one and b, while tags_full holds the text unsplit.
    scene->vehicle_spawns.find(parked_id)->addon_tags = mm_string("a,,b");
    const uint32_t id = spawn_test_vehicle({0.0, 20.0, 0.0});
    ASSERT_NE(until_spawned(id), nullptr);
    scene->vehicle_spawns.find(id)->addon_tags = mm_string("");

    // table.concat takes only strings and numbers, hence the tostring around booleans. A vehicle
    // without a components table gets -1 for the button count and the first position. Element 14
    // of the matrix is the height, counting from 1.
    const std::string chunk =
        "function describe(id)\n"
        "  local d, ok = server.getVehicleData(id)\n"
        "  if not ok then return tostring(d) .. '|' .. tostring(ok) end\n"
        "  local tags = {}\n"
        "  for i, t in ipairs(d.tags) do tags[#tags + 1] = '<' .. t .. '>' end\n"
        "  local chars = 0\n"
        "  for _ in pairs(d.characters) do chars = chars + 1 end\n"
        "  local buttons = d.components and #d.components.buttons or -1\n"
        "  local first = d.components and d.components.buttons[1].pos.x or -1\n"
        "  return table.concat({d.filename, tostring(d.simulating), tostring(d.voxels ~= nil), buttons, first,\n"
        "    chars, tostring(d.mass > 0), '[' .. d.tags_full .. ']', table.concat(tags), tostring(d.editable),\n"
        "    tostring(d.invulnerable), tostring(d.static), tostring(d.transform[14])}, ' ')\n"
        "end\n"
        "unknown = describe(999)\n"
        "unloaded = describe(" + std::to_string(parked_id) + ")\n"
        "loaded = describe(" + std::to_string(id) + ")\n";
    ASSERT_TRUE(lua(chunk)) << test_addon_last_error(*script);
    // The first result for an unknown id is empty text and not nil, which tostring would have
    // shown as "nil".
    EXPECT_EQ(global("unknown"), "|false");
    // Read in order: file name, not simulating, no voxels, -1 and -1 for the absent components, no
    // characters, no mass, the tags, then the flags and the parked height of 5.
    EXPECT_EQ(global("unloaded"), "Error false false -1 -1 0 false [a,,b] <a><><b> true false false 5.0");
    // The updates that loaded the vehicle may also have moved it, so the height is read back from
    // the record instead of assuming the 20 it was spawned at. No update runs between the Lua call
    // and this line, so the two agree.
    const double loaded_y = math_mat4_f64_translation(scene->vehicle_spawns.find(id)->transform).y;
    // The 3 buttons are the two named Start and the keypad; the first of them is at x 0.
    EXPECT_EQ(global("loaded"), "script_test true true 3 0.0 0 true [] <> true false false " +
                                    test_lua_number_text(loaded_y));
}

// Three despawns with different targets: an unknown id, a record that is not loaded, and a loaded
// vehicle. They differ in the returned flag, in the callback and in which marks the record gets.
TEST_F(vehicle_script_api, despawning_by_presence)
{
    const uint32_t parked_id = parked({0.0, 5.0, 3000.0})->id;
    const uint32_t id = spawn_test_vehicle({0.0, 20.0, 0.0});
    ASSERT_NE(until_spawned(id), nullptr);
    // Drops the onVehicleSpawn of the set-up, so the counts below belong to the despawn calls.
    operators.callbacks.clear();

    // Instant: the scripts hear of it at once even for an id that does not exist.
    ASSERT_TRUE(lua("a = server.despawnVehicle(777, true)"));
    // The result says that nothing was found, yet the callback is still made with the id as it was
    // given.
    EXPECT_EQ(global("a"), "false");
    ASSERT_EQ(callback_names(), std::vector<std::string>{"onVehicleDespawn"});
    EXPECT_EQ(operators.callbacks[0].vehicle_id, 777u);

    // Not instant: an unloaded vehicle goes at once, a loaded one only once it unloads.
    ASSERT_TRUE(lua("b = server.despawnVehicle(" + std::to_string(parked_id) + ", false)\n"
                    "c = server.despawnVehicle(" + std::to_string(id) + ", false)"));
    EXPECT_EQ(global("b") + " " + global("c"), "true true");
    const c_vehicle_spawn_record* unloaded = scene->vehicle_spawns.find(parked_id);
    const c_vehicle_spawn_record* loaded = scene->vehicle_spawns.find(id);
    // is_discard marks the vehicle as unwanted and despawn_pending lets the next update remove it.
    // The loaded vehicle has only the first mark for now, so its record outlives the call.
    EXPECT_TRUE(unloaded->is_discard && unloaded->despawn_pending);
    EXPECT_TRUE(loaded->is_discard);
    EXPECT_FALSE(loaded->despawn_pending);
    // Still the one callback of the instant call: neither of the later two has reported a despawn
    // yet.
    EXPECT_EQ(operators.callbacks.size(), 1u);
}

// Runs each row with two parked vehicles and a rope between them. What holds for all rows is the
// teleport callback with the old position and the cut rope, whether or not the vehicle moved.
TEST_F(vehicle_script_api, moves_to_the_same_place_and_safe_moves)
{
    // What is asked for and what comes of it: other is where the second vehicle stands, safe picks
    // the function to call, and moved is the success flag the script should see.
    struct row
    {
        const char* what;
        mm_vec3_f64 other;
        bool safe;
        mm_vec3_f64 requested;
        bool moved;
        mm_vec3_f64 expected;
    };
    const mm_vec3_f64 from{1000.0, 5.0, 1000.0};
    // With another vehicle near, the expected point is 100 m from where the moved one stood,
    // directly away from the other: the other is at z 1050, so z goes from 1000 to 900. At the
    // same place there is no direction between them, and x goes from 1000 to 900. With nothing
    // near, the requested point is used.
    const row rows[] = {
        {"exact position", {5000.0, 0.0, 0.0}, false, from, false, from},
        {"another 50 m away", {1000.0, 5.0, 1050.0}, true, {0.0, 0.0, 0.0}, true, {1000.0, 5.0, 900.0}},
        {"another at the same place", from, true, {0.0, 0.0, 0.0}, true, {900.0, 5.0, 1000.0}},
        {"nothing near", {5000.0, 0.0, 0.0}, true, {10.0, 5.0, 10.0}, true, {10.0, 5.0, 10.0}},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.what);
        c_vehicle_spawn_record* moved = parked(from);
        c_vehicle_spawn_record* other = parked(r.other);
        // A rope to the other vehicle is cut even when the vehicle stays.
        auto* rope = new c_rope;
        // A rope is tied to its vehicles by id only, so setting the two anchors is enough for it
        // to be found and cut.
        rope->anchor_a.vehicle_id = moved->id;
        rope->anchor_b.vehicle_id = other->id;
        // Kept in the inactive list, as neither vehicle is loaded. The list takes ownership, so
        // the test never deletes the rope.
        scene->ropes.inactive_ropes.push_back_owned(rope);
        operators.callbacks.clear();

        // Only the safe function is expected to return a matrix. "result or m" lets the same chunk
        // run for both functions without an error when there is none.
        char chunk[256];
        std::snprintf(chunk, sizeof(chunk),
                      "local m = matrix.multiply(matrix.translation(%g, %g, %g), matrix.rotationY(0.5))\n"
                      "ok, result = server.%s(%u, m)\n"
                      "rx, ry, rz = matrix.position(result or m)\n"
                      "turned = result and result[1] or 0",
                      r.requested.x, r.requested.y, r.requested.z, r.safe ? "setVehiclePosSafe" : "setVehiclePos",
                      moved->id);
        ASSERT_TRUE(lua(chunk)) << test_addon_last_error(*script);
        EXPECT_EQ(global("ok"), r.moved ? "true" : "false");
        expect_near(math_mat4_f64_translation(moved->transform), r.expected, 1e-9);
        if (r.safe)
        {
            EXPECT_NEAR(std::stod(global("rx")), r.expected.x, 1e-9);
            EXPECT_NEAR(std::stod(global("rz")), r.expected.z, 1e-9);
            if (r.moved)
            {
                // The first matrix element of a turn by 0.5 about y is cos 0.5, so this shows that
                // the requested turn survives even when the place is changed.
                EXPECT_NEAR(std::stod(global("turned")), std::cos(0.5), 1e-12);
            }
        }
        ASSERT_EQ(callback_names(), std::vector<std::string>{"onVehicleTeleport"});
        // The position before the move, compared with no tolerance because it is passed on and not
        // computed.
        expect_near(operators.callbacks[0].position, from, 0.0);
        EXPECT_TRUE(scene->ropes.inactive_ropes.empty());
        // The next row must find only its own two vehicles, since leftovers would count as near
        // ones. The pointers moved and other are dead from here on.
        scene->vehicle_spawns.records.clear();
    }
    // For an unknown id the matrix returned is the identity and not the one passed in: element 13,
    // the x, is 0 where the request had 1.
    ASSERT_TRUE(lua("ok, result = server.setVehiclePosSafe(4242, matrix.translation(1, 2, 3))\n"
                    "ident = result[1] == 1 and result[13] == 0"));
    EXPECT_EQ(global("ok") + " " + global("ident"), "false true");
}

// Follows one vehicle through two unloads, first by a move, which keeps its state file, and then
// by a reset, which does not.
TEST_F(vehicle_script_api, a_moved_vehicle_wakes_where_asked_and_a_reset_one_wakes_without_its_state)
{
    const uint32_t id = spawn_test_vehicle({0.0, 20.0, 0.0});
    c_vehicle_local_container_entry* entry = until_spawned(id);
    ASSERT_NE(entry, nullptr);
    const std::string id_text = std::to_string(id);

    // The first body lands on the point asked for, not the record's origin.
    ASSERT_TRUE(lua("moved = server.setVehiclePos(" + id_text + ", matrix.translation(30, 20, 40))"));
    EXPECT_EQ(global("moved"), "true");
    // A loaded vehicle is not shifted in place. The call asks for it to be unloaded, and it comes
    // back at the new point when it loads again.
    EXPECT_EQ(entry->unload_request, 1);
    update_without_sleep_pass();
    EXPECT_EQ(scene->vehicles.find_entry(id), nullptr);
    EXPECT_TRUE(user_file_exists(files, vehicle_state_file_path(id)));
    // The old entry went away with the unload, so the pointer has to be fetched anew before the
    // body is read.
    entry = until_spawned(id);
    ASSERT_NE(entry, nullptr);
    const c_scene_vehicle_body* body = entry->group->bodies.get(0);
    expect_near(math_mat4_f64_translation(body->physics_object->get_transform()), (mm_vec3_f64{30.0, 20.0, 40.0}),
                     1e-6);

    // getVehiclePos at a voxel is that voxel's point of the body.
    ASSERT_TRUE(lua("local m, ok = server.getVehiclePos(" + id_text + ", 56, 0, 0)\n"
                    "px, py, pz = matrix.position(m)\n"
                    "found = ok"));
    // Computed from the body directly, so the expected point follows wherever the body is now and
    // need not be written out by hand.
    const mm_vec3_f64 seat = body_voxel_world_point(body, {56.0, 0.0, 0.0});
    EXPECT_EQ(global("found"), "true");
    EXPECT_NEAR(std::stod(global("px")), seat.x, 1e-9);
    EXPECT_NEAR(std::stod(global("py")), seat.y, 1e-9);
    EXPECT_NEAR(std::stod(global("pz")), seat.z, 1e-9);

    // Sizes 0 inside the vehicle's box are not clear; far from it they are.
    ASSERT_TRUE(lua("inside = server.isLocationClear(matrix.translation(" + std::to_string(seat.x) + ", " +
                    std::to_string(seat.y) + ", " + std::to_string(seat.z) + "), 0, 0, 0)\n"
                    "outside = server.isLocationClear(matrix.translation(0, 20, 500), 0, 0, 0)"));
    EXPECT_EQ(global("inside") + " " + global("outside"), "false true");

    // A reset keeps the place and wakes fresh: no state file is kept.
    user_file_delete(files, vehicle_state_file_path(id), false);
    ASSERT_TRUE(lua("reset = server.resetVehicleState(" + id_text + ")"));
    EXPECT_EQ(global("reset"), "true");
    // is_first_spawn is what makes the next load start fresh instead of looking for saved state.
    EXPECT_TRUE(scene->vehicle_spawns.find(id)->is_first_spawn);
    update_without_sleep_pass();
    EXPECT_EQ(scene->vehicles.find_entry(id), nullptr);
    EXPECT_FALSE(user_file_exists(files, vehicle_state_file_path(id)));
    // The place is still valid and the record still there, so the vehicle loads once more without
    // a state file.
    EXPECT_NE(until_spawned(id), nullptr);
}

// The return value tells whether the id is known, while the event goes out regardless, so the two
// are checked separately.
TEST_F(vehicle_script_api, flags_and_tooltips_reach_every_player_even_for_unknown_ids)
{
    const uint32_t id = parked({0.0, 5.0, 0.0})->id;
    const std::string id_text = std::to_string(id);
    ASSERT_TRUE(lua("e = server.setVehicleEditable(" + id_text + ", false)\n"
                    "i = server.setVehicleInvulnerable(" + id_text + ", true)\n"
                    "m = server.setVehicleShowOnMap(4242, 1)\n"
                    "t = server.setVehicleTooltip(" + id_text + ", 'Ferry')\n"
                    "tr = server.setVehicleTransponder(" + id_text + ", true)\n"
                    "fires, f_ok = server.getVehicleFireCount(" + id_text + ")"));
    // Only the call with id 4242 returns false.
    EXPECT_EQ(global("e") + global("i") + global("m") + global("t") + global("tr"), "truetruefalsetruetrue");
    EXPECT_EQ(global("fires") + " " + global("f_ok"), "0 true");
    // The loopback and the remote peer must receive the same events, so both go through the same
    // checks.
    for (c_network_peer* peer : {session.loopback, session.remote})
    {
        const auto flags = sent<c_server_to_client_event_set_vehicle_data>(peer);
        // Editable, invulnerable and map visibility share one event type and arrive in the order
        // of the calls. The tooltip has an event of its own, and the transponder adds none to this
        // list.
        ASSERT_EQ(flags.size(), 3u);
        EXPECT_EQ(flags[0]->vehicle_id, id);
        // Type and value are packed into one number for a single comparison: type 2 with value 1
        // gives 21, type 1 with value 1 gives 11, and type 0 with value 0 gives 0.
        EXPECT_EQ(flags[0]->data_type * 10 + uint32_t(flags[0]->value), 0u);
        EXPECT_EQ(flags[1]->data_type * 10 + uint32_t(flags[1]->value), 21u);
        EXPECT_EQ(flags[2]->vehicle_id, 4242u);
        EXPECT_EQ(flags[2]->data_type * 10 + uint32_t(flags[2]->value), 11u);
        const auto tooltips = sent<c_server_to_client_event_set_vehicle_tooltip>(peer);
        ASSERT_EQ(tooltips.size(), 1u);
        EXPECT_STREQ(tooltips[0]->tooltip.c_str(), "Ferry");
    }
    // The tooltip is kept on the record as well as sent.
    const c_vehicle_spawn_record* record = scene->vehicle_spawns.find(id);
    EXPECT_STREQ(record->custom_tooltip.c_str(), "Ferry");

    // The vehicle's own transponder: made once and registered, then switched.
    ASSERT_EQ(record->active_transponders.size(), 1u);
    EXPECT_EQ(record->active_transponders.get(0).body_id, 0xFFFFFFFFu);
    ASSERT_TRUE(lua("server.setVehicleTransponder(" + id_text + ", false)"));
    // Switching off changes the transponder made before and adds no second one, so the count stays
    // at 1.
    ASSERT_EQ(record->active_transponders.size(), 1u);
    EXPECT_FALSE(record->active_transponders.get(0).is_transmitting);
}

// Two parked vehicles differ in player_created, and cleaning goes by that flag. The scripts are
// told during the call, before any update has removed the record.
TEST_F(vehicle_script_api, cleaning_removes_only_players_vehicles_and_tells_the_scripts)
{
    c_vehicle_spawn_record* player_made = parked({0.0, 5.0, 0.0});
    c_vehicle_spawn_record* addon_made = parked({0.0, 5.0, 50.0});
    // A parked record counts as made by a player until this is cleared, which is why only this one
    // needs changing.
    addon_made->player_created = false;
    ASSERT_TRUE(lua("server.cleanVehicles()"));
    EXPECT_TRUE(player_made->despawn_pending);
    EXPECT_FALSE(addon_made->despawn_pending);
    ASSERT_EQ(callback_names(), std::vector<std::string>{"onVehicleDespawn"});
    EXPECT_EQ(operators.callbacks[0].vehicle_id, player_made->id);
}

// Builds an addon in memory with one location and two components, then spawns by addon index and
// component id. The record should take its values from the matching component, not from the call
// alone.
TEST_F(vehicle_script_api, an_addon_vehicle_takes_its_component_s_file_offset_and_flags)
{
    // Each push_back_owned hands the object to its container, so playlist, location and components
    // end up owned by the addon library and are not deleted here.
    auto* playlist = new c_playlist;
    playlist->folder_path = mm_string("data/missions/harbour");
    playlist->file_store = 4;
    auto* location = new c_playlist_location;
    for (const uint32_t component_id : {4u, 5u})
    {
        auto* component = new c_playlist_location_component;
        // Both carry id 5; the first is a zone, and the search wants a vehicle.
        component->id = 5;
        // The loop value only picks the type: 4 makes the zone and 5 the vehicle. The zone comes
        // first, so a search by id alone would stop at the wrong component.
        component->component_type = component_id == 5 ? addon_component_type_vehicle : addon_component_type_zone;
        component->spawn_local_offset = {0.0f, 1.0f, 0.0f};
        component->spawn_bounds = {{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}};
        component->name = mm_string("cargo,ferry");
        // Present only to show that it is not used: the path is built from the playlist's folder
        // and the component id, giving "vehicle_5.xml".
        component->vehicle_file_name = mm_string("ignored.xml");
        component->vehicle_is_invulnerable = true;
        component->vehicle_is_transponder_active = true;
        location->components.push_back_owned(component);
    }
    playlist->locations.push_back_owned(location);
    scene->addon_library.playlists.push_back_owned(playlist);
    const mm_string text = [&] {
        mm_string read;
        user_file_read_text(files, mm_string("data/vehicles/script_test.xml"), read);
        return read;
    }();
    // The file has to exist where that path leads, otherwise the spawned record would be marked
    // for removal as with any missing file.
    ASSERT_TRUE(user_file_write(files, mm_string("data/missions/harbour/vehicle_5.xml"), text));

    // Index 0 is the only playlist and 5 the only id in it, so index 1 and id 6 each fail in one
    // part of the search. Both give -1 and false.
    ASSERT_TRUE(lua("local m = matrix.multiply(matrix.translation(10, 0, 0), matrix.rotationY(math.pi / 2))\n"
                    "id, ok = server.spawnAddonVehicle(m, 0, 5)\n"
                    "no_addon, ok2 = server.spawnAddonVehicle(m, 1, 5)\n"
                    "no_component, ok3 = server.spawnAddonVehicle(m, 0, 6)"));
    EXPECT_EQ(global("no_addon") + " " + global("ok2") + " " + global("no_component") + " " + global("ok3"),
              "-1 false -1 false");
    ASSERT_EQ(global("ok"), "true");
    const c_vehicle_spawn_record* record = scene->vehicle_spawns.find(uint32_t(std::stoul(global("id"))));
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->despawn_pending);
    EXPECT_STREQ(record->file_name.c_str(), "data/missions/harbour/vehicle_5.xml");
    // The component's offset of 1 along y is added to the given point 10, 0, 0. The turn about y
    // leaves such an offset as it is.
    expect_near(math_mat4_f64_translation(record->transform), {10.0, 1.0, 0.0}, 1e-12);
    EXPECT_STREQ(record->edit_grid_id.c_str(), "any_workbench");
    // The component's name is taken over whole as the tags, commas included.
    EXPECT_STREQ(record->addon_tags.c_str(), "cargo,ferry");
    // With this flag off, server.cleanVehicles leaves the vehicle alone.
    EXPECT_FALSE(record->player_created);
    EXPECT_TRUE(record->is_invulnerable);
    EXPECT_EQ(record->bounds.max.x, 1.0);
    ASSERT_EQ(record->active_transponders.size(), 1u);
    // The transponder stands at the given point, not the offset one.
    expect_near(record->active_transponders.get(0).position, {10.0, 0.0, 0.0}, 1e-12);
    // One callback for three calls: the two failed spawns report nothing.
    ASSERT_EQ(callback_names(), std::vector<std::string>{"onVehicleSpawn"});
}
