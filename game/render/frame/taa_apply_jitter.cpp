#include "game/render/frame/taa_apply_jitter.h"

#include "engine/render/mm_camera.h"

void taa_apply_jitter(uint32_t width, uint32_t height, mm_camera& camera, float jitter_u, float jitter_v)
{
    // Column 2, rows 0 and 1: the offsets the perspective divide turns into a screen shift.
    camera.projection.m[8] += (2.0f * jitter_u - 1.0f) / float(width);
    camera.projection.m[9] += (2.0f * jitter_v - 1.0f) / float(height);
    camera.view_projection = math_mat4_mul(camera.projection, camera.view);
    camera.view_projection_f64 = math_mat4_f64_mul(math_mat4_f64_from_mat4(camera.projection), camera.view_f64);
}
