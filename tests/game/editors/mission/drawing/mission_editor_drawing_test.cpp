#include "../drawn_editor_fixture.h"

#include "game/editors/mission/drawing/mission_editor_submit_mesh.h"
#include "game/render/submission/renderer_submit_mesh.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/c_playlist.h"

#include <limits>

namespace
{

using drawing = drawn_mission_editor;

void expect_spans(const std::vector<dash_span>& got, const std::vector<dash_span>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
    {
        EXPECT_NEAR(got[i].from, want[i].from, 1e-5) << "dash " << i;
        EXPECT_NEAR(got[i].to, want[i].to, 1e-5) << "dash " << i;
    }
}

TEST_F(drawing, a_beam_enters_its_dashes_from_the_start_as_the_phase_moves_them)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct row
    {
        const char* name;
        mm_vec3_f64 to;
        float phase;
        std::vector<dash_span> dashes;
    };
    const row rows[] = {
        {"4 m at phase 0", {4.0, 0.0, 0.0}, 0.0f, {{0.0, 1.0}, {1.5, 2.5}, {3.0, 4.0}}},
        {"4 m at phase 0.75", {4.0, 0.0, 0.0}, 0.75f, {{0.0, 0.25}, {0.75, 1.75}, {2.25, 3.25}, {3.75, 4.0}}},
        // A whole period further on is the same picture.
        {"4 m at phase 2.25", {4.0, 0.0, 0.0}, 2.25f, {{0.0, 0.25}, {0.75, 1.75}, {2.25, 3.25}, {3.75, 4.0}}},
        // A clipped piece of 0.001 m or less is left out.
        {"3.0005 m", {3.0005, 0.0, 0.0}, 0.0f, {{0.0, 1.0}, {1.5, 2.5}}},
        {"equal ends", {0.0, 0.0, 0.0}, 0.0f, {}},
        {"an infinite end", {inf, 0.0, 0.0}, 0.0f, {}},
        {"a NaN end", {1.0, nan, 0.0}, 0.0f, {}},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        c_render_draw_lists lists;
        editor->submit_dashed_beam(lists, editor->camera, frustum, {0.0, 0.0, 0.0}, r.to, 0xff0000ffu, r.phase);
        expect_spans(dashes_along_x(lists), r.dashes);
        // Seen from the camera, each is entered in the beam's colour with the colour forced.
        ASSERT_EQ(lists.opaque_meshes.size(), r.dashes.size());
        for (const c_render_mesh_instance& dash : lists.opaque_meshes)
        {
            EXPECT_EQ(dash.override_colors[0], 0xff0000ffu);
            EXPECT_EQ(dash.force_color, 1);
        }
    }
}

TEST_F(drawing, a_beam_of_any_length_enters_only_the_dashes_near_the_camera)
{
    const auto dashes = [&](const mm_vec3_f64& from, const mm_vec3_f64& to) {
        c_render_draw_lists lists;
        // A phase a double holds exactly, so a start 10^12 m away keeps every dash exact.
        editor->submit_dashed_beam(lists, editor->camera, frustum, from, to, 0xffffffffu, 0.5f);
        return dashes_along_x(lists);
    };

    // Starting near the camera: a beam of 10^12 m enters what a 200 m one on its line does,
    // and neither enters a dash starting 75 m or more away.
    look({10.0, 5.0, 0.0}, 0.0);
    const std::vector<dash_span> short_beam = dashes(mm_vec3_f64{0.0, 0.0, 0.0}, mm_vec3_f64{200.0, 0.0, 0.0});
    ASSERT_FALSE(short_beam.empty());
    expect_spans(dashes(mm_vec3_f64{0.0, 0.0, 0.0}, mm_vec3_f64{1e12, 0.0, 0.0}), short_beam);
    EXPECT_LT(short_beam.back().from, 10.0 + 75.0);
    EXPECT_GE(short_beam.back().from + 1.5, std::sqrt(75.0 * 75.0 - 25.0) + 10.0);

    // The camera over the middle of a beam 3 × 10^12 m long: the same dashes as a 600 m beam
    // in step with it (both start on a whole number of periods from the origin).
    look({0.0, 3.0, 0.0}, 0.0);
    const std::vector<dash_span> middle = dashes(mm_vec3_f64{-300.0, 0.0, 0.0}, mm_vec3_f64{300.0, 0.0, 0.0});
    ASSERT_FALSE(middle.empty());
    expect_spans(dashes(mm_vec3_f64{-1.5e12, 0.0, 0.0}, mm_vec3_f64{1.5e12, 0.0, 0.0}), middle);
    EXPECT_LT(middle.front().from, -70.0);
    EXPECT_GT(middle.back().from, 70.0);

    // With the camera on the beam itself, exactly the dashes a walk over the whole beam
    // finds within 75 m.
    for (const double at : {0.0, 73.9, -150.0})
    {
        SCOPED_TRACE(at);
        look({at, 0.0, 0.0}, 0.0);
        std::vector<dash_span> all;
        for (double s = std::fmod(0.5, 1.5) - 1.5; s < 600.0; s += 1.5)
        {
            const double start = std::max(s, 0.0), end = std::min(s + 1.0, 600.0);
            if (end - start > 0.001 && std::abs(-300.0 + start - at) < 75.0)
                all.push_back({-300.0 + start, -300.0 + end});
        }
        expect_spans(dashes(mm_vec3_f64{-300.0, 0.0, 0.0}, mm_vec3_f64{300.0, 0.0, 0.0}), all);
    }
}

