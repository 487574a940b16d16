#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_gpu_stats.h"
#include "engine/render/mm_resource_manager.h"

#include "support/journey_boat.h"
#include "support/journey_world.h"

#include <gtest/gtest.h>

#include <memory>

// The journey with a real window: the world's GPU requests run every frame on the main
// thread and its per-frame update is called, from the new world's first tick until the
// vehicle by the pier is afloat, then the world is released. No picture is checked: drawing
// the world is the renderer's.

namespace
{

// One frame of the main thread: the queued requests run, new resources get their GL
// objects and data, the world's per-frame update runs. The first GL error, or 0.
GLenum journey_frame(journey_world& journey, mm_resource_manager& manager, mm_platform& platform,
                     mm_camera_perspective& camera)
{
    journey.resources.execute_all(manager);
    manager.create_pending(platform.file_system);
    manager.flush_and_release(platform.file_system);
    if (journey.scene != nullptr)
    {
        math_mat4_f64_translation(camera.transform) = journey.camera;
        camera.update(1.0f);
        journey.scene->update_frame(platform, camera, 0);
    }
    GLenum first = GL_NO_ERROR;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        if (first == GL_NO_ERROR)
            first = error;
    return first;
}

} // namespace

TEST(journey_window, the_worlds_gpu_resources_are_made_and_given_back_without_a_gl_error)
{
    mm_platform platform;
    ASSERT_FALSE(platform.open_window(0, 320, 240, false)) << "no window";
    while (glGetError() != GL_NO_ERROR)
    {
    }
    auto manager = std::make_unique<mm_resource_manager>();
    mm_camera_perspective camera;
    const mm_gpu_stats before = *gpu_stats_instance();
    {
        journey_world journey(platform, journey_boat_path());
        journey.start();
        ASSERT_EQ(journey_frame(journey, *manager, platform, camera), GLenum(GL_NO_ERROR)) << "loading";

        // Until the vehicle has been alive for two seconds.
        uint32_t alive = 0;
        for (uint32_t tick = 0; tick < 40 * 60 && alive < 120; ++tick)
        {
            journey.tick();
            ASSERT_EQ(journey_frame(journey, *manager, platform, camera), GLenum(GL_NO_ERROR)) << "tick " << tick;
            alive += journey.boat_body() != nullptr ? 1 : 0;
        }
        ASSERT_EQ(alive, 120u) << "the vehicle never woke";
        c_scene& world = *journey.scene;
        ASSERT_NE(world.get_focus_character(), nullptr);
        ASSERT_TRUE(journey.start_island()->is_live());

        // What the world asked for now exists: the map mask, the oil layers, the streaks, the
        // birds' rigs, the island's meshes seen from afar and the vehicle's.
        EXPECT_FALSE(world.map_overlay.mask_texture.empty());
        for (const c_resource_handle& handle : world.oil_spill.textures)
            EXPECT_FALSE(handle.empty());
        EXPECT_FALSE(world.wind_particles.mesh.empty());
        EXPECT_FALSE(world.wildlife.birds.empty());
        uint32_t rig_parts = 0;
        for (const c_anim_rig& rig : world.wildlife.bird_rigs)
            for (uint32_t i = 0; i < rig.parts.count; ++i)
                rig_parts += rig.parts.at(i)->geometry.empty() ? 0 : 1;
        EXPECT_GT(rig_parts, 0u);
        EXPECT_FALSE(journey.start_island()->display_meshes.empty());
        const c_scene_vehicle_body& boat = *journey.boat_body();
        ASSERT_FALSE(boat.surface_chunks.chunks.empty());
        ASSERT_FALSE(boat.surface_chunks.chunks.get(0)->parts.empty());
        EXPECT_FALSE(boat.surface_chunks.chunks.get(0)->parts.get(0)->geometry[0].empty());
        const mm_gpu_stats& running = *gpu_stats_instance();
        EXPECT_GT(running.texture_count, before.texture_count);
        EXPECT_GT(running.buffer_count, before.buffer_count);

        journey.release();
        EXPECT_EQ(journey_frame(journey, *manager, platform, camera), GLenum(GL_NO_ERROR)) << "release";
    }
    // What the world made is given back: once the manager has released what nobody holds
    // (textures one a frame), no buffer or texture of it is left.
    manager->flush_and_release(platform.file_system);
    while (manager->release_one())
    {
    }
    const mm_gpu_stats& after = *gpu_stats_instance();
    EXPECT_EQ(after.buffer_count, before.buffer_count);
    EXPECT_EQ(after.texture_count, before.texture_count);
    manager->collect_released();
    manager->release_all();
    manager.reset();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
