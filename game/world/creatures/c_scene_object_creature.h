#pragma once

#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/vehicle/world/c_vehicle_world_characters.h"
#include "game/world/characters/animation/c_ragdoll.h"
#include "game/world/objects/c_scene_object.h"
#include "game/world/creatures/creature_anim_state.h"
#include "game/world/creatures/creature_types.h"
#include "game/world/creatures/creature_water_context.h"
#include "game/world/objects/scene_object_motion_record.h"

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_network_message_sink;
class c_scene_object_character;
class c_scene_vehicle_body;
class c_scene_vehicle_component_seat;
class c_vehicle_compartment;
class c_water_splash;
class dynamic_object_data;
class mm_camera;
class mm_platform_api;
class mm_physics_ghost_object;
class mm_physics_scene;
class mm_physics_scene_object;
struct mm_physics_constraint;

// A point of the path the session rules lay out for a creature to a followed character:
// 0 a ground point, 1 a marker point in the world, 2 a point on a vehicle body, 3 a marker
// point on a vehicle body (1 and 3 are jumps). The local position is in the body's frame
// for 2 and 3; the world position follows the body each tick.
struct creature_path_point
{
    uint32_t kind = 0;
    mm_vec3_f64 local_position;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_f64 world_position;
};

// What the host sends when a creature's behaviour changes state or target.
struct creature_state_sync
{
    int32_t state = 0;
    uint32_t state_ticks = 0;
    mm_vec3_f64 target_position;
    uint32_t state_counter = 0;
    uint32_t random_state = 0;
    uint32_t target_id = 0;
    uint32_t chase_object_id = 0;
};

// A live land creature: a kind from the species table, three bodies, animation states, a
// behaviour and a ragdoll for when it is dead. Its dynamic object record owns it.
class c_scene_object_creature : public c_scene_object
{
public:
    // Kinds 0 to 102 of the species table.
    using e_creature_type = int32_t;
    static constexpr uint32_t no_id = 0xffffffffu;

    e_creature_type type = 0;
    // Requested scale x the kind's size factor.
    float size = 1.0f;
    creature_type_info* type_info = nullptr;
    // The skinning palette the renderer drew the creature with last (for motion vectors).
    mm_mat4 drawn_palette[64];
    uint8_t drawn_before = 0;
    dynamic_object_data* record = nullptr;
    uint32_t object_id = no_id;
    mm_physics_scene_object* body = nullptr;
    mm_physics_scene_object* wheel_front = nullptr;
    mm_physics_scene_object* wheel_rear = nullptr;
    mm_physics_constraint* wheel_front_joint = nullptr;
    mm_physics_constraint* wheel_rear_joint = nullptr;
    mm_physics_ghost_object* ground_sensor = nullptr;
    physics_user_record physics_user_data;
    // On the host: the body's transform after each step and what the creature stands on (the
    // record's standing-on words). Its received snapshots are dropped whenever it is placed.
    scene_object_motion_record motion;
    // What vehicle contacts find behind the creature's bodies (kind 12).
    vehicle_character_link_record link_record;
    // Holds a grabbed character at the jaw.
    mm_physics_constraint* drag_joint = nullptr;
    c_scene_object* dragged_object = nullptr;
    // Its `active` flag is the creature's ragdoll state: while set the ragdoll drives it.
    c_ragdoll ragdoll;
    uint32_t physics_mode = 0;
    mm_vec3 velocity_previous;
    mm_vec3 velocity;
    bool in_vehicle_water = false;
    uint32_t water_vehicle_id = 0;
    // The vehicle body and compartment whose water the creature is in; both reset every tick.
    c_scene_vehicle_body* water_body = nullptr;
    c_vehicle_compartment* water_compartment = nullptr;
    float water_surface_height = 0.0f;
    int32_t state = 0;
    int32_t previous_state = 0;
    uint32_t random_state = 0;
    uint32_t state_counter = 0;
    mm_vec3_f64 target_position;
    int32_t alert_level = 0;
    // Flips at every sight test: the test aims at the head and the body in turn.
    bool sight_toggle = false;
    bool is_alive = true;
    int32_t impact_cooldown = 0;
    // The session's health inputs of the tick, cleared after each update: the rate of the
    // tick's harms, the fire rate (applied on perception turns) and damage taken at once.
    float health_rate = 0.0f;
    float fire_rate = 0.0f;
    float hit_damage = 0.0f;
    bool on_ground = false;
    uint32_t standing_on_ids[3] = {0, 0, 0};
    mm_vec3 standing_on_local_position;
    float speed = 0.0f;
    // Ticks before the next pain sound.
    uint32_t pain_sound_cooldown = 0;
    uint32_t state_ticks = 0;
    mm_queue<creature_path_point> path;
    uint32_t path_ticks = 0;
    // The seat the creature sits in; null when free.
    c_scene_vehicle_component_seat* seat = nullptr;
    c_scene_object_character* carrier = nullptr;
    uint32_t target_id = no_id;
    c_scene_object_character* target_character = nullptr;
    c_scene_object_creature* target_creature = nullptr;
    uint32_t chase_object_id = no_id;
    c_scene_object* chase_object = nullptr;
    int32_t look_request_id = -1;
    float look_request_weight = 0.0f;
    creature_anim_state_set anim;
    mm_mat4 bone_pose[32];
    mm_mat4 head_matrix;
    mm_mat4 jaw_matrix;
    bool head_look_active = false;
    uint32_t head_look_ticks = 0;
    mm_vec3_f64 head_look_last_target;
    mm_vec3_f64 head_look_target;
    mm_vec3 head_look_direction;
    float head_look_yaw = 0.0f;
    float head_look_pitch = 0.0f;
    c_anim_rig::bone_ref* neck_bone = nullptr;
    c_anim_rig::bone_ref* head_bone = nullptr;
    c_anim_rig::bone_ref* jaw_bone = nullptr;
    c_audio_positional_sound_handle call_sound;
    void* call_sound_source = nullptr;
    int32_t call_cooldown = 0;
    // Who hears of the behaviour on the host (every peer's event list); null tells nobody.
    c_network_message_sink* peers = nullptr;
    float submersion = 0.0f;
    float water_surface_y = 0.0f;
    uint32_t ticks_out_of_water = 0;
    uint32_t ticks_in_water = 0;
    c_water_splash* splash = nullptr;

