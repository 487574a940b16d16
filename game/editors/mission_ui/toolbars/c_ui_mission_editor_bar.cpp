/*
 * Supplies the common frame of the mission editor's bars: the dark strip, the offset used while
 * hidden, two ways of making a button, and one list of widgets that fade together. A derived bar
 * runs this init first and then adds its buttons; both button makers enter what they create in the
 * list. From then on one apply_alpha call reaches the strip and all of them. The list only borrows
 * its widgets, which live in the container's tree.
 */
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_bar.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_tool_tooltip.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

// Wider than any window, so that the strip spans the screen however wide it is.
constexpr float strip_width = 1000.0f;
constexpr mm_color8 strip_color{22, 22, 20, 235};
constexpr uint32_t anchor_top_centre = 1;
constexpr float plain_tooltip_width = 0.42f;

} // namespace

c_ui_mission_editor_bar::c_ui_mission_editor_bar(uint32_t edge_anchor)
{
    anchor = edge_anchor;
    height = bar_height;
    follow_parent_width = 1;
}

// The anchor must be set by now, as it picks the sign of the offset: anchor 1 gives +0.14, and any
// other value, such as 7, gives -0.14.
void c_ui_mission_editor_bar::init(mm_ui_context& ctx)
{
    // Hidden, the top bar slides up out of view and the bottom ones down.
    hidden_offset = mm_vec2{0.0f, anchor == anchor_top_centre ? bar_height : -bar_height};
    has_background = false;
    c_ui_element_view_container::init(ctx);
    bar_background = add_child(
        ctx, new c_ui_element_rectangle(0.0f, 0.0f, strip_width, bar_height, anchor_top_centre, strip_color));
    fade_with_bar(bar_background);
}

void c_ui_mission_editor_bar::release(mm_ui_context& ctx)
{
    // The list holds plain pointers, so it is emptied before the container releases the widgets.
    // This also keeps a later init from listing old widgets beside the new ones.
    m_faded.clear();
    bar_background = nullptr;
    c_ui_element_view_container::release(ctx);
}

void c_ui_mission_editor_bar::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Elements are used without a null test, so whatever goes to fade_with_bar must exist and stay
    // alive until release.
    for (uint32_t i = 0; i < m_faded.size(); ++i)
        m_faded.get(i)->set_alpha(ctx, value);
}

c_ui_element_point_button* c_ui_mission_editor_bar::append_tool_button(mm_ui_context& ctx,
                                                                       c_ui_element_tool_shelf& shelf,
                                                                       const char* sprite, uint32_t code,
                                                                       uint32_t title_id, uint32_t text_id,
                                                                       float tooltip_x, float tooltip_y, uint32_t side)
{
    c_ui_element_point_button* button = ui_make_icon_button(0.0f, 0.0f, mm_string(sprite), code);
    // The button is made at 0, 0 because it takes its place from the shelf's row.
    ui_row_append_element(shelf, 0.0f, ctx, button, 0.0f);
    ui_vehicle_editor_set_tool_tooltip(
        ctx, *button, tooltip_x, tooltip_y, side,
        new c_ui_vehicle_editor_basic_tool_tooltip(localisation_get_text(title_id), localisation_get_text(text_id),
                                                   tool_tooltip_width));
    fade_with_bar(button);
    return button;
}

c_ui_element_point_button* c_ui_mission_editor_bar::make_plain_button(mm_ui_context& ctx,
                                                                      c_ui_element_tool_shelf* shelf, uint32_t anchor_kind,
                                                                      const char* sprite, uint32_t code,
                                                                      uint32_t tooltip_id, uint32_t side)
{
    c_ui_element_point_button* button =
        ui_make_icon_button_with_tooltip(ctx, anchor_kind, 0.0f, 0.0f, mm_string(sprite),
                                         localisation_get_text(tooltip_id), side, code, plain_tooltip_width,
                                         ui_icon_button_diameter);
    // On a shelf the button joins the row. Without one, anchor_kind alone places it within the
    // bar, as both offsets are 0.
    if (shelf != nullptr)
        ui_row_append_element(*shelf, 0.0f, ctx, button, 0.0f);
    else
        add_child_ordered(ctx, button, false);
    fade_with_bar(button);
    return button;
}
