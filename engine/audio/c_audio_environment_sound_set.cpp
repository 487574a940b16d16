/*
 * Turns height, weather and indoor inputs into levels for six loops and starts or stops voices to
 * match. An update first derives an intensity, which picks the loudness steps, and a volume
 * factor, which scales them all; the indoor factor then splits each step between two loops. Each
 * level ends in set_loop_level, the one place here that starts a loop. Once stopped, the set
 * ignores updates until the flag is cleared.
 */
#include "engine/audio/c_audio_environment_sound_set.h"

#include "engine/audio/c_audio_effects.h"
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/mm_audio.h"
#include "engine/audio/mm_audio_al.h"
#include "engine/foundation/math/mm_scalar.h"

namespace
{

// Keeps a ramp whose top equals its bottom from dividing by zero.
constexpr float ramp_margin = 0.0001f;

// 0 to 1; anything not above 0, NaN included, is 0.
float ramp(float x)
{
    return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
}

float above_zero(float x)
{
    return x > 0.0f ? x : 0.0f;
}

} // namespace

void c_audio_environment_sound_set::init(mm_file_system& files, c_audio_manager& audio_manager,
                                         const uint32_t (&sound_ids)[loop_count])
{
    for (uint32_t i = 0; i < loop_count; ++i)
    {
        c_audio_environment_loop& loop = loops[i];
        loop.sound_id = int32_t(sound_ids[i]);
        loop.gain = 1.0f;
        loop.looping = true;
        loop.audio_manager = &audio_manager;
        // The manager must be bound before this call. Level 0 stops a loop that was still playing
        // and replaces the gain of 1 set above with 0.
        set_loop_level(files, loop, 0.0f);
    }
}

void c_audio_environment_sound_set::update(mm_file_system& files)
{
    if (stopped)
        return;
    // With a bottom of 10 m and a top of 100 m, a listener at 55 m gets 45 / 90, about 0.5, added
    // to the weather intensity.
    const float altitude =
        altitude_ramp_on ? ramp(above_zero(listener_height - altitude_ramp_bottom) /
                                (altitude_ramp_top - altitude_ramp_bottom + ramp_margin))
                         : 0.0f;
    const float depth =
        depth_ramp_on ? ramp((listener_height - depth_bottom + surface_height) / (depth_top - depth_bottom)) : 1.0f;
    const float raised = (weather_intensity + altitude) * depth;
    // A value that is not a number falls back to the minimum.
    const float floored = raised > minimum_intensity ? raised : minimum_intensity;
    intensity = floored < 1.0f ? floored : 1.0f;

    // Works against height: with a bottom of 0 and a top of 30, an input of 15 leaves a volume
    // factor of about 0.5.
    const float height_fade = ramp(above_zero(height_fade_input - height_fade_bottom) /
                                   (height_fade_top - height_fade_bottom + ramp_margin));
    volume_factor = height_fade_on ? 1.0f - height_fade : 1.0f;
    if (surface_fade_on)
        volume_factor *= ramp(above_zero(listener_height - depth_bottom - surface_height) /
                              (depth_top - depth_bottom + ramp_margin));

    const float x = indoor_factor;
    const float i = intensity;
    const float f = volume_factor;
    // Neighbouring bands meet without a jump, because the step that fades in reaches 1 exactly at
    // the threshold. With the default thresholds an intensity of 0.5 gives q = 0.17 / 0.33, about
    // 0.52, so low plays at 0.48 and medium at 0.52.
    float steps[3] = {0.0f, 0.0f, 0.0f}; // low, medium, high before the indoor split
    if (i <= threshold_low)
        steps[0] = ramp(i / threshold_low);
    else if (i <= threshold_medium)
    {
        const float q = ramp((i - threshold_low) / (threshold_medium - threshold_low));
        steps[0] = 1.0f - q;
        steps[1] = q;
    }
    else if (i <= threshold_high)
    {
        const float r = ramp((i - threshold_medium) / (threshold_high - threshold_medium));
        steps[1] = 1.0f - r;
        steps[2] = r;
    }
    else
        return;

    // The outdoor and indoor shares add up to f * steps[s]: an indoor factor of 0.25 leaves three
    // quarters outdoors.
    for (uint32_t s = 0; s < 3; ++s)
        set_loop_level(files, loops[outdoor_low + s], (1.0f - x) * f * steps[s]);
    for (uint32_t s = 0; s < 3; ++s)
        set_loop_level(files, loops[indoor_low + s], x * f * steps[s]);
}

void c_audio_environment_sound_set::stop_all(mm_file_system& files)
{
    for (c_audio_environment_loop& loop : loops)
        if (loop.playing)
            loop.stop(files);
    stopped = 1;
}

void c_audio_environment_sound_set::apply_filter(c_audio_effects& effects)
{
    // Silent loops have an empty voice handle, which the effects skip.
    for (const c_audio_environment_loop& loop : loops)
        effects.apply_environment_filter(loop.voice);
}

void c_audio_environment_sound_set::set_loop_level(mm_file_system& files, c_audio_environment_loop& loop,
                                                   float level)
{
    c_audio_manager* manager = loop.audio_manager;
    // The count rises together with the playing flag, and stop lowers it when it clears that flag,
    // so the two must change together. The voice starts at the gain of the previous call and gets
    // its new one below.
    if (!loop.playing && level >= audible_level && manager != nullptr)
    {
        loop.voice = manager->play_sound(uint32_t(loop.sound_id), loop.looping, 1.0f, loop.gain);
        ++manager->active_environment_loops;
        loop.playing = true;
    }
    else if (loop.playing && !(level >= audible_level))
        loop.stop(files);

    loop.gain = math_clamp_or_low(environment_volume * level, 0.0f, 1.0f);
    if (manager != nullptr)
        manager->set_voice_gain(loop.voice, loop.gain);
}
