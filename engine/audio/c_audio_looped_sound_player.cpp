/*
 * Runs a start, loop and end sequence on the positional pool as a small state machine driven once
 * per tick. An update moves gain and pitch, lets the running flag change the state, advances the
 * loop's fade and finally copies position, pitch and gain onto the sounds still held. The loop
 * overlaps its neighbours: it comes in during the start sound and fades out under the end sound,
 * even after the state is idle again.
 */
#include "engine/audio/c_audio_looped_sound_player.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/math/mm_scalar.h"

namespace
{

// At most `limit` from `from` toward `to`; a target that is not a number holds still.
float step_toward(float from, float to, float limit)
{
    // With a limit of 0.1, going from 0.2 toward 1.0 gives 0.3, while going toward 0.25 lands on
    // 0.25 exactly. The limit must not be negative.
    const float wanted = to - from;
    if (!(wanted == wanted))
        return from;
    return from + (wanted > limit ? limit : wanted < -limit ? -limit : wanted);
}

} // namespace

// Gain and pitch are left alone, so a later start continues from their last values.
void c_audio_looped_sound_player::stop()
{
    start_handle.remove_and_release();
    loop_handle.remove_and_release();
    end_handle.remove_and_release();
    state = looped_state_idle;
}

c_audio_positional_sound_handle c_audio_looped_sound_player::play(const c_audio_sound& sound, float at_gain,
                                                                  bool looping)
{
    // Without a pool the handle stays empty, and the states treat that like a sound that has
    // finished.
    if (pool == nullptr)
        return c_audio_positional_sound_handle();
    return pool->play_sound(sound, position, range_inner, range_outer, at_gain, pitch, priority, looping,
                            underwater_affected != 0);
}

void c_audio_looped_sound_player::set_running(bool running)
{
    // Repeating the same flag changes nothing. A restart during the end state first drops a loop
    // that is still fading out, so two loops never overlap.
    if (running && (state == looped_state_idle || state == looped_state_end))
    {
        stop();
        state = looped_state_start;
        start_handle = play(start_sound, gain, false);
    }
    else if (!running && (state == looped_state_start || state == looped_state_loop))
    {
        state = looped_state_end;
        start_handle.remove_and_release();
        end_handle = play(end_sound, gain, false);
    }
}

void c_audio_looped_sound_player::update(float target_gain, bool running, const double at[3], float target_pitch,
                                         float max_gain_step, float max_pitch_step, float loop_start_fraction,
                                         float fade_duration)
{
    loop_fade.duration = fade_duration;
    position[0] = at[0];
    position[1] = at[1];
    position[2] = at[2];
    // Position, gain and pitch must be current before set_running, which may start a sound with
    // them.
    gain = step_toward(gain, target_gain, max_gain_step);
    pitch = step_toward(pitch, target_pitch, max_pitch_step);
    set_running(running);

    switch (state)
    {
    case looped_state_start:
    {
        const c_audio_positional_sound* started = start_handle.get();
        // A start sound that is gone counts as 2.0, above any fraction up to 1, so the loop comes
        // in at once.
        const float played = started != nullptr ? started->played_fraction() : 2.0f;
        if (played > loop_start_fraction)
        {
            if (!loop_handle.holds_sound())
            {
                // Starts silent; the gain comes from the fade through follow below.
                loop_handle = play(loop_sound, 0.0f, true);
                loop_fade.set_target(1.0f);
            }
        }
        else if (played > 1.0f)
        {
            start_handle.remove_and_release();
            state = looped_state_loop;
        }
        break;
    }
    case looped_state_loop:
        loop_fade.set_target(1.0f);
        break;
    case looped_state_end:
        // Judged the pool's way: a sound of no length has ended, one that played its whole
        // length too.
        if (!end_handle.holds_sound() || end_handle.get()->played_to_end())
        {
            end_handle.remove_and_release();
            state = looped_state_idle;
        }
        // Also set on the update that turns idle, a state that sets no target itself, so the fade
        // carries on down to 0 from there.
        loop_fade.set_target(0.0f);
        break;
    default:
        break;
    }

    loop_fade.update();

    if (c_audio_positional_sound* sound = start_handle.get())
        follow(*sound, gain);
    if (c_audio_positional_sound* sound = loop_handle.get())
    {
        follow(*sound, gain * loop_fade.get());
        // A fade of 0 is not enough on its own, since a loop that has just come in may also be at
        // 0 while its blend is under way.
        if (loop_fade.get() == 0.0f && !loop_fade.is_blending())
            loop_handle.remove_and_release();
    }
    if (c_audio_positional_sound* sound = end_handle.get())
        follow(*sound, gain);
}

void c_audio_looped_sound_player::follow(c_audio_positional_sound& sound, float at_gain) const
{
    sound.position[0] = position[0];
    sound.position[1] = position[1];
    sound.position[2] = position[2];
    // Clamped only on the sound; the stored gain and pitch keep their unclamped values for the
    // next step.
    sound.set_pitch(math_clamp_or_low(pitch, 0.1f, 4.0f));
    sound.gain = math_clamp_or_low(at_gain, 0.0f, 1.0f);
}
