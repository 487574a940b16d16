#pragma once

#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"

struct mm_physics_constraint;

// A door that players swing open and shut by hand on a hinge. Its on/off input locks it.
class c_scene_vehicle_component_door_manual : public c_scene_vehicle_component_door
{
public:
    c_scene_vehicle_component_door_manual* as_door_manual() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_door_manual; }

    // The lock to on/off input 0; no power.
    void bind_logic_nodes() override;
    void register_slots() override;
    // The lock input ("Missing Input").
    void get_required_ports(component_required_ports& out) override;
    // State: "input_bool", "is_on", "is_open"; physics: "door_physics" while the leaf exists.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // A player may open it while unlocked, and close it always.
    bool can_interact(uint32_t player_id) const override;
    // The custom name, else " Open" or " Close"; " [Locked]" at detail 1; port lines above 1.
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;

    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* center_of_mass) override;
    void destroy_physics(mm_physics_scene& scene) override;
    // The hinge motor towards `is_open`, the seal and the loop (door_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    // The leaf turned back by its quarter turn, and the highlight in the editor's passes.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    // The docking point with its axis and up lines.
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;

    // The players' choice, as the use action and its relayed event set it: the leaf is woken.
    void set_open(mm_physics_scene* scene, bool open);

    // The leaf's hinge joint; null until the door is in the physics world.
    mm_physics_constraint* hinge = nullptr;
    // The state the players chose; the joint motor drives towards it.
    uint8_t is_open = 0;
};
