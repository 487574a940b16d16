/*
 * Makes a component of the open location the selected one and brings the editor's tools in line
 * with it. Its transform and bounds are copied into the editor's own double-precision values, the
 * gizmo axes and the object bar are set by its kind, and the property panel is rebuilt if its
 * subject changes. An id of 0 clears the selection.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "game/editors/mission/editing/mission_component_placement.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_object_bars.h"
#include "game/world/addons/addon_component_type.h"

namespace
{

// A zone of this type is a sphere: it neither turns nor stretches along y and z.
constexpr uint32_t zone_type_sphere = 2;

} // namespace

void c_game_state_mission_editor::select_component(uint32_t component_id)
{
    if (component_id == 0)
        selected_component = nullptr;
    else if (current_location != nullptr)
        selected_component = mission_location_component(*current_location, component_id);

    if (c_playlist_location_component* selected = selected_component)
    {
        selected_transform = math_mat4_f64_from_mat4(selected->spawn_transform);
        const mm_aabb_f64& box = selected->spawn_bounds;
        // selected_bounds holds the minimum corner in slots 0 to 2 and the maximum in 3 to 5, each
        // as x, y, z.
        const double corners[6] = {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z};
        for (uint32_t i = 0; i < 6; ++i)
            selected_bounds[i] = corners[i];

        const uint32_t kind = selected->component_type;
        const bool sphere = kind == addon_component_type_zone && selected->zone_type == zone_type_sphere;
        const bool turns = kind != addon_component_type_vehicle_button && !sphere;
        // A character turns about the y axis (axis 1) alone, so it stays upright.
        for (uint32_t axis = 0; axis < 3; ++axis)
            rotate_gizmo.axis_enabled[axis] = turns && (kind != addon_component_type_character || axis == 1);
        // Zones and cargo zones can be resized. A sphere keeps just axis 0, since one size
        // describes it, while a cargo zone gets all three.
        const bool stretches = kind == addon_component_type_zone || kind == addon_component_type_cargo_zone;
        for (uint32_t axis = 0; axis < 3; ++axis)
            scale_gizmo.axis_enabled[axis] = stretches && (axis == 0 || !sphere);

        if (ui_root != nullptr && ui_root->selected_object_bar != nullptr)
            ui_root->selected_object_bar->enable_for_component(ui.ctx, kind, selected->zone_type);
    }

    // Selecting the same component again refreshes the copies and gizmos above but leaves the
    // panel as it is.
    if (selected_component == property_panel.subject || property_panel.drawer == nullptr)
        return;
    // The old entries go before the new component adds its own; with nothing selected the panel
    // stays empty.
    property_panel.clear(ui.ctx);
    if (selected_component == nullptr)
        return;
    property_panel.subject = selected_component;
    if (properties_open)
        property_panel.show_drawer(true);
    selected_component->populate_properties(ui.ctx, property_panel);
}
