#pragma once

#include "engine/foundation/files/mm_user_file.h"
#include "engine/net/transport/network_messages.h"
#include "engine/platform/mm_platform.h"
#include "game/script/c_script_operators.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/world/scene/c_scene.h"

#include "support/addon_script_host.h"
#include "support/host_flag.h"
#include "support/loopback_game_session.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/vehicle_block_rig.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

// The script test vehicle's blocks, one body, each at its voxel and with its custom name.
namespace script_test_vehicle
{
constexpr mm_vec3_s32 start_a_at{0, 0, 0};
constexpr mm_vec3_s32 start_b_at{8, 0, 0};
constexpr mm_vec3_s32 keypad_at{16, 0, 0};
constexpr mm_vec3_s32 tank_at{24, 0, 0};
constexpr mm_vec3_s32 battery_at{32, 0, 0};
constexpr mm_vec3_s32 hopper_at{40, 0, 0};
constexpr mm_vec3_s32 gun_at{48, 0, 0};
constexpr mm_vec3_s32 seat_at{56, 0, 0};
constexpr mm_vec3_s32 hook_a_at{64, 0, 0};
constexpr mm_vec3_s32 hook_b_at{72, 0, 0};
// Its name under "data/vehicles/" in the player's folder.
constexpr const char* file_name = "script_test";
} // namespace script_test_vehicle

// Operators that note the callbacks the vehicle operations raise or queue; the script
// manager delivers them to the scripts.
class recording_script_operators : public c_script_operators
{
public:
    struct callback
    {
        std::string name;
        uint32_t vehicle_id;
        uint32_t peer_id;
        mm_vec3_f64 position;
    };

    // Spawns and moves raised inside the script's call instead of queued are told apart.
    void dispatch_on_vehicle_spawn(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position,
                                   int32_t) override
    {
        callbacks.push_back({"onVehicleSpawn at once", vehicle_id, peer_id, position});
    }
    void dispatch_on_vehicle_teleport(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position) override
    {
        callbacks.push_back({"onVehicleTeleport at once", vehicle_id, peer_id, position});
    }
    void dispatch_on_vehicle_despawn(uint32_t vehicle_id, uint16_t peer_id) override
    {
        callbacks.push_back({"onVehicleDespawn", vehicle_id, peer_id, {}});
    }

    std::vector<callback> callbacks;
};

