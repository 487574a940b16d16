/*
 * Checks the vertices that the capsule and rounded rectangle widgets build from one sprite,
 * without drawing them. A test makes a widget with made, changes it through its setters, and
 * compares the mesh with a list of quads in expect_quads. take_upload tells whether a change
 * queued the vertices for upload, and it empties the queue, so it is called before a step whose
 * own effect is to be seen. Positions are in the widget's own space, from its lower-left corner.
 */
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule_vertical.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "support/widget_context.h"

#include "support/kept_log.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// One quad of a mesh as its corners and texture coordinates.
struct quad
{
    // y0 goes with v0 and y1 with v1. x1 may be less than x0, as in the body of a capsule whose
    // ends overlap.
    float x0, x1, y0, y1;
    float u0, u1, v0, v1;
};

// Positions come from sums and halves of floats such as 0.1, so they are compared with a small
// margin.
constexpr float meshes_tolerance = 1e-6f;

// The quads must come in the order of the list, since they are compared by position in the buffer.
// A failed ASSERT leaves this helper but not the test that called it.
void expect_quads(const c_ui_element_sprite_mesh& mesh, const std::vector<quad>& expected)
{
    ASSERT_NE(mesh.geometry.vertex_buffer, nullptr);
    // Four vertices and six indices, two triangles, to a quad: the three quads of a capsule need
    // 12 and 18.
    ASSERT_EQ(mesh.geometry.vertex_buffer->count, 4 * expected.size());
    ASSERT_EQ(mesh.geometry.index_count(), 6 * expected.size());
    const mm_vf_pos_uv_clr* v = mesh.geometry.vertex_buffer->vertices();
    for (size_t q = 0; q < expected.size(); ++q, v += 4)
    {
        SCOPED_TRACE(testing::Message() << "quad " << q);
        const quad& e = expected[q];
        // Bottom-left, top-left, top-right, bottom-right.
        const float xs[4] = {e.x0, e.x0, e.x1, e.x1};
        const float ys[4] = {e.y0, e.y1, e.y1, e.y0};
        const float us[4] = {e.u0, e.u0, e.u1, e.u1};
        const float vs[4] = {e.v0, e.v1, e.v1, e.v0};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(v[i].x, xs[i], meshes_tolerance) << "corner " << i;
            EXPECT_NEAR(v[i].y, ys[i], meshes_tolerance) << "corner " << i;
            EXPECT_EQ(v[i].z, 0.0f);
            EXPECT_NEAR(v[i].u, us[i], meshes_tolerance) << "corner " << i;
            EXPECT_NEAR(v[i].v, vs[i], meshes_tolerance) << "corner " << i;
        }
    }
}

// Returns the colour shared by the vertices, and reports those that differ from the first. The
// mesh must already have a vertex buffer with something in it.
uint32_t only_color(const c_ui_element_sprite_mesh& mesh)
{
    const mm_vf_pos_uv_clr* v = mesh.geometry.vertex_buffer->vertices();
    for (uint32_t i = 1; i < mesh.geometry.vertex_buffer->count; ++i)
        EXPECT_EQ(v[i].color, v[0].color) << "vertex " << i;
    return v[0].color;
}

class widget_meshes : public widget_context_test
{
protected:
    // Whether the mesh's vertices wait for upload; forgets the wait.
    bool take_upload(const c_ui_element_sprite_mesh& mesh)
    {
        // The question comes before the clearing, which forgets the waiting uploads of other
        // meshes too.
        const bool queued = manager.buffers.update_list.contains(mesh.geometry.vertex_buffer);
        manager.buffers.update_list.queue.clear();
        return queued;
    }
};

