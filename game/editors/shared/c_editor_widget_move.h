#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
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

// Moves a transform along X, Y or Z by three arrows at parent × the transform's position.
// The owner passes the transforms on every call; a drag writes the edited one.
class c_editor_widget_move
{
public:
    c_editor_widget_move();
    virtual ~c_editor_widget_move() = default;

    void init(mm_file_system& files, c_resource_manager_deferred& deferred, mm_resource_manager& resources);
    // The enabled arrows; with face_camera, one pointing away from the camera mirrored.
    virtual void render(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& parent,
                        const mm_mat4_f64& edited);
    // True while an arrow is hovered or a drag runs. Snap step 0: no snapping.
    bool on_mouse_move(const mm_platform_base& platform, const mm_vec2& mouse, mm_camera& camera,
                       const mm_mat4_f64& parent, mm_mat4_f64& edited, double snap_step);
    // State 1 pressed, 0 released; nothing happens while the UI holds the mouse.
    bool on_mouse_button(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse,
                         bool ui_holds_mouse, int32_t state, const mm_mat4_f64& parent, mm_mat4_f64& edited);
    // Handle size; rebuilds the pick boxes, whose near end stays 0.1 from the centre.
    void set_scale(float s);

    mm_shared_data<c_resource_mesh> mesh;
    float scale = 1.0f;
    bool axis_hovered[3] = {};
    bool dragging = false;
    bool axis_enabled[3] = {true, true, true};
    bool face_camera = false;
    c_material_selection_widget material;
    mm_aabb_f64 axis_boxes[3];
    mm_mat4_f64 transform_at_drag_start;
    mm_vec3_f64 drag_start;
    mm_vec3_f64 drag_current;
    double plane_distance = 0.0;
    mm_vec3 plane_normal;
    mm_vec3 drag_axis;
    mm_vec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

private:
    bool mirrored(const mm_camera& camera, int32_t axis) const;
};
