/*
 * Runs a sound effect through its start, loop and end phases and blends between its layers. The
 * per-tick calls first settle the state from the running flag, then update_layer starts what the
 * phase needs, advances the two fades and writes position, rate and gain into the held records.
 * Handles are picked by layer index modulo 2, and a held sound is recognised by its file name, so
 * a sound begun by start or start_loop is not begun again by the update that follows.
 */
#include "engine/audio/looped_sound_instance.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/math/mm_scalar.h"

#include <cmath>

namespace
{

constexpr float blend_step = 0.1f;
constexpr float lowest_pitch = 0.1f;
constexpr float highest_pitch = 4.0f;

bool is_loaded(const c_audio_sound& sound)
{
    // Buffer name 0 is OpenAL's null buffer, which has nothing to play.
    const mm_sound_buffer* buffer = sound.buffer.get();
    return buffer != nullptr && buffer->buffer != 0;
}

float clamp_gain(float gain)
{
    return math_clamp_or_low(gain, 0.0f, 1.0f);
}

void copy_position(double to[3], const double from[3])
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

} // namespace

void looped_sound_instance::bind(c_audio_positional_manager* sound_pool, const c_sfx_definition* sfx)
{
    // Both pointers are kept, not owned: the definition must stay alive and in place until unbind
    // or another bind.
    pool = sound_pool;
    definition = sfx;
    // Without layers the fade keeps the duration it had.
    if (definition != nullptr && !definition->layers.empty())
        loop_fade.duration = definition->layers.get(0).loop_blend_duration;
}

void looped_sound_instance::unbind()
{
    stop();
    definition = nullptr;
}

void looped_sound_instance::stop()
{
    for (uint32_t k = 0; k < 2; ++k)
    {
        start_handles[k].remove_and_release();
        loop_handles[k].remove_and_release();
        end_handles[k].remove_and_release();
    }
    // The fades, the blend level and the entry keep their values.
    state = looped_state_idle;
}

void looped_sound_instance::play_into(c_audio_positional_sound_handle& handle, const c_audio_sound& sound, float gain,
                                      float at_pitch, bool looping)
{
    if (pool == nullptr || definition == nullptr)
        return;
    // The assignment does not stop a sound the handle already held, and that sound would play on
    // with nobody controlling it. Callers therefore empty the handle first, through stop or
    // remove_and_release.
    handle = pool->play_sound(sound, position, definition->range_inner, definition->range_outer, gain, at_pitch,
                              definition->priority, looping, definition->underwater_affected);
}

const c_sfx_layer* looped_sound_instance::begin(float start_volume, float start_pitch, const double at[3],
                                                int32_t start_mode)
{
    stop();
    if (definition == nullptr)
        return nullptr;
    volume = start_volume;
    pitch = start_pitch;
    mode = start_mode;
    copy_position(position, at);
    // Null also means a definition without layers, so callers test the definition separately: with
    // one but no layers, they still set the state.
    return definition->layers.empty() ? nullptr : &definition->layers.get(entry_layer());
}

uint32_t looped_sound_instance::entry_layer() const
{
    // Gives 0 for a definition without layers too, so callers check for layers before using the
    // index. With two layers, entry 1 gives 1 and entry 5 gives 0.
    return definition != nullptr && entry < definition->layers.size() ? entry : 0;
}

void looped_sound_instance::start(float start_volume, float start_pitch, const double at[3], bool end_only)
{
    const c_sfx_layer* first = begin(start_volume, start_pitch, at, mode_one_shot);
    if (definition == nullptr)
        return;
    state = end_only ? looped_state_end : looped_state_start;
    const c_audio_sound* sound = first == nullptr ? nullptr : end_only ? &first->end_sound : &first->start_sound;
    // The same slot update_layer uses for this layer, so it finds the sound there.
    const uint32_t k = entry_layer() % 2;
    c_audio_positional_sound_handle& handle = end_only ? end_handles[k] : start_handles[k];
    if (sound != nullptr && is_loaded(*sound))
        play_into(handle, *sound, first->gain * volume, pitch, false);
}

