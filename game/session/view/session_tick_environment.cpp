/*
 * Refreshes the sky without a world tick and sets the player's view for photo mode. A photo's own
 * time of day wins over the clock, and a running world without that override is left to light
 * itself.
 */
#include "game/session/view/session_tick_environment.h"

#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

void session_tick_hold_sky(const c_game_state_logic& logic, c_scene& world, float time_of_day)
{
    world.weather_blend.apply_sky_colours(world.weather, &world.sky, &world.ocean, &world.sources, &world.volcanoes,
                                          logic.camera_position, float(logic.view_distance), time_of_day);
    world.weather_blend.update_sun_and_moon(time_of_day, 0, &world.sky);
}

void session_tick_photo_environment(c_game_state_logic& logic, c_scene& world, bool world_runs,
                                    const c_scene_object_character* character)
{
    if (logic.photo_mode == 0)
        return;
    if (logic.photo_time_override != 0)
        session_tick_hold_sky(logic, world, logic.photo_time_of_day);
    else if (!world_runs)
        session_tick_hold_sky(logic, world, world.clock.get_day_fraction());

    mm_mat4_f64 view;
    if (character != nullptr)
    {
        // The whole transform is copied for its rotation; its translation is then replaced by the
        // eye point, so this copy must come first. Without a character the view stays as
        // default-constructed.
        if (logic.photo_roll_with_player != 0)
            view = character->transform;
        const mm_vec3_f64 eye = character->get_view_position(character->first_person, true);
        view.m[12] = eye.x;
        view.m[13] = eye.y;
        view.m[14] = eye.z;
    }
    logic.player_view.view_transform = view;
}
