#pragma once

#include "game/render/c_material_depth_base.h"

// Instanced meshes into a depth target; the passes draw them with draw_geometry_instanced.
class c_material_depth_instanced : public c_material_depth_base
{
public:
    mm_program_slot* vertexPosition_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* instance_offset_world = nullptr;

    void init(mm_resource_manager& manager, bool full);
};