void looped_sound_instance::start_loop(float start_volume, float start_pitch, const double at[3])
{
    const c_sfx_layer* first = begin(start_volume, start_pitch, at, mode_full);
    if (definition == nullptr)
        return;
    state = looped_state_start;
    if (first != nullptr && is_loaded(first->start_sound))
        play_into(start_handles[entry_layer() % 2], first->start_sound, first->gain * volume, pitch, false);
}

void looped_sound_instance::update(bool running, const double at[3], float new_volume, float new_pitch,
                                   float blend_target)
{
    // An ending sound counts as stopped: running again cuts it off and restarts from the start
    // sound. The volume and pitch of 1 hold only until set_blend_level below applies the real
    // ones.
    if (running && (state == looped_state_idle || state == looped_state_end))
        start_loop(1.0f, 1.0f, at);
    else if (!running && (state == looped_state_start || state == looped_state_loop))
        state = mode == mode_full ? looped_state_end : looped_state_idle;
    copy_position(position, at);
    set_blend_level(new_volume, new_pitch, blend_target);
}

void looped_sound_instance::update_entry(bool running, const double at[3], float new_volume, float new_pitch,
                                         uint32_t next_entry)
{
    if (running && (state == looped_state_idle || state == looped_state_end))
    {
        // Changed only at a start, and before start_loop, which reads it to choose the layer.
        entry = next_entry;
        start_loop(1.0f, 1.0f, at);
    }
    else if (!running && (state == looped_state_start || state == looped_state_loop))
        state = mode == mode_full ? looped_state_end : looped_state_idle;
    copy_position(position, at);
    if (definition == nullptr || definition->layers.empty())
        return;
    volume = new_volume;
    pitch = new_pitch;
    update_layer(entry_layer(), 1.0f);
}

void looped_sound_instance::set_blend_level(float new_volume, float new_pitch, float blend_target)
{
    if (definition == nullptr || definition->layers.empty())
        return;
    // From level 0.5 toward a target of 1, one call moves to 0.6.
    const float wanted = blend_target - blend_level;
    // A target that is not a number leaves the level where it is.
    const float step = wanted == wanted ? math_clamp_or_low(wanted, -blend_step, blend_step) : 0.0f;
    blend_level = math_clamp_or_low(blend_level + step, 0.0f, 1.0f);
    volume = new_volume;
    pitch = new_pitch;

    // At least 1 after the check above, so the subtraction below cannot wrap.
    const uint32_t layer_count = definition->layers.size();
    // Three layers at level 0.25 give x = 0.5, so layers 0 and 1 play at weight 0.5 each. At level
    // 1, x is 2: layer 2 has weight 1 and there is no layer above it to update.
    const float x = float(layer_count - 1) * blend_level;
    const float below = std::floor(x);
    const float weight = 1.0f - (x - below);
    const uint32_t layer = uint32_t(below);
    update_layer(layer, weight);
    if (layer + 1 < layer_count)
        update_layer(layer + 1, 1.0f - weight);
}

