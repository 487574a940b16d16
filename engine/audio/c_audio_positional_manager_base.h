#pragma once

class c_audio_positional_sound;

// What a handle needs of the pool that plays its sound: a way to take the sound out.
class c_audio_positional_manager_base
{
public:
    virtual ~c_audio_positional_manager_base() = default;

    // Takes the sound out of the pool, stopping its voice; a null sound does nothing.
    virtual void remove_sound(c_audio_positional_sound* sound) = 0;
};
