#include "game/session/states/c_game_state_logic.h"

#include "engine/audio/c_audio_environment_manager.h"
#include "game/session/interaction/query_water_at_position.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/zones/c_scene_object_tile_zone.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include <algorithm>
#include <cmath>

namespace
{

// The sea's tint starts 10 m down and is full about 129 m down.
constexpr float tint_free_depth = 10.0f;
constexpr float tint_exponent = 1.3f;
constexpr float tint_scale = 500.0f;

// How far into the zone's inner box a point in its frame is: 1 inside it (faces included),
// falling to 0 across the shell to the outer box; 0 outside that.
double zone_influence(const c_scene_object_tile_zone& zone, const mm_vec3_f64& local, bool& inside_inner)
{
    const double value[3] = {local.x, local.y, local.z};
    const double inner_min[3] = {zone.inner_box.min.x, zone.inner_box.min.y, zone.inner_box.min.z};
    const double inner_max[3] = {zone.inner_box.max.x, zone.inner_box.max.y, zone.inner_box.max.z};
    const double outer_min[3] = {zone.outer_box.min.x, zone.outer_box.min.y, zone.outer_box.min.z};
    const double outer_max[3] = {zone.outer_box.max.x, zone.outer_box.max.y, zone.outer_box.max.z};
    inside_inner = true;
    for (int axis = 0; axis < 3; ++axis)
        inside_inner = inside_inner && value[axis] >= inner_min[axis] && value[axis] <= inner_max[axis];
    if (inside_inner)
        return 1.0;
    double least = 1.0;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (value[axis] < outer_min[axis] || value[axis] > outer_max[axis])
            return 0.0;
        double ramp = 1.0;
        if (value[axis] < inner_min[axis])
            ramp = (value[axis] - outer_min[axis]) / (inner_min[axis] - outer_min[axis]);
        else if (value[axis] > inner_max[axis])
            ramp = 1.0 - (value[axis] - inner_max[axis]) / (outer_max[axis] - inner_max[axis]);
        least = std::min(least, ramp);
    }
    return least;
}

} // namespace

void c_game_state_logic::update_reverb(double x, double y, double z)
{
    c_scene& world = *scene;
    float influence = 0.0f;
    float gain = 0.0f;
    float amount = 0.0f;
    const c_pseudo_data_tile* cell = world.tile_layout.find_tile_at(x, z);
    if (cell != nullptr && cell->tile != nullptr)
    {
        const mm_vec3_f64 p{x, y, z};
        for (const c_scene_object_tile_zone* zone : cell->tile->definition.mission_zones)
        {
            // Only indoor zones carry sound; mission and heater zones are other places.
            if (zone->zone_type != c_scene_object_tile_zone::zone_type_audio_indoor)
                continue;
            bool inside_inner = false;
            const float r =
                float(zone_influence(*zone, math_mat4_f64_transform_point(zone->inverse_transform, p), inside_inner));
            if (inside_inner)
            {
                gain = std::max(gain, zone->audio_reverb_gain);
                amount = std::max(amount, zone->audio_reverb_amount);
                influence = 1.0f;
                break;
            }
            if (r <= 0.0f)
                continue;
            influence = std::max(influence, r);
            gain = std::max(gain, zone->audio_reverb_gain * r);
            amount = std::max(amount, zone->audio_reverb_amount * r);
        }
    }

    world.audio_environment.wind.indoor_factor = influence;
    world.audio_environment.rain.indoor_factor = influence;
    world.audio_environment.ocean.indoor_factor = influence;
    c_audio_effects& effects = world.positional_audio.effects;
    effects.apply_reverb(amount, gain);
    effects.apply_radio_equalizer();
}

void c_game_state_logic::update_view_water_state()
{
    c_scene& world = *scene;
    const c_scene_object_character* character = world.get_focus_character();
    // The death screen shows the body from outside: the camera's water counts then.
    const mm_vec3_f64 eye = character != nullptr && !character->third_person_view && photo_mode == 0
                                ? character->get_view_position(character->first_person, true)
                                : camera_position;
    const water_at_position water = query_water_at_position(world, eye);
    view_below_surface = water.below_surface;
    view_in_compartment = water.in_compartment;
    view_compartment_index = water.compartment_index;
    view_water_level_previous = view_water_level;
    view_water_level = water.water_level;

    const bool was_underwater = view_underwater != 0;
    view_underwater = water.underwater != 0 ? 1 : 0;
    // The listener's head is at the view: under water the world's sounds lose their highs
    // and carry a quarter as far, in a flooded hull too.
    world.positional_audio.effects.muffle_underwater = view_underwater != 0;

    c_scene_weather_blend& blend = world.weather_blend;
    float tint = 0.0f;
    if (water.underwater == 0)
    {
        if (!was_underwater)
            return;
        blend.underwater = 0;
    }
    else
    {
        // Inside a flooded hull the sea's gloom does not reach the view.
        if (water.in_compartment != 0)
            return;
        blend.underwater = 1;
        tint = std::pow(std::max(0.0f, water.surface_depth - tint_free_depth), tint_exponent) / tint_scale;
    }
    tint = std::clamp(tint, 0.0f, 1.0f);
    blend.underwater_tint = tint;
    blend.light_colour.x += (blend.water_colour.x - blend.light_colour.x) * tint;
    blend.light_colour.y += (blend.water_colour.y - blend.light_colour.y) * tint;
    blend.light_colour.z += (blend.water_colour.z - blend.light_colour.z) * tint;
}
