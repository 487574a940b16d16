#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/world/objects/scene_object_motion_record.h"
#include "game/world/wildlife/wildlife_disturbance.h"

#include <cstdint>

class mm_physics_scene_object_capsule;
struct wildlife_tick_args;

enum e_fish_state : int32_t
{
    fish_state_swimming = 0,
    fish_state_fleeing = 1,
    fish_state_stranded = 2,
    fish_state_dead = 3,
};

// One small fish: the host decides where it appears and goes, every peer simulates its
// capsule with the same rules, and the host's sync events keep the peers' steering in step.
class wildlife_fish
{
public:
    // The physics owner kind of a fish's capsule.
    static constexpr int32_t contact_kind = 10;
    // Every saved key at its natural width; a binary list entry cannot be shorter.
    static constexpr uint32_t min_binary_size = 192;

    // An index into `fish_types`.
    int32_t species = 0;
    int32_t state = fish_state_swimming;
    // The forward axis is local +y.
    mm_mat4_f64 transform;
    uint32_t uid = 0;
    int32_t scare_timer = 300;
    int32_t jump_timer = 180;
    int32_t out_of_water_timer = 2000;
    float scale = 1.0f;
    // Steering terms, radians per tick.
    float turn_factor = 0.0f;
    float door_stuck = 0.0f;
    mm_vec3 target_heading{0.0f, 0.0f, 1.0f};
    mm_vec3 flee_heading{0.0f, 0.0f, 1.0f};
    // Ticks counted on the host while no player is near.
    uint32_t despawn_ticks = 0;
    mm_physics_scene_object_capsule* capsule = nullptr;
    physics_user_record contact_record;
    scene_object_motion_record motion_state;
    // 20 steps, quadratic.
    c_math_blend_value<float> swim_power_blend;
    mm_vec3 previous_velocity{0.0f, 0.0f, 0.0f};
    mm_vec3 current_velocity{0.0f, 0.0f, 0.0f};
    float swim_power = 1.0f;
    float phase = 0.0f;
    int32_t splash_cooldown = 0;
    // The last result of the water forces.
    float submersion = 1.0f;
    // Ticks since the fish last touched water.
    uint32_t dry_ticks = 0;

    wildlife_fish();
    ~wildlife_fish();
    wildlife_fish(const wildlife_fish&) = delete;
    wildlife_fish& operator=(const wildlife_fish&) = delete;

    // "fish_type", "fish_state", "transform", "uid", "scare_timer", "jump_timer",
    // "out_of_water_timer", "scale", "turn_factor", "door_stuck", "target_heading",
    // "flee_heading", "despawn_ticks".
    void serialise(mm_document& document, mm_xml_node* node);

    // Enters the state with its swim power and blend target when it changes (or always
    // with `force`); states outside the four are only stored.
    void set_state(int32_t new_state, bool force);
    // One tick: the capsule's velocity, splashes, the water, fright, and the state's
    // steering. Needs the capsule.
    void update(const wildlife_tick_args& args, const mm_queue<wildlife_disturbance>& disturbances);
    // Buoyancy and drag from the water at the fish (a flooded compartment first, else the
    // sea); returns how far under water the fish is, 0 to 1.
    float apply_water_forces(const wildlife_tick_args& args);

    mm_vec3_f64 position() const { return math_mat4_f64_translation(transform); }
    // Length of the fish in metres: the species' size times the scale (0 for a species
    // outside the table).
    float length() const;

private:
    void set_swim(float power, float blend_target);
    void play_splash(const wildlife_tick_args& args, const char* first_sound, float gain, float pitch, float priority);
};

// Whether a species index names a row of the fish table.
bool fish_species_is_valid(int32_t species);
