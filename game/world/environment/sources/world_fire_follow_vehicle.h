#pragma once

class c_vehicle_local_container_base;
struct world_fire_source;

// A fire burning on a vehicle takes its place from the vehicle's transform about the centre
// of its local bounds; once lit, it marks the first flagged voxel of the vehicle's first body
// at most 8 voxels below it. Nothing for a fire of the world or a vehicle the store lacks.
void world_fire_follow_vehicle(world_fire_source& fire, const c_vehicle_local_container_base& vehicles);
