#pragma once

#include <span>

class c_network_message_sink;
class c_particle_system;
class c_scene_vehicle_body;
class c_vehicle_world_ocean;

// What the registry's upkeep reaches. Null services are absent: no ocean as no sea, no
// particles as no flames, flashes or explosions, no peers as nobody to tell.
struct world_source_update_args
{
    const c_vehicle_world_ocean* ocean = nullptr;
    c_particle_system* particles = nullptr;
    c_network_message_sink* peers = nullptr;
    std::span<c_scene_vehicle_body* const> vehicle_bodies;
};
