#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_lazy_block.h"
#include "engine/templates/mm_shared_data.h"
#include "engine/ui/c_editable_float.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/components/seat/e_hat_mesh.h"
#include "game/vehicle/components/seat/seat_script_input.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/world/vehicle_world_voice_entries.h"

class c_scene_vehicle_component_camera;
class c_scene_vehicle_component_weapon;
#include <cstdint>

// The occupants belong to the world above this folder, which seats and unseats them.
class c_scene_object_character;
class c_scene_object_creature;
class mm_physics_scene_object_box;
struct mm_physics_constraint;

// A seat a character or a creature sits in. It turns the occupant's controls (written into
// it from outside: the character, the AI and the addon API) into logic outputs: eight axes,
// 48 hotkeys, a trigger, two look values and a seated flag, and all of them again as one
// composite value. With a hat chosen it links the occupant's voice and headset to its audio
// ports; a seat of the hanging pose carries a small swinging body.
class c_scene_vehicle_component_seat : public c_scene_vehicle_component_extended_base
{
public:
    enum e_ai_type : uint32_t
    {
        ai_type_none = 0,
        ai_type_ship_pilot = 1,
        ai_type_helicopter_pilot = 2,
        ai_type_plane_pilot = 3,
        ai_type_gunner = 4,
        ai_type_designator = 5,
    };
    enum e_control_mode : uint32_t
    {
        // The axis follows the input and returns with it.
        control_mode_reset = 0,
        // The input moves the axis, which keeps its position.
        control_mode_sticky = 1,
    };
    enum e_hotkey_mode : uint32_t
    {
        hotkey_mode_toggle = 0,
        hotkey_mode_push = 1,
    };

    static constexpr uint32_t axis_count = 8;
    // Axes 1 to 4 have their own sensitivity and trim.
    static constexpr uint32_t trimmed_axis_count = 4;
    static constexpr uint32_t hotkey_count = 48;
    // Hotkeys 1 to 30 have composite channels; 31 and 32 carry the trigger and the seated flag.
    static constexpr uint32_t composite_hotkey_count = 30;
    static constexpr uint32_t composite_trigger_bit = 30;
    static constexpr uint32_t composite_seated_bit = 31;
    static constexpr uint32_t look_count = 2;
    static constexpr float default_sensitivity = 0.1f;
    static constexpr int32_t no_object_id = -1;
    static constexpr int32_t no_peer_id = -1;
    // The hanging pose carries a box on a hinge; poses 2 and 6 leave no room for a hat.
    static constexpr int32_t pose_hanging = 4;
    static constexpr float hanging_mass = 10.0f;
    static constexpr float hanging_offset = 0.375f;
    // No definition key names these yet.
    static constexpr float headset_range = vehicle_world_headset_entry::default_range;

