#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"

class mm_physics_scene_object;
struct mm_physics_ray_hit;

// A grip pad that anchors its body to whatever it touches.
class c_scene_vehicle_component_friction_block : public c_scene_vehicle_component_extended_base
{
public:
    // Lets the smoke go.
    ~c_scene_vehicle_component_friction_block() override;

    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_friction; }
    bool has_properties() const override { return true; }
    // No ports.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // "grip_factor" (design).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The dynamic rows, then "Grip" from 1 to 100 %.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // Anchors, pulls, slides and puffs smoke; impulses only on the host.
    void update(const vehicle_component_update_args& args) override;
    // The first hit of the block's short ray on a rigid body of another vehicle or the world.
    bool find_contact(const vehicle_component_update_args& args, mm_physics_ray_hit& out) const;

    // The object the block is anchored to; null while nothing is touched.
    mm_physics_scene_object* contact_object = nullptr;
    // The anchor in the local frame of the contact object.
    mm_vec3_f64 contact_anchor;
    // Where the physics scene leaves the impulse it applied; a zeroed value of its own, made at
    // the first push so that a block never touching anything keeps none.
    mm_shared_data<mm_vec3> impulse_result;
    // Grip, 0.01 to 1.
    float grip_factor = 1.0f;
    // Tyre smoke, made on the first slide.
    mm_shared_data<c_vehicle_world_emitter> smoke;
    // The impulse on the body worked out this tick (zero without a held contact).
    mm_vec3 last_impulse{};
};
