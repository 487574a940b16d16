#pragma once

#include "engine/foundation/mm_vec.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

#include <memory>

class mm_physics_scene;
class mm_physics_scene_object;
struct vehicle_drill_rod_string;

// A part of a drilling rig.
class c_scene_vehicle_component_oil_rig : public c_scene_vehicle_component_extended_base
{
public:
    // Part kinds ("oil_component_type").
    static constexpr int32_t kind_storage = 2;
    static constexpr int32_t kind_swivel = 4;
    static constexpr int32_t kind_well_head = 5;

    // The world's strings outlive the block: a held one forgets it.
    ~c_scene_vehicle_component_oil_rig() override { forget_held_string(); }

    c_scene_vehicle_component_oil_rig* as_oil_rig() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_oil_rig; }
    // The design keeps "spawn_rod".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;

    int32_t get_kind() const;
    // Takes hold of a string (nothing when there is none or it is locked): wakes its body,
    // keeps it, takes a free end slot when the part is a swivel or well head, and points
    // the string's holder entry for this block at it (appending one when there is none).
    // This is a client's side of a hold; the host's joint of the part's kind is made
    // with the rig's holding rules, which this block does not have yet.
    void create_constraints(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                            const mm_vec3& center_of_mass, uint32_t vehicle_id, uint32_t body_id,
                            const std::shared_ptr<vehicle_drill_rod_string>& string, bool reversed);
    // Lets go of the string's bookkeeping: no holder entry or end slot of the string points
    // at this block any more, and the block holds nothing.
    void forget_held_string();

    // A storage rack with this set has a rod made in it when its vehicle first spawns.
    bool spawn_rod = true;
    std::shared_ptr<vehicle_drill_rod_string> held_string;
    // Which of a string's two end parts came first.
    bool end_mark = false;
};
