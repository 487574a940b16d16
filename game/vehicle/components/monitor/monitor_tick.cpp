#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

// One tick of a monitor: while on it draws power and reports its size and touches on the
// touch output; it hums while it is on and has power, and the hum is heard in the world.

namespace
{

constexpr uint32_t touch_1_bool = 1u;
constexpr uint32_t touch_2_bool = 2u;

} // namespace

void c_scene_vehicle_component_monitor::update(const vehicle_component_update_args& args)
{
    on = input_active.value;
    if (on)
    {
        // The picture does not depend on the share the draw gets.
        const float magnitude = definition != nullptr ? definition->electric_magnitude : 0.0f;
        electric_slot_draw(electric_port, magnitude * demand_per_magnitude);
        if (output_touch.node != nullptr)
        {
            c_vehicle_logic_data_composite& out = output_touch.edit_value();
            out.values[0] = float(width);
            out.values[1] = float(height);
            out.values[2] = float(touch_1.x);
            out.values[3] = float(touch_1.y);
            out.values[4] = float(touch_2.x);
            out.values[5] = float(touch_2.y);
            out.bools = (out.bools & ~(touch_1_bool | touch_2_bool)) | (touch_1.pressed ? touch_1_bool : 0u) |
                        (touch_2.pressed ? touch_2_bool : 0u);
        }
    }
    else
        output_touch.set_value(c_vehicle_logic_data_composite{});

    const mm_vec3_f64 at = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    const double position[3] = {at.x, at.y, at.z};
    const bool powered =
        on && (game_settings_get_game_mode_settings().infinite_batteries || get_powered_factor() > 0.0f);
    looped_sound_instance& loop = hum.edit();
    loop.update(powered, position, 1.0f, 1.0f, 0.0f);

    // Heard only within the world's noise phase (the sources refuse it otherwise).
    c_vehicle_world_sources* sources = args.world != nullptr ? args.world->sources : nullptr;
    if (sources != nullptr && loop.definition != nullptr && loop.state != looped_state_idle)
        sources->add_sound_source(at, loop.definition->range_outer * loop.volume);
}
