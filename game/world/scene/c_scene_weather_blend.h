#pragma once

#include "engine/audio/c_audio_underwater_sounds.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_audio_environment_manager;
class c_audio_positional_manager;
class c_audio_sound_bank;
class c_ambient_particle_field;
class c_network_message_sink;
class c_scene_clouds;
class c_scene_lightning;
class c_scene_ocean;
class c_scene_sky;
class c_scene_weather;
class c_vehicle_local_container;
class c_wind_particles;
class c_world_clock;
class c_world_source_registry;
class volcano_manager;

// One key of the day's colours: the time of day (0 to 1), the sky's two colours, the light
// colour and the two water colours, in linear light.
struct sky_colour_key
{
    float time = 0.0f;
    mm_vec3 sky_a{0.0f, 0.0f, 0.0f};
    mm_vec3 sky_b{0.0f, 0.0f, 0.0f};
    mm_vec3 light{0.0f, 0.0f, 0.0f};
    mm_vec3 water_a{0.0f, 0.0f, 0.0f};
    mm_vec3 water_b{0.0f, 0.0f, 0.0f};

    // Every colour to zero; the time stays.
    void clear();
};

// The weather at one position turned into what the world draws and plays with.
struct c_environment_values
{
    float fog_density = 0.0f;
    float precipitation = 0.0f;
    float snow_fraction = 0.0f;
    float rain = 0.0f;
    // Metres per tick.
    mm_vec3 wind{0.0f, 0.0f, 0.0f};
    // Radians.
    float wind_direction = 0.0f;
    float wind_factor = 0.0f;
    float ocean_constant = 0.0f;
    float wind_loop_gain = 0.0f;
    float ocean_loop_gain = 0.0f;
    uint32_t cloud_count = 0;
    float saturation = 0.0f;
    float brightness = 0.0f;
};

// The snow fraction of an air temperature (°C): none at 0 and above, all at -5 and below;
// all in the winter season whatever the temperature.
float environment_snow_fraction(float air_temperature, bool winter);

// The values at `position` from the weather there (tornadoes included).
void sample_environment_values(c_environment_values& out, const c_scene_weather& weather,
                               const mm_vec3_f64& position);

// What one weather tick reaches of the world. A null member is a service the world does not
// have: it is neither read nor written, and without peers nobody hears of a strike.
struct weather_blend_update_args
{
    const c_world_clock* clock = nullptr;
    c_audio_environment_manager* audio_environment = nullptr;
    const c_scene_weather* weather = nullptr;
    const c_world_source_registry* sources = nullptr;
    const volcano_manager* volcanoes = nullptr;
    c_scene_sky* sky = nullptr;
    c_scene_ocean* ocean = nullptr;
    c_ambient_particle_field* ambient_particles = nullptr;
    c_wind_particles* wind_particles = nullptr;
    c_scene_clouds* clouds = nullptr;
    const c_scene_lightning* lightning = nullptr;
    // The high vehicles a strike may pulse.
    const c_vehicle_local_container* vehicles = nullptr;
    c_network_message_sink* peers = nullptr;
    // The camera.
    mm_vec3_f64 position;
    // This process runs the authoritative world: only it decides strikes.
    bool host = false;
    // Metres; the fog never lets the view reach past it.
    float view_distance = 2500.0f;
    // Logic ticks: this one and the one of the previous world tick.
    uint32_t tick = 0;
    uint32_t previous_tick = 0;
};

// The weather at the camera turned into fog, rain and snow, wind, clouds, ambient counts and
// gains, the day's colours of sky, light and water, the sun and moon, the underwater tint
// and ambience. On the authoritative peer it also decides lightning strikes.
class c_scene_weather_blend
{
public:
    // Precipitation above which, and snow below which, lightning may strike.
    static constexpr float lightning_precipitation = 0.8f;
    static constexpr float lightning_snow_limit = 0.8f;
    // Squared distance beyond which a cloud may be struck (500 m).
    static constexpr double strike_cloud_distance_squared = 250000.0;
    // A vehicle above this height may be pulsed by a strike.
    static constexpr double strike_vehicle_height = 120.0;
    static constexpr uint32_t strike_pulse_ticks = 800;
    static constexpr float strike_pulse_inner = 100.0f;
    static constexpr float strike_pulse_outer = 300.0f;

    c_scene_weather_blend();
    ~c_scene_weather_blend();
    c_scene_weather_blend(const c_scene_weather_blend&) = delete;
    c_scene_weather_blend& operator=(const c_scene_weather_blend&) = delete;

    mm_queue<sky_colour_key> sky_keys;
    mm_mat3 sun_rotation;
    float light_strength = 1.0f;
    mm_vec3 light_colour{0.0f, 0.0f, 0.0f};
    float fog_density = 0.0f;
    float volcano_haze = 0.0f;
    float source_haze = 0.0f;
    float wind_strength = 0.0f;
    mm_vec3 wind{0.0f, 0.0f, 0.0f};
    uint32_t sky_progress_limit = 0;
    uint32_t sky_progress = 0;
    float underwater_tint = 0.0f;
    c_audio_underwater_sounds underwater_sounds;
    uint8_t underwater = 0;
    // The deep sea's colour in linear light until the day's keys take over.
    mm_vec3 water_colour;
    mm_vec3_f64 listener_position;
    float light_divisor = 3.0f;
    uint32_t lightning_countdown = 0;
    // The blend's own draws (state × 214013 + 2531011, bits 16 to 30).
    uint32_t random_state = 0;
    // The world seed of the custom game, taken when the world's resources load.
    uint32_t world_seed = 0;
    // The day's colours of the last call before the weather's tint (kept while no key lies
    // after the time), and the sky's two colours after it.
    sky_colour_key current_colours;
    mm_vec3 sky_first_colour{0.0f, 0.0f, 0.0f};
    mm_vec3 sky_second_colour{0.0f, 0.0f, 0.0f};

    // The nine keys of the day from the game settings' sunrise and sunset.
    void build_sky_keys();
    // The keys for a sunrise and a sunset (fractions of the day), either way round.
    void build_sky_keys(float sunrise, float sunset);
    // The world's sounds: the underwater set's seven from the bank, played in `pool`.
    void load_sounds(c_audio_positional_manager& pool, const c_audio_sound_bank& bank);
    // One world tick.
    void update(const weather_blend_update_args& args);
    // The colours of the day at time `time_of_day` with the weather at `position`; also runs
    // alone while the session is paused.
    void apply_sky_colours(const c_scene_weather& weather, c_scene_sky* sky, c_scene_ocean* ocean,
                           const c_world_source_registry* sources, const volcano_manager* volcanoes,
                           const mm_vec3_f64& position, float view_distance, float time_of_day);
    // The sun's and the moon's frames at `time_of_day`; the progress moves by `ticks`.
    void update_sun_and_moon(float time_of_day, uint32_t ticks, c_scene_sky* sky);
    // 0 to 32767 from the blend's own generator.
    uint32_t next_random();

private:
    void update_lightning(const weather_blend_update_args& args, const c_environment_values& values);
};
