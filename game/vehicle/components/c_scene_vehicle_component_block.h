#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

// A plain static block of the hull.
class c_scene_vehicle_component_block : public c_scene_vehicle_component_base
{
public:
    c_scene_vehicle_component_block* as_block() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_block; }
    // The definition's mesh (its alternative when asked) baked in the block's paint.
    uint32_t get_mesh_vertex_count(bool use_alternative) const override;
    void write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement, bool use_alternative) override;
};
