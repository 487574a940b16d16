/*
 * Supplies the sound ids for two world events and plays one-shots in the positional pool. Each id
 * is looked up by path on the first call and kept in a static for later ones. Playing checks its
 * values before touching the bank or the pool.
 */
#include "game/session/view/world_event_sounds.h"

#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/physics/mm_physics_finite.h"


uint32_t world_event_emp_sound_id()
{
    // The bank holds no pulse of its own: the electric discharge stands for it.
    static const uint32_t id = audio_sound_id_of(mm_string("audio/fx4/electric_start.ogg"));
    return id;
}

uint32_t world_event_flare_launch_sound_id()
{
    static const uint32_t id = audio_sound_id_of(mm_string("audio/fx4/flare_launch.ogg"));
    return id;
}

bool world_event_play_sound(c_audio_positional_manager& pool, const c_audio_sound_bank& bank, uint32_t sound_id,
                            const mm_vec3_f64& position, float range_inner, float range_outer, float gain, float pitch,
                            float priority)
{
    // The negated comparison also rejects a NaN pitch, which a test for pitch <= 0 would let
    // through.
    if (sound_id >= audio_sound_count || !(pitch > 0.0f) ||
        !physics_all_finite(pitch, range_inner, range_outer, gain, priority, position))
        return false;
    const double at[3] = {position.x, position.y, position.z};
    c_audio_positional_sound_handle handle =
        pool.play_sound(bank.get_slot(sound_id), at, range_inner, range_outer, gain, pitch, priority, false, true);
    // The caller gets only true, so it has no handle to stop or move the sound with.
    handle.release();
    return true;
}
