#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/tool/c_scene_vehicle_component_tool.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_set_draw.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <cmath>

namespace
{

constexpr double tool_reach_near = 0.25;
constexpr double tool_reach_far = 1.0;
constexpr mm_color8 tool_debug_active{0, 255, 0, 255};
constexpr mm_color8 tool_debug_idle{255, 30, 0, 255};

mm_vec3_f64 along(const mm_vec3_f64& from, const mm_vec3_f64& direction, double distance)
{
    return {from.x + direction.x * distance, from.y + direction.y * distance, from.z + direction.z * distance};
}

} // namespace

void c_scene_vehicle_component_tool::update(const vehicle_component_update_args& args)
{
    const bool infinite = game_settings_get_game_mode_settings().infinite_batteries;
    bool on = damage == 0 && input_on_off.value;
    if (!infinite && !(input_electric.get_supply_factor(false) > 0.0f))
        on = false;

    if (tool_source.get() == nullptr)
    {
        c_vehicle_world_sources* sources = args.world != nullptr ? args.world->sources : nullptr;
        if (sources != nullptr)
            tool_source = sources->add_tool_source();
        else
            tool_source.reset(new c_world_tool_source());
        c_world_tool_source& record = *tool_source.get();
        record.tool_type = definition != nullptr ? uint32_t(definition->tool_type) : 0;
        record.vehicle_id = args.vehicle_id;
        record.body_id = args.unique_id;
        record.voxel = voxel_position;
    }
    c_world_tool_source& record = *tool_source.get();

    const component_world_point point = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const float side = definition != nullptr ? float(definition->get_mirror_signs().y) : 1.0f;
    const mm_vec3 forward = point.to_world({0.0f, side, 0.0f});
    mm_vec3_f64 direction{double(forward.x), double(forward.y), double(forward.z)};
    const double length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    direction = length > 0.0 ? mm_vec3_f64{direction.x / length, direction.y / length, direction.z / length}
                             : mm_vec3_f64{1.0, 0.0, 0.0};
    tool_start = along(point.position, direction, tool_reach_near);
    tool_end = along(tool_start, direction, tool_reach_far - tool_reach_near);
    record.start = tool_start;
    record.end = tool_end;

    if (!on)
    {
        record.is_active = 0;
        return;
    }
    if (!infinite)
        electric_slot_draw(input_electric, electric_draw);
    if (pulse_countdown > 0)
    {
        --pulse_countdown;
        record.is_active = 0;
        return;
    }
    record.is_active = 1;
    if (record.tool_type == 0)
        pulse_countdown = pulse_interval;
}

void c_scene_vehicle_component_tool::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                          const mm_mat4_f64& previous_world, bool,
                                          const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    const c_mesh_set& set = definition->get_primary().mesh_sets[2];
    const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
    const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
    const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
    render_list_add_mesh_instances(set, list, world, previous_world, 0, set.opaque_ranges, c1, c2, c3, 0, 1.0f,
                                   damage != 0 ? 1 : 0);
}

void c_scene_vehicle_component_tool::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                const mm_mat4&, mm_physics_scene_object*, const mm_vec3&)
{
    const c_world_tool_source* record = tool_source.get();
    if (record == nullptr)
        return;
    mm_camera view;
    camera.copy_to_camera(view);
    platform.draw_line(view, tool_start, tool_end, record->is_active != 0 ? tool_debug_active : tool_debug_idle);
}
