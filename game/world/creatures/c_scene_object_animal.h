#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/world/characters/animation/c_anim_rig.h"
#include "game/world/objects/c_scene_object.h"
#include "game/world/creatures/animal_animation_state.h"
#include "game/world/creatures/kraken_limb.h"
#include "game/world/effects/c_foam_particles.h"
#include "game/world/effects/c_foam_trail.h"
#include "game/world/effects/c_particle_emitter.h"
#include "game/world/objects/scene_object_motion_record.h"

#include <cstdint>
#include <span>

class c_particle_system;
class mm_camera;
class mm_platform_api;
class c_scene_object_character;
class c_scene_vehicle_body;
class c_scene_ocean;
class c_water_splash;
class c_water_splash_list;
class dynamic_object_data;
class mm_physics_scene_object;
struct mm_physics_constraint;

enum e_animal_type : int32_t
{
    animal_type_shark = 0,
    animal_type_whale = 1,
    animal_type_kraken = 4,
};

// One ray of the swimming obstacle fan.
struct whisker_probe
{
    float u = 0.0f;
    float v = 0.0f;
    uint8_t hit = 0;
    mm_vec3_f64 start;
    mm_vec3_f64 end;
};

// What the swimming reads of the world each tick.
struct animal_update_context
{
    const c_scene_ocean* ocean = nullptr;
    c_water_splash_list* splashes = nullptr;
    c_resource_manager_deferred* resources = nullptr;
    std::span<c_scene_vehicle_body* const> vehicle_bodies;
    c_particle_system* particles = nullptr;
    uint32_t tick = 0;
    // The bite particles are skipped in mode 2.
    int32_t mode = 0;
};

// A large sea animal: shark (a megalodon above size 10), whale or kraken. It lives as the
// live object of a dynamic object record; the host's rules say where it goes, this object
// turns that into forces on its body and couples it to the water.
class c_scene_object_animal : public c_scene_object
{
public:
    static constexpr uint32_t client_group = 128;
    static constexpr uint32_t client_mask = 32;
    static constexpr uint32_t probe_limit = 10;
    static constexpr uint32_t palette_size = 64;

    dynamic_object_data* record = nullptr;
    int32_t type = animal_type_shark;
    int32_t behaviour_state = 0;
    uint32_t state_timer = 0;
    uint32_t attack_cooldown = 0;
    uint32_t target_character_id = 0;
    uint32_t target_vehicle_id = 0;
    float swim_speed = 100.0f;
    uint8_t perched = 0;
    uint8_t alive = 1;
    uint8_t died_this_tick = 0;
    float damage_meter = 0.0f;
    mm_physics_scene_object* body = nullptr;
    mm_physics_constraint* grab_constraint = nullptr;
    c_scene_object_character* grabbed_character = nullptr;
    c_scene_vehicle_body* grabbed_body = nullptr;
    physics_user_record user_record;
    float density = 500.0f;
    float type_scale = 1.0f;
    float size_multiplier = 1.0f;
    scene_object_motion_record motion_record;
    float submersion = 0.0f;
    uint32_t ticks_out_of_water = 0;
    uint32_t ticks_in_water = 0;
    c_water_splash* splash = nullptr;
    uint32_t animation_current = 0;
    uint32_t animation_previous = 0;
    float animation_blend = 1.0f;
    uint8_t clips_bound = 0;
    c_anim_rig rig;
    mm_mat4 palette[palette_size];
    mm_queue<animal_animation_state> animation_states;
    kraken_limb_set limbs;
    mm_vec3 forward_axis{1.0f, 0.0f, 0.0f};
    mm_vec3 up_axis{0.0f, 1.0f, 0.0f};
    mm_vec3 swim_direction{1.0f, 0.0f, 0.0f};
    mm_vec3_f64 target_position;
    mm_queue<whisker_probe> probes;
    c_particle_emitter_handle bite_emitter;
    c_foam_trail foam_trail;
    c_foam_particles foam_particles;

    c_scene_object_animal* as_animal() override { return this; }
    ~c_scene_object_animal() override;

    void construct(dynamic_object_data* owner, const mm_mat4_f64& at, int32_t animal_type, float size);
    // Any of the three may be null (then no foam geometry, rig or body is made).
    void setup_rig(c_resource_manager_deferred* resources, mm_file_system* files, mm_physics_scene* physics);
    void create_physics(mm_physics_scene& physics);
    void destroy_physics(mm_physics_scene& physics);
    void set_position(mm_physics_scene* physics, double x, double y, double z) override;
    void set_rotation(mm_physics_scene* physics, const mm_mat3& rotation) override;
    void launch_from_perch(mm_physics_scene& physics);
    // The transform the rig is drawn with; `out` is left alone for an unknown type.
    void update_skeleton_pose(mm_mat4_f64& out) const;
    // Axes, probes, a box coloured by behaviour state, the line to the target and, for a
    // kraken, the legs' forces.
    void draw_debug(mm_platform_api& platform, const mm_camera& camera) const;
    // Queues the release of the rig's and the foam's geometry; the owner calls it before
    // the object goes.
    void release_render_resources(c_resource_manager_deferred& resources);
    // Frees what the object holds; physics and render resources were released before.
    void destroy();

    float get_body_radius() const;
    float get_body_mass() const;
    float get_body_height() const;
    bool is_megalodon() const { return type == animal_type_shark && size_multiplier > 10.0f; }
    // The rig file for a shark or whale; empty for a kraken.
    const char* rig_path() const;

    void bind_animation_clips();
    void set_animation_state(uint32_t index);
    // Binds the clips once the rig has them, then fades and advances the current state.
    void advance_animation();

    // One logic tick: animation, swimming while alive, water coupling.
    void update(mm_physics_scene& physics, const animal_update_context& context);
    // Submersion at the animal; outputs the water height, water velocity and the damping
    // and foam fractions.
    float sample_water(const c_scene_ocean* ocean, std::span<c_scene_vehicle_body* const> vehicle_bodies,
                       double& water_height, mm_vec3& water_velocity, float& damping_fraction,
                       float& foam_fraction) const;

    // Hits among the kept probes over the probes kept (at least 1).
    float probe_hit_ratio() const;
    // The forward thrust factor of the kind and state.
    float swim_thrust(float ratio) const;
    // Away from what the probes hit, or the server's swim direction when nothing was hit;
    // f, u and s are the world forward, up and side axes, `height` the animal's y.
    mm_vec3 wanted_direction(const mm_vec3& f, const mm_vec3& u, const mm_vec3& s, double height) const;

private:
    void setup_kraken(c_resource_manager_deferred* resources, mm_physics_scene* physics);
    void couple_to_water(mm_physics_scene& physics, const animal_update_context& context);
    void swim(mm_physics_scene& physics, const animal_update_context& context);
    void swim_kraken(mm_physics_scene& physics, const animal_update_context& context);
    // The blood of state 4 at the grab point.
    void emit_bite(const animal_update_context& context);
};
