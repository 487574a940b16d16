#pragma once

#include "engine/audio/c_audio_looped_sound_player.h"
#include "engine/audio/c_audio_sound.h"
#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/net/records/c_input_state.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/group/networks/radio_endpoint.h"
#include "game/vehicle/world/c_jet_strip.h"
#include "game/vehicle/world/c_vehicle_world_characters.h"
#include "game/world/characters/animation/arm_ik_chain.h"
#include "game/world/characters/animation/c_anim_rig.h"
#include "game/world/characters/animation/c_character_animator.h"
#include "game/world/objects/c_scene_object.h"
#include "game/world/characters/character_ai_controller.h"
#include "game/world/characters/character_bone_segment.h"
#include "game/world/characters/attachments/e_character_attachment_state.h"
#include "game/world/effects/c_flare_registry.h"
#include "game/world/effects/c_particle_emitter.h"
#include "game/world/environment/sources/world_fire_source.h"

#include <cstdint>

class c_audio_positional_manager;
class c_scene_object_animal;
class c_scene_object_creature;
class c_scene_vehicle_component_handle;
struct c_ladder_record;
struct mm_quat;
class c_rope;
class c_resource_manager_deferred;
class c_inventory_item;
class mm_file_system;
struct character_appearance;
class c_particle_system;
class c_water_splash;
class c_water_splash_list;
class c_scene_ocean;
class c_scene_weather;
class c_scene_vehicle_body;
class mm_physics_ghost_object;
class mm_physics_scene;
class mm_platform_api;
class c_world_source_registry;
struct mm_camera;
class mm_physics_scene_object;
class dynamic_object_data;
struct mm_physics_constraint;
struct world_noise_list;

// What a player's controls hand to the seat they sit in, once per tick.
struct character_seat_controls
{
    float axes[8] = {};
    // Analogue axes: the seat takes them as they are, without smoothing.
    bool raw_axes = false;
    // The four trims, written only while the controls adjust them.
    bool set_trims = false;
    float trims[4] = {};
    float look[2] = {};
    bool trigger = false;
    bool hotkeys[48] = {};
};

// A debug line segment in world space, ARGB colour.
struct character_debug_line
{
    mm_vec3_f64 from;
    mm_vec3_f64 to;
    uint32_t colour = 0;
};

// A replicated position as it arrived from the peer that runs the character.
struct character_network_sample
{
    double position[3] = {0.0, 0.0, 0.0};
    uint32_t words[2] = {0, 0};
};

// One body of a character's ragdoll, in creation order; the renderer reads the pose back
// from the bodies through this layout.
struct character_ragdoll_entry
{
    uint32_t bone = 0;
    // The body of the nearest ancestor bone with a hit capsule; null for the root.
    mm_physics_scene_object* parent_body = nullptr;
    mm_physics_scene_object_capsule* body = nullptr;
    // Null for the root.
    mm_physics_constraint* joint = nullptr;
    mm_mat3 relative_rotation;
};

// A player's or a person's body in the world: its rigs, its physics rig of two capsules, a
// foot sphere and ghost sensors, its ragdoll, sounds, radio and the state the update moves.
class c_scene_object_character : public c_scene_object
{
public:
    static constexpr uint32_t rig_count = 19;
    static constexpr uint32_t rig_body = 8;
    static constexpr uint32_t rig_parachute = 18;
    // The other rig slots: the seven headgear rigs from 0, the gas mask, then the pieces.
    static constexpr uint32_t rig_gas_mask = 7;
    static constexpr uint32_t rig_hair = 9;
    static constexpr uint32_t rig_eyebrows = 10;
    static constexpr uint32_t rig_moustache = 11;
    static constexpr uint32_t rig_beard = 12;
    static constexpr uint32_t rig_hat = 13;
    static constexpr uint32_t rig_glasses = 14;
    static constexpr uint32_t rig_mask = 15;
    static constexpr uint32_t rig_clothing = 16;
    static constexpr uint32_t rig_special_outfit = 17;
    static constexpr uint32_t bone_ref_count = 15;
    static constexpr uint32_t max_bones = 32;
    // The sound bank slots of the footsteps, jump grunts, landings and the parachute.
    static constexpr uint32_t sound_slot_footsteps = 31;
    static constexpr uint32_t sound_slot_jumps = 48;
    static constexpr uint32_t sound_slot_landings = 51;
    static constexpr uint32_t sound_slot_parachute = 81;
    // Collision filters of the bodies, the sensors and the bone hit sensors.
    static constexpr uint32_t body_group = 288;
    static constexpr uint32_t body_mask = 159;
    static constexpr uint32_t ghost_group = 544;
    static constexpr uint32_t ghost_mask = 159;
    static constexpr uint32_t hit_ghost_group = 2080;
    static constexpr uint32_t hit_ghost_mask = 32;
    static constexpr uint32_t ragdoll_group = 1056;
    static constexpr uint32_t ragdoll_mask = 0xFFFFFBDFu;
    // The two mode bytes written as one value.
    static constexpr uint16_t mode_kinematic = 1;
    static constexpr uint16_t mode_dynamic = 256;

