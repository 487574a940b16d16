#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/math/mm_random.h"
#include "game/world/trees/c_tree_manager.h"

namespace
{
// The forest's sounds in the game's sound table.
constexpr uint32_t tree_fire_sound_id = 83;
constexpr uint32_t tree_rustle_sound_id = 85;
} // namespace

mm_vec3_f64 c_tree_manager::forest_listener(const tree_update_args& args) const
{
    if (positional_audio == nullptr)
        return args.listener;
    const double* p = positional_audio->listener_position;
    return {p[0], p[1], p[2]};
}

void c_tree_manager::update_forest_sounds()
{
    if (audio == nullptr)
        return;
    if (fire_volume > 0.0f)
    {
        if (!c_audio_manager::voice_is_live(fire_voice))
            fire_voice = audio->play_sound(tree_fire_sound_id, true, 1.0f, effects_gain * fire_volume);
    }
    else
        audio->stop_voice(fire_voice);
    if (c_audio_manager::voice_is_live(fire_voice))
        audio->set_voice_gain(fire_voice, effects_gain * fire_volume);

    if (rustle_volume > 0.0f)
    {
        if (!c_audio_manager::voice_is_live(rustle_voice))
            rustle_voice = audio->play_sound(tree_rustle_sound_id, true, 1.0f, effects_gain * rustle_volume);
    }
    else
        audio->stop_voice(rustle_voice);
    if (c_audio_manager::voice_is_live(rustle_voice))
        audio->set_voice_gain(rustle_voice, effects_gain * rustle_volume);
}

void c_tree_manager::stop_sounds()
{
    if (audio != nullptr)
    {
        audio->stop_voice(fire_voice);
        audio->stop_voice(rustle_voice);
    }
    fire_voice.release();
    rustle_voice.release();
}

void c_tree_manager::play_fall_sound(const mm_vec3_f64& origin)
{
    if (positional_audio == nullptr)
        return;
    const double at[3] = {origin.x, origin.y, origin.z};
    c_audio_positional_sound_handle sound =
        positional_audio->play_sound(fall_sound, at, 1.0f, 50.0f, effects_gain, 1.0f, 0.7f, false, true);
    // The pool counts the sound as already 55 to 70 % played: its voice starts at the
    // beginning and the pool ends it once the rest has played, so each fall is short and
    // of its own length.
    if (c_audio_positional_sound* record = sound.get())
    {
        const double fraction = 0.55 + 0.15 * double(mm_rand()) / 32767.0;
        record->play_position = uint32_t(fraction * double(record->length));
    }
    fall_sound_handle.assign(sound);
}
