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
#include "game/world/effects/c_particle_render_batches.h"
#include "game/world/effects/c_streak_list.h"
#include "game/world/effects/e_particle_effect_type.h"
#include "game/world/effects/queued_explosion.h"

#include <cstdint>

class c_resource_manager_deferred;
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
    // Updates every list of one kind of burning thing and deletes those whose particles are
    // gone and that nothing keeps alight; the rest keep their order.
    template <typename T>
    static void update_effects(mm_queue<T*>& lists, const mm_vec3& wind);
    // The streak lists' step and the timed lights' and held records' step of the tick.
    void update_streak_lists();
    void update_timed_records();

    // Once per frame: every live particle into the batches, then the batches sent.
    void build_render_batches(c_resource_manager_deferred& resources, const mm_vec3& camera_up,
                              const mm_vec3& camera_right, c_particle_render_batches& batches);
    // The emitters' billboards and ribbons, into the CPU side of the batches.
    void build_emitter_quads(const mm_vec3& camera_up, const mm_vec3& camera_right,
                             c_particle_render_batches& batches);
    void build_fire_quads(const mm_vec3& camera_up, const mm_vec3& camera_right, c_particle_render_batches& batches);
    void build_forest_fire_quads(const mm_vec3& camera_up, const mm_vec3& camera_right,
                                 c_particle_render_batches& batches);
    void build_flare_quads(const mm_vec3& camera_up, const mm_vec3& camera_right, c_particle_render_batches& batches);
    void build_streak_quads(c_resource_manager_deferred& resources, const mm_vec3& camera_up,
                            const mm_vec3& camera_right, c_particle_render_batches& batches);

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
    mm_shared_data<c_vehicle_world_fire_effect> create_fire_effect() override;
    mm_shared_data<c_vehicle_world_foam> create_foam_trail() override;
    mm_shared_data<c_vehicle_world_foam> create_foam_particles() override;
};

template <typename T>
void c_particle_system::update_effects(mm_queue<T*>& lists, const mm_vec3& wind)
{
    uint32_t i = 0;
    while (i < lists.size())
    {
        T* list = lists.get(i);
        list->update(wind);
        if (list->is_alive())
        {
            ++i;
            continue;
        }
        // Its users forget it as it goes; the next list moves into place i.
        delete list;
        lists.erase(i);
    }
}