    // Identity and links
    mm_queue<character_debug_line> debug_lines;
    character_network_sample network_sample_previous;
    character_network_sample network_sample;
    dynamic_object_data* owner_record = nullptr;
    bool is_diving = true;
    bool is_crouched = false;
    bool right_handle_active = false;
    bool left_handle_active = false;
    bool crouch_requested = false;
    float crouch_lean = 0.0f;
    uint32_t uncrouch_delay = 3;
    int32_t uncrouch_countdown = 0;
    bool wears_seat_headgear = false;
    // Only characters that belong to a network peer have one.
    c_resource_handle view_target;
    int32_t ai_kind = 0;
    int32_t attachment_state = character_attachment_none;

    // Animation
    c_character_animator animator;

    // Physics
    mm_physics_scene_object_capsule* capsule = nullptr;
    mm_physics_scene_object_capsule* capsule_crouched = nullptr;
    mm_physics_scene_object_sphere* sphere = nullptr;
    mm_physics_ghost_object* body_ghost = nullptr;
    mm_physics_ghost_object* feet_ghost = nullptr;
    mm_physics_ghost_object* bone_hit_ghosts[max_bones] = {};
    uint8_t physics_kinematic = 0;
    uint8_t physics_dynamic = 1;
    physics_user_record physics_user;
    uint32_t airborne_ticks = 0;
    mm_physics_constraint* feet_joint = nullptr;
    mm_physics_constraint* crouch_joint = nullptr;

    // Per-tick movement command
    mm_vec3 ground_command = {0.0f, 0.0f, 0.0f};
    mm_vec3 move_vector = {0.0f, 0.0f, 0.0f};
    float ladder_climb_input = 0.0f;

    // Water, shelter and ground
    float submersion = 0.0f;
    float water_surface_height = 0.0f;
    float compartment_water_height = 0.0f;
    bool in_compartment = false;
    uint32_t compartment_vehicle_id = 0;
    uint32_t compartment_body_id = 0;
    uint32_t compartment_index = 0;
    uint32_t dry_ticks = 0;
    uint32_t wet_ticks = 0;
    // The upward factor of the last buoyancy impulse (9 diving, 12 otherwise).
    float buoyancy_factor = 0.0f;
    c_water_splash* splash = nullptr;
    mm_vec3 previous_velocity = {0.0f, 0.0f, 0.0f};
    mm_vec3 velocity = {0.0f, 0.0f, 0.0f};
    c_math_blend_value<float> water_posture_blend{0.0f, 30.0f, blend_mode_out, blend_curve_polynomial};
    c_math_blend_value<float> dive_blend{0.0f, 30.0f, blend_mode_out, blend_curve_polynomial};
    c_math_blend_value<float> surface_view_lift{0.0f, 60.0f, blend_mode_in_out, blend_curve_polynomial};
    // While non-zero hits do not hurt; the session logic counts it down.
    int32_t impact_grace_ticks = 0;
    // Set by the first hazard contact; a hazard hurts a character once until it is cleared.
    uint8_t hazard_hit = 0;
    // The session's health inputs of the tick, added to during the tick and cleared after
    // each update: contact impacts, the two burn rates (non-zero: burning), attacks (an
    // animal dragging the character holds it at -1200) and damage taken at once. Then the
    // oxygen still to be released, a little each tick.
    float impact_health_rate = 0.0f;
    float burn_health_rate_a = 0.0f;
    float burn_health_rate_b = 0.0f;
    float attack_health_rate = 0.0f;
    float hit_damage = 0.0f;
    float oxygen_refill = 0.0f;
    // Ticks before a character let go of by its carrier takes part in interactions again.
    uint32_t interaction_cooldown = 0;
    float land_slowdown = 0.0f;
    float swim_slowdown = 0.0f;
    bool is_on_ground = false;
    uint32_t ground_vehicle_id = 0;
    uint32_t ground_body_index = 0;
    uint32_t ground_owner = 0;
    // Ticks left of the climb out of water.
    uint32_t climb_ticks = 0;
    character_ai_controller ai_controller;
    follow_trail_marker trail_marker;

