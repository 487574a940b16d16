#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

class c_audio_positional_manager;
class c_audio_sound;
class c_vehicle_world_particles;

// A block bursting into flame: the world's one-shot fire effect at `effect_at`, moving with
// the body there, at the magnitude given (twice), and the burst sound at `sound_at`, heard
// from 50 to 200 m and let go at once. Either part is skipped when its service is missing.
void component_burst(c_vehicle_world_particles* particles, c_audio_positional_manager* pool,
                     const c_audio_sound& sound, const mm_vec3_f64& effect_at, const mm_vec3& velocity,
                     float magnitude, const mm_vec3_f64& sound_at);
