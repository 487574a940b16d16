/*
 * Finds the logic node under the pointer in logic mode and points the shared logic tooltip at it.
 * update_logic_node_hover tests the pick ray against a small sphere at each candidate node, keeps
 * the nearest, records it in hovered_logic_node and hovered_logic_voxel, then hands it to
 * show_logic_tooltip. update_placement_preview clears both fields before the call, so a miss
 * leaves them empty and makes it hide the tooltip. show_port_tooltip also goes through
 * show_logic_tooltip, for the ports of a hovered face.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/geometry/mm_geometry_sphere.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/ui_projected_position.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "game/editors/vehicle/preview/component_ports.h"
#include "game/editors/vehicle/preview/vehicle_voxel_world.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tooltip_content.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

namespace
{
// A tooltip whose top would pass this height goes below its point.
constexpr float tooltip_top_limit = 0.86f;
constexpr float tooltip_port_offset = 0.05f;

// Whether a link from `source` could end at `node`.
bool fits_link_source(const component_logic_node_definition& source, const component_logic_node_definition& node)
{
    if (node.type != source.type)
        return false;
    // Two nodes of one type and different modes fit, as an output with an input; the checks below
    // deal only with pairs of the same mode.
    if (node.mode != source.mode)
        return true;
    if (node.type == logic_node_type_electric)
        return true;
    return source.type == logic_node_type_torque || source.type == logic_node_type_fluid ||
           source.type == logic_node_type_rope;
}
} // namespace

void c_game_state_vehicle_editor::show_logic_tooltip(mm_platform& platform, const component_logic_node_definition& node,
                                                     const c_scene_vehicle_component_base& component,
                                                     uint32_t node_index, const mm_vec3_f64& anchor,
                                                     bool offset_off_point)
{
    if (logic_tooltip == nullptr)
        return;
    const float aspect = platform.aspect > 0.0f ? platform.aspect : 1.0f;
    mm_vec2 at = ui_position_of_projected(camera.project_point(anchor), aspect);
    // A point at 0.70 with a tooltip 0.20 high would reach 0.90, past the 0.86 limit, so the
    // tooltip goes below; with the port offset its point then moves to 0.65 instead of up to 0.75.
    const bool below = at.y + logic_tooltip->height > tooltip_top_limit;
    logic_tooltip->set_pointer_side(ui.ctx, below ? 1u : 0u);
    if (offset_off_point)
        at.y += below ? -tooltip_port_offset : tooltip_port_offset;
    if (logic_tooltip_content != nullptr)
    {
        mm_string name;
        component.get_display_name(name);
        logic_tooltip_content->set_component_node(ui.ctx, node, name, &component, node_index);
    }
    logic_tooltip->point = at;
    logic_tooltip->layout(ui.ctx);
    logic_tooltip->show();
}

void c_game_state_vehicle_editor::update_logic_node_hover(mm_platform& platform)
{
    if (vehicle == nullptr)
        return;
    mm_ray ray;
    float length = 0.0f;
    if (!vehicle_editor_pick_ray(platform, ray, length))
        return;
    const uint32_t visible = get_logic_filter_mask();
    const component_logic_node_definition* source = link_start_node;

    const component_logic_node_definition* best = nullptr;
    const c_scene_vehicle_component_base* best_component = nullptr;
    uint32_t best_index = 0;
    vehicle_voxel_address best_voxel;
    mm_vec3_f64 best_centre{};
    // Starting from the ray's length drops nodes beyond the section plane's cut or the pick range.
    float best_distance = length;
    for (c_scene_vehicle_body* body : vehicle->bodies)
        for (c_scene_vehicle_component_base* component : body->components)
        {
            const mm_queue<component_logic_node_definition>* nodes = component_logic_node_list(*component);
            if (nodes == nullptr)
                continue;
            for (uint32_t i = 0; i < nodes->size(); ++i)
            {
                const component_logic_node_definition* node = nodes->at(i);
                // The range check comes first because shifting a 32-bit value by 32 or more is
                // undefined. A node of type 5 is then tested against bit 0x20 of the mask. Torque
                // and fluid nodes are left out here; show_port_tooltip finds them through the
                // hovered face instead.
                if (node->type < 0 || node->type >= 32 || (visible & (1u << uint32_t(node->type))) == 0 ||
                    node->type == logic_node_type_torque || node->type == logic_node_type_fluid)
                    continue;
                mm_vec3_s32 voxel;
                if (!component_body_cell(*component, node->position, voxel))
                    continue;
                // Components with the same definition share its node list, so the pointer alone
                // can't tell which one the link started from; body and voxel settle it. The source
                // itself skips the fit test and can still be hovered.
                const bool is_source = node == source && body == link_start_voxel.body &&
                                       math_vec3_s32_equal(voxel, link_start_voxel.voxel_position);
                if (source != nullptr && !is_source && !fits_link_source(*source, *node))
                    continue;
                mm_sphere sphere;
                sphere.centre = vehicle_voxel_world_position(*vehicle, *body, voxel);
                sphere.radius =
                    node->mode == logic_node_mode_input ? logic_input_pick_radius : logic_output_pick_radius;
                mm_geometry_hit hit;
                // On equal distances the node found first stays.
                if (!math_ray_sphere_intersect(ray, sphere, hit) || hit.distance >= best_distance)
                    continue;
                best_distance = hit.distance;
                best = node;
                best_component = component;
                best_index = i;
                best_voxel = {voxel, body};
                // The tooltip points at the face the node looks out of, turned into body axes, not
                // at the sphere's centre.
                best_centre = vehicle_voxel_face_world_position(
                    *vehicle, *body, voxel,
                    component_rotate(*component, voxel_direction_from_index(uint32_t(node->orientation))));
            }
        }
    if (best == nullptr)
        return;
    hovered_logic_node = best;
    hovered_logic_voxel = best_voxel;
    show_logic_tooltip(platform, *best, *best_component, best_index, best_centre, false);
}