    // The survival model's inputs from outside: sheltered from the rain (the session's ray),
    // heat felt beyond the world's lists, and a water level that replaces the ocean's. Its
    // outputs: how wet and how chilled the character is, 0 to 1, and the health at the end
    // of its last update (below 0 before the first).
    bool is_sheltered = false;
    bool near_heat_input = false;
    bool water_level_override = false;
    float water_level = 0.0f;
    float wetness = 0.0f;
    float chill = 0.0f;
    float previous_health = -1.0f;
    // Where a player's character stood at the start of the tick.
    mm_vec3_f64 previous_position;
    // The head's rotation of the tick before.
    mm_mat4 previous_head_look_matrix;

    // Orientation and speed
    mm_mat3 body_rotation_override;
    // Held while the flashlight is on; the update keeps it at the head.
    mm_shared_data<flare_glow_light> flashlight;
    // Stored pointing backwards: the body faces its negation.
    mm_vec3 facing_vector = {0.0f, 0.0f, 0.0f};
    bool has_rig = false;
    float sprint_speed = 1.7f;
    float sprint_speed_unsupported = 1.05f;
    float slow_walk_speed = 0.2f;

    // Rigs and bones
    c_anim_rig rigs[rig_count];
    // The body's named bones, in load_rig's order; the pelvis last, where hip gear hangs.
    c_anim_rig::bone_ref* bones[bone_ref_count] = {};
    mm_mat4 skinning_matrices[max_bones];
    mm_vec3 head_point = {0.0f, 0.0f, 0.0f};
    // What the renderer kept of the frame it last drew the character in: the skinning
    // palette (for motion vectors) and whether the body and the head lamp were drawn.
    mm_mat4 drawn_palette[64];
    mm_mat4_f64 drawn_transform;
    uint8_t drawn_last_frame = 0;
    uint8_t lamp_drawn_last_frame = 0;
    // The head lamp's frame as last drawn, for its motion between frames.
    mm_mat4_f64 lamp_drawn_transform;
    // The depth target the head lamp's shadow is drawn into, made the first time the lamp shines.
    c_resource_handle lamp_shadow_target;
    // Chest, head, right shoulder, right hand and the previous right hand.
    mm_mat4 attachment_matrices[5];
    mm_mat4_f64 head_transforms[3];

    // Ragdoll and attachments
    mm_queue<character_ragdoll_entry> ragdoll_bodies;
    c_scene_vehicle_component_seat* seat = nullptr;
    c_scene_object_character* carrier = nullptr;
    c_scene_object* carried = nullptr;
    mm_vec3 carried_axes[2] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    mm_physics_constraint* carry_joint = nullptr;
    bool drop_pending = false;
    int32_t drop_countdown = 0;
    mm_vec3 drop_offset = {0.0f, 0.0f, 0.0f};
    c_scene_object_animal* held_by_animal = nullptr;
    c_scene_object_creature* held_by_creature = nullptr;
    uint32_t ragdoll_hold_index = 0;
    c_ladder_record* ladder = nullptr;
    mm_physics_constraint* ladder_slider = nullptr;
    c_scene_vehicle_component_handle* right_handle = nullptr;
    c_scene_vehicle_component_handle* left_handle = nullptr;

