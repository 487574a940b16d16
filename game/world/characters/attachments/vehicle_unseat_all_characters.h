#pragma once

class c_scene_vehicle_group;
class mm_physics_scene;
struct vehicle_remove_from_world_args;

// Empties the vehicle of everyone and everything held by it: every seat's occupant gets
// up, every climber leaves its ladder blocks, every holder lets go of its handles (a stale
// holder entry is dropped too), oil-rig parts let their drill rods go, and the objects
// fixed to each body are freed, last first. No constraint of any of them is left.
void vehicle_unseat_all_characters(mm_physics_scene& scene, c_scene_vehicle_group& vehicle);

// The vehicle emptied, then taken out of the world: what removing a vehicle does.
void vehicle_release_for_removal(mm_physics_scene& scene, c_scene_vehicle_group& vehicle,
                                 const vehicle_remove_from_world_args& args);
