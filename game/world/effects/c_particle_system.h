#pragma once

#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/world/effects/c_particle_effect_definition.h"
#include "game/world/effects/c_particle_effect_forest_fire_object.h"
#include "game/world/effects/c_particle_effect_object.h"
#include "game/world/effects/c_particle_emitter.h"
#include "game/world/effects/c_streak_list.h"
#include "game/world/effects/e_particle_effect_type.h"
#include "game/world/effects/queued_explosion.h"

#include <cstdint>

class mm_file_system;

// The world's particle effects: the definitions, the emitters game code emits into, the
// burning things' particle lists, streaks, timed lights, exhaust records and the host's
// explosion queue. A member of the world; ticked once per world tick.
class c_particle_system : public c_vehicle_world_particles
{
public:
    c_particle_system();
    ~c_particle_system() override;
    c_particle_system(const c_particle_system&) = delete;
    c_particle_system& operator=(const c_particle_system&) = delete;

    c_particle_effect_definition definitions[particle_effect_count];
    mm_queue<c_particle_emitter_handle> emitters;
    mm_queue<mm_shared_data<c_streak_list>> streak_lists;
    mm_queue<c_particle_effect_fire*> fire_lists;
    c_particle_effect_forest_fire_list forest_fire_lists;
    mm_queue<c_particle_effect_flare*> flare_lists;
    mm_queue<mm_shared_data<vehicle_world_flash_light>> flash_lights;
    mm_queue<mm_shared_data<vehicle_world_exhaust_link>> exhaust_links;
    mm_queue<queued_explosion> explosions;
    // Set by the world tick: the renderer then leaves out splash droplets and body foam.
    uint8_t hide_water_particles = 0;

    // Names the 37 slots and loads each definition in order.
    void load_effects(mm_file_system& files);
    // A new emitter of the effect in the system's list; the caller holds the second handle.
    c_particle_emitter_handle create_emitter(e_particle_effect_type type);
    // A new emitter only the list holds, emitted into once.
    void spawn_effect(e_particle_effect_type type, const mm_vec3_f64& position, const mm_vec3& velocity,
                      const mm_vec3& spread, float magnitude, float scale, const mm_vec3& axis_a,
                      const mm_vec3& axis_b, const mm_vec3& axis_c, float size);
    // Appends an explosion on the host; elsewhere nothing.
    void queue_explosion(const mm_vec3_f64& position, float magnitude, float pulse_strength,
                         uint32_t pulse_duration);
    // One tick; the wind in metres per tick.
    void update(const mm_vec3& wind);

    // The vehicles' forms of the calls above.
    void spawn_effect(uint32_t effect_index, const mm_vec3_f64& position, const mm_vec3& velocity,
                      const mm_vec3& spread, float magnitude_a, float magnitude_b, const mm_vec3 axes[3],
                      float scale) override;
    mm_shared_data<c_vehicle_world_emitter> create_emitter(const mm_vec3& direction,
                                                           uint32_t effect_index) override;
    mm_shared_data<vehicle_world_flash_light> add_flash_light(const mm_vec3_f64& position, const mm_vec3& colour,
                                                              float range, uint32_t duration_ticks) override;
    mm_shared_data<vehicle_world_exhaust_link> add_exhaust_link(const mm_vec3_f64& position,
                                                                const mm_vec3& direction) override;
    void queue_explosion(float magnitude, float pulse_strength, const mm_vec3_f64& position,
                         uint32_t duration_ticks) override;
};