    // Where its eyes are, relative to its body; the record it looks at and where that is.
    mm_mat4 eye_transform;
    dynamic_object_data* look_record = nullptr;
    mm_vec3_f64 look_position;
    // Kept where it is: neither released by the session rules nor moved out of a seat.
    bool is_anchored = false;
    // A water level set from outside replaces the sea's.
    bool water_level_override = false;
    float water_level = 0.0f;
    // Health at the end of the last survival update, to tell damage from healing.
    float previous_health = 0.0f;

    c_scene_object_creature() = default;
    ~c_scene_object_creature() override;

    c_scene_object_creature* as_creature() override { return this; }

    // At the transform, with the kind's row and the id-seeded counters; no physics yet. A kind
    // outside the table leaves the creature without a row: the record makes none of those.
    void construct(dynamic_object_data* owner, const mm_mat4_f64& at, e_creature_type kind, float scale,
                   uint32_t id);
    // Animation states from the rig of the kind's animation row, current and previous 0;
    // the bone references of the kind's own rig.
    void init_runtime();

    bool ragdoll_active() const { return ragdoll.active != 0; }
    // The resolved targets are dropped; the session rules find them again.
    void set_target_id(uint32_t id);
    // The behaviour state as is; state 0 (idle) also drops the target.
    void set_state(int32_t value);
    bool has_type_flag(uint32_t mask) const;
    // The transform the creature is drawn with: in the carrier's hand, or its body's turned
    // round while seated, else its own, the last two moved by the kind's mesh offset.
    mm_mat4_f64 get_world_transform() const;
    // One tick of the animation from the creature's state (the update's last steps).
    void update_animation();
    // A client takes the host's behaviour state over wholesale.
    void apply_state_sync(const creature_state_sync& sync);

    // Physics (c_scene_object_creature_physics.cpp): a capsule body on two wheel spheres
    // and a ground sensor; any previous bodies go first.
    void create_physics(mm_physics_scene& physics);
    void destroy_physics(mm_physics_scene& physics);
    // Collision flags and masses: 0 free, 4 carried, seated or limp.
    void set_physics_mode(mm_physics_scene& physics, uint32_t mode);
    void stop_physics_motion(mm_physics_scene& physics);
    // One locomotion tick toward `target_position` at the requested speed.
    void drive(mm_physics_scene& physics, float request);
    void jump(mm_physics_scene& physics);
    // Moves body and wheels (and a ragdoll beyond its slack) to the position.
    void place_at(mm_physics_scene& physics, const mm_vec3_f64& position);
    void set_position(mm_physics_scene* physics, double x, double y, double z) override;
    void set_rotation(mm_physics_scene* physics, const mm_mat3& rotation) override;
    // After each physics step: the object follows its body and the sensor follows it.
    void sync_transform_from_body(mm_physics_scene& physics);

    // One logic tick (c_scene_object_creature_update.cpp): ragdoll transitions, water,
    // velocities, ground, behaviour and animation, in that order.
    using c_scene_object::update;
    void update(mm_physics_scene& physics, const creature_water_context& water = {});
    // The blend of the previous and current states' clips as model-space bone matrices
    // (up to 64); the count written.
    uint32_t evaluate_pose(mm_mat4* model, uint32_t capacity) const;
    // While the creature is a ragdoll: state 0's clip at its start in both blend inputs, with
    // the current blend and no turns (the bones then come from the ragdoll's bodies).
    uint32_t evaluate_rest_pose(mm_mat4* model, uint32_t capacity) const;
    // On bone-local matrices: the look's turn shared by neck and head, and the jaw held shut
    // while dragging; missing bones are skipped.
    void apply_pose_turns(mm_mat4* local, uint32_t count) const;
    // Skinning matrices of the kind's own rig from the pose; leaves `head_matrix` and
    // `jaw_matrix` with their translations scaled by `size`. The count written.
    uint32_t compute_skinning(mm_mat4* skin, uint32_t capacity);
    // Water (creature_water.cpp): finds the compartment or sea the creature is in, measures
    // its submersion, lifts and drags the body (or each ragdoll bone) with the water's flow and
    // splashes when it falls in after more than 30 ticks out.
    void update_water(mm_physics_scene& physics, const creature_water_context& water);
    void apply_ragdoll_buoyancy(mm_physics_scene& physics, const creature_water_context& water, const mm_vec3& flow);
    // Lets go of the splash being fed; the splash list keeps it until it has died away.
    void release_splash();
    void update_behaviour(mm_physics_scene& physics);
    // Host only: the common reset, with state 0 dropping the target and states 9 and 10
    // setting the alert level.
    void set_behaviour_state(int32_t value);
    // Host only: one alarm sound to every peer, then a cooldown of 40 to 79 ticks.
    void play_alarm_call();
    // The attack state's tick (d32: squared distance to the target before it moved); the
    // speed request.
    float update_attack(mm_physics_scene& physics, double d32);
    void update_head_look();
    // The inner state as lines and boxes: target, velocity, axes, ragdoll bones, the look,
    // the path and a box in the state's palette colour.
    void draw_debug(mm_platform_api& platform, const mm_camera& camera) const;
};
