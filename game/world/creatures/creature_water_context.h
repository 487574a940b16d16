#pragma once

#include <span>

class c_resource_manager_deferred;
class c_scene_ocean;
class c_scene_vehicle_body;
class c_water_splash_list;

// What a creature's water step reads of the world each tick: the sea, the vehicle bodies
// whose flooded compartments it may stand in, and where its splashes go. Any of them may be
// missing: no sea leaves the creature dry, no splash list makes no splashes.
struct creature_water_context
{
    c_resource_manager_deferred* resources = nullptr;
    c_water_splash_list* splashes = nullptr;
    const c_scene_ocean* ocean = nullptr;
    std::span<c_scene_vehicle_body* const> vehicle_bodies;
};
