#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/definitions/meshes/c_mesh_set.h"

#include <cstdint>

class c_mesh_render_list;

// A draw record for every range of `ranges`, which must be one of the set's three lists: its
// class follows from which. Flag bytes 1, flag b, cull, 0, 1; world bounds are the range's
// bounds carried by the world matrix.
void render_list_add_mesh_instances(const c_mesh_set& set, c_mesh_render_list& list, const mm_mat4_f64& world,
                                    const mm_mat4_f64& previous_world, uint8_t cull,
                                    const mm_queue<mesh_range>& ranges, uint32_t color_1, uint32_t color_2,
                                    uint32_t color_3, uint8_t flag_b, float intensity, uint8_t extra_pass);

// The opaque ranges only, white and unmoving (world as both transforms), with flag bytes
// 0, 0, cull, 0, 1 and the bounds the list gave the record.
void render_list_add_mesh(const c_mesh_set& set, c_mesh_render_list& list, const mm_mat4_f64& world, uint8_t cull);

// A record of a whole shared shape mesh (a block surface shape) in the paint colours: opaque,
// flag bytes 0, 1, cull, 1, 1, drawn from its first index to its end.
void render_list_add_shape_mesh(c_mesh_render_list& list, const c_resource_handle& geometry,
                                const mm_mat4_f64& world, uint32_t color_1, uint32_t color_2, uint32_t color_3,
                                uint8_t cull);
