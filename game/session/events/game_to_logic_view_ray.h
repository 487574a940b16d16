#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

class c_game_state_logic;
class mm_physics_scene_object;

// A closest-hit ray of the main thread's events against the whole world (group 127, mask
// 255). The events are handled before the tick joins the physics step of the previous tick:
// a step still running is joined first, since the ray may not read the world while the
// worker steps it. False when nothing is hit.
bool game_to_logic_ray_cast(c_game_state_logic& logic, const mm_vec3_f64& from, const mm_vec3_f64& to,
                            mm_vec3_f64& out_point, mm_physics_scene_object*& out_object);
// Where a 1000 m ray along the camera's forward axis first hits, or its end.
mm_vec3_f64 game_to_logic_view_ray_end(c_game_state_logic& logic);
