#pragma once

#include <cstdint>

class mm_camera;

// Moves the camera's projection by a sub-pixel offset: (u, v) in [0, 1] shifts it by up to
// half a pixel of a `width` × `height` target each way. Its view-projection follows.
void taa_apply_jitter(uint32_t width, uint32_t height, mm_camera& camera, float jitter_u, float jitter_v);
