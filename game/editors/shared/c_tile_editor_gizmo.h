#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/templates/mm_shared_data.h"
#include "game/render/materials/c_material_selection_widget.h"

#include <cstdint>

class c_resource_manager_deferred;
class c_scene_object;
class mm_camera;
class mm_file_system;
class mm_platform_base;
class mm_resource_manager;

// Moves, turns or resizes the tile editor's selected scene object through the object's own
// setters. It sizes itself by the camera distance so that it keeps its size on screen.
class c_tile_editor_gizmo
{
public:
    static constexpr int32_t mode_move = 0;
    static constexpr int32_t mode_rotate = 1;
    static constexpr int32_t mode_scale = 2;

    // The three handle meshes and the material; the tile editor calls it once.
    void init(mm_file_system& files, c_resource_manager_deferred& deferred, mm_resource_manager& resources);
    void render(const mm_camera& camera, c_scene_object* object);
    // True while a drag runs (it is applied); otherwise the hover test, false.
    bool on_mouse_move(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse,
                       c_scene_object* object);
    // State 1 pressed, 0 released. True when a press on a hovered axis starts a drag (even one
    // that cannot find its first point) and when a release ends one.
    bool on_mouse_button(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse,
                         bool ui_holds_mouse, int32_t state, c_scene_object* object);

    bool dragging = false;
    mm_vec3 position_at_drag_start;
    mm_vec3 drag_start;
    mm_vec3 drag_last;
    mm_mat3 rotation_at_drag_start;
    // Handle scale, 11 × the camera's distance to the object.
    float size = 0.0f;
    mm_shared_data<c_resource_mesh> mesh_move;
    mm_shared_data<c_resource_mesh> mesh_rotate;
    mm_shared_data<c_resource_mesh> mesh_scale;
    c_material_selection_widget material;
    int32_t mode = mode_move;
    // 0 none, 1 X, 2 Y, 3 Z.
    int32_t axis = 0;
    bool just_pressed = false;
    bool world_space = false;
    bool snap = false;
    bool snap_to_grid = false;
    float snap_step = 0.25f;
    float angle_step = 0.2617994f;
    float grid_yaw = 0.0f;

private:
    // The gizmo frame: the identity in world space, else the object's rotation.
    mm_mat3 frame_of(c_scene_object& object) const;
    void refresh_size(const mm_camera& camera, c_scene_object& object);
    void hover(const mm_camera& camera, const mm_vec2& mouse, const mm_platform_base& platform,
               c_scene_object& object);
    // The drag point under the mouse for the dragged axis, from the drag's starting frame.
    bool drag_point(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse, mm_vec3& out) const;
    // The dragged axis' direction in the drag's starting frame.
    mm_vec3 start_axis() const;
    void apply_move(const mm_vec3& p, c_scene_object& object) const;
    void apply_scale(const mm_vec3& p, c_scene_object& object);
    void apply_rotate(const mm_vec3& p, c_scene_object& object) const;
};
