#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_lazy_block.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_component_coupling.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/world/c_vehicle_world_spray_effect.h"
#include "game/vehicle/world/vehicle_world_source_entries.h"

#include <memory>

class c_audio_positional_manager;
class c_vehicle_world_sources;
class mm_physics_scene;
class mm_physics_scene_object;
struct mm_physics_constraint;
struct vehicle_drill_rod_string;

// A part of a drilling rig, told apart by the definition's "oil_component_type": parts take
// hold of drill rod strings (world bodies of 10 m rods end to end) with a joint, slide,
// turn, store, cut and join them; a well head anchors to the ground, drills a bore and
// draws oil that a swivel at the string's other end passes on to a pumpjack. The host
// decides every hold and makes the joints; peers repeat the holds from its events.
class c_scene_vehicle_component_oil_rig : public c_scene_vehicle_component_extended_base
{
public:
    // Part kinds ("oil_component_type").
    static constexpr int32_t kind_grabber = 0;
    static constexpr int32_t kind_connector = 1;
    static constexpr int32_t kind_storage = 2;
    static constexpr int32_t kind_driver = 3;
    static constexpr int32_t kind_swivel = 4;
    static constexpr int32_t kind_well_head = 5;
    static constexpr int32_t kind_end_hook = 6;

    // Fluid types the well head works with.
    static constexpr uint32_t fluid_oil = 5;
    static constexpr uint32_t fluid_slurry = 8;
    static constexpr uint32_t fluid_saturated_slurry = 9;
    // The bank's latch sound that anchoring, cutting and joining play to every peer.
    static constexpr uint32_t connector_sound_id = 149;

    c_scene_vehicle_component_oil_rig();
    // The world's strings outlive the block: a held one forgets it. The sounds play
    // through the pool, which outlives the block.
    ~c_scene_vehicle_component_oil_rig() override;

