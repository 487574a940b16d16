/*
 * Gives the three-axis gizmos their handle rotation, colour and hovered axis, with axes numbered 0
 * to 2 throughout.
 */
#include "game/editors/shared/editor_widget_axis_handles.h"

#include "game/services/settings/color_palettes.h"

mm_mat3 editor_widget_axis_turn(int32_t axis)
{
    constexpr float half_pi = 1.57079632679f;
    mm_mat3 turn;
    if (axis == 0)
        math_mat3_rotation_z(turn, -half_pi);
    else if (axis == 2)
        math_mat3_rotation_x(turn, half_pi);
    return turn;
}

uint32_t editor_widget_axis_color(int32_t axis, bool hovered, bool dragging)
{
    if (hovered)
        return color_palettes_current_color(dragging ? palette_gizmo_axis_drag : palette_gizmo_axis_hover);
    // The axis indexes this array unchecked, so it must be 0 to 2; the -1 from
    // editor_widget_hovered_axis would be out of bounds here.
    const e_color_palette_entry entries[3] = {palette_gizmo_x, palette_gizmo_y, palette_gizmo_z};
    return color_palettes_current_color(entries[axis]);
}

int32_t editor_widget_hovered_axis(const bool (&hovered)[3])
{
    for (int32_t i = 0; i < 3; ++i)
        if (hovered[i])
            return i;
    return -1;
}