// A world with real physics hosted with one client over loopback, whose client player is
// the observer the vehicles wake around (its character any non-null pointer, at the
// origin). An addon script runs over the game's operators; the test vehicle's file is in
// the player's "data/vehicles/".
class script_vehicle_world : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"01_block", "button_push", "button_keypad_large", "fluid_tank_small", "battery_small",
                                 "steam_coal_hopper", "gun_s", "seat", "rope_hook"})
        {
            library.primary_definitions.push_back(
                library.load_definition(file_system, resources, mm_string(name), sounds));
            scene->components.primary_definitions.push_back(
                scene->components.load_definition(file_system, resources, mm_string(name), sounds));
        }
        scene->create_physics_world();
        scene->physics.apply_queued_events();
        ASSERT_TRUE(session.join());
        session.remote->character = &observer_token;
        operators.scene = scene.get();
        operators.network = &session.host_api;
        operators.resources = &resources;
        scene->scripts = &operators;
        write_test_vehicle();
        script = test_addon_script("");
        script->api_context.operators = &operators;
        script->api_context.application_data = &session.host_application;
        script->api_context.platform = &platform;
    }

    void TearDown() override
    {
        // The ropes let go of their hooks before the vehicles go.
        while (!scene->ropes.active_ropes.empty())
            scene->ropes.delete_rope(resources, scene->physics, scene->ropes.active_ropes.get(0));
        while (!scene->ropes.inactive_ropes.empty())
            scene->ropes.delete_rope(resources, scene->physics, scene->ropes.inactive_ropes.get(0));
        for (c_vehicle_local_container_entry* entry : scene->vehicles.entries)
        {
            if (entry->load_task != nullptr)
                entry->load_task->wait();
            if (entry->state == c_vehicle_local_container_entry::state_spawned)
            {
                vehicle_remove_from_world_args remove = scene->remove_from_world_args();
                remove.resources = &resources;
                entry->group->remove_from_world(remove);
            }
        }
        scene->vehicles.entries.clear();
        scene->physics.apply_queued_events();
        scene->scripts = nullptr;
    }

    void write_test_vehicle()
    {
        using namespace script_test_vehicle;
        c_scene_vehicle_group source;
        c_scene_vehicle_body& body = *source.add_body(1);
        const std::tuple<const char*, mm_vec3_s32, const char*> blocks[] = {
            {"button_push", start_a_at, "Start"},       {"button_push", start_b_at, "Start"},
            {"button_keypad_large", keypad_at, "Code"}, {"fluid_tank_small", tank_at, "Fuel"},
            {"battery_small", battery_at, "Power"},     {"steam_coal_hopper", hopper_at, "Coal"},
            {"gun_s", gun_at, "Gun"},                   {"seat", seat_at, "Pilot"},
            {"rope_hook", hook_a_at, "Hook A"},         {"rope_hook", hook_b_at, "Hook B"},
        };
        for (const auto& [name, voxel, custom_name] : blocks)
            if (c_scene_vehicle_component_base* block = place(body, name, voxel))
                block->as_dynamic()->custom_name = mm_string(custom_name);
        for (int32_t x = 0; x < 8; ++x)
            place(body, "01_block", {x, -8, 0});
        const mm_byte_buffer bytes = file_bytes(source);
        const std::string text(reinterpret_cast<const char*>(bytes.data), bytes.size);
        ASSERT_TRUE(user_file_write(files, mm_string((std::string("data/vehicles/") + file_name + ".xml").c_str()),
                                    mm_string(text.c_str())));
    }

    // Runs the chunk in the script with every player's update of a server tick open, so
    // that what it sends is kept; false when it raised (the error is in the log).
    bool lua(const std::string& chunk)
    {
        open_updates();
        const bool ran = script->run(mm_string(chunk.c_str()));
        close_updates();
        take_queued_callbacks();
        return ran;
    }

    // The spawns and moves the chunk queued for the manager's next tick, noted as that tick
    // would deliver them.
    void take_queued_callbacks()
    {
        using deferred = c_playlist_script_manager::deferred_callback;
        mm_queue<deferred>& queued = scene->playlist_scripts.deferred_callbacks;
        for (uint32_t i = 0; i < queued.size(); ++i)
        {
            const deferred& record = queued.get(i);
            const mm_vec3_f64 position{record.x, record.y, record.z};
            if (record.kind == deferred::vehicle_spawn)
                operators.callbacks.push_back({"onVehicleSpawn", record.vehicle_id, record.peer_id, position});
            else if (record.kind == deferred::vehicle_teleport)
                operators.callbacks.push_back({"onVehicleTeleport", record.vehicle_id, record.peer_id, position});
        }
        queued.clear();
    }

    std::string global(const char* name) { return test_addon_global(*script, name); }

    void open_updates()
    {
        for (c_network_peer* peer : {session.loopback, session.remote})
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(tick_number, 0);
    }
    void close_updates()
    {
        for (c_network_peer* peer : {session.loopback, session.remote})
            peer->current_update = nullptr;
        ++tick_number;
    }

    scene_replication_context replication()
    {
        scene_replication_context made;
        made.files = &files;
        made.peers = &session.host_api.peers;
        made.host_tick = tick_number;
        made.resources = &resources;
        return made;
    }

    // One world replication inside a server tick of both players.
    void update_world()
    {
        open_updates();
        scene->update_replication(replication());
        close_updates();
        scene->physics.apply_queued_events();
    }

    // One update in which the sleep pass does not run: a pass falling on it (the countdown
    // left by however many updates a spawn took) would wake an unloaded vehicle at once.
    void update_without_sleep_pass()
    {
        scene->sleep_counters.sleep_pass_countdown = 60;
        update_world();
    }

    // Updates until the vehicle is spawned (its file is read on the container's worker).
    c_vehicle_local_container_entry* until_spawned(uint32_t vehicle_id)
    {
        scene->sleep_counters.sleep_pass_countdown = 0;
        for (int i = 0; i < 5000; ++i)
        {
            update_world();
            c_vehicle_local_container_entry* entry = scene->vehicles.find_entry(vehicle_id);
            if (entry != nullptr && entry->is_spawned())
                return entry;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "vehicle " << vehicle_id << " never spawned";
        return nullptr;
    }

    // The test vehicle spawned through the API at the point; its id (0 on failure).
    uint32_t spawn_test_vehicle(const mm_vec3_f64& at)
    {
        char chunk[160];
        std::snprintf(chunk, sizeof(chunk),
                      "spawned_id = server.spawnVehicle(matrix.translation(%.17g, %.17g, %.17g), \"%s\")", at.x,
                      at.y, at.z, script_test_vehicle::file_name);
        if (!lua(chunk))
            return 0;
        return uint32_t(std::stoul(global("spawned_id")));
    }

    // Every event of type T the host has queued for the peer so far.
    template <class T>
    static std::vector<const T*> sent(const c_network_peer* peer)
    {
        std::vector<const T*> found;
        for (const c_network_message* message : peer->outgoing_batched.messages)
            if (auto* update = dynamic_cast<const c_network_message_server_to_client_update*>(message))
                for (const c_server_to_client_event* event : update->events.events)
                    if (auto* wanted = dynamic_cast<const T*>(event))
                        found.push_back(wanted);
        return found;
    }

    test_temp_folder root;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", root.file("user")};
    mm_file_system files;
    mm_platform platform;
    scoped_game_settings kept_settings;
    host_flag host{true};
    session_open_flag open{true};
    test_loopback_game_session session{0x2700000000000001ull, 0x2700000000000002ull};
    std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();
    recording_script_operators operators;
    std::unique_ptr<c_playlist_lua_script> script;
    int observer_token = 0;
    uint32_t tick_number = 1;
};
