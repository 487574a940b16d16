#pragma once

#include "game/render/c_material_depth_base.h"

// Skinned meshes into a depth target. The passes bind and draw through these handles with the
// bone palette they hold.
class c_material_depth_anim : public c_material_depth_base
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_bone_weights_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* bone_matrices = nullptr;

    void init(mm_resource_manager& manager, bool full);
};