TEST_F(drawing, a_box_is_dashed_along_its_twelve_edges_under_its_transform)
{
    mm_mat4_f64 transform;
    math_mat4_f64_translation(transform) = {2.0, 0.0, 0.0};
    c_render_draw_lists lists;
    // A box whose every edge is 1 m: one dash per edge at phase 0.
    editor->submit_dashed_box(lists, editor->camera, frustum, transform, {{0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}},
                              0xffffffffu, 0.0f);
    ASSERT_EQ(lists.shadow_casters.size(), 12u);
    // The first edge runs along x on the top face, the fifth along z on the bottom face, the
    // ninth down from the top: each dash's cube has its z axis along the edge.
    const auto centre_of = [&](uint32_t i) {
        const float* m = lists.shadow_casters.get(i).transform.m;
        return mm_vec3_f64{m[12] - lists.origin.x, m[13] - lists.origin.y, m[14] - lists.origin.z};
    };
    // Each edge's middle and the way it runs (the dash's z axis), in the edges' order.
    const double edges[12][6] = {
        {2.5, 1.0, 0.0, 1, 0, 0}, {3.0, 1.0, 0.5, 0, 0, 1},  {2.5, 1.0, 1.0, -1, 0, 0}, {2.0, 1.0, 0.5, 0, 0, -1},
        {2.0, 0.0, 0.5, 0, 0, 1}, {2.5, 0.0, 1.0, 1, 0, 0},  {3.0, 0.0, 0.5, 0, 0, -1}, {2.5, 0.0, 0.0, -1, 0, 0},
        {2.0, 0.5, 0.0, 0, -1, 0}, {2.0, 0.5, 1.0, 0, 1, 0}, {3.0, 0.5, 1.0, 0, -1, 0}, {3.0, 0.5, 0.0, 0, 1, 0},
    };
    for (uint32_t i = 0; i < 12; ++i)
    {
        const mm_vec3_f64 c = centre_of(i);
        const float* m = lists.shadow_casters.get(i).transform.m;
        EXPECT_NEAR(c.x, edges[i][0], 1e-5) << "edge " << i;
        EXPECT_NEAR(c.y, edges[i][1], 1e-5) << "edge " << i;
        EXPECT_NEAR(c.z, edges[i][2], 1e-5) << "edge " << i;
        EXPECT_NEAR(m[8], edges[i][3], 1e-5) << "edge " << i;
        EXPECT_NEAR(m[9], edges[i][4], 1e-5) << "edge " << i;
        EXPECT_NEAR(m[10], edges[i][5], 1e-5) << "edge " << i;
    }
}

