/*
 * Holds one strike at a time and steps it tick by tick. After load has filled the meshes and
 * sounds, strike places the light, raises the flags and plays one sound. Each later update
 * flickers the light and swaps the bolt until flash_step reaches flash_length, then lets the glow
 * decay until the flags drop.
 */
#include "game/world/environment/weather/c_scene_lightning.h"

#include "engine/audio/c_audio_manager.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"

#include <cmath>
#include <cstdio>

namespace
{

constexpr float lightning_pi = 3.14159265358979323846f;

} // namespace

// Resets the strike's state but does not touch bolt_meshes or sounds, so loaded ones survive.
void c_scene_lightning::construct()
{
    flash_step = 0;
    flash_length = 15;
    active = 0;
    bolt_index = 0;
    bolt_rotation = mm_mat3{};
    light.construct({0.0, 0.0, 0.0}, 0, mm_string("lightning_omni"), 100.0f);
    light.range = 10000.0f;
    light.color = {100.0f, 100.0f, 100.0f};
    strike_position = {};
    strike_position_prev = {};
    visible = 0;
    glow = 0.5f;
}

void c_scene_lightning::load(mm_file_system& files, c_resource_manager_deferred& resources)
{
    char path[64];
    for (uint32_t i = 0; i < bolt_count; ++i)
    {
        std::snprintf(path, sizeof(path), "meshes/lightning_state_%02u.mesh", i + 1);
        resources.load_mesh(files, mm_string(path), bolt_meshes[i]);
    }
    const char* const bands[3] = {"close", "mid", "far"};
    for (uint32_t band = 0; band < 3; ++band)
        for (uint32_t i = 0; i < sounds_per_band; ++i)
        {
            std::snprintf(path, sizeof(path), "audio/fx5/lightning_%s_%02u.ogg", bands[band], i + 1);
            // The same layout strike indexes: the third mid sound goes to slot 1 * 6 + 2 = 8.
            c_audio_sound& sound = sounds[band * sounds_per_band + i];
            sound.file_name = mm_string(path);
            sound.buffer = audio_load_sound_buffer(files, mm_file_path(mm_file_root_rom, sound.file_name));
        }
}

void c_scene_lightning::release(c_resource_manager_deferred& resources)
{
    for (mm_shared_data<c_resource_mesh>& mesh : bolt_meshes)
        resources.release_mesh(mesh);
    for (c_audio_sound& sound : sounds)
        audio_release_sound_buffer(sound.buffer);
}

void c_scene_lightning::strike(c_audio_manager& audio, const mm_vec3_f64& listener, const mm_vec3_f64& position,
                               float gain)
{
    active = 1;
    visible = 1;
    glow = 1.0f;
    flash_step = 0;
    light.set_position(nullptr, position.x, position.y, position.z);
    strike_position = position;
    strike_position_prev = position;

    const double d2 = math_vec3_f64_distance_squared(listener, position);
    uint32_t band = 2;
    // The limits are the squares of 2000 and 3500, which spares a square root. A listener 3000
    // away gives 9000000, so band 1 and slots 6 to 11; exactly 2000 already counts as mid.
    if (d2 < close_distance_squared)
        band = 0;
    else if (d2 < mid_distance_squared)
        band = 1;
    const uint32_t pick = uint32_t(mm_rand()) % sounds_per_band;
    audio.play_sound_buffer(sounds[band * sounds_per_band + pick], gain);
}

void c_scene_lightning::update()
{
    if (flash_step < flash_length)
    {
        const float r = math_random_float(0.0f, 1.0f) * 0.99999f + 0.00001f;
        light.intensity = r * 10000.0f;
        light.color = {r * 90000.0f, r * 90000.0f, r * 90000.0f};
        // Steps 0, 5 and 10 each draw a bolt and a turn, so one flash shows three picks, which may
        // repeat.
        if (flash_step % 5 == 0)
        {
            bolt_index = uint16_t(uint32_t(mm_rand()) % bolt_count);
            const float a = math_random_float(0.0f, 1.0f) * 2.0f * lightning_pi - lightning_pi;
            const float c = std::cos(a);
            const float s = std::sin(a);
            bolt_rotation.m[0] = c;
            bolt_rotation.m[1] = 0.0f;
            bolt_rotation.m[2] = -s;
            bolt_rotation.m[3] = 0.0f;
            bolt_rotation.m[4] = 1.0f;
            bolt_rotation.m[5] = 0.0f;
            bolt_rotation.m[6] = s;
            bolt_rotation.m[7] = 0.0f;
            bolt_rotation.m[8] = c;
        }
        glow = 0.5f;
        if (flash_step == flash_length - 1)
        {
            light.color = {90000.0f, 90000.0f, 90000.0f};
            light.intensity = 10000.0f;
        }
        flash_step += 1;
    }
    // Every flashing tick sets glow to 0.5 first, so it leaves here as 0.425. Once the flash is
    // over, 52 more updates bring it below 0.0001 and clear the flags.
    glow *= 0.85f;
    if (glow < 0.0001f)
    {
        active = 0;
        visible = 0;
    }
}
