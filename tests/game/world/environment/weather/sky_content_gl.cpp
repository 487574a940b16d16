/*
 * Loads the sky, lightning and cloud content from the data folder through the deferred resource
 * manager, then checks what arrived on the GPU. The one test queues the loads, runs frames so that
 * the GL objects exist, and then reads textures, meshes and geometry back through the resource
 * handles. The three scene objects belong to the fixture, so TearDown can release them while the
 * manager and the GL context are still alive.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/render/mm_resource_texture.h"
#include "game/world/environment/weather/c_scene_clouds.h"
#include "game/world/environment/weather/c_scene_lightning.h"
#include "game/world/environment/weather/c_scene_sky.h"

#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

namespace
{

// The sky, bolts and clouds the build generated, loaded as a world start loads them.
class sky_content : public deferred_render_fixture
{
protected:
    void TearDown() override
    {
        // The releases go through the deferred manager, so a frame has to run after them and
        // before the base fixture takes its resources down.
        sky.release(deferred);
        lightning.release(deferred);
        clouds.release(deferred);
        frame();
        deferred_render_fixture::TearDown();
    }

    static const mm_resource_texture* texture_of(const c_resource_handle& handle)
    {
        // An empty handle gives null, which callers assert on before reading a field. The cast is
        // unchecked: the handle must really hold a texture object.
        return handle.empty() ? nullptr : static_cast<c_resource_object_texture*>(handle.object)->texture;
    }

    static const mm_resource_geometry* geometry_of(const c_resource_handle& handle)
    {
        return handle.empty() ? nullptr : static_cast<c_resource_object_geometry*>(handle.object)->geometry;
    }

    // A failed ASSERT leaves this helper, not the calling test, so the meshes after a bad one are
    // still checked.
    static void expect_mesh(const mm_shared_data<c_resource_mesh>& holder)
    {
        const c_resource_mesh* mesh = holder.get();
        ASSERT_NE(mesh, nullptr);
        SCOPED_TRACE(mesh->path.c_str());
        EXPECT_TRUE(mesh->is_loaded());
        ASSERT_GT(mesh->parts.count, 0u);
        for (uint32_t i = 0; i < mesh->parts.count; ++i)
        {
            const c_resource_mesh_part& part = mesh->parts.data[i];
            EXPECT_GT(part.index_count, 0u);
            const mm_resource_geometry* geometry = geometry_of(part.geometry);
            ASSERT_NE(geometry, nullptr);
            EXPECT_NE(geometry->gl_index_buffer, 0u);
        }
    }

    c_scene_sky sky;
    c_scene_lightning lightning;
    c_scene_clouds clouds;
};

TEST_F(sky_content, every_generated_sun_moon_bolt_and_cloud_reaches_the_gpu)
{
    mm_random seed{2024};
    sky.load(files, deferred, {0.345098f, 0.196078f, 0.109804f}, {0.207843f, 0.541176f, 0.8f}, seed);
    lightning.load(files, deferred);
    // Set before load, because the final check expects this number of clouds to have been placed.
    clouds.target_count = 3;
    clouds.load(files, deferred, 2024);
    frame();
    frame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    for (uint32_t i = 0; i < c_scene_sky::texture_count; ++i)
        for (const c_resource_handle* handle : {&sky.sun_textures[i], &sky.moon_textures[i]})
        {
            const mm_resource_texture* texture = texture_of(*handle);
            ASSERT_NE(texture, nullptr) << i;
            EXPECT_NE(texture->gl_name, 0u) << i;
            EXPECT_EQ(texture->width, 128u) << "a generated picture, not the missing-file stand-in";
        }
    expect_mesh(sky.sky_sphere);
    for (const mm_shared_data<c_resource_mesh>& bolt : lightning.bolt_meshes)
        expect_mesh(bolt);
    for (const mm_shared_data<c_resource_mesh>& cloud : clouds.meshes)
        expect_mesh(cloud);
    // The bolts reach about 1000 m up from the strike point; clouds are about unit size.
    for (const mm_shared_data<c_resource_mesh>& bolt : lightning.bolt_meshes)
    {
        EXPECT_NEAR(bolt.get()->bounds.max.y, 1000.0, 50.0);
        // Half of a 3 m ribbon is 1.5 m, so a bolt that starts at the strike point can dip that
        // far below 0 and stay within the tolerance of 2.
        EXPECT_NEAR(bolt.get()->bounds.min.y, 0.0, 2.0) << "the ribbons are 3 m wide at most";
    }
    for (const mm_shared_data<c_resource_mesh>& cloud : clouds.meshes)
    {
        const mm_aabb_f64& box = cloud.get()->bounds;
        EXPECT_GT(box.max.x - box.min.x, 0.6);
        EXPECT_LT(box.max.x - box.min.x, 2.5);
        EXPECT_NEAR(box.min.y, -0.15, 1e-6) << "flat-bottomed";
    }

    const mm_resource_geometry* stars = geometry_of(sky.star_geometry);
    ASSERT_NE(stars, nullptr);
    // 10,000 stars with 4 corners and 6 indices apiece give 40,000 vertices and 60,000 indices.
    // The highest index, 39,999, still fits in 16 bits.
    EXPECT_EQ(stars->vertex_count, 40000u);
    EXPECT_EQ(stars->index_count, 60000u);
    const mm_resource_geometry* quad = geometry_of(sky.quad_geometry);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->index_count, 6u);
    EXPECT_EQ(sky.transform.m[0], 20000.0);
    EXPECT_EQ(sky.transform.m[10], 20000.0);
    EXPECT_EQ(clouds.clouds.size(), 3u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