    c_scene_vehicle_component_seat* as_seat() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_seat; }

    void bind_logic_nodes() override;
    // Look x, look y, axes 1 to 8, seated, trigger, hotkeys 1 to 48, composite, audio in, audio out.
    void register_slots() override;
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The trims start from the panel's values.
    void apply_initial_state() override;
    bool can_interact(uint32_t player_id) const override
    {
        (void)player_id;
        return true;
    }
    // Base fields, then "seated_id" (as unsigned 32 bits) and "seated_peer_id" (low 16 bits).
    int32_t push_script_data(lua_State* state) const override;

    // The seat ticks in its body's update phase.
    void register_with_body(component_phase_lists& lists) override;
    // The seat tick: live trims on the panel, then (unless damaged) the controls, the voice
    // and the headset.
    void update(const vehicle_component_update_args& args) override;
    // One control step: axes, trigger, hotkeys, look and seated flag to the outputs and the
    // composite. Also run by the game logic right after it writes a seat's inputs.
    void update_controls();

    // The hanging box and its hinge, for seats of the hanging pose only.
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* body_center) override;
    void destroy_physics(mm_physics_scene& scene) override;
    void move_attached_physics(mm_physics_scene& scene, const mm_mat4_f64& transform) override;
    bool pick_moving_part(const mm_ray& ray) const override;
    // The hanging mesh (the hat has no mesh of its own until the outfits bring theirs).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

    float* get_axis_inputs() { return axis_inputs; }
    // The per-tick game logic drives the vehicle from seats that have controls.
    bool has_controls() const;
    bool is_hanging() const;

    // Texts with every "$[action]" shown as its key binding.
    mm_string axis_property_label(uint32_t i) const;
    mm_string hotkey_property_label(uint32_t i) const;
    mm_string axis_hud_label(uint32_t i, bool generic) const;
    mm_string trigger_hud_label(bool generic) const;
    mm_string hotkey_hud_label(uint32_t i, bool generic) const;

    c_scene_object_character* seated_character = nullptr;
    c_scene_object_creature* seated_creature = nullptr;
    mm_physics_constraint* hanging_hinge = nullptr;
    // The fixed joint that holds the occupant; made and destroyed by the world's seating.
    mm_physics_constraint* seat_constraint = nullptr;
    // The body's physics user record with this seat as its block: the hanging box's user data.
    physics_user_record hanging_user_data;
    c_vehicle_logic_slot_output_f32 axis_outputs[axis_count];
    c_vehicle_logic_slot_output_bool hotkey_outputs[hotkey_count];
    c_vehicle_logic_slot_output_bool seated_output;
    c_vehicle_logic_slot_output_bool trigger_output;
    c_vehicle_logic_slot_output_composite composite_output;
    c_vehicle_logic_slot_output_f32 look_outputs[look_count];
    mm_shared_data<vehicle_world_voice_entry> voice_entry;
    mm_shared_data<vehicle_world_headset_entry> headset_entry;
    c_vehicle_logic_slot_input_audio audio_input;
    c_vehicle_logic_slot_output_audio audio_output;
    // The controls' labels and key modes: few seats have any set, so they are made at the first
    // one set, from the panel or a file, and read as their defaults until then.
    struct control_settings
    {
        e_hotkey_mode hotkey_modes[hotkey_count] = {};
        e_control_mode control_modes[axis_count] = {};
        e_hotkey_mode trigger_mode = hotkey_mode_toggle;
        mm_string axis_labels[axis_count];
        mm_string hotkey_labels[hotkey_count];
        mm_string trigger_label;

        bool operator==(const control_settings& other) const = default;
    };
    const control_settings& controls() const { return control_block.get(); }
    control_settings& controls_for_write() { return control_block.edit(); }
    bool keeps_control_settings() const { return control_block.is_made(); }
    c_editable_float trim_displays[trimmed_axis_count];
    float axis_sensitivity[trimmed_axis_count] = {default_sensitivity, default_sensitivity, default_sensitivity,
                                                  default_sensitivity};
    // Set by the input source when the axis inputs are analogue: no smoothing.
    uint8_t raw_axis_input = 0;
    float axis_values[axis_count] = {};
    float axis_inputs[axis_count] = {};
    float trims[trimmed_axis_count] = {};
    float look[look_count] = {};
    uint8_t trigger_pressed = 0;
    uint8_t trigger_pressed_previous = 0;
    uint8_t hotkey_pressed[hotkey_count] = {};
    uint8_t hotkey_pressed_previous[hotkey_count] = {};
    mm_physics_scene_object_box* hanging_body = nullptr;
    e_hat_mesh hat_mesh = hat_mesh_none;
    // The occupant's look turns back to where it was when it sat down as it gets up. No
    // definition key or vehicle file sets it yet.
    uint8_t keeps_occupant_look = 0;
    int32_t seated_peer_id = no_peer_id;
    int32_t seated_object_id = no_object_id;
    e_ai_type ai_type = ai_type_none;
    // Set when the vehicle indexes its components: its vehicle, and the weapon or camera
    // of the seat's name.
    uint32_t vehicle_id = 0;
    c_scene_vehicle_component_weapon* bound_weapon = nullptr;
    c_scene_vehicle_component_camera* bound_camera = nullptr;

    // A script's controls (each axis within -1 to 1, the other override values cleared).
    // While no player sits in the seat they are its inputs at every update.
    seat_script_input script_input;
    void set_script_input(float axis_ws, float axis_ad, float axis_right, float axis_up,
                          const bool (&hotkeys)[seat_script_input::hotkey_count], bool trigger);

private:
    mm_lazy_block<control_settings> control_block;

    // The seat's voxel centre in world space through the body's transform (none: body space).
    mm_vec3_f64 world_position(const vehicle_component_update_args& args) const;
    void update_voice(const vehicle_component_update_args& args);
    void update_headset(const vehicle_component_update_args& args);
    // The seat's placement in its body, relative to the body's centre, moved along the
    // seat's own y axis.
    mm_mat4_f64 local_frame(const mm_vec3& body_center, float along_y) const;
    // Where the scene object says the box is.
    const mm_mat4_f64* hanging_transform() const;
};
