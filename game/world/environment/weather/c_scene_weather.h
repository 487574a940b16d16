#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/render/c_resource_handle.h"
#include "engine/render/mm_texture_data.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/world/c_vehicle_world_weather.h"
#include "game/vehicle/world/c_weather_sample.h"

#include <cstdint>

class c_audio_positional_manager;
class c_audio_sound_bank;
class c_client_to_server_request_queue;
class c_network_peer;
class c_resource_manager_deferred;
class c_vehicle_world_ocean;
class c_world_clock;
class mm_file_system;
class mm_physics_scene;
class mm_resource_manager;
class mm_resource_texture;

// What the weather's tick and its tornadoes reach of the world. A null member is a service
// the world does not have: no ocean reads as a calm sea at height 0, no physics as no ground,
// no request queue, sound or resources as nothing sent, heard or drawn.
struct weather_update_args
{
    const c_world_clock* clock = nullptr;
    const c_vehicle_world_ocean* ocean = nullptr;
    mm_physics_scene* physics = nullptr;
    c_client_to_server_request_queue* requests = nullptr;
    c_audio_sound_bank* sound_bank = nullptr;
    c_audio_positional_manager* audio = nullptr;
    c_resource_manager_deferred* resources = nullptr;
    // The current logic tick.
    uint32_t tick = 0;
};

// The weather of the whole world: climate, rain, fog and wind from two tiling noise
// textures scrolled by the clock, overridden by the host's targets while the game settings
// say so, raised near tornadoes, and sheltered inside the loaded tiles' wind zones.
class c_scene_weather : public c_vehicle_world_weather
{
public:
    static constexpr uint32_t debris_quad_room = 1024;

    struct tornado_debris
    {
        mm_vec3_f64 position;
        // Metres per second.
        mm_vec3 velocity;
        float size = 0.0f;
        // Ticks, at the start and left.
        int32_t life = 0;
        int32_t remaining = 0;
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        uint8_t a = 0;
    };

    // A funnel of wind between a base near the ground or the sea and a top high above it.
    struct tornado
    {
        // Two positions 48, five floats 20, one flag 1.
        static constexpr uint32_t min_binary_size = 69;

        mm_vec3_f64 base_pos;
        mm_vec3_f64 top_pos;
        float base_radius_inner = 10.0f;
        float base_radius_outer = 30.0f;
        bool is_active = true;
        // 0 to 1: how fully formed it is.
        float active_factor = 0.0f;
        // Seconds of full strength left.
        float lifespan = 180.0f;
        float intensity = 1.0f;
        float funnel_radius_squared = 0.0f;
        // Horizontal reach of its wind, metres.
        float influence_radius = 3000.0f;
        int32_t debris_counter = 0;
        c_audio_positional_sound_handle sound;
        mm_queue<tornado_debris> debris;
        c_resource_handle render_geometry;
        uint32_t quad_count = 0;
        float phase = 0.0f;
        // Draws the damage segments.
        mm_random random;

        // The funnel's radius factor at relative height p (0 base, 1 top).
        static float radius_factor(float p);
        // The funnel's axis at relative height p: x and z lean toward the top, y rises evenly.
        mm_vec3_f64 axis_point(float p) const;

        // One logic tick on every peer; the drift is the weather's wind at the tornado in
        // metres per tick.
        void update(const weather_update_args& args, float drift_x, float drift_z);
        // Its wind at a position, metres per second, at most 100.
        mm_vec3 get_wind_at(const mm_vec3_f64& position) const;
        // The debris as camera-facing quads into the render geometry; the renderer's, per frame.
        void build_debris_quads(c_resource_manager_deferred& resources, const mm_vec3& camera_right,
                                const mm_vec3& camera_up);
        // Keys in the order above, every default 0 or false.
        void serialise(mm_document& document, mm_xml_node* node);
    };

    // A wind-sheltering zone of a loaded tile.
    struct shelter_zone
    {
        int32_t tile_x = 0;
        int32_t tile_z = 0;
        // World positions into the zone's frame, where the boxes lie.
        mm_mat4_f64 world_to_zone;
        mm_vec3_f64 inner_min;
        mm_vec3_f64 inner_max;
        mm_vec3_f64 outer_min;
        mm_vec3_f64 outer_max;
    };

