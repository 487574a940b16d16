#pragma once

#include "engine/ui/widgets/buttons/c_ui_toggle_group.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_slideout_toolshelf.h"

#include <cstdint>

class c_ui_element_point_button_toggle;
class c_ui_element_rounded_rectangle;
class c_ui_vehicle_editor_symmetry_tool_tooltip;
class camera_toolshelf;

// The editor's view settings at the middle of the right screen edge: a column of ten toggles
// (the settings panel), three of which open a strip to the column's left that slides out
// from behind it (symmetry planes, section planes, camera modes). Collapsed, the column
// slides 0.14 to the right and the strips follow it. The toggled states are the editor's
// to set; the buttons only push commands.
class c_ui_vehicle_editor_settings_box : public c_ui_element_clip_container
{
public:
    class settings_box;
    class symmetry_toolshelf;
    class section_plane_toolshelf;

    static constexpr float slide_rate = 0.2f;
    // How far the column slides out when collapsed.
    static constexpr float collapsed_slide = 0.14f;

    bool expanded = false;
    // The column's current slide.
    float slide_x = 0.0f;
    // Children made by init.
    settings_box* settings_panel = nullptr;
    c_ui_vehicle_editor_settings_box::symmetry_toolshelf* symmetry_toolshelf = nullptr;
    c_ui_vehicle_editor_settings_box::section_plane_toolshelf* section_plane_toolshelf = nullptr;
    ::camera_toolshelf* camera_toolshelf = nullptr;

    // 0.15 x 0.14 at first, anchor 5; init sizes it.
    c_ui_vehicle_editor_settings_box(float x_offset, float y_offset, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // The children's update, then one slide step.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Collapsing also hides the three strips.
    void set_expanded(bool value);

    // Which plane show_plane_kind shows.
    enum e_plane_choice : uint32_t
    {
        plane_symmetry,
        plane_section,
    };
    // The plane kind chosen (0 off, 1 X, 2 Y, 3 Z) on the column and its strip: the column's
    // button on unless 0, with the strip's icon of the kind; the status line of its bubble
    // the label in the colour; the strip's button of the kind lit. Kinds above 3 show nothing.
    void show_plane_kind(mm_ui_context& ctx, e_plane_choice choice, uint32_t kind, const mm_string& label,
                         mm_color8 color);

private:
    void slide_step();
};

// The column of ten setting toggles, each without group: a click inverts it and pushes its
// command.
class c_ui_vehicle_editor_settings_box::settings_box : public c_ui_element_composite_ext
{
public:
    static constexpr float panel_height = 1.45f;

    // The first child, drawn behind the buttons; half of it reaches past the screen edge.
    c_ui_element_rounded_rectangle* panel_background = nullptr;
    c_ui_element_point_button_toggle* symmetry_button = nullptr;
    c_ui_element_point_button_toggle* section_plane_button = nullptr;
    c_ui_element_point_button_toggle* camera_button = nullptr;
    c_ui_element_point_button_toggle* centre_of_mass_button = nullptr;
    c_ui_element_point_button_toggle* direction_arrows_button = nullptr;
    c_ui_element_point_button_toggle* rotation_labels_button = nullptr;
    c_ui_element_point_button_toggle* grid_lines_button = nullptr;
    c_ui_element_point_button_toggle* world_view_button = nullptr;
    c_ui_element_point_button_toggle* measurements_button = nullptr;
    c_ui_element_point_button_toggle* editor_warnings_button = nullptr;
    // The first two buttons' bubble contents, whose status lines the editor rewrites.
    c_ui_vehicle_editor_symmetry_tool_tooltip* symmetry_tooltip = nullptr;
    c_ui_vehicle_editor_symmetry_tool_tooltip* section_plane_tooltip = nullptr;

    settings_box(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
};

// A plane strip: off, X, Y and Z (one lit, off at first) and the plane's move widget.
class c_ui_vehicle_editor_settings_box::symmetry_toolshelf : public c_ui_vehicle_editor_slideout_toolshelf
{
public:
    // The icons and commands of the five buttons, off, X, Y, Z and the move widget.
    struct button_set
    {
        const char* icons[4];
        uint32_t commands[5];
    };

    c_ui_toggle_group toggle_group;
    c_ui_element_point_button_toggle* plane_off_button = nullptr;
    c_ui_element_point_button_toggle* plane_x_button = nullptr;
    c_ui_element_point_button_toggle* plane_y_button = nullptr;
    c_ui_element_point_button_toggle* plane_z_button = nullptr;
    // Without group: it only shows whether the widget is on.
    c_ui_element_point_button_toggle* move_widget_button = nullptr;

    symmetry_toolshelf(float x_offset, float y_offset, float box_height, uint32_t anchor_kind, uint32_t direction);

    void init(mm_ui_context& ctx) override;
    // The button and icon of a plane kind, off first; null for kinds above 3.
    c_ui_element_point_button_toggle* plane_button(uint32_t kind) const;
    const char* plane_icon(uint32_t kind) const;

protected:
    symmetry_toolshelf(float x_offset, float y_offset, float box_height, uint32_t anchor_kind, uint32_t direction,
                       const button_set& set);

private:
    const button_set& buttons;
};

// The symmetry strip's layout with the section planes' icons and commands.
class c_ui_vehicle_editor_settings_box::section_plane_toolshelf
    : public c_ui_vehicle_editor_settings_box::symmetry_toolshelf
{
public:
    section_plane_toolshelf(float x_offset, float y_offset, float box_height, uint32_t anchor_kind,
                            uint32_t direction);
};
