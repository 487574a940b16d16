#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

class mm_physics_ghost_object;
class mm_physics_scene;
class mm_physics_scene_object;
struct mm_physics_constraint;

// An electromagnet that locks onto what it touches: while switched on and powered it watches
// a small sphere at its magnet point and, on the host, holds the first suitable object that
// enters it with a ball joint, reports the load on the joint and tears loose when the load
// passes what its power allows.
class c_scene_vehicle_component_magall : public c_scene_vehicle_component_handle
{
public:
    // The sensing sphere (m), its collision group and mask.
    static constexpr float ghost_radius = 0.125f;
    static constexpr float ghost_margin = 0.04f;
    static constexpr uint32_t ghost_group = 544;
    static constexpr uint32_t ghost_mask = 0xFFFFFFFFu;
    // Charge taken per searching tick, times the electric factor.
    static constexpr float search_draw = 0.0001f;
    // The load it holds per unit of the electric factor.
    static constexpr float load_limit = 200.0f;
    // Ticks before it may grab again after tearing loose.
    static constexpr int32_t cooldown_ticks = 30;

    c_scene_vehicle_component_magall* as_magall() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_magall; }
    bool has_tooltip() const override { return true; }
    bool is_drawn_dynamically() const override { return true; }

    // The ports from the definition's nodes (magall/magall_ports.cpp).
    void bind_logic_nodes() override;
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric ("Electric not connected"), then the switch ("Missing Input").
    void get_required_ports(component_required_ports& out) override;
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void reset_state() override;
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;

    // The sensing sphere at the magnet point (magall/magall_physics.cpp).
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* center_of_mass) override;
    void destroy_physics(mm_physics_scene& scene) override;
    // Lets go of the held object (host) and switches the output off (every peer).
    void release(mm_physics_scene& scene);

    // Search, grab, load and release (magall/magall_tick.cpp).
    void update(const vehicle_component_update_args& args) override;

    // 1 with "infinite_batteries", else the electric port's supply fraction.
    float electric_factor() const;
    // The magnet point relative to the body's centre of mass, in body axes.
    mm_vec3_f64 magnet_point(const mm_vec3& center_of_mass) const;
    // The load as event 131 carries it: a load that is not a number gives 0, one beyond the
    // range the largest value.
    static uint32_t load_to_u32(float load);

    c_vehicle_logic_slot_input_bool input_on_off;
    // Attached.
    c_vehicle_logic_slot_output_bool output_bool;
    // The load on the joint.
    c_vehicle_logic_slot_output_f32 output_float;
    c_vehicle_electric_slot electric;
    mm_physics_ghost_object* ghost = nullptr;
    // The ball joint to the held object (host only).
    mm_physics_constraint* joint = nullptr;
    mm_physics_scene_object* held_object = nullptr;
    // The definition's sound effect "magall".
    looped_sound_instance sound;
    // The attached state as last reported (host: whether a joint exists).
    uint8_t is_attached = 0;
    // Switched on and undamaged.
    uint8_t is_attracting = 0;
    int32_t cooldown = 0;

private:
    // Registered with the held object: it is going away.
    static void on_held_object_removed(void* user, mm_physics_scene& scene, mm_physics_scene_object& object);
    void play_at_ghost();
    // Where the scene that holds the ghost is, for the tick's sound.
    mm_vec3_f64 ghost_position() const;
};
