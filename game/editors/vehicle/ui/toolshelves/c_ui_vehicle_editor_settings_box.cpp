/*
 * Builds the column of view settings with the strips beside it and slides them as one. The box's
 * init makes the strips and the column, takes its size from them and runs a first slide_step;
 * update repeats that step after the children's update, so a change of expanded takes effect
 * gradually. The column's buttons come from a table whose row order decides which pointer gets
 * which button. The symmetry and section plane strips share one init and differ in the button_set
 * they refer to.
 */
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_symmetry_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_ui_colors.h"
#include "game/editors/vehicle/ui/toolshelves/camera_toolshelf.h"
#include "game/editors/vehicle/ui/toolshelves/toolshelf_styles.h"

namespace
{

using box_t = c_ui_vehicle_editor_settings_box;
using slideout = c_ui_vehicle_editor_slideout_toolshelf;

constexpr float box_width = 0.15f;
// Only a starting value for the box and the column: the column's init replaces it with
// panel_height, and the box then copies that.
constexpr float box_height = 0.14f;
constexpr float strip_height = 0.16f;

// The bubbles point right at their button from the column's left.
constexpr uint32_t bubble_side = 2;

// One row of the column. Its index in the table also sets how far down the button sits, and rows 0
// and 1 get the bubble with a status line.
struct setting_button
{
    const char* icon;
    uint32_t command;
    const char* title;
    const char* description;
};

// Top to bottom; the commands are the editor's (toggle_symmetry_toolshelf, ...).
constexpr setting_button setting_buttons[10] = {
    {"symmetry_off", 37, "SYMMETRY",
     "Select the symmetry plane that should be used when adding and removing components."},
    {"section_plane_off", 43, "SECTION PLANE", "Toggle section planes to see inside areas."},
    {"camera", 75, "CAMERA", "Change camera settings."},
    {"center_of_mass", 57, "CENTRE OF MASS", "Toggle visibility of the vehicle's centre of mass."},
    {"arrows", 61, "DIRECTION ARROWS", "Toggle visibility of the directional arrows shown on components."},
    {"rotate_right", 58, "ROTATION LABELS",
     "Toggle visibility of the rotation hotkey hints when placing components."},
    {"blueprint", 62, "GRID LINES", "Toggle visibility of the editor grid lines."},
    {"measure", 59, "MEASUREMENTS", "Toggle visibility of measurements when placing blocks."},
    {"wake", 63, "WORLD VIEW", "Toggle visibility of the world immediately surrounding the workbench."},
    {"warning", 60, "EDITOR WARNINGS", "Toggle visibility of editor warnings."}};

} // namespace

c_ui_vehicle_editor_settings_box::c_ui_vehicle_editor_settings_box(float x_offset, float y_offset,
                                                                   uint32_t anchor_kind)
    : c_ui_element_clip_container(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_vehicle_editor_settings_box::init(mm_ui_context& ctx)
{
    // The strips' class names are hidden by the fields of the same names.
    symmetry_toolshelf =
        add_child(ctx, new class symmetry_toolshelf(0.0f, -0.0125f, strip_height, 2, slideout::slide_right));
    // Each strip sits beside the button that opens it: those buttons are at y = -0.025, -0.165 and
    // -0.305, so moving a row of the table means moving its strip too.
    section_plane_toolshelf =
        add_child(ctx, new class section_plane_toolshelf(0.0f, -0.15875f, strip_height, 2, slideout::slide_right));
    camera_toolshelf = add_child(ctx, new ::camera_toolshelf(0.0f, -0.305f, strip_height, 2, slideout::slide_right));
    // Added after the strips so that they come out from behind it, and while width is still the
    // column's own 0.15; the sum below overwrites that.
    settings_panel = add_child(ctx, new settings_box(0.0f, 0.0f, width, box_height, 2));
    height = settings_panel->height;
    // The strip's init has already run fit_width, so its width can be used here.
    width = symmetry_toolshelf->width + settings_panel->width;
    // Positions the strips without waiting for an update. The box starts collapsed, so slide_x
    // becomes 0.14 * 0.2 = 0.028 and each strip gets x = 0.028 - 0.15 = -0.122.
    slide_step();
}

void c_ui_vehicle_editor_settings_box::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_clip_container::update(platform, ctx);
    slide_step();
}