TEST_F(drawing, a_ring_is_drawn_up_to_100_m_and_only_with_its_centre_near_the_camera)
{
    struct row
    {
        const char* name;
        float radius;
        mm_vec3_f64 centre;
        bool drawn;
    };
    const row rows[] = {
        {"radius 100", 100.0f, {0.0, 0.0, 0.0}, true},
        {"radius 100.01", 100.01f, {0.0, 0.0, 0.0}, false},
        {"radius 2.5", 2.5f, {0.0, 0.0, 0.0}, true},
        // Its near side is close, but the centre decides.
        {"centre 80 m away", 10.0f, {0.0, 0.0, 70.0}, false},
        {"negative radius", -1.0f, {0.0, 0.0, 0.0}, false},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        mm_mat4_f64 transform;
        math_mat4_f64_translation(transform) = r.centre;
        c_render_draw_lists lists;
        editor->submit_dashed_ring(editor->camera, frustum, transform, r.radius, lists, 0xffffffffu, 0.0f);
        EXPECT_EQ(!lists.shadow_casters.empty(), r.drawn);
    }

    // A small ring's dashes lie on the circle, along its tangent.
    mm_mat4_f64 at_origin;
    c_render_draw_lists lists;
    editor->submit_dashed_ring(editor->camera, frustum, at_origin, 2.0f, lists, 0xffffffffu, 0.0f);
    // Dashes start every 1.5 m of the 4π m circle, from 0 to 12 m.
    ASSERT_EQ(lists.shadow_casters.size(), 9u);
    for (const c_render_shadow_caster& dash : lists.shadow_casters)
    {
        const float* m = dash.transform.m;
        const double x = m[12] - lists.origin.x, z = m[14] - lists.origin.z;
        EXPECT_NEAR(std::sqrt(x * x + z * z), 2.0, 1e-5);
        EXPECT_NEAR(m[13] - lists.origin.y, 0.0, 1e-6);
        // The z axis is perpendicular to the radius.
        EXPECT_NEAR(m[8] * x + m[10] * z, 0.0, 1e-4);
    }
}

TEST_F(drawing, a_mesh_enters_each_sub_mesh_by_kind_and_casts_shadows_even_when_culled)
{
    const std::unique_ptr<c_resource_mesh> mesh = unit_cube_of_kinds(
        {render_material_opaque, render_material_glass, render_material_lava, render_material_additive});
    mm_mat4_f64 ahead;
    math_mat4_f64_translation(ahead) = {0.0, 0.0, 5.0};
    mm_mat4_f64 behind;
    math_mat4_f64_translation(behind) = {0.0, 0.0, -30.0};
    const mm_vec3_f64 eye = math_mat4_f64_translation(editor->camera.transform);

    struct row
    {
        const char* name;
        const mm_mat4_f64* world;
        float second_factor;
        uint32_t opaque, glass, third;
    };
    const row rows[] = {
        {"seen", &ahead, 1.0f, 1, 1, 1},
        {"seen, second factor 0", &ahead, 0.0f, 1, 1, 0},
        {"behind the camera", &behind, 1.0f, 0, 0, 0},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        c_render_draw_lists lists;
        mission_editor_submit_mesh(lists, eye, frustum, mesh.get(), *r.world, *r.world, 1.0f, r.second_factor,
                                   0x80402010u, 0);
        EXPECT_EQ(lists.opaque_meshes.size(), r.opaque);
        EXPECT_EQ(lists.glass_meshes.size(), r.glass);
        EXPECT_EQ(lists.lava_meshes.size(), r.third);
        EXPECT_TRUE(lists.additive_meshes.empty());
        // Opaque and third kind cast shadows, glass an optional one; the fourth kind none.
        ASSERT_EQ(lists.shadow_casters.size(), 3u);
        EXPECT_EQ(lists.shadow_casters.get(0).optional, 0);
        EXPECT_EQ(lists.shadow_casters.get(1).optional, 1);
        EXPECT_EQ(lists.shadow_casters.get(2).optional, 0);
        if (r.opaque != 0)
        {
            const c_render_mesh_instance& opaque = lists.opaque_meshes.get(0);
            EXPECT_EQ(opaque.override_colors[0], 0x80402010u);
            EXPECT_EQ(opaque.override_colors[2], 0x80402010u);
            EXPECT_EQ(opaque.force_color, 0);
            EXPECT_EQ(lists.glass_meshes.get(0).override_colors[0], mission_editor_glass_colour);
        }
        if (r.third != 0)
        {
            // The whole geometry, the second factor as its intensity.
            EXPECT_EQ(lists.lava_meshes.get(0).index_count, 0u);
            EXPECT_FLOAT_EQ(lists.lava_meshes.get(0).intensity, r.second_factor);
        }
    }

    c_render_draw_lists lists;
    mission_editor_submit_mesh(lists, eye, frustum, nullptr, ahead, ahead, 1.0f, 1.0f, 0xffffffffu, 0);
    EXPECT_TRUE(lists.shadow_casters.empty());
}

