#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/component_coupling_records.h"

#include <cstdint>

class rocket_fuel_network;
#include "game/vehicle/framework/draw_editor_only_mesh.h"

// A solid rocket.
class c_scene_vehicle_component_solid_rocket : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_solid_rocket* as_solid_rocket() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_solid_rocket; }
    // One coupling per definition entry: the stack joints between segments.
    void build_couplings() override { build_coupling_records(definition, coupling_records, couplings); }

    mm_queue_owned<c_vehicle_component_coupling> coupling_records;
    // The charge the segment burns from; the vehicle's network list owns it.
    rocket_fuel_network* rocket_island = nullptr;
    // Set on the segment that started its charge.
    uint8_t is_first = 0;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }
    // Scales the charge it starts.
    float fuel_factor = 1.0f;
};
