/*
 * Takes over an engine camera's matrices, direction vectors and clip planes field by field; one
 * left out here would keep its earlier value.
 */
#include "game/vehicle/c_render_camera.h"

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