// Collapsing reaches into the strips and so needs init to have run. Expanding does not show again
// what collapsing has hidden.
void c_ui_vehicle_editor_settings_box::set_expanded(bool value)
{
    expanded = value;
    if (value)
        return;
    symmetry_toolshelf->set_shown(false, false);
    section_plane_toolshelf->set_shown(false, false);
    camera_toolshelf->set_shown(false, false);
}

void c_ui_vehicle_editor_settings_box::slide_step()
{
    // The collapsed slide is 0.01 less than the column's width of 0.15, so a narrow edge of it
    // stays in place.
    const float target = expanded ? 0.0f : collapsed_slide;
    // Each step covers a fifth of the remaining way and so never overshoots: collapsing from 0
    // gives 0.028, 0.0504, 0.0683 and so on toward 0.14.
    slide_x += (target - slide_x) * slide_rate;
    settings_panel->x = slide_x;
    // A strip's right edge touches the column's left edge, wherever the column is.
    for (slideout* strip : {static_cast<slideout*>(symmetry_toolshelf), static_cast<slideout*>(section_plane_toolshelf),
                            static_cast<slideout*>(camera_toolshelf)})
        strip->x = slide_x - settings_panel->width;
}

box_t::settings_box::settings_box(float x_offset, float y_offset, float box_width_value, float box_height_value,
                                  uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width_value, box_height_value, anchor_kind, mm_color8{})
{
}

void box_t::settings_box::init(mm_ui_context& ctx)
{
    c_ui_element_point_button_toggle* made[10] = {};
    for (uint32_t i = 0; i < 10; ++i)
    {
        const setting_button& b = setting_buttons[i];
        // The last button is at -0.025 - 0.14 * 9 = -1.285. Its slot ends at -1.425, and a lower
        // margin of 0.025 gives the 1.45 of panel_height, so an added row needs a taller panel.
        made[i] = add_child(ctx, ui_make_icon_toggle_button(2, 0.0f, -0.025f - 0.14f * float(i), mm_string(b.icon),
                                                             b.command, 3, nullptr));
        const mm_string title(b.title);
        const mm_string description(b.description);
        // The plane buttons' bubbles carry the status line of the chosen plane.
        c_ui_vehicle_editor_basic_tool_tooltip* content =
            i < 2 ? new c_ui_vehicle_editor_symmetry_tool_tooltip(title, description)
                  : new c_ui_vehicle_editor_basic_tool_tooltip(title, description, tool_tooltip_width);
        // The casts hold because rows 0 and 1 were created as the symmetry kind just above; the i
        // < 2 test and these two branches have to change together.
        if (i == 0)
            symmetry_tooltip = static_cast<c_ui_vehicle_editor_symmetry_tool_tooltip*>(content);
        else if (i == 1)
            section_plane_tooltip = static_cast<c_ui_vehicle_editor_symmetry_tool_tooltip*>(content);
        ui_vehicle_editor_set_tool_tooltip(ctx, *made[i], tool_tooltip_right_edge_x, tool_tooltip_y, bubble_side,
                                           content);
    }
    // The indices repeat the row order of setting_buttons, so inserting or moving a row there
    // without changing these lines would attach the pointers to the wrong buttons.
    symmetry_button = made[0];
    section_plane_button = made[1];
    camera_button = made[2];
    centre_of_mass_button = made[3];
    direction_arrows_button = made[4];
    rotation_labels_button = made[5];
    grid_lines_button = made[6];
    measurements_button = made[7];
    world_view_button = made[8];
    editor_warnings_button = made[9];
    toolshelf_enlarge_icon(ctx, *symmetry_button);
    toolshelf_enlarge_icon(ctx, *section_plane_button);
    height = panel_height;
    auto* made_background = new c_ui_element_rounded_rectangle(0.0f, 0.0f, 2.0f * width, height, 3,
                                                               vehicle_editor_ui_colors::panel, mm_string("main_ui_circle"));
    // Created last but placed first among the children, since it would otherwise be drawn over the
    // buttons.
    panel_background = add_child_ordered(ctx, made_background, true);
}

