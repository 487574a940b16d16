/*
 * Tests how a vehicle body keeps its blocks in memory: which cells a block may take and how a
 * refused one is undone, how blocks are removed, and what is worked out from them, namely bounds,
 * mass, hidden faces, coupling partners and mesh chunks. Blocks come from small definitions made
 * in the test rather than from files. A definition is kept alive beside the body, the component is
 * built from it and offered to add_component, and the body owns it only if that returns true; the
 * voxel map and the component list must then agree.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/ports/c_vehicle_component_coupling.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Adds a component and hands back the pointer the body now owns (null when refused).
c_scene_vehicle_component_base* add(c_scene_vehicle_body& body, const component_definition& definition,
                                    const mm_vec3_s32& voxel, const int32_t* rotation = nullptr)
{
    // On refusal the unique_ptr still owns the component and frees it on return; on success it is
    // released, because the body will delete it.
    auto component = make_test_component(definition, voxel, rotation);
    if (!body.add_component(component.get()))
        return nullptr;
    return component.release();
}

TEST(vehicle_body, placement_range_and_rollback)
{
    auto cube = make_test_cube();
    struct
    {
        // A cell coordinate may run from -255 to 255 on each axis; 256 is the first refused value
        // on either side, and the largest int32 checks that the range test itself does not
        // overflow.
        mm_vec3_s32 voxel;
        bool placed;
    } cases[] = {{{255, 0, 0}, true},   {{-255, 0, 0}, true}, {{0, 255, -255}, true},
                 {{256, 0, 0}, false},  {{-256, 0, 0}, false}, {{0, 0, 256}, false},
                 {{0x7fffffff, 0, 0}, false}};
    for (const auto& c : cases)
    {
        c_scene_vehicle_body body;
        auto component = make_test_component(*cube, c.voxel);
        EXPECT_EQ(body.add_component(component.get()), c.placed) << c.voxel.x << "," << c.voxel.z;
        EXPECT_EQ(body.voxel_map.get_count(), c.placed ? 1u : 0u);
        EXPECT_EQ(body.components.size(), c.placed ? 1u : 0u);
        if (c.placed)
        {
            // The back pointer is set only when the block is accepted; a refused one stays null
            // and is freed by the test.
            EXPECT_EQ(component->body, &body);
            component.release();
        }
        else
        {
            EXPECT_EQ(component->body, nullptr);
        }
    }

    // A two-cell block whose second cell is taken leaves nothing of itself behind.
    c_scene_vehicle_body body;
    auto two = make_test_definition({{0, 0, 0}, {0, 0, -1}});
    // The cube holds (0, 0, -1), which is the second cell of the block offered next at the origin.
    ASSERT_NE(add(body, *cube, {0, 0, -1}), nullptr);
    auto refused = make_test_component(*two, {0, 0, 0});
    EXPECT_FALSE(body.add_component(refused.get()));
    // The count of 1 is the cube alone: the first cell, free when it was taken, has been given
    // back.
    EXPECT_EQ(body.voxel_map.get_count(), 1u);
    EXPECT_EQ(body.find_component_at_voxel({0, 0, 0}), nullptr);

    // Extreme rotations from a file neither overflow nor place.
    const int32_t wild[9] = {0x7fffffff, 0, 0, 0, 1, 0, 0, 0, 1};
    auto far = make_test_component(*two, {0x7fffffff, 0, 0}, wild);
    EXPECT_FALSE(body.add_component(far.get()));
    EXPECT_EQ(body.voxel_map.get_count(), 1u);
}

// Cells 1, 2 and 3 along x, y and z, so that a mixed-up rotation entry lands a cell elsewhere.
// A block whose last cell falls past the limit takes back the cells it placed before it.
TEST(vehicle_body, rotated_blocks_place_their_turned_cells_or_nothing)
{
    auto block = make_test_definition({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}});
    // Each row of three tells where one block axis ends up, so a cell turns into x * row 0 + y *
    // row 1 + z * row 2 before the block's position is added.
    const int32_t identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // x from -z, z from x.
    const int32_t turn_y[9] = {0, 0, 1, 0, 1, 0, -1, 0, 0};
    // x from -y, y from x.
    const int32_t turn_z[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    // Turned about y, cell (0, 0, 3) becomes 3 * (-1, 0, 0) = (-3, 0, 0) and from (10, -20, 30)
    // lands on (7, -20, 30). In the two refused cases the last cell reaches 253 + 3 = 256 and -253
    // - 3 = -256, one past the limit.
    struct
    {
        const char* name;
        const int32_t* rotation;
        mm_vec3_s32 voxel;
        std::vector<mm_vec3_s32> cells; // empty: refused
    } cases[] = {
        {"identity", identity, {10, -20, 30}, {{10, -20, 30}, {11, -20, 30}, {10, -18, 30}, {10, -20, 33}}},
        {"turned about y", turn_y, {10, -20, 30}, {{10, -20, 30}, {10, -20, 31}, {10, -18, 30}, {7, -20, 30}}},
        {"turned about z", turn_z, {10, -20, 30}, {{10, -20, 30}, {10, -19, 30}, {8, -20, 30}, {10, -20, 33}}},
        {"last cell past +z", identity, {0, 0, 253}, {}},
        {"last cell past -x once turned", turn_y, {-253, 0, 0}, {}},
    };
    for (const auto& c : cases)
    {
        c_scene_vehicle_body body;
        c_scene_vehicle_component_base* placed = add(body, *block, c.voxel, c.rotation);
        EXPECT_EQ(placed != nullptr, !c.cells.empty()) << c.name;
        // Comparing the total as well rules out stray cells the list does not name, and for a
        // refused block it must be 0.
        EXPECT_EQ(body.voxel_map.get_count(), uint32_t(c.cells.size())) << c.name;
        for (const mm_vec3_s32& cell : c.cells)
            EXPECT_EQ(body.find_component_at_voxel(cell), placed) << c.name << ", x " << cell.x;
    }
}

TEST(vehicle_body, voxel_entries_bounds_and_removal)
{
    c_scene_vehicle_body body;
    mm_aabb_f64 box{};
    // An empty body has no bounds, and the false result is how a caller learns that.
    EXPECT_FALSE(body.get_local_bounds(box));

    c_vehicle_voxel_entry entry;
    // The flag makes the entry non-empty; a default entry is refused further down.
    entry.set_flags(c_vehicle_voxel_entry::flag_solid);
    // Two of the four positions are accepted, which gives the count of 2 checked below. The far
    // positions that follow are picked for narrowing: 65537 and -65535 would both turn into 1 if
    // cut to 16 bits.
    for (int32_t v : {255, -255, 256, -256})
        EXPECT_EQ(body.add_voxel_entry(entry, {0, v, 0}), v == 255 || v == -255) << v;
    // A position far outside is refused, not wrapped onto a cell inside the limit; so are a
    // taken cell and the empty entry.
    for (const mm_vec3_s32& far : {mm_vec3_s32{65537, 0, 0}, mm_vec3_s32{0, -65535, 0}, mm_vec3_s32{0, 0, 32768}})
        EXPECT_FALSE(body.add_voxel_entry(entry, far));
    EXPECT_FALSE(body.add_voxel_entry(entry, {0, 255, 0}));
    EXPECT_FALSE(body.add_voxel_entry(c_vehicle_voxel_entry{}, {0, 0, 0}));
    EXPECT_EQ(body.voxel_map.get_count(), 2u);
    // These entries belong to no component, so they are cleared here or they would spoil the later
    // voxel counts.
    body.voxel_map.clear();

    auto cube = make_test_cube();
    c_scene_vehicle_component_base* a = add(body, *cube, {0, 0, 0});
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(body.get_local_bounds(box));
    // A cell is 0.25 wide and centred on its position, so cell 0 spans -0.125 to 0.125. Both
    // values are exact in binary, which allows a plain equality test.
    EXPECT_EQ(box.min.x, -0.125);
    EXPECT_EQ(box.max.z, 0.125);

    // A component that is not in the body but covers the same cell leaves the cell alone.
    auto stranger = make_test_component(*cube, {0, 0, 0});
    // Removal goes by the component itself and not by the cell it covers, so the false result
    // comes with the map and the list unchanged.
    EXPECT_FALSE(body.remove_component(stranger.get()));
    EXPECT_EQ(body.find_component_at_voxel({0, 0, 0}), a);
    EXPECT_EQ(body.components.size(), 1u);

    c_scene_vehicle_component_base* b = add(body, *cube, {1, 0, 0});
    c_scene_vehicle_component_base* c = add(body, *cube, {2, 0, 0});
    // detach_component hands ownership back to the caller, so the result goes into a unique_ptr.
    auto detached = std::unique_ptr<c_scene_vehicle_component_base>(body.detach_component(1));
    EXPECT_EQ(detached.get(), b);
    ASSERT_EQ(body.components.size(), 2u);
    EXPECT_EQ(body.components.get(0), a);
    // Later components move down and keep their order: c goes from index 2 to 1, so an index held
    // across a detach is no longer valid.
    EXPECT_EQ(body.components.get(1), c);
    EXPECT_EQ(body.find_component_at_voxel({1, 0, 0}), nullptr);
    // An index past the end gives null instead of touching the list.
    EXPECT_EQ(body.detach_component(5), nullptr);
    EXPECT_TRUE(body.remove_component(a));
    // Only the cell of c is left.
    EXPECT_EQ(body.voxel_map.get_count(), 1u);
}

TEST(vehicle_body, center_of_mass)
{
    c_scene_vehicle_body body;
    // The start values are neither 0 nor a possible mass, so the zeros prove that an empty body
    // writes both outputs and does not divide by its zero mass.
    mm_vec3 centre{1, 1, 1};
    float mass = -1.0f;
    body.compute_center_of_mass(centre, mass);
    EXPECT_EQ(mass, 0.0f);
    EXPECT_EQ(centre.x, 0.0f);

    auto light = make_test_cube();
    auto heavy = make_test_cube();
    heavy->mass = 3.0f;
    add(body, *light, {0, 0, 0});
    add(body, *heavy, {4, 0, 0});
    body.compute_center_of_mass(centre, mass);
    EXPECT_EQ(mass, 4.0f);
    // The heavy cube at cell 4 sits at 4 * 0.25 = 1.0, and the light one has mass 1, so the centre
    // is (1 * 0 + 3 * 1) / 4 = 0.75.
    EXPECT_FLOAT_EQ(centre.x, 0.75f);
}

TEST(vehicle_body, hidden_faces)
{
    // Owner at the origin with its +x face; the neighbour at (1, 0, 0) mirrored in x, so its
    // own +x face points back at the owner with the same vertices.
    const int32_t mirror_x[9] = {-1, 0, 0, 0, 1, 0, 0, 0, 1};
    // s goes into the owner's surface and t into the neighbour's. The test is not symmetric: 3
    // against 1 is hidden, while 1 against 3 stays visible, so swapping the two arguments changes
    // the result.
    struct
    {
        int32_t s;
        int32_t t;
        float nudge;
        bool hidden;
    } cases[] = {{1, 1, 0, true},  {1, 3, 0, false}, {3, 1, 0, true},     {3, 3, 0, true},
                 {9, 9, 0, true},  {9, 9, 0.01f, false}, {9, 1, 0, true}, {1, 9, 0, false},
                 {6, 1, 0, false}, {1, 6, 0, false}, {0, 3, 0, true}};
    for (const auto& c : cases)
    {
        auto a_def = make_test_definition({{0, 0, 0}}, {{{0, 0, 0}, 0, c.s}});
        auto b_def = make_test_definition({{0, 0, 0}}, {{{0, 0, 0}, 0, c.t}});
        // Moves one vertex of the neighbour only. The 9 against 9 pair is hidden when the vertices
        // agree and visible once they differ by 0.01.
        if (c.nudge != 0.0f)
            b_def->surfaces.get(0)->triangles.vertices.at(0)->y += c.nudge;
        auto a = make_test_component(*a_def, {0, 0, 0});
        auto b = make_test_component(*b_def, {1, 0, 0}, mirror_x);
        // The check needs just the surface and the two components; neither has been added to a
        // body.
        EXPECT_EQ(c_scene_vehicle_body::is_surface_hidden(*a_def->surfaces.get(0), *a, *b), c.hidden)
            << c.s << "/" << c.t << " nudge " << c.nudge;
    }

    // A neighbour face that does not point back does not hide.
    auto a_def = make_test_definition({{0, 0, 0}}, {{{0, 0, 0}, 0, 1}});
    // Same cells as before, but the face has orientation 2 and the block is not mirrored, so it
    // does not look back at the owner.
    auto b_def = make_test_definition({{0, 0, 0}}, {{{0, 0, 0}, 2, 1}});
    auto a = make_test_component(*a_def, {0, 0, 0});
    auto b = make_test_component(*b_def, {1, 0, 0});
    EXPECT_FALSE(c_scene_vehicle_body::is_surface_hidden(*a_def->surfaces.get(0), *a, *b));
}

// Two connectors facing each other along x, one coupling each.
TEST(vehicle_body, coupling_rules)
{
    struct side
    {
        uint32_t gender;
        bool required;
        bool bipolar;
        int32_t alignment;
    };
    // Genders 1 and 2 join each other but not themselves, and 0 joins 0 or 1. Alignment must match
    // when both sides require it, and a pair where only one side requires it does not join. With
    // the bipolar flag on one side, 2 also joins 3 but still not 4.
    struct
    {
        side k;
        side l;
        bool joined;
    } cases[] = {
        {{0, false, false, 2}, {0, false, false, 2}, true},  {{1, false, false, 2}, {2, false, false, 2}, true},
        {{1, false, false, 2}, {1, false, false, 2}, false}, {{2, false, false, 2}, {2, false, false, 2}, false},
        {{0, false, false, 2}, {1, false, false, 2}, true},  {{0, true, false, 2}, {0, true, false, 2}, true},
        {{0, true, false, 2}, {0, true, false, 3}, false},   {{0, true, true, 2}, {0, true, false, 3}, true},
        {{0, true, false, 2}, {0, true, true, 4}, false},    {{0, true, false, 2}, {0, false, false, 2}, false},
    };
    for (const auto& c : cases)
    {
        auto make = [](const side& s, int32_t orientation) {
            auto definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_connector);
            component_coupling_definition* coupling = definition->couplings.emplace_back();
            coupling->orientation = orientation;
            coupling->alignment = s.alignment;
            coupling->coupling_type = mm_string("connector");
            coupling->coupling_gender = s.gender;
            coupling->alignment_required = s.required;
            coupling->allow_bipolar_alignment = s.bipolar;
            return definition;
        };
        // Orientation 0 on the block at the origin looks along +x and orientation 1 on its
        // neighbour looks back, so the two couplings meet and only the rule under test decides.
        auto k_def = make(c.k, 0);
        auto l_def = make(c.l, 1);
        c_scene_vehicle_body body;
        c_vehicle_component_coupling k{k_def->couplings.at(0)};
        c_vehicle_component_coupling l{l_def->couplings.at(0)};
        // The cast holds because both definitions are of the connector type, whose component
        // derives from the extended base.
        auto* e = static_cast<c_scene_vehicle_component_extended_base*>(add(body, *k_def, {0, 0, 0}));
        auto* f = static_cast<c_scene_vehicle_component_extended_base*>(add(body, *l_def, {1, 0, 0}));
        ASSERT_NE(e, nullptr);
        ASSERT_NE(f, nullptr);
        // The component stores only the address of the local coupling; match_couplings works on
        // these lists, so they are filled before the call.
        e->couplings.push_back(&k);
        f->couplings.push_back(&l);
        body.match_couplings();
        // Both sides must name the other's component, so a link made in one direction only counts
        // as not joined.
        EXPECT_EQ(k.partner == f && l.partner == e, c.joined)
            << c.k.gender << "/" << c.l.gender << " " << c.k.required << c.l.required << " " << c.k.bipolar
            << c.l.bipolar << " " << c.k.alignment << "/" << c.l.alignment;
        EXPECT_EQ(k.partner_definition, c.joined ? l.definition : nullptr);
        // k and l are declared after the body and so are destroyed before it; the components must
        // drop the pointers while both still exist.
        e->couplings.clear();
        f->couplings.clear();
    }
}

TEST(vehicle_body, chunks_in_box)
{
    c_scene_vehicle_body body;
    mm_queue<body_mesh_chunk_ref> list;
    // The box crosses 0 on all three axes, and chunks are 16 cells wide, so it touches the ones
    // starting at -16 and 0 on each: 2 * 2 * 2 = 8.
    body.collect_chunks_in_box(list, {-1, -1, -1}, {1, 1, 1});
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list.get(0).position.x, -16);
    EXPECT_EQ(list.get(0).position.z, -16);
    // z changes fastest and x is still -16 in the first entry, so the list order is fixed and can
    // be checked by index.
    EXPECT_EQ(list.get(1).position.z, 0);
    EXPECT_EQ(list.get(7).position.x, 0);
    EXPECT_EQ(list.get(7).body, &body);
    // Collecting the same box into the same list again does not lengthen it, so calls for
    // overlapping areas can share one list.
    body.collect_chunks_in_box(list, {-1, -1, -1}, {1, 1, 1});
    EXPECT_EQ(list.size(), 8u);

    auto cube = make_test_cube();
    // Cell 15 is the last of its chunk in x, so the next chunk at 16 is touched too; y and z at 0
    // border the chunks at -16. That is two per axis again, 8 in all.
    c_scene_vehicle_component_base* component = add(body, *cube, {15, 0, 0});
    mm_queue<body_mesh_chunk_ref> around;
    c_scene_vehicle_body::collect_chunks_around_component(*component, around);
    EXPECT_EQ(around.size(), 8u);
}

} // namespace
