#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"

class c_game_state_vehicle_editor;
class c_resource_mesh;
class mm_camera;

// Where the logic overlay's draws go: the editor's solid-colour drawing in a frame, or a
// record of them.
class vehicle_editor_overlay_sink
{
public:
    virtual ~vehicle_editor_overlay_sink() = default;
    // One mesh; `fade` shows only the fragments between the two distances, else the whole
    // mesh with the colour's alpha.
    virtual void mesh(const c_resource_mesh* mesh, const mm_mat4_f64& world, mm_color8 color, bool fade,
                      float near_distance, float far_distance) = 0;
    // A faded link line of the thickness factor from a to b (render space).
    virtual void wire(const mm_vec3_f64& a, const mm_vec3_f64& b, mm_color8 color, float thickness,
                      float near_distance, float far_distance) = 0;
    virtual void depth(bool test, bool write) = 0;
    virtual void clear_depth() = 0;
};

// The sink of a frame: the editor's drawing with the given camera, the GL state set.
class vehicle_editor_gl_overlay_sink : public vehicle_editor_overlay_sink
{
public:
    vehicle_editor_gl_overlay_sink(c_game_state_vehicle_editor& editor_in, const mm_camera& camera_in)
        : editor(editor_in), camera(camera_in)
    {
    }
    void mesh(const c_resource_mesh* mesh, const mm_mat4_f64& world, mm_color8 color, bool fade,
              float near_distance, float far_distance) override;
    void wire(const mm_vec3_f64& a, const mm_vec3_f64& b, mm_color8 color, float thickness, float near_distance,
              float far_distance) override;
    void depth(bool test, bool write) override;
    void clear_depth() override;

private:
    c_game_state_vehicle_editor& editor;
    const mm_camera& camera;
};
