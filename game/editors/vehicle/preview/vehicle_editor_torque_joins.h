#pragma once

class c_scene_vehicle_group;

// Each motor's, engine's and wheel's shaft or axle counts as joined (its torque port's editor
// flag) while one of its torque ends meets an end that takes it, exactly where the spawned
// vehicle's drive trains link; its warning marker says so while it is not. No wire joins
// a shaft, so the flag follows the pieces, not the links.
void vehicle_editor_refresh_torque_joins(c_scene_vehicle_group& vehicle);
