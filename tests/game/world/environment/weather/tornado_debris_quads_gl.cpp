/*
 * Turns tornado debris particles into quads and reads the vertices back from the GPU buffer. The
 * test fills the debris list by hand, calls build_debris_quads, and runs a frame so that the
 * queued vertex data is uploaded before it is read. It then checks position, colour, texture
 * coordinates and the value in nz for a new and an old particle, and ends with the limits: too
 * many particles and none.
 */
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_geometry.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/environment/weather/tornado_debris_vertex.h"

#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
class tornado_debris_quads : public deferred_render_fixture
{
protected:
    void TearDown() override
    {
        // Released through the weather object first, then a frame, so that the tornado's geometry
        // is gone before the base fixture is torn down.
        weather.release_tornado_resources();
        frame();
        deferred_render_fixture::TearDown();
    }

    std::vector<tornado_debris_vertex> drawn_vertices(const c_scene_weather::tornado& record)
    {
        // The vertex count comes from the size of the GL buffer, so the caller also learns how
        // much was uploaded. A frame must have run since the last build, or the buffer does not
        // yet hold its vertices.
        const mm_resource_geometry* geometry =
            static_cast<c_resource_object_geometry*>(record.render_geometry.object)->geometry;
        const std::vector<uint8_t> bytes = buffer_bytes(GL_ARRAY_BUFFER, geometry->gl_vertex_buffer);
        std::vector<tornado_debris_vertex> vertices(bytes.size() / sizeof(tornado_debris_vertex));
        std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(tornado_debris_vertex));
        return vertices;
    }

    c_scene_weather weather;
};

TEST_F(tornado_debris_quads, particles_become_camera_facing_quads_that_grow_with_age)
{
    weather.add_tornado(deferred, 0.0, 0.0, 0.0);
    c_scene_weather::tornado& twister = weather.tornados.get(0);
    twister.phase = 0.5f;
    c_scene_weather::tornado_debris young;
    young.position = {10.0, 20.0, 30.0};
    young.size = 4.0f;
    // Life equal to remaining means a share of 200 / 200 = 1. The older copy keeps the life of 200
    // and has 50 remaining, a share of 0.25.
    young.life = young.remaining = 200;
    young.r = 1;
    young.g = 2;
    young.b = 3;
    young.a = 255;
    c_scene_weather::tornado_debris old = young;
    old.position = {-5.0, 0.0, 0.0};
    old.remaining = 50;
    twister.debris.push_back(young);
    twister.debris.push_back(old);

    // With the camera axes along x and y, the corner offsets show up in x and y alone and z stays
    // at the particle's own.
    const mm_vec3 right{1.0f, 0.0f, 0.0f};
    const mm_vec3 up{0.0f, 1.0f, 0.0f};
    twister.build_debris_quads(deferred, right, up);
    frame();
    EXPECT_EQ(twister.quad_count, 2u);
    const std::vector<tornado_debris_vertex> vertices = drawn_vertices(twister);
    ASSERT_EQ(vertices.size(), 8u);

    // Corners down, right, up, left of the centre, at half the scale: size x (2 - age share).
    const float offsets[4][2] = {{0.0f, -0.5f}, {0.5f, 0.0f}, {0.0f, 0.5f}, {-0.5f, 0.0f}};
    const float uvs[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    struct case_t
    {
        const c_scene_weather::tornado_debris* particle;
        float q;
    };
    const case_t cases[] = {{&young, 1.0f}, {&old, 0.25f}};
    for (uint32_t quad = 0; quad < 2; ++quad)
    {
        const case_t& c = cases[quad];
        // The new particle gets 4 x (2 - 1) = 4 and the old one 4 x (2 - 0.25) = 7, so their
        // corners lie 2 and 3.5 from the centre.
        const float scale = 4.0f * (2.0f - c.q);
        for (uint32_t corner = 0; corner < 4; ++corner)
        {
            const tornado_debris_vertex& v = vertices[quad * 4 + corner];
            EXPECT_FLOAT_EQ(v.x, float(c.particle->position.x) + offsets[corner][0] * scale);
            EXPECT_FLOAT_EQ(v.y, float(c.particle->position.y) + offsets[corner][1] * scale);
            EXPECT_FLOAT_EQ(v.z, float(c.particle->position.z));
            // Red sits in the lowest byte: 1, 2, 3 and 255 pack to 0xff030201.
            EXPECT_EQ(v.color, 0xff030201u);
            EXPECT_EQ(v.u, uvs[corner][0]);
            EXPECT_EQ(v.v, uvs[corner][1]);
            // The phase of 0.5 adds about 0.048, so nz is near 0.548 for the new particle and
            // 0.173 for the old one.
            EXPECT_FLOAT_EQ(v.nz, std::sin(0.5f) * 0.1f + c.q * 0.5f);
        }
    }

    // No more than the geometry holds; nothing sent for no particles.
    for (int i = 0; i < 1100; ++i)
        twister.debris.push_back(young);
    twister.build_debris_quads(deferred, right, up);
    EXPECT_EQ(twister.quad_count, c_scene_weather::debris_quad_room);
    // This frame empties the queue, so the count of 0 below shows that the empty build queued
    // nothing.
    frame();
    twister.debris.clear();
    twister.build_debris_quads(deferred, right, up);
    EXPECT_EQ(twister.quad_count, 0u);
    EXPECT_EQ(deferred.queued_count(), 0u);
}
} // namespace
