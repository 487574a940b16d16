#include "engine/audio/c_audio_environment_manager.h"

namespace
{

// Bank slots of the loops, outdoor low, medium, high, then indoor low, medium, high.
constexpr uint32_t wind_sounds[c_audio_environment_sound_set::loop_count] = {10, 11, 12, 13, 14, 15};
constexpr uint32_t rain_sounds[c_audio_environment_sound_set::loop_count] = {22, 23, 24, 25, 26, 27};
constexpr uint32_t ocean_sounds[c_audio_environment_sound_set::loop_count] = {16, 17, 18, 19, 20, 21};

} // namespace

void c_audio_environment_manager::init(mm_file_system& files, c_audio_manager& manager)
{
    wind.init(files, manager, wind_sounds);
    // Wind grows with altitude (from 10 m to 100 m) and dies out 20 m below the surface.
    wind.altitude_ramp_on = 1;
    wind.altitude_ramp_top = 100.0f;
    wind.altitude_ramp_bottom = 10.0f;
    wind.surface_fade_on = 1;
    wind.depth_bottom = -20.0f;
    wind.minimum_intensity = 0.1f;

    rain.init(files, manager, rain_sounds);
    rain.surface_fade_on = 1;
    rain.depth_bottom = -30.0f;

    ocean.init(files, manager, ocean_sounds);
    // The ocean fades out from sea level up to 30 m and grows fainter deep below.
    ocean.height_fade_on = 1;
    ocean.height_fade_top = 30.0f;
    ocean.depth_ramp_on = 1;
    ocean.depth_bottom = -80.0f;
    ocean.minimum_intensity = 0.2f;

    audio_manager = &manager;
}

void c_audio_environment_manager::update(mm_file_system& files)
{
    wind.update(files);
    rain.update(files);
    ocean.update(files);
}

void c_audio_environment_manager::stop_all(mm_file_system& files)
{
    wind.stop_all(files);
    rain.stop_all(files);
    ocean.stop_all(files);
}

void c_audio_environment_manager::resume()
{
    wind.stopped = 0;
    rain.stopped = 0;
    ocean.stopped = 0;
}