void looped_sound_instance::update_layer(uint32_t layer_index, float weight)
{
    if (definition == nullptr || layer_index >= definition->layers.size())
    {
        mode = mode_none;
        state = looped_state_idle;
        return;
    }
    const c_sfx_layer& layer = definition->layers.get(layer_index);
    const uint32_t k = layer_index % 2;
    c_audio_positional_sound_handle& start_handle = start_handles[k];
    c_audio_positional_sound_handle& loop_handle = loop_handles[k];
    c_audio_positional_sound_handle& end_handle = end_handles[k];

    // True only when it starts a loop now. A handle may still hold the loop of a layer two away,
    // which uses the same slot; that one is taken out first. The new loop starts at gain 0 and
    // gets its real gain from follow further down.
    auto bring_in_loop = [&] {
        if (layer.loop_sound.file_name.empty() || loop_handle.holds_file(layer.loop_sound.file_name))
            return false;
        loop_handle.remove_and_release();
        play_into(loop_handle, layer.loop_sound, 0.0f, pitch, true);
        return true;
    };

    switch (state)
    {
    case looped_state_start:
    {
        // Starts the sound of a layer that has just come into the blend, or replaces one left in
        // the slot by another layer.
        if (!layer.start_sound.file_name.empty() && !start_handle.holds_file(layer.start_sound.file_name))
        {
            start_handle.remove_and_release();
            play_into(start_handle, layer.start_sound, layer.gain * volume, pitch, false);
        }
        // Without a start sound the start phase is over at once.
        const c_audio_positional_sound* started = start_handle.get();
        // The 2 lies past any loop start time given as a fraction, so a layer without a start
        // sound brings its loop in at once.
        const float played = started != nullptr ? started->played_fraction() : 2.0f;
        start_fade.set_target(1.0f);
        // With a loop start time of 0.75 and 48000 samples, the loop comes in once more than 36000
        // have played. The call stands last because it starts the sound.
        if (mode == mode_full && played > layer.loop_start_time && bring_in_loop())
            loop_fade.set_target(1.0f);
        // The pool ends a sound once its whole length has played; a fraction of exactly 1
        // never passes 1, so the end is judged the pool's way.
        if (started == nullptr || started->played_to_end())
        {
            start_handle.remove_and_release();
            state = mode == mode_full ? looped_state_loop : looped_state_idle;
        }
        break;
    }
    case looped_state_loop:
        // Needed in this phase too, for a layer the blend reaches only after the start sound is
        // over.
        bring_in_loop();
        start_fade.set_target(1.0f);
        loop_fade.set_target(1.0f);
        break;
    case looped_state_end:
        if (!layer.end_sound.file_name.empty() && !end_handle.holds_file(layer.end_sound.file_name))
        {
            end_handle.remove_and_release();
            play_into(end_handle, layer.end_sound, layer.gain * volume, pitch, false);
        }
        // Covers a layer without an end sound, which goes idle in the same call.
        if (!end_handle.holds_sound() || end_handle.get()->played_to_end())
        {
            end_handle.remove_and_release();
            state = looped_state_idle;
        }
        start_fade.set_target(0.0f);
        loop_fade.set_target(0.0f);
        break;
    // Idle starts nothing, but the code below still runs, so start and loop sounds finish their
    // fade-out after the end phase is over.
    default:
        break;
    }

    loop_fade.update();
    start_fade.update();

    // Keeps the pitch above 0, so rate_for_pitch does not turn it down and give a rate of 0.
    const float clamped_pitch = math_clamp_or_low(pitch, lowest_pitch, highest_pitch);
    const float layer_volume = layer.gain * volume;
    if (c_audio_positional_sound* sound = start_handle.get())
    {
        follow(*sound, clamped_pitch, layer_volume * start_fade.get() * weight);
        // A fade that is only beginning to rise can also read 0, so the sound is let go only when
        // no blend is running.
        if (start_fade.get() == 0.0f && !start_fade.is_blending())
            start_handle.remove_and_release();
    }
    if (c_audio_positional_sound* sound = loop_handle.get())
    {
        // With layer gain 0.8, volume 1, loop fade 0.5, start fade 1 and weight 0.5 the loop plays
        // at 0.2. The start fade is a factor here so that the end phase lowers both sounds
        // together.
        follow(*sound, clamped_pitch, layer_volume * loop_fade.get() * start_fade.get() * weight);
        if (loop_fade.get() == 0.0f && !loop_fade.is_blending())
            loop_handle.remove_and_release();
    }
    if (c_audio_positional_sound* sound = end_handle.get())
        follow(*sound, clamped_pitch, layer_volume * weight);
}

void looped_sound_instance::follow(c_audio_positional_sound& sound, float clamped_pitch, float gain) const
{
    copy_position(sound.position, position);
    sound.set_pitch(clamped_pitch);
    sound.gain = clamp_gain(gain);
}
