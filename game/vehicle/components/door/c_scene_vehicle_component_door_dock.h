#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/group/coupling/coupling_force_record.h"

class mm_physics_scene;
class mm_physics_scene_object;
struct mm_physics_constraint;

// A docking door: coupled to another vehicle's docking door, it relays on/off, number and
// composite signals across and joins the two doors' electric ports.
class c_scene_vehicle_component_door_dock : public c_scene_vehicle_component_door
{
public:
    c_scene_vehicle_component_door_dock* as_door_dock() override { return this; }
    // A point the pairing pass pulls the door towards, with its strength.
    using dock_target = coupling_force_record;

    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_door_dock; }

    // The door part's open input to on/off input 0 and its power to electric node 0, then
    // the attraction switch to on/off input 1, the docked output to on/off output 0, the
    // relayed on/off pair to on/off input 2 and output 1, the number pair to number input
    // and output 0 and the composite pair to composite input and output 0.
    void bind_logic_nodes() override;
    // Logic: open input, attraction switch, docked output, then the relayed on/off, number
    // and composite inputs and outputs in pairs; electric: the door's power port.
    void register_slots() override;

    // The leaf's hinge joint.
    mm_physics_constraint* hinge = nullptr;
    // The docking door this one is coupled to, set by the coupling code.
    c_scene_vehicle_component_door_dock* partner = nullptr;
    // The fixed joint between the two vehicles; both partners hold it.
    mm_physics_constraint* dock_joint = nullptr;
    // Attraction switch; copied every tick into `is_attract`.
    c_vehicle_logic_slot_input_bool input_attract;
    // On while coupled.
    c_vehicle_logic_slot_output_bool output_connect;
    // Relayed every tick into the partner's matching output.
    c_vehicle_logic_slot_input_bool input_data_bool;
    c_vehicle_logic_slot_output_bool output_data_bool;
    c_vehicle_logic_slot_input_f32 input_data_float;
    c_vehicle_logic_slot_output_f32 output_data_float;
    c_vehicle_logic_slot_input_composite input_composite;
    c_vehicle_logic_slot_output_composite output_composite;
    // The attraction switch of the last tick; 0 while the door is damaged.
    uint8_t is_attract = 0;
    // The docking point and the voxel centre in the world, refreshed every tick.
    mm_vec3_f64 world_position;
    mm_vec3_f64 sound_position;
    // Filled by the pairing pass and emptied after every tick.
    mm_queue<dock_target> attraction_targets;
    mm_queue<dock_target> alignment_targets;

    void register_with_body(component_phase_lists& lists) override;
    // State: the door's ports and the relayed pairs (not the composites), "is_on",
    // "is_attract"; physics: "door_physics" while the leaf exists.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void reset_state() override;
    // The leaf on the manual door's hinge.
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* center_of_mass) override;
    void destroy_physics(mm_physics_scene& scene) override;
    // The hinge motor on power, the seal, charge and sound, then while docked the relay of
    // the inputs to the partner's outputs and the joined electric ports (door_dock_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    // The pairing pass's pulls towards the partner's points (on the host), then the records
    // are used up.
    void post_update(const vehicle_component_post_update_args& args) override;
    // The leaf as the manual door's, and the ready light while attracting undocked.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;
    // Docks this free door with `other` on another body: partners, linked seals and a
    // fixed joint that turns the other door onto this one. Doors meeting side-on dock only
    // when both openings are square; otherwise both stay free.
    void couple(mm_physics_scene& scene, mm_physics_scene_object* own_object, const mm_vec3& own_center,
                c_scene_vehicle_component_door_dock& other, mm_physics_scene_object* other_object,
                const mm_vec3& other_center);
    // Separates the pair, clears both sides' relayed outputs and drops the joint.
    void undock(mm_physics_scene& scene);
};
