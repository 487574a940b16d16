/*
 * Plays a one-shot when the view crosses the water surface and keeps a loop going while it stays
 * below. Each update compares the new flag with the stored one, so init must come first and update
 * must run every tick. The loop's record is moved and its gain changed in place from loop_fade.
 */
#include "engine/audio/c_audio_underwater_sounds.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_scalar.h"

namespace
{

constexpr uint32_t loop_slot = 41;
constexpr uint32_t first_submerge_slot = 42;
constexpr uint32_t first_emerge_slot = 45;
// Below this the loop counts as silent and is let go while it fades out.
constexpr float silent_level = 0.01f;

} // namespace

void c_audio_underwater_sounds::init(c_audio_positional_manager& sound_pool, const c_audio_sound_bank& bank)
{
    // The sounds are copied out of the slots here, so the bank has to be loaded before; a slot
    // filled later does not reach these copies.
    pool = &sound_pool;
    for (uint32_t i = 0; i < 3; ++i)
    {
        submerge_sounds[i] = bank.get_slot(first_submerge_slot + i);
        emerge_sounds[i] = bank.get_slot(first_emerge_slot + i);
    }
    loop_sound = bank.get_slot(loop_slot);
}

void c_audio_underwater_sounds::play_one_of(c_audio_positional_sound_handle& handle, const c_audio_sound (&sounds)[3],
                                            const double at[3], bool underwater_affected)
{
    // Ends the handle's previous sound, so quick crossings never stack two sounds of the same
    // kind.
    handle.remove_and_release();
    if (pool == nullptr)
        return;
    // The cast to unsigned keeps the index within 0 to 2 even for a negative random value.
    const c_audio_sound& sound = sounds[uint32_t(mm_rand()) % 3];
    handle = pool->play_sound(sound, at, range_inner, range_outer, 1.0f, 1.0f, 1.0f, false, underwater_affected);
}

void c_audio_underwater_sounds::play_submerge(const double at[3])
{
    play_one_of(submerge_handle, submerge_sounds, at, false);
}

void c_audio_underwater_sounds::play_emerge(const double at[3])
{
    // Heard from under the surface as it breaks: the muffle still applies.
    play_one_of(emerge_handle, emerge_sounds, at, true);
}

void c_audio_underwater_sounds::update(const double at[3], bool now_under_water)
{
    // The tick of a crossing only plays its one-shot. The loop starts, or begins to fade out, on
    // the next tick, so a dive lasting one tick never starts it.
    if (now_under_water && !under_water)
        play_submerge(at);
    else if (now_under_water)
    {
        // Diving again during the fade-out finds the loop still held and only turns the fade
        // around.
        if (!loop_handle.holds_sound() && pool != nullptr)
            loop_handle =
                pool->play_sound(loop_sound, at, range_inner, range_outer, loop_fade.get(), 1.0f, 1.0f, true, false);
        loop_fade.set_target(1.0f);
    }
    else if (under_water)
        play_emerge(at);
    else
        loop_fade.set_target(0.0f);

    if (c_audio_positional_sound* loop = loop_handle.get())
    {
        loop->gain = math_clamp_or_low(loop_fade.get(), 0.0f, 1.0f);
        loop->position[0] = at[0];
        loop->position[1] = at[1];
        loop->position[2] = at[2];
        // Only a fading-out loop is let go: one just started is still at 0 on its way up.
        if (loop_fade.get() <= silent_level && loop_fade.target == 0.0f)
            loop_handle.remove_and_release();
    }

    // Advanced after the gain was set, so the loop plays at the level reached by the previous
    // tick.
    loop_fade.update();
    under_water = now_under_water ? 1 : 0;
    last_position[0] = at[0];
    last_position[1] = at[1];
    last_position[2] = at[2];
}

void c_audio_underwater_sounds::destroy()
{
    // Back at 0 with no fade running, so a loop after the next init rises from silence again.
    loop_fade = c_math_blend_value<float>{0.0f, 10.0f, blend_mode_none, blend_curve_polynomial};
    loop_handle.remove_and_release();
    submerge_handle.remove_and_release();
    emerge_handle.remove_and_release();
    for (uint32_t i = 0; i < 3; ++i)
    {
        submerge_sounds[i] = c_audio_sound{};
        emerge_sounds[i] = c_audio_sound{};
    }
    loop_sound = c_audio_sound{};
    under_water = 0;
}
