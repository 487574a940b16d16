/*
 * Turns a yes or no per tick into a fading loop with a one-shot sound at its start. The loop
 * handle and level carry the state between calls: update starts or releases the loop, moves level
 * by one step, then writes gain and position to whatever still plays. The thud is started once and
 * not moved afterwards.
 */
#include "game/vehicle/components/solid_rocket/burner_sound.h"

#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"

#include <algorithm>

namespace
{

constexpr float play_pitch = 1.0f;
constexpr float play_priority = 1.0f;

const c_audio_sound& bank_sound(const c_audio_sound_bank& bank, const char* file_name)
{
    return bank.get_slot(audio_sound_id_of(mm_string(file_name)));
}

} // namespace

burner_sound::~burner_sound()
{
    loop.remove_and_release();
}

void burner_sound::update(bool burning, const double position[3])
{
    if (burning)
    {
        // A fading loop is taken up again where it is: no second loop, no second thud.
        if (!loop.holds_sound() && sounds != nullptr && player != nullptr)
        {
            // Starts at gain 0; the block at the end sets the real gain in this same call.
            loop = player->play_sound(bank_sound(*sounds, "audio/fx4/burner.ogg"), position, range_inner, range_outer,
                                      0.0f, play_pitch, play_priority, true, true);
            thud = player->play_sound(bank_sound(*sounds, "audio/fx4/burn_thud.ogg"), position, range_inner,
                                      range_outer, thud_gain, play_pitch, play_priority, false, true);
        }
        level = std::min(1.0f, level + fade_step);
    }
    else
    {
        level = std::max(0.0f, level - fade_step);
        // The clamp above yields exactly 0, so the equality is sure to be met.
        if (level == 0.0f)
            loop.remove_and_release();
    }
    if (c_audio_positional_sound* playing = loop.get())
    {
        playing->gain = std::min(std::max(level, 0.0f), 1.0f);
        playing->position[0] = position[0];
        playing->position[1] = position[1];
        playing->position[2] = position[2];
    }
}
