#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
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
    mm_queue<c_streak_list_handle> streak_lists;
    mm_queue<c_particle_effect_fire*> fire_lists;
    c_particle_effect_forest_fire_list forest_fire_lists;
    mm_queue<c_particle_effect_flare*> flare_lists;
    mm_queue<mm_shared_data<c_flash_light>> flash_lights;
    mm_queue<mm_shared_data<c_exhaust_link>> exhaust_links;
    mm_queue<queued_explosion> explosions;
    // Where loose streaks (add_streak) go; replaced once the system has dropped it.
    c_streak_list_handle loose_streaks;
    // Set by the world tick: the renderer then leaves out splash droplets and body foam.
    uint8_t hide_water_particles = 0;
    // Set by the world tick: the wind at the viewer, metres per tick.
    mm_vec3 wind{0.0f, 0.0f, 0.0f};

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
    // Moves and ages every streak; a list left empty is dropped, whoever still holds it.
    void update_streak_lists();
    // Lights count down and expire; exhaust records only the system still holds go.
    void update_timed_records();
    // Once per frame: four quads per live streak into the streak batch, at most 1024; the
    // batch's vertices are updated only when a quad was written.
    void build_streak_quads(c_resource_manager_deferred& resources, const c_resource_handle& batch,
                            uint32_t& quad_count);
    // The streak vertices of the frame; returns the quads written.
    uint32_t write_streak_quads(streak_geometry_data& data) const;

    // The vehicles' forms of the calls above.
    void spawn_effect(uint32_t effect_index, const mm_vec3_f64& position, const mm_vec3& velocity,
                      const mm_vec3& spread, float magnitude_a, float magnitude_b, const mm_vec3 axes[3],
                      float scale) override;
    mm_shared_data<c_vehicle_world_emitter> create_emitter(const mm_vec3& direction,
                                                           uint32_t effect_index) override;
    // A new empty list in the system's; the caller keeps a copy of the handle.
    mm_shared_data<c_vehicle_world_streak_list> add_streak_list() override;
    void add_streak(const mm_vec3_f64& position, const mm_vec3& direction, float speed, float length,
                    float time) override;
    mm_shared_data<c_flash_light> add_flash_light(const mm_vec3_f64& position, const mm_vec3& colour, float range,
                                                  uint32_t duration_ticks) override;
    mm_shared_data<c_exhaust_link> add_exhaust_link(const mm_vec3_f64& position, const mm_vec3& direction,
                                                    float size) override;
    // A body's jet strips.
    mm_shared_data<c_vehicle_world_spray_effect> create_spray_effect() override;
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
