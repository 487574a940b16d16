/*
 * Plays a one-shot sound when the deployed state flips and fades a loop in and out with it. Each
 * update moves the level by at most one step, so the fade's speed depends on how often it is
 * called.
 */
#include "engine/audio/c_audio_deploy_sounds.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_scalar.h"

namespace
{

constexpr float open_enough = 0.5f;
constexpr float silent_level = 0.01f;

void move_to(c_audio_positional_sound& sound, const double at[3])
{
    sound.position[0] = at[0];
    sound.position[1] = at[1];
    sound.position[2] = at[2];
}

} // namespace

void c_audio_deploy_sounds::update(bool now_deployed, const double at[3], float opening_level)
{
    // Returns before the state is recorded, so a flip is still noticed once a pool is set.
    if (pool == nullptr)
        return;

    if (now_deployed != (deployed != 0))
    {
        deployed = now_deployed ? 1 : 0;
        if (c_audio_positional_sound* sound = deploy_handle.get())
        {
            // A sound still playing is only moved: quick toggles play it once.
            if (sound->played_to_end())
                deploy_handle.remove_and_release();
            else
                move_to(*sound, at);
        }
        if (!deploy_handle.holds_sound())
        {
            // Random pitch from 0.9 to 1.1, so repeats differ slightly.
            const float pitch = 0.9f + 0.2f * float(mm_rand() & 0x7fff) / 32767.0f;
            deploy_handle = pool->play_sound(deploy_sound, at, range_inner, range_outer, 1.0f, pitch, 1.0f, false, true);
        }
    }

    // While deployed but open no more than half, neither branch runs and the level holds.
    if (now_deployed && opening_level > open_enough)
        level += level_step;
    else if (!now_deployed)
        level -= level_step;
    level = math_clamp_or_low(level, 0.0f, 1.0f);

    // At 0.01 or below the loop is released; rising above it starts a new one.
    if (level > silent_level)
    {
        if (c_audio_positional_sound* sound = loop_handle.get())
        {
            sound->gain = level;
            move_to(*sound, at);
        }
        else
            loop_handle = pool->play_sound(loop_sound, at, range_inner, range_outer, level, 1.0f, 1.0f, true, true);
    }
    else
        loop_handle.remove_and_release();
}
