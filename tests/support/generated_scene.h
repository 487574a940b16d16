#pragma once

#include "game/world/scene/c_scene.h"

#include <cstdint>

// A large world for the scene file's round trip and its benchmark: `units` groups of an
// addon path node, a mineral rock with a turned transform, a tracked fire and a vehicle
// transponder, each away from its defaults. About 700 bytes of "scene.xml" per unit.
inline void generate_scene(c_scene& scene, uint32_t units)
{
    uint32_t state = 2024;
    auto next = [&state](int32_t range) {
        state = state * 1664525u + 1013904223u;
        return int32_t((state >> 8) % uint32_t(range)) - range / 2;
    };
    // Values with up to four decimals, as "%f" prints and reads back unchanged.
    auto real = [&next](int32_t range) { return double(next(range * 16)) / 16.0 + double(next(1000)) / 10000.0; };

    c_vehicle_spawn_record* vehicle = new c_vehicle_spawn_record;
    scene.vehicle_spawns.records.push_back(vehicle);
    for (uint32_t i = 0; i < units; ++i)
    {
        addon_node* node = new addon_node;
        node->pos = {float(next(4000)) / 4.0f, float(next(4000)) / 4.0f};
        node->links.push_back({uint32_t(i + 1)});
        node->links.push_back({uint32_t(i * 7 % (units + 1))});
        node->tags.assign_c_string(i % 3 == 0 ? "type=dock,size=2" : "type=road");
        scene.tile_layout.path_nodes.push_back(node);

        c_mineral_rock* rock = scene.minerals.rocks.emplace_back();
        for (int k = 0; k < 16; ++k)
            rock->transform.m[k] = k == 15 ? 1.0 : real(k >= 12 ? 20000 : 2);
        rock->type = uint32_t(i % 4);
        rock->count = uint32_t(next(400) + 200);
        rock->cooldown = float(next(1000)) / 8.0f;

        tracked_fire* fire = new tracked_fire;
        fire->pos = {next(64), next(64)};
        fire->world_pos = {real(40000), real(200), real(40000)};
        fire->objective_id = i;
        scene.addon_library.mission_globals.tracked_fires.push_back(fire);

        active_transponder transponder;
        transponder.vehicle_global_id = i;
        transponder.body_id = uint32_t(i % 5);
        transponder.voxel_position = {next(64), next(64), next(64)};
        transponder.position = {real(40000), real(200), real(40000)};
        transponder.is_transmitting = i % 2 == 0;
        vehicle->active_transponders.push_back(transponder);
    }
}
