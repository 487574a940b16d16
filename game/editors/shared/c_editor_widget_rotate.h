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

// Turns a transform about its own X, Y or Z axis by three rings. The owner passes the
// transform on every call; a drag writes it.
class c_editor_widget_rotate
{
public:
    c_editor_widget_rotate();
    virtual ~c_editor_widget_rotate() = default;

    void init(mm_file_system& files, c_resource_manager_deferred& deferred, mm_resource_manager& resources);
    // The enabled rings around the transform's own axes.
    virtual void render(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& edited);
    // Hover test, or the turn since the last update while a drag runs.
    void on_mouse_move(const mm_platform_base& platform, const mm_vec2& mouse, mm_camera& camera,
                       mm_mat4_f64& edited);
    // State 1 pressed, 0 released; nothing happens while the UI holds the mouse. True only
    // when a press starts a drag.
    bool on_mouse_button(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse,
                         bool ui_holds_mouse, int32_t state, mm_mat4_f64& edited);
    // Handle size; rebuilds the pick slabs.
    void set_scale(float s);

    mm_shared_data<c_resource_mesh> mesh;
    float scale = 1.0f;
    bool axis_hovered[3] = {};
    bool dragging = false;
    bool axis_enabled[3] = {true, true, true};
    // Kept so that the layout matches the move widget's; rings are never mirrored.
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
};
