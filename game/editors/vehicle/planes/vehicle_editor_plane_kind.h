#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_ui_colors.h"
#include "game/editors/vehicle/ui/toolshelves/toolshelf_styles.h"

#include <cstdint>

// The kinds of the symmetry and section planes: 0 off, 1 YZ (normal x), 2 XZ (normal y),
// 3 XY (normal z).
constexpr int32_t vehicle_editor_plane_kind_count = 4;

// How the settings box names a kind: the label's text id and colour. The buttons' icons are
// those of the plane strips' own buttons.
struct vehicle_editor_plane_kind
{
    uint32_t label_text_id;
    mm_color8 color;
};

inline constexpr vehicle_editor_plane_kind vehicle_editor_plane_kinds[vehicle_editor_plane_kind_count] = {
    {414, vehicle_editor_ui_colors::grey},
    {415, toolshelf_axis_x},
    {416, toolshelf_axis_y},
    {417, toolshelf_axis_z},
};