    // Sounds
    c_audio_sound footstep_sounds[10];
    uint32_t footstep_ticks = 0;
    uint32_t last_footstep = 0;
    c_audio_positional_manager* footstep_player = nullptr;
    c_audio_sound jump_sounds[3];
    c_audio_sound landing_sounds[3];
    uint32_t last_jump = 0;
    uint32_t last_landing = 0;
    bool was_on_ground = false;
    c_audio_positional_manager* landing_player = nullptr;
    uint32_t ticks_since_jump_sound = 0;
    uint32_t ticks_since_landing_sound = 0;
    uint32_t airborne_dry_ticks = 0;
    c_audio_looped_sound_player parachute_sound;
    c_audio_positional_manager* parachute_player = nullptr;

    // Network identity and input
    int16_t peer_id = -1;
    c_input_state input;
    float seat_look_yaw = 0.0f;
    float seat_look_pitch = 0.0f;
    float look_yaw = 0.0f;
    float look_pitch = 0.0f;
    bool is_dead = false;
    bool jump_held = false;
    bool is_sprinting = false;
    bool is_slow_walking = false;
    bool session_flag = false;
    bool throw_held = false;
    // Set by the control step while a jump may start (see refresh_jump_allowed).
    bool jump_allowed = false;
    bool is_in_bed = false;
    // Set by a jump; the control step clears it with `has_landed` once the update landed.
    bool is_jumping = false;
    bool has_landed = false;
    // Ticks since the last jump, counted by the update.
    uint32_t ticks_since_jump = 30;
    // Ticks the hold action has been held without a break; 0 when released.
    uint32_t hold_action_ticks = 0;
    // The ground contact (vehicle id, body index, owner) the last jump started from.
    uint32_t jump_start_ground[3] = {};
    uint32_t network_sample_tick = 1;
    uint32_t network_sample_age = 0;
    int32_t ground_memory_ticks = 0;
    uint32_t ground_memory_duration = 60;
    uint32_t last_ground_vehicle_id = 0;
    uint32_t last_ground_body_index = 0;
    uint32_t last_ground_owner = 0;
    bool is_local = false;
    bool clip_table_built = false;
    uint32_t throw_ticks = 0;
    // Ticks left of an electromagnetic pulse's disruption of the hand-held equipment.
    uint32_t emp_ticks = 0;
    c_math_blend_value<float> eye_drop_blend{0.0f, 30.0f, blend_mode_out, blend_curve_polynomial};
    float move_yaw = 0.0f;
    float head_turn = 0.0f;
    c_math_blend_value<float> bend_blend{0.0f, 20.0f, blend_mode_none, blend_curve_polynomial};
    float max_twist = 1.0f;
    mm_vec3 last_move_vector = {0.0f, 0.0f, 0.0f};
    bool animator_frozen = false;
    bool effects_armed = false;
    bool is_burning = false;
    character_appearance* appearance = nullptr;
    mm_shared_data<world_fire_source> fire_source;
    c_particle_emitter_handle burn_emitter;
    int32_t effect_countdown = 0;
    float turn_rate = 0.1f;
    bool force_jump_state = false;
    c_scene_object* position_follower = nullptr;
    // A teleport's request to be put on the ground below the new position once the world
    // there has loaded: the ticks it is still placed there (the session's spawn drop).
    uint8_t teleport_to_ground = 0;
    // How far the body has come back from a revival; teleports and respawns reset it.
    c_math_blend_value<float> recovery_blend{0.0f, 30.0f, blend_mode_out, blend_curve_polynomial};
    // The camera shows the character from outside, as the death screen does.
    bool third_person_view = false;
    // Ticks before the held weapon may fire after a reload, and the weight with which the
    // weapon animation blends in the reload pose.
    uint32_t reload_countdown = 0;
    c_math_blend_value<float> reload_blend{0.0f, 20.0f, blend_mode_in_out, blend_curve_polynomial};
    // The parachute's canopy is out above the character.
    uint8_t parachute_deployed = 0;
    // The held item's two use-state groups: the use input's and the slot selection's.
    uint32_t held_item_use_state[2][5] = {};

