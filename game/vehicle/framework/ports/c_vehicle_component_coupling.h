#pragma once

class c_scene_vehicle_component_base;
struct component_coupling_definition;

// A coupling point of a placed block: its definition entry and, once joined to a facing
// coupling of a touching block, that coupling's entry and block.
struct c_vehicle_component_coupling
{
    const component_coupling_definition* definition = nullptr;
    const component_coupling_definition* partner_definition = nullptr;
    c_scene_vehicle_component_base* partner = nullptr;

    bool is_joined() const { return partner != nullptr; }
};
