/*
 * Loads the map's icon set through the deferred resource manager on a real GL context, then checks
 * what came out on both sides: the atlas and handles in memory, and the vertex and index bytes
 * read back from the GPU. The fixture owns the set and the request queue, and load_and_run must
 * come first in each test, since the accessors follow handles that loading fills. Teardown runs
 * the queue once more for the releases.
 */
#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/ui/draw/mm_ui_atlas_description.h"
#include "game/session/map/c_map_icon_set.h"

#include "support/gl/render_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace
{

// Listed by sprite, not by slot: there are 43 names against 52 quads, so an index here is no slot
// number.
constexpr const char* map_icon_sprite_names[] = {
    "waypoint",      "targetcircle",  "survivoricon",   "fireicon",       "iceicon",       "mysteryicon",
    "crateicon",     "playercircle",  "circle",         "dashedcircle",   "missionmarker", "questionmark",
    "vehicle",       "hangar",        "home",           "home_purchase",  "network",       "iconcross",
    "iconwreckage",  "iconterminal",  "iconmilitary",   "iconheritage",   "iconrig",       "iconindustrial",
    "iconhospital",  "iconscience",   "iconairport",    "iconcoastguard", "iconlighthouse", "iconfuel",
    "cargo_dropoff", "cargo_pickup",  "flag1",          "flag2",          "house",         "car",
    "plane2",        "tank",          "helicopter",     "ship2",          "small_boat",    "attack",
    "defence"};

// A vertex takes 24 bytes: x, y, z at 0, 4, 8, four colour bytes at 12, u and v at 16 and 20.
// Vertex 2's u is thus read from byte 2 * 24 + 16 = 64. The bytes have no float type or promised
// alignment, hence the memcpy. The caller checks the buffer's size first.
float map_icon_float(const std::vector<uint8_t>& bytes, uint32_t vertex, uint32_t offset)
{
    float f = 0.0f;
    std::memcpy(&f, bytes.data() + vertex * 24 + offset, sizeof(f));
    return f;
}

} // namespace

// The map's icon set with the real deferred manager on the generated content: the atlas
// description, the 52 icon quads and the textures, made on the GPU.
class map_icon_set_gl : public render_fixture
{
protected:
    void TearDown() override
    {
        // The set's destruction queues its resources' release; run it before the context goes.
        icons.reset();
        deferred.execute_all(manager);
        render_fixture::TearDown();
    }

    // Loading only queues requests on the deferred manager; they reach the real manager in
    // execute_all, and what that leaves pending is made by the two calls after it. The order
    // matters, as each step works on what the one before handed on.
    void load_and_run()
    {
        icons->load(deferred, platform, nullptr);
        deferred.execute_all(manager);
        manager.create_pending(files);
        // The frame's step: the geometry's pending blocks go up.
        manager.flush_and_release(files);
    }

    // Usable only after load_and_run: the handle's object and its description are followed without
    // a null check, and both casts rely on the handle being an atlas.
    const mm_ui_atlas& atlas() const
    {
        const auto* object = static_cast<const c_resource_object_atlas*>(icons->atlas.object);
        return static_cast<const mm_ui_atlas_description&>(*object->description).atlas;
    }

    // May return null, which callers assert on, but the handle's object itself must already be
    // there.
    mm_resource_geometry* geometry(const c_resource_handle& handle) const
    {
        return static_cast<const c_resource_object_geometry*>(handle.object)->geometry;
    }

    mm_platform_base platform;
    c_resource_manager_deferred deferred;
    // Held by pointer so that TearDown can destroy the set while the queue, the manager and the GL
    // context still exist.
    std::unique_ptr<c_map_icon_set> icons = std::make_unique<c_map_icon_set>();
};

