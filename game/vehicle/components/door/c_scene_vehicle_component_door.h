#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_lazy_block.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

struct vehicle_door_seal;
class mm_physics_scene_object_box;
struct mm_physics_constraint;

// A powered door: a leaf moved by a joint motor between two limits on an on/off input. The
// base of the manual and docking doors, which share its leaf, seal, sound and saving.
class c_scene_vehicle_component_door : public c_scene_vehicle_component_extended_base
{
public:
    // The leaf's mass (kg) and its slider motor's full force.
    static constexpr float leaf_mass = 10.0f;
    static constexpr float slider_force = 10000.0f;
    // Charge a moving powered leaf takes each tick at full supply.
    static constexpr float moving_draw = 0.001f;
    // On a peer that does not host, the leaf only places the mesh: it meets only these.
    static constexpr uint32_t client_group = 0x80;
    static constexpr uint32_t client_mask = 0xa0;

    ~c_scene_vehicle_component_door() override;

    c_scene_vehicle_component_door* as_door() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_door; }
    bool has_tooltip() const override { return true; }
    bool is_drawn_dynamically() const override { return true; }
    // Every door has a moving leaf.
    bool pick_moving_part(const mm_ray&) const override { return true; }

    // The open command to on/off input 0, power to electric node 0.
    void bind_logic_nodes() override;
    // Logic: the open command; electric: the door's power.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric ("Electric not connected"), then the open command ("Missing Input").
    void get_required_ports(component_required_ports& out) override;
    // State: "input_bool", "input_electric", "is_on"; physics: "door_physics" while the leaf exists.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void reset_state() override { is_on = 0; }
    // The definition's "door" sound through the positional pool.
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;

    // The leaf on its slider (door_physics.cpp).
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* center_of_mass) override;
    void destroy_physics(mm_physics_scene& scene) override;
    void move_attached_physics(mm_physics_scene& scene, const mm_mat4_f64& transform) override;

    // Motor, seal, charge, sound and noise (door_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    // The leaf where it is, or at rest in the editor's passes (door_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;

    // The electric factor F: the port's supply factor (1 with "infinite_batteries").
    float electric_factor() const;
    // The slider's position as a share of its travel, 0 at the lower limit.
    float slider_fraction() const;
    // Whether the slider leaf's opening is open at share n: below 0.9 flipped, above 0.1 otherwise.
    bool slider_open_at(float n) const;
    // Where the leaf starts along the slider (metres): a quarter of the starting offset.
    float slider_start() const;
    // Builds the leaf and its slider; the powered door and the sliding manual door share it.
    void create_slider_leaf(mm_physics_scene& scene, mm_physics_scene_object* body_object, const mm_vec3& center);
    // The leaf box at the world transform W, owned by this door (door_physics.cpp).
    void create_leaf(mm_physics_scene& scene, mm_physics_scene_object* body_object, const mm_mat4_f64& at);
    // Wakes the leaf when the latched command changes, then latches it.
    void latch(mm_physics_scene* scene, uint8_t on);
    // Writes the opening's state into the seal, when the body built one.
    void write_seal(bool open);
    // The "door" loop while moving, at p, with the volume and pitch; then, with `noisy`, its
    // noise record unless the world refuses them.
    void update_sound(const vehicle_component_update_args& args, const mm_vec3_f64& p, bool moving, float volume,
                      float pitch, bool noisy);

    // A copy of the body's owner record naming this door: hits on the leaf report it.
    physics_user_record owner_record;
    mm_physics_scene_object_box* leaf = nullptr;
    // The slider (powered and sliding doors); the hinged doors keep their own joint.
    mm_physics_constraint* slider = nullptr;
    // The leaf's world transform this frame and the last.
    mm_mat4_f64 world;
    mm_mat4_f64 prev_world;
    // The open command.
    c_vehicle_logic_slot_input_bool input_bool;
    // Power.
    c_vehicle_electric_slot input_electric;
    // The latched open command (the manual doors: the lock).
    uint8_t is_on = 0;
    // Made at its first bind or play, so a block that never sounds keeps none.
    mm_lazy_block<looped_sound_instance> sound;
    // The door's seal record in its body (not owned), set when the body builds its records;
    // null for a door whose opening the body could not build.
    vehicle_door_seal* door_seal = nullptr;
};
