/*
 * Hands one set of volumes to the audio manager, the positional channels, the ambience beds and
 * the music.
 */
#include "engine/audio/audio_volumes_apply.h"

#include "engine/audio/c_audio_environment_manager.h"
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/c_audio_music.h"
#include "engine/audio/c_audio_positional_manager.h"

#include <algorithm>

void audio_volumes_apply(const audio_volumes& volumes, c_audio_manager& audio, c_audio_positional_manager& positional,
                         c_audio_environment_manager& beds, mm_file_system* files)
{
    audio.set_master_gain(volumes.master);
    positional.sound_volume = volumes.sounds;
    // Runs after the new sound_volume is stored, so that the channels can pick it up.
    positional.update_channel_volumes();
    // The three beds (wind, rain, sea) take the ambience volume into their loops' gains.
    beds.environment_volume = volumes.environment;
    beds.wind.environment_volume = volumes.environment;
    beds.rain.environment_volume = volumes.environment;
    beds.ocean.environment_volume = volumes.environment;
    // Without a file system the beds keep the new volume but are not updated here.
    if (files != nullptr)
        beds.update(*files);
    // Music 0.5 under master 0.8 is set to 0.4.
    if (audio.music != nullptr && audio.audio != nullptr)
        audio.music->set_volume(*audio.audio, std::clamp(volumes.music * volumes.master, 0.0f, 1.0f));
}
