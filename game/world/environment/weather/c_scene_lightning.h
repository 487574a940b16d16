#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/templates/mm_shared_data.h"
#include "game/world/objects/lights/c_scene_object_lights.h"

#include <cstdint>

class c_audio_manager;
class c_resource_manager_deferred;
class mm_file_system;

// What a lightning strike looks and sounds like on every peer: a bolt that flickers for
// fifteen ticks with a bright light at its foot, a glow that fades after it, and one
// thunder chosen by how far the listener is. Where and when it strikes is the host's.
class c_scene_lightning
{
public:
    static constexpr uint32_t bolt_count = 3;
    static constexpr uint32_t sounds_per_band = 6;
    static constexpr uint32_t sound_count = 3 * sounds_per_band;
    // Squared listener distances below which the close, then the mid thunder plays.
    static constexpr double close_distance_squared = 4000000.0;
    static constexpr double mid_distance_squared = 12250000.0;

    uint32_t flash_step = 0;
    uint32_t flash_length = 15;
    uint8_t active = 0;
    mm_shared_data<c_resource_mesh> bolt_meshes[bolt_count];
    uint16_t bolt_index = 0;
    // A turn about the vertical axis.
    mm_mat3 bolt_rotation;
    // Close, mid, then far.
    c_audio_sound sounds[sound_count];
    c_scene_object_light_omni light;
    mm_vec3_f64 strike_position{};
    // For the renderer's previous frame.
    mm_vec3_f64 strike_position_prev{};
    uint8_t visible = 0;
    float glow = 0.5f;

    c_scene_lightning() { construct(); }

    void construct();
    // The bolt meshes, then the thunders.
    void load(mm_file_system& files, c_resource_manager_deferred& resources);
    void release(c_resource_manager_deferred& resources);
    // Starts a flash at the strike; the thunder plays unplaced at `gain`.
    void strike(c_audio_manager& audio, const mm_vec3_f64& listener, const mm_vec3_f64& position, float gain);
    // Once per world tick, on every peer.
    void update();
    bool is_active() const { return active != 0; }
    bool is_flashing() const { return flash_step < flash_length; }
};
