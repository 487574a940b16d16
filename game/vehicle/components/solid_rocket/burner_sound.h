#pragma once

#include "engine/audio/c_audio_positional_sound.h"

class c_audio_positional_manager;
class c_audio_sound_bank;

// The sound of a burning solid rocket: a thud when it lights and a burner loop that fades
// in while it burns and out after, stopped once silent. Its owner sets the bank and the
// pool and calls update once per tick, on the tick's thread.
class burner_sound
{
public:
    // The fade per tick: 40 ticks from silence to full.
    static constexpr float fade_step = 0.025f;
    static constexpr float range_inner = 10.0f;
    static constexpr float range_outer = 50.0f;
    static constexpr float thud_gain = 0.5f;

    // Stops the loop; the thud plays to its end.
    ~burner_sound();

    // One tick at the world position.
    void update(bool burning, const double position[3]);

    c_audio_positional_sound_handle thud;
    c_audio_positional_sound_handle loop;
    // 0 to 1.
    float level = 0.0f;
    // Set by the owner: where "audio/fx4/burner.ogg" and "audio/fx4/burn_thud.ogg" come from,
    // and the pool that plays them.
    const c_audio_sound_bank* sounds = nullptr;
    c_audio_positional_manager* player = nullptr;
};
