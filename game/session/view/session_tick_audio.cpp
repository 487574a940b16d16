/*
 * Advances the world's sounds for a tick and places the point they are heard from. One position is
 * chosen and then written to each holder of a listener position, so ambience, positional sounds
 * and weather agree on it. The HUD samples its weather at the pool's copy, so it depends on this
 * placement too.
 */
#include "game/session/view/session_tick_audio.h"

#include "engine/audio/mm_audio.h"
#include "engine/foundation/math/mm_mat3.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

void session_tick_update_audio(c_scene& world, mm_file_system& files)
{
    world.positional_audio.update();
    world.audio_environment.update(files);
}

mm_vec3_f64 session_tick_place_listener(const c_game_state_logic& logic, c_scene& world,
                                 const c_scene_object_character* character)
{
    const bool from_camera = character == nullptr || character->third_person_view || logic.photo_mode != 0;
    const mm_vec3_f64 at = from_camera ? logic.camera_position : character->get_view_position(character->first_person, true);

    // Sampled once at the listener, so the three beds compare their height with the same water
    // level.
    const float surface = float(world.ocean.get_surface_height(at));
    c_audio_environment_sound_set* sets[] = {&world.audio_environment.wind, &world.audio_environment.rain,
                                             &world.audio_environment.ocean};
    for (c_audio_environment_sound_set* set : sets)
    {
        set->listener_height = float(at.y);
        set->surface_height = surface;
    }
    world.positional_audio.listener_position[0] = at.x;
    world.positional_audio.listener_position[1] = at.y;
    world.positional_audio.listener_position[2] = at.z;
    world.weather_blend.listener_position = at;

    if (world.audio.audio != nullptr)
    {
        // The orientation comes from the camera even when the position is the character's: column
        // 2 is forward, column 1 is up.
        const mm_vec3& forward = math_mat3_column(logic.camera_rotation, 2);
        const mm_vec3& up = math_mat3_column(logic.camera_rotation, 1);
        world.audio.audio->set_listener(float(at.x), float(at.y), float(at.z), forward.x, forward.y, forward.z, up.x,
                                        up.y, up.z);
    }
    return at;
}
