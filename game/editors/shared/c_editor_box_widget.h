#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/templates/mm_shared_data.h"
#include "game/render/materials/c_material_selection_widget.h"

#include <cstdint>

class mm_camera;
class mm_file_system;
class mm_platform_api;
class mm_platform_base;
class mm_resource_manager;
class c_resource_manager_deferred;

// Faces of an axis-aligned box: 0 +X, 1 +Y, 2 +Z, 3 -X, 4 -Y, 5 -Z.
// The one coordinate a face moves: max.x, max.y, max.z, min.x, min.y, min.z.
double& box_face_coordinate(int32_t face, mm_aabb_f64& box);
double box_face_coordinate(int32_t face, const mm_aabb_f64& box);
mm_vec3 box_face_normal(int32_t face);

// Resizes an axis-aligned box (given in its own frame) by six face handles. The owner
// passes the frame and the box on every call; a drag writes into that box.
class c_editor_box_widget
{
public:
    c_editor_box_widget();
    virtual ~c_editor_box_widget() = default;

    void init(mm_file_system& files, c_resource_manager_deferred& deferred, mm_resource_manager& resources);
    // A stem and a knob out of each face.
    virtual void render(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& frame,
                        const mm_aabb_f64& box);
    // True while a handle is hovered or a drag runs. Snap step 0: no snapping.
    bool on_mouse_move(const mm_platform_base& platform, const mm_vec2& mouse, mm_camera& camera,
                       const mm_mat4_f64& frame, mm_aabb_f64& box, double snap_step);
    // State 1 pressed, 0 released; nothing happens while the UI holds the mouse.
    bool on_mouse_button(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse,
                         bool ui_holds_mouse, int32_t state, const mm_mat4_f64& frame, mm_aabb_f64& box);

    int32_t active_face = 0;
    mm_shared_data<c_resource_mesh> mesh;
    bool face_hovered[6] = {};
    bool dragging = false;
    c_material_selection_widget material;
    mm_aabb_f64 handle_box;
    mm_aabb_f64 box_at_drag_start;
    mm_vec3_f64 drag_start;
    mm_vec3_f64 drag_current;
    double plane_distance = 0.0;
    mm_vec3 plane_normal;
    mm_vec3 drag_axis;
    mm_mat3 face_rotations[6];
    float handle_length = 0.5f;
    float stem_thickness = 0.03125f;
    float handle_thickness = 0.125f;
    // The step of the last drag update, applied once more when the drag ends.
    double last_snap_step = 0.0;

private:
    // The face's centre in the box frame.
    mm_vec3_f64 face_centre(int32_t face, const mm_aabb_f64& box) const;
    mm_mat4_f64 face_frame(int32_t face, const mm_mat4_f64& frame, const mm_aabb_f64& box) const;
    void hover(const mm_segment_f64& segment, const mm_mat4_f64& frame, const mm_aabb_f64& box);
    void apply_drag(const mm_mat4_f64& frame, mm_aabb_f64& box) const;
};
