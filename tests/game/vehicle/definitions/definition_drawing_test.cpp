/*
 * Checks what a definition adds to a render list and what it bakes into body geometry: which
 * meshes, under which matrices, in which colours and flags. The fixture writes one small mesh
 * under every file name the tests use, so parts are told apart by the resource their records point
 * to and not by their shape. Definitions come from short XML texts, usually loaded as a set of
 * variants indexed by mirror flags, where 1 mirrors x, 2 mirrors y and 4 mirrors z. Each test then
 * draws or bakes a variant and compares the result with variant 0 or with numbers worked out from
 * the mesh.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_mesh_file.h"
#include "game/vehicle/components/c_scene_vehicle_component_block.h"
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"
#include "game/vehicle/body/render/body_mesh_geometry.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/definition_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Red sits in the lowest byte: 0xFF is 255, 0x7D is 125 and 0x00 is 0.
constexpr uint32_t key_1 = 0xFF007DFFu; // paint key (255, 125, 0)
constexpr uint32_t paint_1 = 0xFF112233u;

// One triangle per material class (opaque, glass, additive), at heights 0, 1 and 2, in the
// first paint key colour.
std::string part_mesh()
{
    mm_mesh_file file;
    std::vector<mm_vf_pos_clr_normal>& v = file.vertex_lists.emplace_back().vertices;
    for (float y : {0.0f, 1.0f, 2.0f})
    {
        // Only the third corner has x = 1, so its sign tells later whether a baked triangle was
        // mirrored in x.
        v.push_back({0, y, 0, key_1, 0, 1, 0});
        v.push_back({0, y, 1, key_1, 0, 1, 0});
        v.push_back({1, y, 0, key_1, 0, 1, 0});
    }
    for (uint16_t c = 0; c < 3; ++c)
    {
        // All three triangles share one vertex list, so the indices run on: class 1 uses vertices
        // 3, 4 and 5.
        file.indices.insert(file.indices.end(), {uint16_t(3 * c), uint16_t(3 * c + 1), uint16_t(3 * c + 2)});
        mm_mesh_file::sub_mesh& s = file.sub_meshes.emplace_back();
        s.first_index = 3 * c;
        s.index_count = 3;
        // This field carries the material class here: 0 opaque, 1 glass, 2 additive.
        s.level_of_detail = c;
        // The bounds are flat at the triangle's own height, so world bounds also show which
        // sub-mesh a record stands for.
        s.bounds.min = {0.0, double(c), 0.0};
        s.bounds.max = {1.0, double(c), 1.0};
    }
    mm_byte_buffer bytes;
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(file.write(bytes));
    // Built from pointer and size, since binary mesh data may contain zero bytes that would end a
    // C string.
    return std::string(reinterpret_cast<const char*>(bytes.data), bytes.size);
}

// Where a record's geometry comes from: a mesh set of variant 0 (0 to 5), a shape mesh
// (100 + kind) or a shared mesh (200).
struct drawn
{
    int source;
    double x, y, z;

    // A tolerance of 1e-6 forgives values that passed through float: 0.3 as a float is about
    // 1.2e-8 away from 0.3 as a double.
    bool operator==(const drawn& o) const
    {
        return source == o.source && std::fabs(x - o.x) < 1e-6 && std::fabs(y - o.y) < 1e-6 &&
               std::fabs(z - o.z) < 1e-6;
    }
};

// Lets the test framework print readable records when two lists differ.
std::ostream& operator<<(std::ostream& out, const drawn& d)
{
    return out << "{" << d.source << ", " << d.x << ", " << d.y << ", " << d.z << "}";
}

class definition_drawing : public test_definition_files
{
protected:
    void SetUp() override
    {
        const std::string mesh = part_mesh();
        // "part" is the mesh named directly by most tests; "w" and its suffixed forms are the set
        // of files the advanced wheel test draws from a single base name.
        for (const char* name : {"part", "w", "w_l", "w_m", "w_h", "w_wishbone", "w_plate", "w_sus_base",
                                 "w_sus_spring"})
            put(std::string("rom/meshes/") + name + ".mesh", mesh);
        block_shape_meshes_create(shapes, resources);
    }

    void TearDown() override
    {
        // The shape meshes were created by hand in the set-up, so they are given back by hand
        // while the resource manager still exists.
        for (c_resource_handle& handle : shapes)
            resources.destroy_object(handle);
    }

    // The records of the list as sources and translations; mesh-set records only for their
    // opaque range (the glass and additive ones follow each of them).
    std::vector<drawn> summary(const c_mesh_render_list& list, const component_definition& primary) const
    {
        std::vector<drawn> out;
        for (const mesh_draw_record& r : list.meshes)
        {
            // The three sources are tried in turn: mesh sets, then shapes, and what matches
            // neither is taken for a shared mesh.
            int source = -1;
            // The check for empty geometry keeps a record without any from matching a mesh set
            // that was never filled.
            for (int k = 0; k < 6; ++k)
                if (!r.geometry.empty() && r.geometry.object == primary.mesh_sets[k].geometry.object)
                    source = k;
            // The shapes lie in runs of surface_shape_count, so the remainder gives the kind
            // whichever run a handle is from: index surface_shape_count + 9 still reads as 109.
            for (uint32_t i = 0; i < shapes.size(); ++i)
                if (r.geometry.object == shapes[i].object)
                    source = 100 + int(i % surface_shape_count);
            if (source < 0)
                source = 200;
            // Shape and shared records are kept whatever their class; only mesh sets are thinned
            // to one record per set.
            if (source < 100 && r.material_class != mesh_draw_record::material_opaque)
                continue;
            // The matrix is stored by columns, which puts the translation in elements 12 to 14.
            out.push_back({source, r.world.m[12], r.world.m[13], r.world.m[14]});
        }
        return out;
    }

    block_shape_meshes shapes;
};

TEST_F(definition_drawing, kinds_place_their_part_sets)
{
    struct fixture
    {
        const char* what;
        std::string xml;
        // Selects the variant that is drawn; the expected positions are those after mirroring.
        uint8_t mirror_flags;
        std::vector<drawn> expected;
    };
    // mesh_data_name fills mesh set 0, and mesh_0_name, mesh_1_name and mesh_2_name fill sets 2, 3
    // and 4. "Part 0" in the cases below is therefore source 2 and "part 1" source 3.
    const std::string named = " mesh_data_name=\"meshes/part.mesh\" mesh_0_name=\"meshes/part.mesh\""
                              " mesh_1_name=\"meshes/part.mesh\" mesh_2_name=\"meshes/part.mesh\"";
    // The positions follow from the keys. The dynamic body at (1, 2, 3) is in cells of a quarter
    // unit, which gives (0.25, 0.5, 0.75). The train's copies sit at equal distances either side
    // at the suspension height of 0.3, and a side distance of 0 leaves them out. Mirroring the
    // button in x turns 0.125 into -0.125 and leaves y alone.
    const fixture fixtures[] = {
        {"a block: its surfaces only, none for shapes 0 and 67",
         "<definition type=\"0\"><surfaces><surface shape=\"1\"/><surface orientation=\"1\" shape=\"0\"/>"
         "<surface orientation=\"2\" shape=\"67\"/><surface orientation=\"3\" shape=\"9\"/></surfaces></definition>",
         0,
         {{101, 0, 0, 0}, {109, 0, 0, 0}}},
        {"a seat in another pose: no part", "<definition type=\"1\" seat_pose=\"3\"" + named + "/>", 0, {{0, 0, 0, 0}}},
        {"a seat in pose 4", "<definition type=\"1\" seat_pose=\"4\"" + named + "/>", 0,
         {{0, 0, 0, 0}, {2, 0, 0.375, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}}},
        {"a train with two wheel copies",
         "<definition type=\"36\" door_side_dist=\"2\" wheel_suspension_height=\"0.3\"" + named + "/>", 0,
         {{0, 0, 0, 0}, {2, 1.05, 0.3, 0}, {2, -1.05, 0.3, 0}}},
        {"a train without wheel copies", "<definition type=\"36\" door_side_dist=\"0\"" + named + "/>", 0,
         {{0, 0, 0, 0}}},
        {"a button of type 4", "<definition type=\"8\" button_type=\"4\"" + named + "/>", 0,
         {{0, 0, 0, 0}, {2, 0.125, -0.085, 0}, {3, 0, 0, 0}}},
        {"a button of type 4, mirrored in x", "<definition type=\"8\" button_type=\"4\"" + named + "/>", 1,
         {{0, 0, 0, 0}, {2, -0.125, -0.085, 0}, {3, 0, 0, 0}}},
        {"a button of another type at its dynamic body",
         "<definition type=\"8\" button_type=\"1\"" + named + "><dynamic_body_position x=\"1\" y=\"2\" z=\"3\"/>"
         "</definition>",
         0,
         {{0, 0, 0, 0}, {2, 0.25, 0.5, 0.75}, {3, 0, 0, 0}}},
        {"a heater: part 0 in its glow colour, once", "<definition type=\"39\"" + named + "/>", 0,
         {{0, 0, 0, 0}, {2, 0, 0, 0}}},
        {"a weapon of type 3 draws no part 0 or 1", "<definition type=\"44\" weapon_type=\"3\"" + named + "/>", 0,
         {{0, 0, 0, 0}}},
    };
    // A new list for each case, since drawing appends to the list it is given.
    for (const fixture& f : fixtures)
    {
        SCOPED_TRACE(f.what);
        test_definition_variants v = load_variants(f.xml);
        c_mesh_render_list list;
        v[f.mirror_flags]->draw(shapes, list, mm_mat4_f64{}, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0);
        // Compared against variant 0 even for a mirrored case, because the mirrored variants draw
        // the meshes of variant 0.
        EXPECT_EQ(summary(list, *v[0]), f.expected);
    }
}

TEST_F(definition_drawing, a_force_emitter_turns_its_blade_four_ways)
{
    test_definition_variants v = load_variants("<definition type=\"2\" mesh_1_name=\"meshes/part.mesh\""
                                               " force_emitter_blade_height=\"0.5\"/>");
    c_mesh_render_list list;
    v[0]->draw(shapes, list, mm_mat4_f64{}, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0);
    std::vector<double> angles;
    for (const mesh_draw_record& r : list.meshes)
    {
        // Set 3 is the one mesh_1_name fills. Keeping class 0 only leaves one record per blade
        // instead of three.
        if (r.geometry.object != v[0]->mesh_sets[3].geometry.object || r.material_class != 0)
            continue;
        EXPECT_DOUBLE_EQ(r.world.m[13], 0.5);
        EXPECT_NEAR(r.world.m[2], -r.world.m[8], 1e-7) << "a turn about y";
        // For a turn about y, elements 8 and 0 hold its sine and cosine. atan2 answers between
        // -180 and 180 degrees, so the fourth blade, at 270, reads as -90.
        angles.push_back(std::round(std::atan2(r.world.m[8], r.world.m[0]) * 180.0 / 3.141592653589793));
    }
    EXPECT_EQ(angles, (std::vector<double>{0, 90, 180, -90}));
}

TEST_F(definition_drawing, mirrored_variants_draw_variant_0s_meshes_under_their_mirror)
{
    const std::string xml = "<definition type=\"9\" mesh_data_name=\"meshes/part.mesh\">"
                            "<surfaces><surface shape=\"1\"/></surfaces></definition>";
    test_definition_variants v = load_variants(xml);
    struct fixture
    {
        uint8_t flags;
        double diagonal[3];
        uint8_t cull;
    };
    // Mirroring an odd number of axes reverses the winding of triangles, an even number restores
    // it. Flags 1 and 7 mirror one and three axes and expect the no-cull flag set; flags 3 mirror
    // two and expect it clear.
    for (const fixture& f : {fixture{1, {-1, 1, 1}, 1}, fixture{3, {-1, -1, 1}, 0}, fixture{7, {-1, -1, -1}, 1}})
    {
        SCOPED_TRACE(int(f.flags));
        c_mesh_render_list list;
        v[f.flags]->draw(shapes, list, mm_mat4_f64{}, 0, paint_1, paint_1, paint_1, 0);
        // Three records for the sub-meshes of the part, then one for the single surface.
        ASSERT_EQ(list.meshes.size(), 4u);
        for (const mesh_draw_record& r : list.meshes)
        {
            EXPECT_EQ(r.flags[mesh_draw_record::flag_no_cull], f.cull);
            EXPECT_EQ(r.colors[0], paint_1);
        }
        const mesh_draw_record& main = list.meshes.get(0);
        EXPECT_EQ(main.geometry.object, v[0]->mesh_sets[0].geometry.object);
        // Elements 0, 5 and 10 are the diagonal, which holds the scale of -1 or 1 along x, y and
        // z.
        EXPECT_EQ(main.world.m[0], f.diagonal[0]);
        EXPECT_EQ(main.world.m[5], f.diagonal[1]);
        EXPECT_EQ(main.world.m[10], f.diagonal[2]);
        // The surface record: flag bytes (unset), 1, cull, 1, 1.
        const mesh_draw_record& surface = list.meshes.get(3);
        EXPECT_EQ(surface.flags[1], 1);
        EXPECT_EQ(surface.flags[3], 1);
        EXPECT_EQ(surface.flags[4], 1);
        // A surface's record leaves its index count at 0, unlike the record of a sub-mesh, which
        // counts its own indices.
        EXPECT_EQ(surface.index_count, 0);
    }
}

TEST_F(definition_drawing, advanced_wheels_draw_their_shared_meshes_with_finite_matrices)
{
    struct fixture
    {
        const char* what;
        const char* keys;
        // A wheel alone gives 3 records, one per sub-mesh; with the four suspension meshes it is 5
        // times 3, so 15. The flags value 8388608 in the first case is the single bit 1 << 23.
        size_t records;
    };
    // Three sub-meshes per shared mesh: the wheel, then plate, wishbone, base and spring.
    const fixture fixtures[] = {
        {"no suspension", " flags=\"8388608\"", 3},
        {"an ordinary suspension", "", 15},
        {"a wishbone of no length", " wheel_wishbone_length=\"0.5\" wheel_wishbone_margin=\"0.25\""
                                    " wheel_suspension_height=\"0.5\" wheel_suspension_offset=\"0\"", 15},
        {"a spring straight over the wishbone end", " wheel_wishbone_length=\"1\" wheel_wishbone_margin=\"0.25\""
                                                    " wheel_suspension_height=\"1\" wheel_suspension_offset=\"0.5\"", 15},
    };
    for (const fixture& f : fixtures)
    {
        SCOPED_TRACE(f.what);
        // The name has no extension or suffix: the definition derives its wheel and suspension
        // files from this one base name.
        test_definition_variants v = load_variants(std::string("<definition type=\"41\" mesh_0_name=\"meshes/w\"") +
                                                   f.keys + "><constraint_pos_parent x=\"0.5\"/></definition>");
        for (uint8_t flags : {0, 1})
        {
            c_mesh_render_list list;
            v[flags]->draw(shapes, list, mm_mat4_f64{}, 0, paint_1, paint_1, paint_1, 0);
            ASSERT_EQ(list.meshes.size(), f.records);
            for (const mesh_draw_record& r : list.meshes)
            {
                // The last two cases bring points of the suspension together or straight above one
                // another. A direction taken from a vector of no length would be a division by
                // zero, and one NaN or infinity would spoil the whole matrix and its bounds.
                for (double m : r.world.m)
                    EXPECT_TRUE(std::isfinite(m));
                for (double b : {r.world_bounds.min.x, r.world_bounds.min.y, r.world_bounds.min.z,
                                 r.world_bounds.max.x, r.world_bounds.max.y, r.world_bounds.max.z})
                    EXPECT_TRUE(std::isfinite(b));
                EXPECT_EQ(r.flags[1], 1);
                // The no-cull byte. It can be compared with the variant's flags directly because
                // only 0 and 1 are drawn here, and mirroring x alone reverses the winding.
                EXPECT_EQ(r.flags[2], flags);
                EXPECT_EQ(r.intensity, 1.0f);
                EXPECT_EQ(r.index_count, 3);
            }
            // The wheel sits at the pivot, mirrored with the variant; its sub-meshes keep
            // their classes.
            for (uint32_t i = 0; i < 3; ++i)
            {
                // The wheel is added before its suspension, so the first three records are its
                // opaque, glass and additive parts.
                EXPECT_EQ(list.meshes.get(i).material_class, i);
                EXPECT_EQ(list.meshes.get(i).world.m[12], flags ? -0.5 : 0.5);
            }
        }
    }
}

TEST_F(definition_drawing, a_shared_mesh_adds_a_record_per_sub_mesh_and_nothing_when_absent)
{
    // Three states of a handle: never loaded, loaded from a file that does not exist, and loaded
    // from a real one. The first two must add nothing.
    mm_shared_data<c_resource_mesh> empty, missing, part;
    resources.load_mesh(m_files, mm_string("meshes/none.mesh"), missing);
    resources.load_mesh(m_files, mm_string("meshes/part.mesh"), part);
    mm_mat4_f64 world;
    // The helper returns a reference into the matrix, so this assignment moves the mesh by 10
    // along x.
    math_mat4_f64_translation(world) = {10.0, 0.0, 0.0};
    const uint32_t colors[3] = {1, 2, 3};
    c_mesh_render_list list;
    render_list_add_mesh_handle(list, world, world, empty, colors[0], colors[1], colors[2], 1, 0, 1);
    render_list_add_mesh_handle(list, world, world, missing, colors[0], colors[1], colors[2], 1, 0, 1);
    EXPECT_TRUE(list.meshes.empty());
    render_list_add_mesh_handle(list, world, world, part, colors[0], colors[1], colors[2], 1, 0, 1);
    ASSERT_EQ(list.meshes.size(), 3u);
    // The second record is the glass sub-mesh, the triangle at height 1.
    const mesh_draw_record& glass = list.meshes.get(1);
    EXPECT_EQ(glass.material_class, 1u);
    EXPECT_EQ(glass.colors[2], 3u);
    EXPECT_EQ((std::vector<int>(glass.flags, glass.flags + 5)), (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(glass.extra_pass, 1);
    // The sub-mesh spans x from 0 to 1 and y = 1, so after the move its bounds begin at x = 10
    // while y stays 1.
    EXPECT_EQ(glass.world_bounds.min.x, 10.0);
    EXPECT_EQ(glass.world_bounds.max.y, 1.0);
    // Both handles that went through load_mesh are released, the one without a file as well.
    resources.release_mesh(missing);
    resources.release_mesh(part);
}

TEST_F(definition_drawing, the_editor_mesh_of_a_camera_follows_only_a_mirror_in_y)
{
    test_definition_variants v = load_variants("<definition type=\"42\" mesh_editor_only_name=\"meshes/part.mesh\"/>");
    struct fixture
    {
        uint8_t flags;
        double y;
        uint8_t cull;
    };
    // A mirror in x or z is ignored. Flags 3 mirror x and y, but only y is applied, so a single
    // axis is flipped and the no-cull byte is 1, where an ordinary mesh under flags 3 would have
    // 0.
    for (const fixture& f : {fixture{1, 1, 0}, fixture{2, -1, 1}, fixture{3, -1, 1}, fixture{4, 1, 0}})
    {
        c_mesh_render_list list;
        v[f.flags]->draw_editor_mesh(list, mm_mat4_f64{});
        ASSERT_EQ(list.meshes.size(), 3u);
        EXPECT_EQ(list.meshes.get(0).world.m[0], 1.0);
        EXPECT_EQ(list.meshes.get(0).world.m[5], f.y);
        EXPECT_EQ(list.meshes.get(0).flags[2], f.cull) << int(f.flags);
    }
}

TEST_F(definition_drawing, baked_geometry_keeps_the_classes_apart_and_turns_with_the_mirror)
{
    test_definition_variants v = load_variants("<definition type=\"9\" mesh_data_name=\"meshes/part.mesh\"/>");
    struct fixture
    {
        uint8_t flags;
        std::vector<uint16_t> indices;
        float x_of_third;
    };
    // One mirrored axis reverses the order of the corners to 2, 1, 0 so that the triangle still
    // faces outwards; two mirrors cancel and the order stays. The third corner moves from x = 1 to
    // -1 in both cases.
    for (const fixture& f : {fixture{1, {2, 1, 0}, -1.0f}, fixture{3, {0, 1, 2}, -1.0f}, fixture{0, {0, 1, 2}, 1.0f}})
    {
        SCOPED_TRACE(int(f.flags));
        body_mesh_geometry g;
        v[f.flags]->append_mesh_data_geometry(g, mm_mat4{}, paint_1, 0, 0, 0);
        const std::pair<const mm_queue<mm_vf_pos_clr_normal>*, const mm_queue<uint16_t>*> pairs[3] = {
            {&g.opaque_vertices, &g.opaque_indices},
            {&g.glass_vertices, &g.glass_indices},
            {&g.additive_vertices, &g.additive_indices}};
        for (uint32_t c = 0; c < 3; ++c)
        {
            const auto& [vertices, indices] = pairs[c];
            // Each class gets its own vertices, so its indices start again from 0, though in the
            // mesh file they start at 0, 3 and 6.
            ASSERT_EQ(vertices->size(), 3u);
            std::vector<uint16_t> got;
            for (uint16_t index : *indices)
                got.push_back(index);
            EXPECT_EQ(got, f.indices);
            // The height equals the class, and bit 2 of the flags negates it: the additive
            // triangle lies at 2, or at -2 under flags 3.
            EXPECT_EQ(vertices->get(0).y, float(f.flags & 2 ? -int(c) : int(c))) << "the class's own triangle";
            EXPECT_EQ(vertices->get(2).x, f.x_of_third);
            // The mesh holds the paint key colour; baking puts the block's paint in its place.
            EXPECT_EQ(vertices->get(0).color, paint_1);
        }
    }
}

TEST_F(definition_drawing, a_block_bakes_the_main_set_in_its_paint_and_counts_what_it_bakes)
{
    // Loading gives blocks no meshes, so a part's definition becomes a block once loaded.
    test_definition_variants v = load_variants("<definition type=\"9\" mesh_data_name=\"meshes/part.mesh\"/>");
    for (int i = 0; i < 8; ++i)
        v[i]->type = vehicle_component_type_block;
    c_scene_vehicle_component_block block;
    // A mirrored variant is used, so counting and baking also have to reach meshes that variant 0
    // holds.
    block.set_definition(v[1]);
    block.color_base = math_color8_from_u32(paint_1);
    // Three classes of three vertices each.
    EXPECT_EQ(block.get_mesh_vertex_count(false), 9u);
    // No file fills the alternative set: nothing is counted and nothing baked.
    EXPECT_EQ(block.get_mesh_vertex_count(true), 0u);
    body_mesh_geometry g;
    block.write_mesh_vertices(g, mm_mat4{}, true);
    EXPECT_TRUE(g.opaque_vertices.empty());
    block.write_mesh_vertices(g, mm_mat4{}, false);
    // The sum over the classes must equal the count reported above, as the two describe the same
    // bake.
    ASSERT_EQ(g.opaque_vertices.size() + g.glass_vertices.size() + g.additive_vertices.size(), 9u);
    EXPECT_EQ(g.opaque_vertices.get(0).color, paint_1);
}

TEST_F(definition_drawing, a_body_bakes_a_block_mesh_into_the_chunk_of_its_origin)
{
    test_definition_variants v = load_variants("<definition type=\"9\" mesh_data_name=\"meshes/part.mesh\"/>");
    component_definition& definition = *v[0];
    definition.type = vehicle_component_type_block;
    // Two cells across a chunk border: the mesh goes only where the origin is.
    for (const mm_vec3_s32 cell : {mm_vec3_s32{0, 0, 0}, mm_vec3_s32{1, 0, 0}})
        definition.voxels.emplace_back()->position = cell;
    // Declared after the variants and so destroyed before them: the body is gone before the
    // definition its block was given.
    c_scene_vehicle_body body;
    auto* block = new c_scene_vehicle_component_block();
    block->set_definition(&definition);
    // The definition's cells 0 and 1 land on 15 and 16. Chunk 0 ends at 15, so the origin is in it
    // and the second cell is not.
    block->voxel_position = {15, 0, 0};
    block->color_base = math_color8_from_u32(paint_1);
    ASSERT_TRUE(body.add_component(block));
    mm_queue_owned<body_mesh_built_chunk> surface;
    mm_queue_owned<body_mesh_built_chunk> damage;
    body.build_render_geometry(surface, damage, 0);
    // One chunk and not two, although the block reaches into the next: baking the mesh once per
    // cell would draw it twice.
    ASSERT_EQ(surface.size(), 1u);
    EXPECT_EQ(surface.get(0)->position.x, 0);
    const body_mesh_geometry_entry& entry = *surface.get(0)->entries.get(0);
    ASSERT_EQ(entry.total_vertex_count(), 9u);
    EXPECT_EQ(entry.vertices[0].get(0).color, paint_1);
    // Indices count within their own class, so each must stay below the vertex count of that class
    // and not of the whole entry.
    for (int set = 0; set < 3; ++set)
        for (uint16_t index : entry.indices[set])
            EXPECT_LT(index, entry.vertices[set].size());
}

} // namespace
