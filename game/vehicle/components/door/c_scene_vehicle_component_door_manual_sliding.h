#pragma once

#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"

struct mm_physics_constraint;

// A door that players slide open and shut by hand. Its on/off input locks it.
class c_scene_vehicle_component_door_manual_sliding : public c_scene_vehicle_component_door
{
public:
    c_scene_vehicle_component_door_manual_sliding* as_door_manual_sliding() override { return this; }
    e_vehicle_component_type get_component_type() const override
    {
        return vehicle_component_type_door_manual_sliding;
    }

    // The lock to on/off input 0; no power.
    void bind_logic_nodes() override;
    void register_slots() override;
    void get_required_ports(component_required_ports& out) override;
    // State: "input_bool", "is_on", "is_open"; physics: "door_physics" while the leaf exists.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    bool can_interact(uint32_t player_id) const override;
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    // The slider motor at full force towards `is_open`, the seal, the loop and its noise.
    void update(const vehicle_component_update_args& args) override;

    // The players' choice, as the use action and its relayed event set it: the leaf is woken.
    void set_open(mm_physics_scene* scene, bool open);

    // Unused by the sliding door, which moves on the door's slider; null.
    mm_physics_constraint* hinge = nullptr;
    // The state the players chose; the joint motor drives towards it.
    uint8_t is_open = 0;
};
