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

// Grows or shrinks a box (in the edited object's frame) about its centre along the object's
// own axes by three knobs on the box's positive faces.
class c_editor_widget_scale
{
public:
    virtual ~c_editor_widget_scale() = default;

    void init(mm_file_system& files, c_resource_manager_deferred& deferred, mm_resource_manager& resources);
    // A stem from the centre to each positive face and a knob at its end.
    virtual void render(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& edited,
                        const mm_aabb_f64& box);
    // 1, 2 or 3 for the hovered X, Y or Z knob; 0 when none is, and during a drag.
    int32_t on_mouse_move(const mm_platform_base& platform, const mm_vec2& mouse, mm_camera& camera,
                          const mm_mat4_f64& edited, mm_aabb_f64& box);
    // State 1 pressed, 0 released; nothing happens while the UI holds the mouse. True only
    // when a press starts a drag.
    bool on_mouse_button(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse,
                         bool ui_holds_mouse, int32_t state, const mm_mat4_f64& edited, const mm_aabb_f64& box);

    mm_shared_data<c_resource_mesh> mesh;
    float scale = 1.0f;
    bool axis_hovered[3] = {};
    bool dragging = false;
    bool axis_enabled[3] = {true, true, true};
    bool axis_dragged[3] = {};
    c_material_selection_widget material;
    mm_mat4_f64 transform_at_drag_start;
    mm_vec3_f64 drag_previous;
    mm_vec3_f64 drag_current;
    double plane_distance = 0.0;
    mm_vec3 plane_normal;
    mm_vec3 drag_axis;
    mm_vec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    float knob_size = 0.25f;
};