TEST_F(drawing, a_marker_colour_is_half_opaque_pulses_when_highlighted_and_halves_when_dim)
{
    struct row
    {
        uint32_t frame;
        bool dim;
        bool highlighted;
        mm_color8 in;
        mm_color8 out;
    };
    // At frame 0 the pulse is 0.25 of the way to white.
    const row rows[] = {
        {0, false, false, {255, 100, 0, 255}, {255, 100, 0, 128}},
        {0, true, false, {255, 100, 0, 255}, {128, 50, 0, 64}},
        {0, false, true, {255, 100, 0, 255}, {255, 138, 63, 159}},
        {0, true, true, {255, 100, 0, 255}, {128, 69, 32, 64}},
        // Frame 25: sin(6.25) ≈ -0.033, a pulse of about 0.242.
        {25, false, true, {0, 0, 0, 10}, {61, 61, 61, 158}},
    };
    for (const row& r : rows)
    {
        editor->frame_counter = r.frame;
        const mm_color8 got =
            math_color8_from_u32(editor->marker_colour(math_color8_to_u32(r.in), r.dim, r.highlighted));
        EXPECT_EQ(got.r, r.out.r) << r.frame << r.dim << r.highlighted;
        EXPECT_EQ(got.g, r.out.g) << r.frame << r.dim << r.highlighted;
        EXPECT_EQ(got.b, r.out.b) << r.frame << r.dim << r.highlighted;
        EXPECT_EQ(got.a, r.out.a) << r.frame << r.dim << r.highlighted;
    }
}

