/*
 * Keeps the parts of the settings box that display a plane choice in agreement for one kind, where
 * 0 is off and 1, 2 and 3 are the x, y and z planes. Two small lookups turn the kind into a
 * strip's button or icon. The main method first picks the symmetry or the section plane widgets,
 * then brings the panel button, the tooltip's status text and the strip's lit toggle to that kind.
 */
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_symmetry_tool_tooltip.h"

// The array order fixes what a kind means: 2 gives plane_y_button. The kind is unsigned, so the
// one upper test covers bad values, which give null.
c_ui_element_point_button_toggle* c_ui_vehicle_editor_settings_box::symmetry_toolshelf::plane_button(
    uint32_t kind) const
{
    c_ui_element_point_button_toggle* const planes[4] = {plane_off_button, plane_x_button, plane_y_button,
                                                         plane_z_button};
    return kind < 4 ? planes[kind] : nullptr;
}

const char* c_ui_vehicle_editor_settings_box::symmetry_toolshelf::plane_icon(uint32_t kind) const
{
    return kind < 4 ? buttons.icons[kind] : nullptr;
}

void c_ui_vehicle_editor_settings_box::show_plane_kind(mm_ui_context& ctx, e_plane_choice choice, uint32_t kind,
                                                       const mm_string& label, mm_color8 color)
{
    // Turning away kinds from 4 up here also means plane_icon below can't return its out-of-range
    // null into mm_string.
    if (kind >= 4 || settings_panel == nullptr)
        return;
    const bool symmetry = choice == plane_symmetry;
    class symmetry_toolshelf* strip = symmetry ? symmetry_toolshelf : section_plane_toolshelf;
    c_ui_element_point_button_toggle* button =
        symmetry ? settings_panel->symmetry_button : settings_panel->section_plane_button;
    c_ui_vehicle_editor_symmetry_tool_tooltip* tooltip =
        symmetry ? settings_panel->symmetry_tooltip : settings_panel->section_plane_tooltip;
    if (button != nullptr)
    {
        // Kind 0 leaves the panel button unlit, while 1 to 3 light it with that plane's icon.
        button->set_toggled(kind != 0);
        button->set_icon(ctx, mm_string(strip->plane_icon(kind)));
    }
    // A new layout takes the colour as well.
    if (tooltip != nullptr && tooltip->status_text != nullptr)
    {
        c_ui_element_text& status = *tooltip->status_text;
        status.color = color;
        status.text = label;
        status.refresh_text(ctx);
    }
    // The strip lights the kind's button, the off button for 0, as its own click would.
    if (c_ui_element_point_button_toggle* lit = strip->plane_button(kind))
        strip->toggle_group.set_toggled(ctx, lit, true);
}
