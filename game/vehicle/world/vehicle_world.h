#pragma once

class c_vehicle_world_ocean;
class c_vehicle_world_weather;
class c_vehicle_world_clock;
class c_vehicle_world_particles;
class c_vehicle_world_sources;
class c_vehicle_world_oil;
class c_vehicle_world_environment;
class c_vehicle_world_rails;
class c_vehicle_world_drill_rods;
class c_vehicle_world_characters;
class c_vehicle_world_radios;
class c_vehicle_world_projectiles;

// The world's services as the vehicles reach them. The world fills this with its own
// implementations; a null member means the world has no such service (nothing is read or
// reported through it).
struct vehicle_world
{
    c_vehicle_world_ocean* ocean = nullptr;
    c_vehicle_world_weather* weather = nullptr;
    c_vehicle_world_clock* clock = nullptr;
    c_vehicle_world_particles* particles = nullptr;
    c_vehicle_world_sources* sources = nullptr;
    c_vehicle_world_oil* oil = nullptr;
    c_vehicle_world_environment* environment = nullptr;
    c_vehicle_world_rails* rail = nullptr;
    c_vehicle_world_drill_rods* drill_rods = nullptr;
    c_vehicle_world_characters* characters = nullptr;
    c_vehicle_world_radios* radios = nullptr;
    c_vehicle_world_projectiles* projectiles = nullptr;
};
