#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/editors/vehicle/planes/vehicle_editor_plane_kind.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>
#include <cmath>

namespace
{

bool is_plane_kind(int32_t kind)
{
    return kind >= 0 && kind < vehicle_editor_plane_kind_count;
}

// The kind's label and colour on the settings box, when the editor has its UI.
void show_plane_kind(c_game_state_vehicle_editor& editor, c_ui_vehicle_editor_settings_box::e_plane_choice choice,
                     int32_t kind)
{
    if (editor.ui_root == nullptr || editor.ui_root->settings_box == nullptr)
        return;
    const vehicle_editor_plane_kind& look = vehicle_editor_plane_kinds[kind];
    editor.ui_root->settings_box->show_plane_kind(editor.ui.ctx, choice, uint32_t(kind),
                                                  localisation_get_text(look.label_text_id), look.color);
}

} // namespace

void c_game_state_vehicle_editor::clamp_symmetry_to_workbench()
{
    float* position[3] = {&symmetry_position.x, &symmetry_position.y, &symmetry_position.z};
    int32_t* voxel[3] = {&symmetry_voxel.x, &symmetry_voxel.y, &symmetry_voxel.z};
    const float size[3] = {workbench_size.x, workbench_size.y, workbench_size.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        // A voxel and a half stays free on either side; a bench narrower than three voxels
        // holds the plane at its centre.
        const double h = std::max(0.0, (double(size[axis]) - 3.0) * 0.5 * 0.25);
        const double c = workbench_origin.m[12 + axis] - vehicle->transform.m[12 + axis];
        const double p = std::min(std::max(double(*position[axis]), c - h), c + h);
        *position[axis] = float(p);
        *voxel[axis] = int32_t(std::floor(double(*position[axis]) / 0.25 + 0.5));
    }
}

void c_game_state_vehicle_editor::vehicle_editor_set_symmetry(int32_t kind)
{
    if (!is_plane_kind(kind))
        return;
    symmetry_plane_chosen = kind;
    if (kind != 0)
        clamp_symmetry_to_workbench();
    show_plane_kind(*this, c_ui_vehicle_editor_settings_box::plane_symmetry, kind);
    // The other modes keep symmetry off until they are left.
    if (mode == mode_build || mode == mode_erase || mode == mode_paint)
        restore_symmetry();
}

void c_game_state_vehicle_editor::vehicle_editor_set_section_plane(int32_t kind)
{
    if (!is_plane_kind(kind))
        return;
    section_plane_axis = kind;
    // Back at the vehicle's origin: the widget's transform and the voxel the cut is made at.
    section_plane_transform = mm_mat4_f64{};
    section_plane_voxel = {};
    show_plane_kind(*this, c_ui_vehicle_editor_settings_box::plane_section, kind);
    // Off, the widget moves on every axis; on, only along the plane's normal.
    bool* axes = move_widgets[move_widget_section].axis_enabled;
    for (int32_t axis = 0; axis < 3; ++axis)
        axes[axis] = kind == 0 || kind == axis + 1;
}
