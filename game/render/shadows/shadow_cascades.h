#pragma once

#include "engine/render/mm_camera.h"
#include "game/render/shadows/c_shadow_atlas.h"
#include "game/render/shadows/c_shadow_cascade.h"

#include <cstdint>

class c_render_draw_lists;

// The slices never reach past this distance, however far the view sees.
constexpr float shadow_cascades_max_distance = 350.0f;

// The sun's camera for this frame: the world's sun direction when the lists ask for the
// world's light, else a fixed studio angle (steeper with the local character drawn); 200 m
// behind the render camera along its own forward axis.
void sun_camera_build(mm_camera_orthographic& sun_camera, const c_render_draw_lists& draw_lists,
                      const mm_camera& render_camera);

// Splits the render camera's view range into four slices and fits each slice's camera,
// looking along the sun, snapped to whole texels of its quadrant so that the shadows do
// not crawl as the view moves.
void shadow_cascades_compute_splits(c_shadow_cascade (&cascades)[4], const mm_camera_perspective& render_camera,
                                    const mm_camera_orthographic& sun_camera, const uint32_t (&quadrant_sizes)[4],
                                    float aspect);

// Binds the atlas with the cascade's quadrant as viewport: 0 bottom-left, 1 bottom-right,
// 2 top-left, 3 top-right. Cascade 0 first clears the whole atlas to white and far depth.
void shadow_atlas_select_quadrant(const c_shadow_atlas& atlas, uint32_t cascade);
