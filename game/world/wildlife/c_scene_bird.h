#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_queue.h"
#include "game/world/objects/c_scene_object.h"
#include "game/world/wildlife/wildlife_disturbance.h"

#include <array>
#include <cstdint>
#include <memory>

class c_anim_rig;
class c_scene_object_perch;
class c_scene_ocean;
class c_world_tile_layout;

enum e_bird_state : int32_t
{
    bird_state_perched = 0,
    bird_state_taking_off = 1,
    bird_state_flying = 2,
    bird_state_landing = 3,
};

enum e_bird_animation : int32_t
{
    bird_animation_sitting_idle = 0,
    bird_animation_preening_idle = 1,
    bird_animation_taking_off = 2,
    bird_animation_flapping = 3,
    bird_animation_gliding = 4,
    bird_animation_landing = 5,
};

constexpr uint32_t bird_animation_count = 6;

// One clip of a bird: found in the rig by name once, then played at its own speed.
struct bird_animation_slot
{
    int32_t clip = -1;
    float speed = 0.0f;
    mm_string name;
    // 65536 steps make one cycle of the clip.
    uint16_t phase = 0;
};

// A bird of the world: decoration that each peer spawns on its own perches, that sits,
// takes off when frightened, flies about and lands again. Neither saved nor replicated.
class c_scene_bird : public c_scene_object
{
public:
    int32_t state = bird_state_perched;
    int32_t species = 0;
    // The manager's rig of the species; not owned.
    c_anim_rig* rig = nullptr;
    // A horizontal unit vector; (0, 0) until the first take-off.
    float heading_x = 0.0f;
    float heading_z = 0.0f;
    float cruise_altitude = 300.0f;
    // A 16-bit tick count.
    uint32_t timer = 0;
    int32_t current_animation = 0;
    int32_t previous_animation = 0;
    // From the previous clip to the current one.
    c_math_blend_value<float> cross_fade{0.0f, 15.0f, blend_mode_none, blend_curve_polynomial};
    std::array<std::unique_ptr<bird_animation_slot>, bird_animation_count> slots;
    uint8_t clips_resolved = 0;
    // The perch the bird sits on or flies to; not owned.
    c_scene_object_perch* perch = nullptr;
    // The renderer's bone matrices of the previous drawn frame.
    mm_mat4 bone_matrices_prev[16];

    // At `position`, with its cruise altitude drawn.
    explicit c_scene_bird(const mm_vec3_f64& position);

    // Stores the species and rig, new slots, the animations reset, perched, facing a random way.
    void init_species(int32_t new_species, c_anim_rig* species_rig);
    void set_state(int32_t new_state);
    // Cross-fades from the current clip to clip `animation`.
    void set_animation(int32_t animation);
    // One tick: the cross-fade, the clip lookup, the state's move and the clip's phase.
    void update(const c_scene_ocean* ocean, const c_world_tile_layout* tiles,
                const mm_queue<wildlife_disturbance>& disturbances);
    // Lets go of the perch, marking it free.
    void clear_perch();

private:
    void set_yaw(float pitch, bool pitched);
    void update_perched(const c_scene_ocean* ocean, const mm_queue<wildlife_disturbance>& disturbances);
    void update_flying(const c_world_tile_layout* tiles);
    void update_landing(const c_scene_ocean* ocean);
    void resolve_clips();
    void step_animation();
};

// The size a bird of the species is drawn at.
float bird_model_scale(int32_t species);
