#pragma once

class c_audio_environment_manager;
class c_audio_manager;
class c_audio_positional_manager;
class mm_file_system;

// The player's volumes (0 to 1) given to a world's sound output: the master gain, the
// positional channels' effect volume, the three ambience beds' volume, and the music at
// music x master, kept within 0 to 1. The voice volume belongs to the voice chat.
struct audio_volumes
{
    float master = 1.0f;
    float sounds = 1.0f;
    float environment = 1.0f;
    float music = 1.0f;
};

void audio_volumes_apply(const audio_volumes& volumes, c_audio_manager& audio, c_audio_positional_manager& positional,
                         c_audio_environment_manager& beds, mm_file_system* files);