TEST_F(widget_meshes, a_capsule_narrower_than_high_becomes_a_circle_and_keeps_its_width_when_heightened)
{
    const mm_color8 tan{192, 120, 86, 255};
    auto* capsule = new c_ui_element_capsule(0.0f, 0.0f, 0.1f, 0.2f, 0, tan, mm_string("main_ui_circle"));
    // Checked before made, so it is the constructor that raises the width to the height.
    EXPECT_FLOAT_EQ(capsule->width, 0.2f);
    made(capsule);
    // Half the height. With a width of 0.2 the two ends meet in the middle and leave the body
    // nothing.
    EXPECT_FLOAT_EQ(capsule->radius, 0.1f);
    EXPECT_EQ(capsule->u_extent, 1.0f);
    // Two half sprites and a body without width that samples the middle column.
    expect_quads(*capsule, {{0.0f, 0.1f, 0.0f, 0.2f, 0.0f, 0.5f, 0.0f, 1.0f},
                            {0.1f, 0.1f, 0.0f, 0.2f, 0.5f, 0.5f, 0.0f, 1.0f},
                            {0.1f, 0.2f, 0.0f, 0.2f, 0.5f, 1.0f, 0.0f, 1.0f}});
    EXPECT_EQ(only_color(*capsule), math_color8_to_u32(tan));
    // Drops the upload queued by making the capsule, so that the next one seen comes from
    // set_height.
    take_upload(*capsule);

    capsule->set_height(ctx, 0.3f);
    EXPECT_FLOAT_EQ(capsule->width, 0.2f);
    // The radius follows the new height, 0.3 / 2, while the width stays at 0.2. The right end
    // therefore starts at 0.2 - 0.15 = 0.05, left of where the left end stops.
    EXPECT_FLOAT_EQ(capsule->radius, 0.15f);
    // The ends overlap; the texture coordinates stay.
    expect_quads(*capsule, {{0.0f, 0.15f, 0.0f, 0.3f, 0.0f, 0.5f, 0.0f, 1.0f},
                            {0.15f, 0.05f, 0.0f, 0.3f, 0.5f, 0.5f, 0.0f, 1.0f},
                            {0.05f, 0.2f, 0.0f, 0.3f, 0.5f, 1.0f, 0.0f, 1.0f}});
    EXPECT_TRUE(take_upload(*capsule));

    // The current values queue nothing.
    capsule->set_color(ctx, tan);
    // The width of 0.2 is still below the height of 0.3 here, yet nothing changes: a value equal
    // to the current one returns before the width is raised. Raising it first would give 0.3 and
    // queue an upload.
    capsule->set_size(ctx, 0.2f, 0.3f);
    capsule->set_height(ctx, 0.3f);
    capsule->set_width(ctx, 0.2f);
    EXPECT_FALSE(take_upload(*capsule));

    // set_width and set_size keep the width at least the height.
    capsule->set_width(ctx, 0.1f);
    EXPECT_FLOAT_EQ(capsule->width, 0.3f);
    // Both values change together, so the width is measured against the new height of 0.1 and 0.5
    // is kept.
    capsule->set_size(ctx, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(capsule->width, 0.5f);
    EXPECT_FLOAT_EQ(capsule->radius, 0.05f);
    expect_quads(*capsule, {{0.0f, 0.05f, 0.0f, 0.1f, 0.0f, 0.5f, 0.0f, 1.0f},
                            {0.05f, 0.45f, 0.0f, 0.1f, 0.5f, 0.5f, 0.0f, 1.0f},
                            {0.45f, 0.5f, 0.0f, 0.1f, 0.5f, 1.0f, 0.0f, 1.0f}});

    const mm_color8 grey{42, 41, 39, 255};
    capsule->set_color(ctx, grey);
    EXPECT_EQ(only_color(*capsule), math_color8_to_u32(grey));
    EXPECT_TRUE(take_upload(*capsule));
}

TEST_F(widget_meshes, a_vertical_capsule_stacks_its_ends)
{
    // The same rule turned on its side: a height of 0.1 under a width of 0.2 is raised to 0.2.
    auto* capsule = made(new c_ui_element_capsule_vertical(0.0f, 0.0f, 0.2f, 0.1f, 0, mm_color8{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(capsule->height, 0.2f);
    EXPECT_EQ(capsule->v_extent, 1.0f);
    capsule->set_size(ctx, 0.1f, 0.6f);
    EXPECT_FLOAT_EQ(capsule->radius, 0.05f);
    // Bottom end, body, top end. The radius is half the width, so the body runs from 0.05 to 0.6 -
    // 0.05 = 0.55 and samples the sprite's middle row, v = 0.5.
    expect_quads(*capsule, {{0.0f, 0.1f, 0.0f, 0.05f, 0.0f, 1.0f, 0.0f, 0.5f},
                            {0.0f, 0.1f, 0.05f, 0.55f, 0.0f, 1.0f, 0.5f, 0.5f},
                            {0.0f, 0.1f, 0.55f, 0.6f, 0.0f, 1.0f, 0.5f, 1.0f}});
    // The height never falls below the width.
    capsule->set_height(ctx, 0.01f);
    EXPECT_FLOAT_EQ(capsule->height, 0.1f);
}

TEST_F(widget_meshes, a_rounded_rectangle_keeps_its_corners_whole)
{
    auto* box = made(new c_ui_element_rounded_rectangle(0.0f, 0.0f, 0.05f, 0.3f, 0, mm_color8{255, 255, 255, 255},
                                                        mm_string("main_ui_circle")));
    // The width asked for, 0.05, is less than two corners of 0.0425 need, so it is raised to
    // 0.085. The height of 0.3 is enough and stays.
    EXPECT_FLOAT_EQ(box->width, 0.085f);
    EXPECT_FLOAT_EQ(box->height, 0.3f);
    // At this smallest width w - r equals r, so the middle column has no width, but its quads are
    // still in the mesh.
    const float r = 0.0425f;
    const float w = 0.085f;
    const float h = 0.3f;
    // Top row, middle row, bottom row, each left to right.
    expect_quads(*box, {{0, r, h - r, h, 0, 0.5f, 0.5f, 1}, {r, w - r, h - r, h, 0.5f, 0.5f, 0.5f, 1},
                        {w - r, w, h - r, h, 0.5f, 1, 0.5f, 1}, {0, r, r, h - r, 0, 0.5f, 0.5f, 0.5f},
                        {r, w - r, r, h - r, 0.5f, 0.5f, 0.5f, 0.5f}, {w - r, w, r, h - r, 0.5f, 1, 0.5f, 0.5f},
                        {0, r, 0, r, 0, 0.5f, 0, 0.5f}, {r, w - r, 0, r, 0.5f, 0.5f, 0, 0.5f},
                        {w - r, w, 0, r, 0.5f, 1, 0, 0.5f}});
    take_upload(*box);
    box->set_size(ctx, 0.085f, 0.3f);
    box->set_color(ctx, mm_color8{255, 255, 255, 255});
    EXPECT_FALSE(take_upload(*box));
    // A width of 0 is raised to the 0.085 it already has; the upload comes from the new height.
    box->set_size(ctx, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(box->width, 0.085f);
    EXPECT_FLOAT_EQ(box->height, 1.0f);
    EXPECT_TRUE(take_upload(*box));
}

TEST_F(widget_meshes, the_middle_row_of_a_sprite_on_a_wide_page_lies_halfway_up_the_sprite)
{
    // A square sprite on a page twice as wide as high spans half the page's width.
    const uint32_t wide_page = ctx.add_atlas(mm_string("wide.txtr"), 256, 128);
    // The sprite takes u from 0 to 128 / 256 = 0.5 and v from 0 to 128 / 128 = 1, so its middle is
    // (0.25, 0.5). Using one extent for both directions would get one of them wrong.
    ctx.add_sprite(mm_string("square"), wide_page, 0, 128, 0, 128);
    auto* box = made(new c_ui_element_rounded_rectangle(0.0f, 0.0f, 0.2f, 0.2f, 0, mm_color8{}, mm_string("square")));
    // Skips four quads of four vertices to reach the fifth, the centre of the nine, whose corners
    // sample one single point.
    const mm_vf_pos_uv_clr* centre = box->geometry.vertex_buffer->vertices() + 4 * 4;
    EXPECT_FLOAT_EQ(centre->u, 0.25f);
    EXPECT_FLOAT_EQ(centre->v, 0.5f);
}

TEST_F(widget_meshes, a_missing_sprite_leaves_a_working_mesh_without_texture_and_is_logged_once)
{
    // Has to exist before the first capsule is made, or the one message would be missed.
    test_kept_log log;
    auto* first = made(new c_ui_element_capsule(0.0f, 0.0f, 0.4f, 0.1f, 0, mm_color8{}, mm_string("no_such")));
    auto* second = made(new c_ui_element_capsule(0.0f, 0.0f, 0.4f, 0.1f, 0, mm_color8{}, mm_string("no_such")));
    EXPECT_EQ(first->texture, nullptr);
    EXPECT_EQ(log.count("\"no_such\""), 1u);
    // The shape is that of any capsule 0.4 x 0.1; without a sprite the texture coordinates are
    // just zero.
    expect_quads(*second, {{0.0f, 0.05f, 0.0f, 0.1f, 0, 0, 0, 0},
                           {0.05f, 0.35f, 0.0f, 0.1f, 0, 0, 0, 0},
                           {0.35f, 0.4f, 0.0f, 0.1f, 0, 0, 0, 0}});
    second->set_size(ctx, 0.6f, 0.2f);
    second->set_color(ctx, mm_color8{1, 2, 3, 4});
    EXPECT_EQ(only_color(*second), math_color8_to_u32(mm_color8{1, 2, 3, 4}));
    EXPECT_TRUE(take_upload(*second));

    // Release gives the buffers back.
    second->release(ctx);
    // The pointers are cleared as well, so a released mesh no longer refers to its buffers.
    EXPECT_EQ(second->geometry.vertex_buffer, nullptr);
    EXPECT_EQ(second->geometry.index_buffer, nullptr);
}

} // namespace
