/*
 * Copies a camera's matrices, axes and clip planes into a snapshot and back, field by field.
 * Nothing is recomputed, so the snapshot's matrices agree with each other only as far as the
 * source camera's did.
 */
#include "game/vehicle/definitions/render/c_render_camera.h"

#include "engine/render/mm_camera.h"

void c_render_camera::copy_from_camera(const mm_camera& camera)
{
    transform = camera.transform;
    view = camera.view;
    projection = camera.projection;
    view_projection = camera.view_projection;
    view_f64 = camera.view_f64;
    view_projection_f64 = camera.view_projection_f64;
    forward = camera.forward;
    up = camera.up;
    right = camera.right;
    near_plane = camera.near_plane;
    far_plane = camera.far_plane;
}

// Writes the same eleven fields that copy_from_camera reads; a field added to one belongs in both.
void c_render_camera::copy_to_camera(mm_camera& camera) const
{
    camera.transform = transform;
    camera.view = view;
    camera.projection = projection;
    camera.view_projection = view_projection;
    camera.view_f64 = view_f64;
    camera.view_projection_f64 = view_projection_f64;
    camera.forward = forward;
    camera.up = up;
    camera.right = right;
    camera.near_plane = near_plane;
    camera.far_plane = far_plane;
}
