#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_audio_positional_manager;
class c_audio_sound_bank;

// The bank's sound ids of the pulse and of a flare's launch.
uint32_t world_event_emp_sound_id();
uint32_t world_event_flare_launch_sound_id();

// A one-shot at a place whose handle nobody keeps. Values from a peer that would make a
// sound that never ends or never leaves the pool (a pitch that is not a number above 0; a
// range, gain or priority that is not finite; a position that is not finite; an id
// outside the bank) play nothing: false.
bool world_event_play_sound(c_audio_positional_manager& pool, const c_audio_sound_bank& bank, uint32_t sound_id,
                            const mm_vec3_f64& position, float range_inner, float range_outer, float gain, float pitch,
                            float priority);
