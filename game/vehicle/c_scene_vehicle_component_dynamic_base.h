#pragma once

#include "engine/foundation/mm_string.h"
#include "game/vehicle/c_scene_vehicle_component_base.h"

class c_vehicle_logic_slot;
class mm_physics_scene;
class mm_physics_scene_object;
struct mm_vec3;
class c_vehicle_fluid_slot;
class c_vehicle_torque_slot;
class c_vehicle_electric_slot;
class c_vehicle_rope_slot;
class c_vehicle_sail_slot;

// A block that does more than sit in the hull: it may have ports, couplings and a name.
class c_scene_vehicle_component_dynamic_base : public c_scene_vehicle_component_base
{
public:
    c_scene_vehicle_component_dynamic_base* as_dynamic() override { return this; }

    // The secondary part of a jointed block; null for every other block.
    virtual c_scene_vehicle_component_base* get_child_component() { return nullptr; }

    // The ports by kind; a block without port lists has none.
    virtual uint32_t get_logic_slot_count() const { return 0; }
    virtual c_vehicle_logic_slot* get_logic_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_fluid_slot_count() const { return 0; }
    virtual c_vehicle_fluid_slot* get_fluid_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_torque_slot_count() const { return 0; }
    virtual c_vehicle_torque_slot* get_torque_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_electric_slot_count() const { return 0; }
    virtual c_vehicle_electric_slot* get_electric_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_rope_slot_count() const { return 0; }
    virtual c_vehicle_rope_slot* get_rope_slot(uint32_t) { return nullptr; }
    virtual uint32_t get_sail_slot_count() const { return 0; }
    virtual c_vehicle_sail_slot* get_sail_slot(uint32_t) { return nullptr; }

    // Empties the port lists and lists the block's ports again.
    virtual void register_slots() {}
    // Builds the block's coupling points from its definition.
    virtual void build_couplings() {}
    // The block's own physics objects beside its body's rigid body (whose centre of mass
    // the pointer gives, in body metres); most blocks have none.
    virtual void create_physics(mm_physics_scene&, mm_physics_scene_object*, const mm_vec3*) {}
    virtual void destroy_physics(mm_physics_scene&) {}

    // The name the player gave the block.
    mm_string custom_name;
};
