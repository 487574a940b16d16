/*
 * Keeps the spawn button's tooltip in step with the vehicle's mass and cost, and has every
 * component update its error tooltip. The totals are formatted first and compared with the text
 * last shown, so the tooltip is rebuilt only when the visible figures change.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_tool_tooltip.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <cstdio>

namespace
{
constexpr uint32_t spawn_button = 1;
constexpr uint32_t spawn_title_id = 1348;
constexpr uint32_t spawn_text_id = 1349;
constexpr float spawn_tooltip_x = 0.07f;
constexpr float spawn_tooltip_y = -0.119f;
constexpr uint32_t spawn_tooltip_side = 1;

// A mass of 12.5 and a cost of 300 give "Mass: 12.500000" and "Cost: $300" below a blank line.
// Even the largest finite float, with 39 digits before the point, fits the buffer.
mm_string vehicle_totals_text(float mass, int32_t cost)
{
    char text[96];
    std::snprintf(text, sizeof(text), "\n\nMass: %f\nCost: $%u", double(mass), uint32_t(cost));
    return mm_string(text);
}

} // namespace

void c_game_state_vehicle_editor::update_totals_tooltip(mm_ui_context& ctx)
{
    if (ui_root == nullptr)
        return;
    // This stands before the early return below, so error tooltips are updated even when the
    // totals are unchanged.
    for (c_scene_vehicle_body* body : vehicle->bodies)
        for (c_scene_vehicle_component_base* component : body->components)
            component->update_error_tooltip(ctx, *ui_root);

    const mm_string totals = vehicle_totals_text(vehicle->compute_mass(), vehicle_cost);
    c_ui_element_point_button* spawn =
        ui_root->top_toolbar != nullptr ? ui_root->top_toolbar->buttons[spawn_button] : nullptr;
    if (totals == spawn_tooltip_text || spawn == nullptr)
        return;
    // Stored only once the button is known to exist; otherwise totals computed without a toolbar
    // would count as shown and the tooltip would not be built later.
    spawn_tooltip_text = totals;
    const mm_string description = localisation_get_text(spawn_text_id).concat(totals);
    ui_vehicle_editor_set_tool_tooltip(
        ctx, *spawn, spawn_tooltip_x, spawn_tooltip_y, spawn_tooltip_side,
        new c_ui_vehicle_editor_basic_tool_tooltip(localisation_get_text(spawn_title_id), description,
                                                   tool_tooltip_width));
    spawn->set_enabled(ctx, true);
}
