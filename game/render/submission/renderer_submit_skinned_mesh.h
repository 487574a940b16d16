#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/world/characters/animation/c_anim_rig.h"

#include <cstdint>

class c_render_draw_lists;

// The bone limit of a rig the renderer draws.
constexpr uint32_t render_max_bones = 64;

// Each part of the rig by its material kind, skinned by the current and previous palettes of
// `bone_count` matrices: glass, additive (only at an intensity above 0) or opaque (kinds 0 and
// 3), with skinned shadows from the opaque and glass parts. `box` is the rig's world box.
// `force_color` and `preview` are the opaque parts' switches; `hidden_bone` (-1 none) is
// shrunk by `hidden_bone_scale` when drawn.
void renderer_submit_skinned_mesh(const c_anim_rig& rig, const mm_vec3_f64& camera, const mm_mat4_f64& transform,
                                  const mm_mat4_f64& previous, const mm_aabb_f64& box, float light_factor,
                                  float intensity, const mm_mat4* palette, const mm_mat4* previous_palette,
                                  uint32_t bone_count, c_render_draw_lists& lists, uint8_t force_color,
                                  uint8_t preview, uint32_t color, int32_t hidden_bone, float hidden_bone_scale);
// One part as a skinned additive record.
void renderer_submit_skinned_glow(const c_anim_rig::mesh_part& part, const mm_mat4_f64& transform,
                                  const mm_mat4_f64& previous, float light_factor, const mm_mat4* palette,
                                  const mm_mat4* previous_palette, uint32_t bone_count, c_render_draw_lists& lists,
                                  float intensity, uint32_t color);
