/*
 * Runs a hook in two phases. The first refreshes the world position and joins or splits the
 * electric link, and the second copies signals into the partner, moves fluid and settles the winch
 * commands. Each hook writes only outward to its partner, so traffic in both directions needs both
 * ends to tick.
 */
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"

#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include <algorithm>

// The rope hook's tick: while paired it joins the two electric networks and hands its
// inputs to the other end's outputs; the flow side moves fluid through the hose.

namespace
{

constexpr uint32_t every_fluid_type = 0xFFFFFFFFu;
// A hose passes half as much as an open pipe.
constexpr float hose_opening = 0.5f;

} // namespace

void c_scene_vehicle_component_rope_hook::update(const vehicle_component_update_args& args)
{
    world_position = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    if (partner != nullptr)
    {
        // Damage at either end splits the link at both, but partner stays set. Once both are
        // repaired, the branch below joins them again without a new pairing.
        if (damage >= broken_damage || partner->damage >= broken_damage)
        {
            electric.partner = nullptr;
            partner->electric.partner = nullptr;
        }
        else if (electric.partner == nullptr)
        {
            // Both pointers are set together, so the partner's own update finds its slot filled
            // and skips this.
            electric.partner = &partner->electric;
            partner->electric.partner = &electric;
        }
    }
    if (is_winching != 0)
        electric_slot_draw(electric, 0.01f);
}

void c_scene_vehicle_component_rope_hook::post_update(const vehicle_component_post_update_args&)
{
    if (winch_down.node != nullptr && winch_up.node != nullptr)
    {
        down_command = winch_down.value ? 1 : 0;
        up_command = winch_up.value ? 1 : 0;
    }
    if (partner != nullptr && damage < broken_damage && partner->damage < broken_damage)
    {
        partner->output_bool.value = input_bool.value;
        partner->output_video.value.assign(input_video.value);
        partner->output_audio.set_value(input_audio.value());
        partner->output_composite.set_value(input_composite.value());
        // Only the end marked as the flow side runs this, so the hose is worked once per tick when
        // one end carries the mark. The amount moved is not used afterwards.
        if (fluid.is_connected() && is_flow_side != 0)
        {
            fluid_volume moved;
            moved.init();
            fluid.flow_to_slot(partner->fluid, world_position.x, world_position.y, world_position.z,
                               world_position.x, world_position.y, world_position.z, 0.0f, hose_opening, false,
                               every_fluid_type, moved);
        }
    }
    const bool powered =
        game_settings_get_game_mode_settings().infinite_batteries || electric.get_supply_factor(false) != 0.0f;
    // This must follow the copy of the commands above, or the inputs would switch an unpowered
    // winch back on.
    if (damage > broken_damage || !powered)
    {
        down_command = 0;
        up_command = 0;
    }
}

void c_scene_vehicle_component_rope_hook::update_winch_sound(bool winching, const mm_physics_scene_object* body_object,
                                                             const mm_vec3& center_of_mass)
{
    const float span = speed_max - speed_min;
    // A range of zero width gives 0 instead of a division by zero. Halfway through the range f is
    // 0.25, so with a supply factor of 0.5 the two values passed while winching are 0.75 and
    // 0.625.
    const float f = span > 0.0f ? std::clamp((speed - speed_min) / span, 0.0f, 1.0f) * 0.5f : 0.0f;
    const float e = electric.get_supply_factor(false);
    const mm_vec3_f64 at = component_world_point_get(*this, body_object, center_of_mass).position;
    const double position[3] = {at.x, at.y, at.z};
    winch_sound.edit().update(winching, position, winching ? 0.5f + f : 0.0f, winching ? f * e + 0.5f : 0.0f, 0.0f);
}