    // Held equipment as the session uses it. The aim transform is the frame items are fired
    // from: its translation the hand point, its third axis forward. `carry_state` is 3 while
    // the character carries an object, which keeps weapons down.
    mm_mat4_f64 aim_transform;
    // Where the held item is in the world, as the pose draws it.
    mm_mat4_f64 held_item_transform;
    uint32_t carry_state = 0;
    // The kick of the last shots, easing back each tick, and the ticks before the next shot.
    mm_vec3 recoil_offset = {0.0f, 0.0f, 0.0f};
    uint32_t fire_countdown = 0;
    // The character's own draws for spread and kick, so a seed repeats a volley.
    mm_random random_state;
    // What the held light and radio are doing; the radio's channel and battery (0 to 1).
    uint8_t flashlight_on = 0;
    uint8_t radio_on = 0;
    int32_t radio_channel = 0;
    float radio_charge = 0.0f;
    // How far the held item is aimed along the view (1 for items held to the eye) and raised
    // (0 lowered); the raise flag holds it fully up.
    c_math_blend_value<float> aim_blend{0.0f, 20.0f, blend_mode_in_out, blend_curve_polynomial};
    c_math_blend_value<float> raise_blend{0.0f, 20.0f, blend_mode_in_out, blend_curve_polynomial};
    uint8_t raise_flag = 0;

    // The water jet the held hose or extinguisher sprays into; empty while nothing sprays.
    mm_shared_data<c_jet_strip> jet_strip;

    // Radio and own seat
    c_vehicle_logic_slot_input_audio audio_in;
    c_vehicle_logic_slot_output_audio audio_out;
    c_vehicle_logic_slot_input_composite composite_in;
    c_vehicle_logic_slot_output_composite composite_out;
    c_vehicle_logic_slot_output_f32 value_out;
    radio_endpoint radio_link;
    c_scene_vehicle_component_seat own_seat;
    // The rope whose free end the character holds; owned by the world's ropes.
    c_rope* held_rope = nullptr;
    looped_sound_instance voice_sounds[2];