    c_scene_vehicle_component_oil_rig* as_oil_rig() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_oil_rig; }
    int32_t get_kind() const;

    void bind_logic_nodes() override;
    void register_slots() override;
    void build_couplings() override;
    // Records the link state of the two on/off inputs; the rig never shows an error.
    void set_node_connected(int32_t x, int32_t y, int32_t z, int32_t node_type, bool connected) override;
    // Design: "spawn_rod". State: the logic ports, the fluid ports, the torque port,
    // "slider_pos", "rps", the circuit and reservoir (as second "fluid" and "fluid_2"
    // elements in XML), the anchor and the bore depth.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // Storage racks only: the "Spawn Drill Rod" row.
    bool has_properties() const override;
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    void write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement, bool use_alternative) override
    {
        write_main_mesh_vertices(target, placement, use_alternative);
    }
    bool has_tooltip() const override { return true; }
    // A custom name alone; otherwise above detail 1 the name and the port lines.
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    // Binds the six sounds to the definition's effects of their names.
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    void register_with_body(component_phase_lists& lists) override;
    void reset_state() override { end_mark = false; }
    // On the host: every joint the part owns.
    void destroy_physics(mm_physics_scene& scene) override;
    bool is_drawn_dynamically() const override { return true; }
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    // A storage rack shows its rod preview in the editor.
    void draw_editor(const block_shape_meshes& shape_meshes, c_mesh_render_list& list, const mm_mat4_f64& world,
                     bool use_alternative, uint32_t color_1, uint32_t color_2, uint32_t color_3) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override;
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;

    // One tick: the holds (host), then the kind's step (oil_rig/oil_rig_*.cpp).
    void update(const vehicle_component_update_args& args) override;

    // Takes hold of a string (nothing when there is none or it is locked): on the host the
    // joint of the part's kind; everywhere the string's body woken, the end slot, the
    // holder entry and the "grab" sound (heard through `sources` when given).
    void create_constraints(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                            const mm_vec3& center_of_mass, uint32_t vehicle_id, uint32_t body_id,
                            const std::shared_ptr<vehicle_drill_rod_string>& string, bool reversed,
                            c_vehicle_world_sources* sources = nullptr);
    // Lets go: the string woken and its holder entry removed, then `destroy_constraints`
    // and the "grab" sound.
    void detach_from_assembly(mm_physics_scene& scene, c_vehicle_world_sources* sources,
                              mm_physics_scene_object* body_object, const mm_vec3& center_of_mass);
    // The bookkeeping of letting go, and on the host the joint of the part's kind.
    void destroy_constraints(mm_physics_scene& scene);
    // The joint made again after the held string's rod count changed.
    void rebuild_constraints(mm_physics_scene& scene);
    // Where along the held string (string-local z) the part holds it; 0 holding nothing.
    float get_hold_offset() const;
    // The part's code in drill rod records: grabber and connector 3, rack 1, driver 2,
    // swivel 4, well head and end hook 0.
    uint32_t get_attachment_kind() const;
    // Lets go of the string's bookkeeping: no holder entry or end slot of the string points
    // at this block any more, and the block holds nothing.
    void forget_held_string();

    // Where the part holds a string in the world, and the direction a held string lines up with.
    mm_vec3_f64 get_hold_point(const mm_physics_scene_object* body_object, const mm_vec3& center_of_mass) const;
    mm_vec3_f64 get_hold_axis(const mm_physics_scene_object* body_object) const;
    // The block's world transform: the body's physics transform times the placement.
    mm_mat4_f64 get_block_transform(const mm_physics_scene_object* body_object, const mm_vec3& center_of_mass) const;

    c_vehicle_logic_slot_input_bool input_on_off;
    c_vehicle_logic_slot_input_bool input_on_off_2;
    c_vehicle_logic_slot_output_bool output_on_off;
    c_vehicle_logic_slot_output_bool output_on_off_2;
    c_vehicle_logic_slot_input_f32 input_float;
    c_vehicle_logic_slot_output_f32 output_float;
    c_vehicle_logic_slot_output_f32 output_float_2;
    c_vehicle_torque_slot input_torque;
    // A swivel's coupling a pumpjack attaches to.
    c_vehicle_component_coupling swivel_coupling;
    bool previous_input_on_off_2 = false;
    mm_physics_constraint* anchor_joint = nullptr;
    mm_physics_constraint* slider_joint = nullptr;
    mm_physics_constraint* swivel_joint = nullptr;
    mm_physics_constraint* hook_joint = nullptr;
    float slider_pos = 0.0f;
    // A driver's speed, turns per second.
    float rps = 0.0f;
    // The driver head's drawn angle, kept within one turn either way.
    float spin_angle = 0.0f;
    std::shared_ptr<vehicle_drill_rod_string> held_string;
    // A storage rack with this set has a rod made in it when its vehicle first spawns.
    bool spawn_rod = true;
    bool well_head_anchored = false;
    // The anchor's world-side frame, to make the anchor again after a load.
    mm_mat4_f64 well_head_constraint_transform;
    float well_head_bore_depth = 0.0f;
    // The deposit at the bottom of the bore, looked up every tick; never saved.
    vehicle_world_oil_deposit* oil_deposit = nullptr;
    float circulation_capacity = 5.0f;
    float reservoir_capacity = 100.0f;
    // A well head's slurry circuit and its extracted oil.
    fluid_volume circulation;
    fluid_volume reservoir;
    c_vehicle_fluid_slot fluid;
    c_vehicle_fluid_slot fluid_2;
    // Which of a string's two end parts came first.
    bool end_mark = false;
    c_audio_positional_manager* audio_manager = nullptr;
    // The six loops play only in the world: made at their first use there (the runtime's
    // attach or a tick), so a loaded block keeps none; read as unbound and idle until then.
    struct looped_sounds
    {
        looped_sound_instance grab_sound;
        looped_sound_instance slider_sound;
        looped_sound_instance connect_sound;
        looped_sound_instance drill_spin_sound;
        looped_sound_instance drill_grind_sound;
        looped_sound_instance strike_sound;
    };
    const looped_sounds& sounds() const { return sound_block.get(); }
    looped_sounds& sounds_for_write() { return sound_block.edit(); }
    bool keeps_sounds() const { return sound_block.is_made(); }
    c_math_blend_value<float> slider_sound_level{0.0f, 20.0f, blend_mode_none, blend_curve_polynomial};
    c_math_blend_value<float> drill_sound_level{0.0f, 60.0f, blend_mode_none, blend_curve_polynomial};
    // A swivel's oil gusher.
    mm_shared_data<c_jet_strip> gusher;
    mm_random gusher_random;
    // A well head's bore speed factor, set by the game for every well head.
    float drill_speed = 1.0f;

private:
    // Joint of the part's kind, on the host.
    void create_joint(mm_physics_scene& scene, mm_physics_scene_object* body_object, const mm_vec3& center_of_mass,
                      vehicle_drill_rod_string& string, bool reversed);
    void create_slider(mm_physics_scene& scene, mm_physics_scene_object* body_object, vehicle_drill_rod_string& string,
                       const mm_mat4_f64& string_frame, const mm_mat4_f64& body_frame);
    // The catch and release rules (oil_rig/oil_rig_holds.cpp).
    void update_holds(const vehicle_component_update_args& args, bool in1, float x);
    // A catch or release told to every peer, then made here.
    void take_hold(const vehicle_component_update_args& args,
                   const std::shared_ptr<vehicle_drill_rod_string>& string, bool reversed);
    void let_go(const vehicle_component_update_args& args);
    void update_slider_sound(const vehicle_component_update_args& args, float x);
    void update_connector(const vehicle_component_update_args& args, bool in2);
    void update_driver(const vehicle_component_update_args& args);
    void update_swivel(const vehicle_component_update_args& args);
    void update_well_head(const vehicle_component_update_args& args, bool in1);
    // The latch sound to every peer and a 30 m noise point.
    void announce_latch(const vehicle_component_update_args& args, const mm_vec3_f64& at);
    // The port flows of both end parts of the held string back to rest.
    void zero_end_flows();

private:
    mm_lazy_block<looped_sounds> sound_block;
};