namespace
{

// Icons are named by plane and the buttons by the axis at right angles to it, so X goes with yz, Y
// with xz and Z with xy. A strip keeps only a reference to its set, so a set has to outlive its
// strip, as these constants do.
constexpr box_t::symmetry_toolshelf::button_set symmetry_buttons{
    {"symmetry_off", "symmetry_yz", "symmetry_xz", "symmetry_xy"}, {38, 39, 40, 41, 42}};
constexpr box_t::symmetry_toolshelf::button_set section_plane_buttons{
    {"section_plane_off", "section_plane_yz", "section_plane_xz", "section_plane_xy"}, {44, 45, 46, 47, 48}};

} // namespace

box_t::symmetry_toolshelf::symmetry_toolshelf(float x_offset, float y_offset, float box_height_value,
                                              uint32_t anchor_kind, uint32_t direction)
    : symmetry_toolshelf(x_offset, y_offset, box_height_value, anchor_kind, direction, symmetry_buttons)
{
}

box_t::symmetry_toolshelf::symmetry_toolshelf(float x_offset, float y_offset, float box_height_value,
                                              uint32_t anchor_kind, uint32_t direction, const button_set& set)
    : c_ui_vehicle_editor_slideout_toolshelf(x_offset, y_offset, box_height_value, anchor_kind, direction),
      buttons(set)
{
    toggle_group.exclusive = 1;
}

// Reads the icons and commands by position in the set: 0 to 3 are off, X, Y and Z, and command 4
// is the move widget, whose icon is the same for both kinds of strip.
void box_t::symmetry_toolshelf::init(mm_ui_context& ctx)
{
    c_ui_vehicle_editor_slideout_toolshelf::init(ctx);
    plane_off_button = append_toggle(ctx, buttons.icons[0], "Disabled", buttons.commands[0], &toggle_group);
    plane_x_button = append_toggle(ctx, buttons.icons[1], "X", buttons.commands[1], &toggle_group);
    plane_y_button = append_toggle(ctx, buttons.icons[2], "Y", buttons.commands[2], &toggle_group);
    plane_z_button = append_toggle(ctx, buttons.icons[3], "Z", buttons.commands[3], &toggle_group);
    // With no group, this toggle stays out of the exclusive choice, and switching it leaves the
    // lit plane alone.
    move_widget_button = append_toggle(ctx, "move_axis", "Show/Hide Move Widget", buttons.commands[4], nullptr);
    toolshelf_apply_colors(ctx, *plane_off_button, toolshelf_grey_colors());
    toolshelf_apply_colors(ctx, *plane_x_button, toolshelf_axis_colors(toolshelf_axis_x));
    toolshelf_apply_colors(ctx, *plane_y_button, toolshelf_axis_colors(toolshelf_axis_y));
    toolshelf_apply_colors(ctx, *plane_z_button, toolshelf_axis_colors(toolshelf_axis_z));
    for (c_ui_element_point_button_toggle* plane : {plane_off_button, plane_x_button, plane_y_button, plane_z_button})
        toolshelf_enlarge_icon(ctx, *plane);
    toggle_group.set_toggled(ctx, plane_off_button, true);
    // Runs once the five buttons are in place, and before the settings box reads the strip's width
    // for its own.
    fit_width(ctx);
    set_shown(false, true);
}

// Passes only a different set; the inherited init does the rest, so a change there affects both
// strips.
box_t::section_plane_toolshelf::section_plane_toolshelf(float x_offset, float y_offset, float box_height_value,
                                                        uint32_t anchor_kind, uint32_t direction)
    : symmetry_toolshelf(x_offset, y_offset, box_height_value, anchor_kind, direction, section_plane_buttons)
{
}