    // Pose and arm reach
    // The dog whistle's signals for the companion (0 short, 1 long), how long the whistle
    // has been held and how long the oldest signal has waited.
    mm_queue<uint8_t> whistle_blasts;
    float whistle_hold_time = 0.0f;
    float whistle_queue_time = 0.0f;
    mm_mat4_f64 render_transforms[2];
    mm_mat4 head_look_matrix;
    bool first_person = false;
    mm_vec3 view_correction = {0.0f, 0.0f, 0.0f};
    c_math_blend_value<float> reach_pose_blend{0.0f, 20.0f, blend_mode_in_out, blend_curve_polynomial};
    float hand_target[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    mm_mat3 right_hand_rotation;
    mm_mat3 left_hand_rotation;
    c_math_blend_value<float> reach_blend{0.0f, 16.0f, blend_mode_none, blend_curve_polynomial};
    bool two_handed = false;
    mm_vec3 left_hand_offset = {0.0f, 0.0f, 0.0f};
    arm_ik_chain right_arm;
    arm_ik_chain left_arm;

    // The character's record for vehicle contacts; its values are written by the vehicles.
    vehicle_character_contact_record contact_record;

    // At (x, y, z); no rig, physics or sounds yet (the record's instantiation adds them).
    c_scene_object_character(dynamic_object_data* owner, double x, double y, double z, int32_t kind);
    c_scene_object_character() : c_scene_object_character(nullptr, 0.0, 0.0, 0.0, 0) {}
    ~c_scene_object_character() override;

    c_scene_object_character* as_character() override { return this; }
    // Composes the transform with `by` (given first) and moves to the product's translation.
    void move_by_transform(mm_physics_scene* physics, const mm_mat4_f64& by) override;
    // Places the bodies there and stops their motion.
    void set_position(mm_physics_scene* physics, double x, double y, double z) override;
    void set_rotation(mm_physics_scene* physics, const mm_mat3& rotation) override;
    // Both replicated samples at the character's position with zero words, so a remote
    // character does not glide in from where it was.
    void reset_network_samples();
    // Back to 0 at once, with no blend running.
    void reset_recovery_blend();

    void place_bodies(mm_physics_scene* physics, double x, double y, double z);
    // Moves to `m` without stopping the motion; an equal matrix changes nothing.
    void set_transform_keep_motion(mm_physics_scene* physics, const mm_mat4_f64& m);
    void set_physics_mass_mode(mm_physics_scene* physics, bool full);
    // Rows are the body's axes; the third row is its forward axis.
    mm_mat4_f64 get_world_transform(bool with_crouch, bool with_surface_lift) const;
    void get_look_angles(float& yaw, float& pitch) const;
    mm_mat3 get_look_rotation(bool use_seat_angles) const;
    mm_mat4_f64 get_flashlight_transform() const;
    void advance_render_transforms();
    void get_render_transforms(mm_mat4_f64& current, mm_mat4_f64& previous) const;
    // Frees the rigs' GPU meshes, the view target, the ladder link and the physics.
    void release_render_resources(c_resource_manager_deferred* resources, mm_physics_scene* physics);

    // Dressing from `appearance`: the body rig and its bone references, then every piece
    // from the mesh tables with its key colours. `outfit_item` is the record's outfit slot;
    // its colour paints the outfit and the canopy.
    void load_rig(c_resource_manager_deferred& resources, mm_file_system& files);
    // The arms' reach chains from the body rig's bind pose (load_rig does this).
    void setup_arm_chains();
    void apply_appearance(c_resource_manager_deferred& resources, mm_file_system& files,
                          const c_inventory_item& outfit_item);
    void load_equipment_rigs(c_resource_manager_deferred& resources, mm_file_system& files);
    void apply_hat(c_resource_manager_deferred& resources, mm_file_system& files);
    void apply_glasses(c_resource_manager_deferred& resources, mm_file_system& files);
    void apply_mask(c_resource_manager_deferred& resources, mm_file_system& files);
    void apply_hair(c_resource_manager_deferred& resources, mm_file_system& files);
    void apply_eyebrows(c_resource_manager_deferred& resources, mm_file_system& files);
    void apply_moustache(c_resource_manager_deferred& resources, mm_file_system& files);
    void apply_beard(c_resource_manager_deferred& resources, mm_file_system& files);
    void apply_colour_keys(c_resource_manager_deferred& resources, mm_file_system& files);
    // Clears the appearance's is_changed: one change of look leads to one reload.
    void apply_special_outfit(c_resource_manager_deferred& resources, mm_file_system& files,
                              const c_inventory_item& outfit_item);
    // Empties the rig in place (pointers to it stay valid) and loads the file; an empty name
    // leaves it empty.
    void reload_rig(c_resource_manager_deferred& resources, mm_file_system& files, c_anim_rig& rig,
                    const mm_string& file_name);
    // Nothing for a character without a peer: it makes no footstep or landing sounds.
    void assign_sounds(c_audio_positional_manager* player, const c_audio_sound* sound_table, uint32_t table_size);
    void set_animator_frozen(bool frozen);

    // The controls into the seat, axes clamped to -1 to 1 (not a number gives -1, as the seat does).
    // `target` null: the seat the character sits in.
    void write_seat_controls(const character_seat_controls& controls,
                             c_scene_vehicle_component_seat* target = nullptr);
    // The seat whose controls the character works this tick: its own seat when it sits in
    // it, else the seat it sits in.
    c_scene_vehicle_component_seat* get_controlled_seat();
    // The tick's movement command from `input`, or the controls of the worked seat.
    void update_control_input(mm_physics_scene& physics, world_noise_list& noises);
    // x +1 right, z +1 back, relative to the view; on a ladder it drives the ladder motor.
    void add_move_input(float x, float z);
    void map_seat_input(c_scene_vehicle_component_seat& target);
    // Trims are kept.
    void clear_seat_input(c_scene_vehicle_component_seat& target);
    // The AI's look targets and input bits towards `point`.
    void steer_towards(bool sprint, const mm_vec3_f64& point);
    // Dives follow the view up and down.
    bool is_dive_steering() const;
    // After the physics step: the transform and the sensors follow the bodies.
    void sync_from_physics(mm_physics_scene& physics);
    // Bends of the head, chest and stomach towards the look, each multiplied after its bone's
    // rotation; with `use_override` only the head takes the override.
    void get_spine_rotations(mm_mat3& head_out, mm_mat3& chest_out, mm_mat3& stomach_out, bool use_override) const;
    mm_mat4_f64 get_chest_world_transform() const;
    // The arm chains reach for the hand target while the reach blend is above 0.
    void update_arm_reach();
    // Appends the bone's subtree as segments of the drawn pose.
    void collect_bone_segments(uint32_t bone_index, mm_queue<character_bone_segment>& list) const;
    // The renderer's calls each drawn frame; they act once per tick (the update arms them).
    void emit_burn_particles(c_particle_system& particles, bool enabled);
    void update_burning(c_world_source_registry& sources, c_particle_system& particles);
    // The same two calls as the scene walk makes them for the character it draws: the
    // particles of this frame (the burning body's smoke while `enabled`), then its fire.
    void update_particle_effects(c_particle_system& particles, bool enabled);
    void update_held_effects(c_particle_system& particles, c_world_source_registry& sources);
    // The per-tick step of the character (see c_scene_object_character_update.cpp).
    void update(c_resource_manager_deferred* resources, mm_physics_scene& physics, world_noise_list& noises,
                const c_scene_ocean* ocean, const c_scene_weather* weather, c_water_splash_list* splashes,
                const mm_queue<c_scene_vehicle_body*>& vehicle_bodies);

    // Physics rig (every call goes through the scene's queue).
    void create_physics(mm_physics_scene& physics, bool start_kinematic);
    // Safe without bodies and twice in a row.
    void destroy_physics(mm_physics_scene& physics);
    void create_hit_ghosts(mm_physics_scene& physics);
    void destroy_hit_ghosts(mm_physics_scene& physics);
    // Writes both mode bytes from one value (1 kinematic, 256 dynamic).
    void set_physics_mode(uint16_t mode);
    void apply_physics_mode_flags(mm_physics_scene& physics);
    void stop_physics_motion(mm_physics_scene& physics);
    void set_carry_offset(mm_physics_scene& physics, const mm_vec3& offset);
    mm_vec3_f64 get_view_position(bool use_head_bone, bool follow_carrier) const;
    // The local character aims where the player looks: the view rotation (of a seat or ladder,
    // else none) turned by the look angles, from the view point. Others keep their aim.
    void update_aim(const mm_quat& view_rotation, float yaw, float pitch);
    void update_view_correction();
    // The control step's rule: 30 ticks since the last jump, and on the ground or afloat.
    void refresh_jump_allowed();
    void try_jump(mm_physics_scene& physics, world_noise_list& noises);
    void update_climb(mm_physics_scene& physics);
    void add_debug_line(const mm_vec3_f64& from, const mm_vec3_f64& to, uint32_t colour);
    // Look, movement and heading, the AI's waypoints, the arm chains while reaching, the
    // render transform and the added debug lines.
    void draw_debug(mm_platform_api& platform, const mm_camera& camera) const;

    // Ragdoll: one capsule per bone of the body rig with a hit capsule.
    void create_ragdoll(mm_physics_scene& physics);
    void destroy_ragdoll(mm_physics_scene& physics);

private:
    // Parts of the update, in its order.
    void update_water(c_resource_manager_deferred* resources, mm_physics_scene& physics, const c_scene_ocean* ocean,
                      c_water_splash_list* splashes, const mm_queue<c_scene_vehicle_body*>& vehicle_bodies);
    void apply_ragdoll_buoyancy(c_resource_manager_deferred* resources, mm_physics_scene& physics,
                                c_water_splash_list* splashes, const mm_vec3& u);
    void release_splash();
    void update_step_sounds(world_noise_list& noises);
    // The foot sphere's spin for the walk's spin `walk`: the walk's own, unless the character
    // presses against a vehicle it does not stand on, which its legs push with no more than
    // a person can.
    mm_vec3 walking_spin(mm_physics_scene& physics, const mm_vec3& walk) const;
    bool is_jump_clip_playing() const;
    void update_animator_state(bool jump_playing);
    void finish_delayed_drop(mm_physics_scene& physics);
    // Bone poses of the body rig at the animator's current clips; returns the bone count.
    uint32_t evaluate_body_pose(mm_mat4* local, mm_mat4* model) const;
    void build_ragdoll_children(mm_physics_scene& physics, const mm_mat4_f64& world, const mm_mat4* model,
                                uint32_t bone_count, uint32_t bone, mm_physics_scene_object* parent_body,
                                uint32_t parent_bone, uint32_t depth);
    mm_physics_scene_object_capsule* create_ragdoll_body(mm_physics_scene& physics, const c_anim_rig::bone& bone,
                                                          const mm_mat4_f64& at, const mm_vec3& start_velocity);
};
