/*
 * Renders a connector in two ways: an additive glow on its mesh while it pulls without a partner,
 * and coloured lines and boxes for debugging. Both read state that the tick leaves behind, such as
 * is_attracting, partner and the rail limits, and neither changes it. The glow follows the power
 * supply. The debug view first brings body-space points and directions into world space, then
 * chooses its shapes by connector kind. Marks for rail carriages come from the live slider joints
 * and are drawn only on the server.
 */
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/group/coupling/coupling_geometry.h"

// The connector's glowing face while it pulls, and its axes and rail in the developer overlay.

namespace
{

constexpr uint32_t glow_white = 0xFFFFFFFFu;
constexpr float glow_intensity = 5.0f;
constexpr mm_color8 debug_axis{255, 127, 0, 255};
constexpr mm_color8 debug_up{0, 127, 255, 255};
constexpr mm_color8 debug_hinge_point{0, 0, 255, 255};
constexpr mm_color8 debug_hinge_side{0, 255, 0, 255};
constexpr mm_color8 debug_rail{255, 0, 255, 255};

mm_vec3_f64 along(const mm_vec3_f64& from, const mm_vec3_f64& direction, double length)
{
    return {from.x + direction.x * length, from.y + direction.y * length, from.z + direction.z * length};
}

// Sets the translation alone, so a box drawn with this matrix takes no rotation from the
// connector.
mm_mat4_f64 placed_at(const mm_vec3_f64& point)
{
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = point;
    return m;
}

// Without a physics object the body point is returned unchanged, as if the body frame were the
// world frame.
mm_vec3_f64 world_of(const mm_physics_scene_object* object, const mm_vec3& body_point)
{
    const mm_vec3_f64 p{body_point.x, body_point.y, body_point.z};
    return object != nullptr ? math_mat4_f64_transform_point(object->get_transform(), p) : p;
}

} // namespace

void c_scene_vehicle_component_connector::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                               const mm_mat4_f64& previous_world, bool,
                                               const vehicle_component_draw_args& args)
{
    // Automatic connectors are left out because update() holds is_attracting at 1 for them while
    // their switch is off; without this test an unpaired one would glow the whole time it waits.
    if (definition == nullptr || args.suppress_parts || is_automatic() || definition->mesh_0_name.empty())
        return;
    const bool highlighted = args.show_lit;
    // show_lit overrides both the attraction and the partner test, so a lit preview glows even
    // when the connector is idle or coupled.
    if (!(is_attracting != 0 && partner == nullptr) && !highlighted)
        return;
    const bool full = highlighted || game_settings_get_game_mode_settings().infinite_batteries;
    // The supply factor dims the glow linearly: a factor of 0.5 gives 5.0 * 0.5 = 2.5.
    // Highlighting or infinite batteries ignore the supply and give the full 5.0.
    const float intensity = glow_intensity * (full ? 1.0f : electric_factor());
    definition->draw_mesh_0_list(list, world, previous_world, definition->get_primary().mesh_sets[2].additive_ranges,
                                 glow_white, glow_white, glow_white, intensity, damage > 0 ? 1 : 0);
}

void c_scene_vehicle_component_connector::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                     const mm_mat4&, mm_physics_scene_object* body_physics_object,
                                                     const mm_vec3&)
{
    if (definition == nullptr)
        return;
    mm_camera view;
    camera.copy_to_camera(view);
    const int32_t own_kind = kind();
    const mm_vec3_f64 point = coupling_world_point(*this, definition->magnet_offset);
    const mm_vec3_f64 axis = coupling_world_direction(*this, definition->connector_axis);
    const mm_vec3_f64 up = coupling_world_direction(*this, definition->connector_up);
    // Kinds outside this list, the rail among them, get no axis lines; the rail is drawn from its
    // end points further down.
    if (own_kind == kind_fixed || own_kind == kind_ball_fluid || own_kind == kind_launcher ||
        own_kind == kind_hardpoint || own_kind == kind_hinge)
    {
        platform.draw_line(view, point, along(point, axis, 1.0), debug_axis);
        platform.draw_line(view, point, along(point, up, 1.0), debug_up);
    }
    if (own_kind == kind_hinge)
    {
        // The cross product of axis and up gives the hinge's side direction. With axis (0, 0, 1)
        // and up (0, 1, 0) it is (-1, 0, 0), so the two small boxes land 0.25 to either side of
        // the point along x.
        const mm_vec3_f64 side{axis.y * up.z - axis.z * up.y, axis.z * up.x - axis.x * up.z,
                               axis.x * up.y - axis.y * up.x};
        platform.draw_box_wire(view, placed_at(point), {-0.05, -0.05, -0.05}, {0.05, 0.05, 0.05}, debug_hinge_point);
        for (const double s : {0.25, -0.25})
            platform.draw_box_wire(view, placed_at(along(point, side, s)), {-0.02, -0.02, -0.02}, {0.02, 0.02, 0.02},
                                   debug_hinge_side);
    }
    // Sections of one rail share a head, and drawing from the head alone keeps the line from being
    // repeated by each section.
    if (own_kind == kind_rail && rail_head == this)
    {
        const mm_vec3_f64 start = world_of(body_physics_object, rail_start);
        const mm_vec3_f64 end = world_of(body_physics_object, rail_end);
        platform.draw_line(view, start, end, debug_rail);
        // The range test protects the division below: equal limits would divide by zero, and the
        // negated form also turns away limits that are not numbers.
        if (!network_is_server() || !(rail_upper > rail_lower))
            return;
        for (const rail_carriage& entry : rail_carriages)
        {
            if (entry.slider == nullptr)
                continue;
            // The slider value becomes a share of the travel, which then interpolates between the
            // rail's ends. With limits -1 and 3, a value of 1 gives (1 + 1) / 4 = 0.5, the middle
            // of the line. The share is not clamped, so a carriage past a limit is marked beyond
            // the line's end.
            const double t = double((entry.slider->get_value() - rail_lower) / (rail_upper - rail_lower));
            const mm_vec3_f64 at{start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t,
                                 start.z + (end.z - start.z) * t};
            platform.draw_line(view, at, along(at, up, 0.25), debug_rail);
        }
    }
}