    mm_texture_data noise_textures[2];
    uint32_t gpu_texture_size = 256;
    mm_resource_texture* gpu_textures[2] = {nullptr, nullptr};
    mm_queue<tornado> tornados;
    // Current values and the override targets they follow.
    float fog_factor = 0.0f;
    float override_fog_factor = 0.0f;
    float rain_factor = 0.0f;
    float override_rain_factor = 0.0f;
    float wind_factor = 0.0f;
    float override_wind_factor = 0.0f;
    // Radians.
    float override_wind_dir = 0.0f;
    // The noise field's inputs: time (0 to below 1), season and day (0 to 1).
    float noise_time = 0.0f;
    float season_value = 0.0f;
    float day_value = 0.0f;
    mm_queue<shelter_zone> shelter_zones;

    c_scene_weather() = default;

    // Frees the pixels of both noise textures.
    void clear_noise_textures();
    // Both noise files; a texture that fails to load is left empty.
    void load_noise_textures(mm_file_system& files);
    // The width both noise textures share when they are square RGBA8 of one width of at
    // least 2, else 0 (every sample is then zero).
    uint32_t noise_width() const;
    // On the main thread, per frame: the noise textures into two 256 x 256 GPU textures,
    // made on first use. Nothing when the noise is not of that size.
    void upload_noise_textures(mm_resource_manager& resources);

    // Once per world tick, after the clock.
    void update(const weather_update_args& args);

    // The base values at a world x, z for the given season, day and time.
    void sample_noise_field(c_weather_sample& out, float x, float z, float season, float day, float time) const;
    // The full weather at a position; with tornadoes, those near raise it and add their wind.
    void sample_at_position(c_weather_sample& out, const mm_vec3_f64& position,
                            bool include_tornadoes) const override;
    float get_air_temperature(const mm_vec3_f64& position, bool fixed_wind) const;
    float get_water_temperature(const mm_vec3_f64& position) const override;
    // 0 at 0 degrees and above, 1 at -5 and below.
    float get_frost_factor(const mm_vec3_f64& position) const;
    bool has_active_tornado() const;

    // Host: also tells every in-game peer. Values that are not finite are stored as 0.
    void set_parameters(const mm_queue<c_network_peer*>& peers, float fog, float rain, float wind);
    void set_wind_direction(const mm_queue<c_network_peer*>& peers, float direction);
    // A new tornado at x, z over ground at `ground_height`; a position that is not finite
    // makes none.
    void add_tornado(c_resource_manager_deferred& resources, double x, double ground_height, double z);
    // The debris geometry of a tornado that has none (as those read from a save).
    static void create_tornado_geometry(c_resource_manager_deferred& resources, tornado& record);
    // Lets go of every tornado's geometry and sound (the world's teardown, before its
    // resource manager goes); the records stay.
    void release_tornado_resources();

    // `zone_to_world` places the zone; its boxes are in the zone's frame.
    void add_shelter_zone(int32_t tile_x, int32_t tile_z, const mm_mat4_f64& zone_to_world,
                          const mm_vec3_f64& inner_min, const mm_vec3_f64& inner_max, const mm_vec3_f64& outer_min,
                          const mm_vec3_f64& outer_max);
    // Every zone the tile added.
    void remove_shelter_zones(int32_t tile_x, int32_t tile_z);

    // What the vehicles read.
    mm_vec3 sample_wind(const mm_vec3_f64& position) const override;
    float get_air_temperature(const mm_vec3_f64& position) const override;
    // Warmth and rain.
    void sample_noise_field(double x, double z, float& out_first, float& out_second) const override;
    // Rain and fog.
    void sample_rain_and_humidity(const mm_vec3_f64& position, float& out_rain, float& out_humidity) const override;

    // The four overrides (default 0), then the list "tornados"/"tornado".
    void serialise(mm_document& document, mm_xml_node* node);
};

// How far a position lies inside the weather's shelter zones: 1 inside an inner box, ramping
// to 0 at the outer box; the largest over all zones.
float tile_zone_get_influence(const c_scene_weather& weather, double x, double y, double z);
