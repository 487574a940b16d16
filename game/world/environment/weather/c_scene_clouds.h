#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/world/environment/weather/c_scene_weather.h"

#include <cstdint>

class c_resource_manager_deferred;
class c_world_clock;
class mm_file_system;

// The clouds around the camera: large meshes that drift with the wind, swirl round
// tornadoes, grow in, fade out and are replaced as the camera moves. Every draw comes from
// the clouds' own generator, seeded with the world seed, so peers agree on them.
class c_scene_clouds
{
public:
    static constexpr uint32_t mesh_count = 7;

    struct cloud
    {
        mm_mat4_f64 transform;
        mm_mat4_f64 transform_prev;
        mm_mat4 orientation;
        // The current scale on the diagonal.
        mm_mat4 scale_matrix;
        // Radians; the spin rate per tick.
        float spin_angle = 0.0f;
        float heading = 0.0f;
        float spin_rate = 0.0f;
        float tilt = 0.0f;
        mm_vec3_f64 position{};
        mm_vec3 scale{};
        mm_vec3 base_size{};
        // Clock ticks.
        float lifetime = 0.0f;
        float age = 0.0f;
        uint16_t mesh_index = 0;
    };

    // Set by the world each tick; smoke plumes drift with it too.
    float wind_x = 1.0f;
    float wind_z = 1.0f;
    mm_queue<cloud> clouds;
    // "meshes/cloud_02.mesh" to "meshes/cloud_08.mesh".
    mm_shared_data<c_resource_mesh> meshes[mesh_count];
    // Metres from the focus, horizontally, within which clouds live.
    float radius = 3000.0f;
    mm_vec3_f64 focus{};
    // Set by the world.
    uint32_t target_count = 0;
    mm_random random;

    // The meshes and the first clouds, each already part of the way through its life.
    void load(mm_file_system& files, c_resource_manager_deferred& resources, uint32_t seed);
    void release(c_resource_manager_deferred& resources);
    // Fills a record just appended to the list, somewhere within the radius of the focus.
    void spawn(cloud& record);
    // Once per world tick, the clock's rate as the time step.
    void update(const c_world_clock& clock, const mm_queue<c_scene_weather::tornado>& tornados,
                const mm_vec3_f64& focus_position);

private:
    void update_cloud(uint32_t i, float t, const mm_queue<c_scene_weather::tornado>& tornados);
};

// A cloud's orientation (heading about y, then its spin about z) and transforms from its
// angles, scale and position; the previous transform is left alone.
void cloud_rebuild_transforms(c_scene_clouds::cloud& record);
