/*
 * Points the vehicles' service table at members of one scene, which must therefore outlive the
 * table's use.
 */
#include "game/world/scene/scene_vehicle_world.h"

#include "game/vehicle/world/vehicle_world.h"
#include "game/world/scene/c_scene.h"

void scene_fill_vehicle_world(c_scene& scene, vehicle_world& services)
{
    // This line changes the scene itself rather than the table: its source registry is given the
    // trees.
    scene.sources.trees = &scene.trees;
    services.ocean = &scene.ocean;
    services.weather = &scene.weather;
    services.clock = &scene.clock;
    services.particles = &scene.particles;
    services.sources = &scene.sources;
    services.oil = &scene.oil_spill;
    // The same registry object as sources, reached through a second pointer.
    services.drill_rods = &scene.sources;
    services.environment = &scene.environment;
    services.rail = &scene.rail_network;
    services.radios = &scene.radios;
    services.characters = &scene.vehicle_characters;
    services.projectiles = &scene.projectiles;
}
