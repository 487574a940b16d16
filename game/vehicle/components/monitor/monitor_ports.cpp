/*
 * Ties a monitor to its ports, render targets, hum and saved state. Binding finds the nodes that
 * the port checks and the tick rely on, and fixes the picture size in pixels from the definition's
 * voxel bounds. That width and height are shared state: the tick sends them out on the touch
 * output, and touches are scaled by them. Render resources come and go separately, one target
 * enlarged by the supersampling factor and one at the plain size.
 */
#include "engine/audio/looped_sound_release.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

void c_scene_vehicle_component_monitor::bind_logic_nodes()
{
    electric_port.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    input_video.node = find_logic_node(0, logic_node_mode_input, logic_node_type_video);
    output_touch.node = find_logic_node(0, logic_node_mode_output, logic_node_type_composite);
    input_active.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    // Fifteen random bits divided by their largest value give a phase from 0 to 1, both ends
    // included: 32767 gives exactly 1.0.
    phase = float(uint32_t(mm_rand()) & 0x7FFFu) / 32767.0f;
    // The touch output reports the size before any render resources exist.
    get_pixel_size(width, height);
}

void c_scene_vehicle_component_monitor::register_slots()
{
    slots.clear();
    slots.add_electric_slot(&electric_port, this, false);
    electric_port.island = nullptr;
    slots.logic.push_back(&input_video);
    slots.logic.push_back(&output_touch);
    slots.logic.push_back(&input_active);
}

void c_scene_vehicle_component_monitor::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_monitor::get_required_ports(component_required_ports& out)
{
    // The touch output is not asked for, as the monitor works without it: while on, update skips
    // the composite if that port has no node.
    out.add(electric_port, "Electric not connected");
    out.add(input_video, "Missing Video Input");
    out.add(input_active, "Missing On/Off");
}

void c_scene_vehicle_component_monitor::reset_state()
{
    // Held touches and the picture size stay as they are; update reads the switch afresh on the
    // next tick.
    on = false;
}

void c_scene_vehicle_component_monitor::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                  mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    serialise_electric_slot(document, node, "electric", electric_port);
    serialise_logic_slot(context, document, node, "video", input_video);
    serialise_logic_slot(context, document, node, "composite", output_touch);
    serialise_logic_slot(context, document, node, "active", input_active);
}

void c_scene_vehicle_component_monitor::get_pixel_size(uint32_t& out_width, uint32_t& out_height) const
{
    // Both sizes start at 1, so a missing definition or odd bounds cannot give a target or a touch
    // scale of zero size.
    out_width = 1;
    out_height = 1;
    if (definition == nullptr)
        return;
    // Bounds are inclusive, hence the + 1: from -1 to 1 is 3 voxels. Widening to 64 bits first
    // keeps the subtraction from overflowing on extreme bounds.
    const int64_t across = int64_t(definition->voxel_max.x) - definition->voxel_min.x + 1;
    const int64_t down = int64_t(definition->voxel_max.z) - definition->voxel_min.z + 1;
    // A definition's bounds are small; anything else keeps the unit size.
    if (across > 0 && across <= 256 && down > 0 && down <= 256)
    {
        out_width = uint32_t(across) * pixels_per_voxel;
        out_height = uint32_t(down) * pixels_per_voxel;
    }
}

float c_scene_vehicle_component_monitor::get_powered_factor() const
{
    if (game_settings_get_game_mode_settings().infinite_batteries)
        return 1.0f;
    return electric_port.get_supply_factor(false);
}

void c_scene_vehicle_component_monitor::create_render_resources(c_resource_manager_deferred& resources,
                                                                uint32_t quality)
{
    // Quality 1 gives a factor of 1, quality 3 gives 4 and any other value 2, so a 64 by 64
    // picture at quality 3 gets a screen target of 256 by 256.
    supersampling = quality == 1 ? 1 : quality == 3 ? 4 : 2;
    get_pixel_size(width, height);
    if (screen_target.empty())
        resources.create_object_target(width * supersampling, height * supersampling, target_format, target_depth,
                                       screen_target);
    if (resolve_target.empty())
        resources.create_object_target(width, height, target_format, target_depth, resolve_target);
}

void c_scene_vehicle_component_monitor::destroy_render_resources(c_resource_manager_deferred& resources)
{
    resources.destroy_object(screen_target);
    resources.destroy_object(resolve_target);
}

void c_scene_vehicle_component_monitor::attach_runtime(c_audio_positional_manager* pool)
{
    hum.edit().bind(pool, definition != nullptr ? definition->find_sfx_definition(mm_string("monitor")) : nullptr);
}

void c_scene_vehicle_component_monitor::detach_runtime()
{
    release_looped_sound(hum);
}

void c_scene_vehicle_component_monitor::get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const
{
    get_name_at(out, point);
    if (script_error)
    {
        out.append(mm_string("\n"));
        out.append(script_error_text);
    }
    // A script error shows at every detail level, the port lines only from level 2 up.
    if (detail <= 1)
        return;
    mm_string lines;
    get_slot_tooltip(lines);
    out.append(lines);
}
