#pragma once

#include "engine/foundation/image/mm_color8.h"

class c_ui_element_point_button;
class mm_ui_context;

// The colour sets and enlarged icons of the settings box's buttons; the panels' own colours
// are the editor's (vehicle_editor_ui_colors).

// Icon, disc and ring colours for the normal, hovered and pressed states.
struct toolshelf_button_colors
{
    mm_color8 icon[3];
    mm_color8 circle[3];
    mm_color8 outline[3];
};

// Grey discs: buttons that switch something off or reset it.
toolshelf_button_colors toolshelf_grey_colors();
// Discs in an axis colour: the plane buttons of X, Y and Z.
toolshelf_button_colors toolshelf_axis_colors(mm_color8 axis);

// The axis colours: red for X, green for Y, blue for Z.
constexpr mm_color8 toolshelf_axis_x{178, 33, 33, 255};
constexpr mm_color8 toolshelf_axis_y{33, 178, 33, 255};
constexpr mm_color8 toolshelf_axis_z{33, 98, 178, 255};

void toolshelf_apply_colors(mm_ui_context& ctx, c_ui_element_point_button& button,
                            const toolshelf_button_colors& colors);
// The icon 1.75 times the button's size, centred on it: the plane pictograms are detailed.
void toolshelf_enlarge_icon(mm_ui_context& ctx, c_ui_element_point_button& button);