TEST_F(drawing, each_kind_draws_its_marker_shape)
{
    mm_mat4_f64 turned;
    math_mat4_f64_set_rotation_z(turned, 0.5);
    math_mat4_f64_translation(turned) = {1.0, 2.0, 3.0};
    const mm_aabb_f64 box{{-1.0, 0.0, -2.0}, {1.0, 3.0, 2.0}};
    using canvas_t = recording_marker_canvas;

    const auto draw = [&](uint32_t kind, bool highlighted, const c_playlist_location_component* component) {
        canvas_t canvas;
        editor->draw_component_marker(canvas, kind, turned, box, highlighted, component);
        return canvas.shapes;
    };
    const auto expect_point = [](const mm_vec3_f64& got, const mm_vec3_f64& want) {
        EXPECT_NEAR(got.x, want.x, 1e-9);
        EXPECT_NEAR(got.y, want.y, 1e-9);
        EXPECT_NEAR(got.z, want.z, 1e-9);
    };
    const mm_vec3_f64 up = math_mat4_f64_rotate_vec3(turned, {0.0, 1.0, 0.0});
    const auto up_by = [&](double l) { return mm_vec3_f64{1.0 + up.x * l, 2.0 + up.y * l, 3.0 + up.z * l}; };

    // Animals: the tick's height by type; without a component 1.5.
    struct animal_row
    {
        int32_t type;
        double from;
    };
    for (const animal_row& a : {animal_row{4, 19.0}, {1, 8.5}, {5, 17.25}, {0, 1.5}, {-1, 1.5}})
    {
        c_playlist_location_component animal;
        animal.component_type = addon_component_type_animal;
        animal.animal_type = uint32_t(a.type);
        const auto shapes = draw(addon_component_type_animal, false, a.type >= 0 ? &animal : nullptr);
        ASSERT_EQ(shapes.size(), 2u);
        EXPECT_EQ(shapes[0].kind, canvas_t::shape_cylinder_wire);
        EXPECT_EQ(shapes[0].segments, 8);
        EXPECT_FLOAT_EQ(shapes[0].radius, 2.0f);
        EXPECT_FLOAT_EQ(shapes[0].height, 3.0f);
        EXPECT_EQ(shapes[1].kind, canvas_t::shape_line);
        expect_point(shapes[1].from, up_by(a.from));
        expect_point(shapes[1].to, up_by(a.from + 0.5));
    }

    // A character faces along its z axis from half a metre up.
    {
        const auto shapes = draw(addon_component_type_character, false, nullptr);
        ASSERT_EQ(shapes.size(), 2u);
        expect_point(shapes[1].from, up_by(0.5));
        const mm_vec3_f64 ahead = math_mat4_f64_rotate_vec3(turned, {0.0, 0.0, 0.5});
        const mm_vec3_f64 head = up_by(0.5);
        expect_point(shapes[1].to, {head.x + ahead.x, head.y + ahead.y, head.z + ahead.z});
    }

    // A round zone: the unit box (solid unless highlighted) and a level ring of its radius at
    // its place, its rotation left out.
    {
        c_playlist_location_component zone;
        zone.zone_type = 2;
        zone.zone_radius = 7.0f;
        for (const bool highlighted : {false, true})
        {
            const auto shapes = draw(addon_component_type_zone, highlighted, &zone);
            ASSERT_EQ(shapes.size(), 2u);
            EXPECT_EQ(shapes[0].kind, highlighted ? canvas_t::shape_box_wire : canvas_t::shape_box_solid);
            expect_point(shapes[0].from, {-0.5, -0.5, -0.5});
            EXPECT_EQ(shapes[1].kind, canvas_t::shape_cylinder_wire);
            EXPECT_FLOAT_EQ(shapes[1].radius, 7.0f);
            EXPECT_EQ(shapes[1].segments, 16);
            expect_point(math_mat4_f64_translation(shapes[1].transform), {1.0, 2.0, 3.0});
            // The cylinder's axis stands vertical.
            const mm_vec3_f64 axis = math_mat4_f64_rotate_vec3(shapes[1].transform, {0.0, 0.0, 1.0});
            EXPECT_NEAR(std::abs(axis.y), 1.0, 1e-9);
        }
    }

    // Box zones and cargo zones add their box; objects and vehicles show the box alone;
    // kinds without a shape of their own a solid box.
    struct box_row
    {
        uint32_t kind;
        std::vector<canvas_t::e_shape> shapes;
    };
    const box_row box_rows[] = {
        {addon_component_type_zone, {canvas_t::shape_box_solid, canvas_t::shape_box_wire}},
        {addon_component_type_cargo_zone, {canvas_t::shape_box_solid, canvas_t::shape_box_wire}},
        {addon_component_type_object, {canvas_t::shape_box_wire}},
        {addon_component_type_vehicle, {canvas_t::shape_box_wire}},
        {addon_component_type_fire, {canvas_t::shape_box_solid}},
        {addon_component_type_graph_node, {canvas_t::shape_box_solid}},
        {addon_component_type_creature, {canvas_t::shape_cylinder_wire, canvas_t::shape_line}},
    };
    for (const box_row& r : box_rows)
    {
        const auto shapes = draw(r.kind, false, nullptr);
        ASSERT_EQ(shapes.size(), r.shapes.size()) << r.kind;
        for (size_t i = 0; i < shapes.size(); ++i)
            EXPECT_EQ(shapes[i].kind, r.shapes[i]) << r.kind;
        if (r.shapes.back() == canvas_t::shape_box_wire)
        {
            expect_point(shapes.back().from, box.min);
            expect_point(shapes.back().to, box.max);
        }
    }
    // The graph node's fixed cyan, dimmed in the hidden pass.
    editor->marker_dim_pass = true;
    const auto dimmed = draw(addon_component_type_graph_node, false, nullptr);
    EXPECT_EQ(dimmed[0].colour.r, 30);
    EXPECT_EQ(dimmed[0].colour.g, 122);
    EXPECT_EQ(dimmed[0].colour.a, 64);
}

} // namespace