TEST_F(map_icon_set_gl, every_sprite_is_in_the_atlas_and_every_slot_has_a_quad)
{
    load_and_run();
    // EXPECT rather than ASSERT, so one run reports every absent sprite by name.
    for (const char* name : map_icon_sprite_names)
        EXPECT_NE(atlas().find_sprite(mm_string(name)), nullptr) << name;
    EXPECT_EQ(atlas().width, 512u);
    EXPECT_NE(static_cast<const c_resource_object_atlas*>(icons->atlas.object)->texture, nullptr);
    for (uint32_t slot = 0; slot < c_map_icon_set::slot_count; ++slot)
    {
        mm_resource_geometry* quad = geometry(icons->icons[slot]);
        // Stops the test here, because the next lines read through the pointer.
        ASSERT_NE(quad, nullptr) << slot;
        EXPECT_EQ(quad->vertex_count, 4u) << slot;
        EXPECT_EQ(quad->index_count, 6u) << slot;
    }
    for (const c_resource_handle* texture : {&icons->dot_texture, &icons->solid_line_texture, &icons->dashed_line_texture})
        EXPECT_NE(static_cast<const c_resource_object_texture*>(texture->object)->texture, nullptr);
}

// "iconfuel" is one 64-pixel cell of the 512-pixel page; the selling slot draws it at half
// size in green.
TEST_F(map_icon_set_gl, a_64_pixel_sprite_at_half_scale_is_a_unit_quad_with_its_uv_and_tint)
{
    load_and_run();
    const mm_ui_atlas_sprite* sprite = atlas().find_sprite(mm_string("iconfuel"));
    ASSERT_NE(sprite, nullptr);
    mm_resource_geometry* quad = geometry(icons->icons[c_map_icon_set::slot_fuel_sell]);
    ASSERT_NE(quad, nullptr);
    const std::vector<uint8_t> vertices = buffer_bytes(GL_ARRAY_BUFFER, quad->gl_vertex_buffer);
    const std::vector<uint8_t> indices = buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, quad->gl_index_buffer);
    // Four vertices make 96 bytes and six 16-bit indices 12. These guard the raw reads below; a
    // larger buffer passes too.
    ASSERT_GE(vertices.size(), 4u * 24u);
    ASSERT_GE(indices.size(), 12u);

    // Each row is x, y, u, v, going round from the lower left. At half scale 64 pixels become 32,
    // which is one unit, so the corners lie at -0.5 and 0.5. The lower corners take the sprite's b
    // and the upper ones its t, which keeps the icon upright.
    const float corners[4][4] = {{-0.5f, -0.5f, sprite->l, sprite->b},
                                 {-0.5f, 0.5f, sprite->l, sprite->t},
                                 {0.5f, 0.5f, sprite->r, sprite->t},
                                 {0.5f, -0.5f, sprite->r, sprite->b}};
    for (uint32_t v = 0; v < 4; ++v)
    {
        EXPECT_FLOAT_EQ(map_icon_float(vertices, v, 0), corners[v][0]) << v;
        EXPECT_FLOAT_EQ(map_icon_float(vertices, v, 4), corners[v][1]) << v;
        EXPECT_FLOAT_EQ(map_icon_float(vertices, v, 8), 0.0f) << v;
        EXPECT_FLOAT_EQ(map_icon_float(vertices, v, 16), corners[v][2]) << v;
        EXPECT_FLOAT_EQ(map_icon_float(vertices, v, 20), corners[v][3]) << v;
        // The colour sits between z and u as four single bytes, compared as whole arrays so a
        // failure shows all the channels.
        const uint8_t* colour = vertices.data() + v * 24 + 12;
        EXPECT_EQ((std::array<uint8_t, 4>{colour[0], colour[1], colour[2], colour[3]}),
                  (std::array<uint8_t, 4>{0x3c, 0xf4, 0x82, 0xff}))
            << v;
    }
    // Triangles 1, 0, 3 and 3, 2, 1 share the diagonal from upper left to lower right and wind the
    // same way, counter-clockwise with y up. Reversing one would make it face away from the other.
    uint16_t order[6];
    std::memcpy(order, indices.data(), sizeof(order));
    EXPECT_EQ((std::array<uint16_t, 6>{order[0], order[1], order[2], order[3], order[4], order[5]}),
              (std::array<uint16_t, 6>{1, 0, 3, 3, 2, 1}));
}
