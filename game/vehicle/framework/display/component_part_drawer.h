#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

class c_mesh_render_list;
class component_definition;
class c_scene_vehicle_component_base;
struct vehicle_component_draw_args;

// A block's moving parts of mesh sets 0 to 2 drawn at block-local matrices under the block's
// world and previous-frame matrices, in the block's paint (or the draw's override colour),
// marked damaged while the block is.
struct component_part_drawer
{
    const component_definition& definition;
    c_mesh_render_list& list;
    const mm_mat4_f64& world;
    const mm_mat4_f64& previous_world;
    uint32_t colors[3];
    uint8_t damaged;

    component_part_drawer(const c_scene_vehicle_component_base& block, const component_definition& block_definition,
                          c_mesh_render_list& render_list, const mm_mat4_f64& block_world,
                          const mm_mat4_f64& block_previous_world, const vehicle_component_draw_args& args);

    void mesh(uint32_t set, const mm_mat4_f64& local) const;
};
