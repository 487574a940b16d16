/*
 * Builds small bodies from hand-made definitions and checks what build_door_seal_records leaves in
 * body.door_seals and body.turrets. Frame pieces placed cell by cell form closed, gapped or
 * misleading loops, while single doors and turret parts get their record straight from the
 * definition. A closed door frame gives a seal record that its switch points back to; a ring loop
 * gives a turret ring instead, whose sealed flag is settled later by the hull build.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_custom.h"
#include "tests/support/hull_fixture.h"

#include <gtest/gtest.h>

namespace
{

// Quarter turns about +z: row i is axis i in body axes.
const int32_t turn_0[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// For example, this turn takes a corner's arm along -x to -y and its arm along +y to -x.
const int32_t turn_90[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
const int32_t turn_180[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
const int32_t turn_270[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};

// door_type sets the piece's role in the loops below: 0 is a frame straight, 1 a frame corner, 2 a
// ring straight, 3 a ring corner and 4 the frame's switch. With hull_faces, every cell also gets a
// surface in each of the six directions, which the ring test needs for sealing.
std::unique_ptr<component_definition> frame_piece(int32_t door_type, std::initializer_list<mm_vec3_s32> cells,
                                                  bool hull_faces = false)
{
    auto definition = make_test_definition(cells, {}, vehicle_component_type_door_custom);
    definition->custom_door_type = door_type;
    if (hull_faces)
        for (const mm_vec3_s32& c : cells)
            add_test_buoyancy_surfaces(*definition, {{c, 0, 1}, {c, 1, 1}, {c, 2, 1}, {c, 3, 1}, {c, 4, 1}, {c, 5, 1}});
    return definition;
}

struct frame_fixture : hull_fixture
{
    // Corners own their two arm cells; switches their second cell.
    std::unique_ptr<component_definition> corner = frame_piece(1, {{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}});
    std::unique_ptr<component_definition> straight = frame_piece(0, {{0, 0, 0}});
    std::unique_ptr<component_definition> lever = frame_piece(4, {{0, 0, 0}, {-1, 0, 0}});

    // The body takes over the component and the returned pointer is borrowed. The check is an
    // EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    c_scene_vehicle_component_base* place(const component_definition& d, const mm_vec3_s32& v, const int32_t* r)
    {
        c_scene_vehicle_component_base* component = make_test_component(d, v, r).release();
        EXPECT_TRUE(body.add_component(component));
        return component;
    }

    // The frame round the 6 x 4 cells from the origin in the z = 0 plane; the switch sits
    // in the top row and the bottom row's straight at (2, 0) can be left out.
    c_scene_vehicle_component_base* add_frame(bool with_gap)
    {
        // Together the pieces fill the rim without overlap. In the bottom row the corner at x = 0
        // also fills 1, the straights fill 2 and 3, and the corner at 5 also fills 4; in the top
        // row the switch at 3 also fills 2.
        place(*corner, {5, 0, 0}, turn_0);
        place(*corner, {5, 3, 0}, turn_90);
        place(*corner, {0, 3, 0}, turn_180);
        place(*corner, {0, 0, 0}, turn_270);
        if (!with_gap)
            place(*straight, {2, 0, 0}, turn_0);
        place(*straight, {3, 0, 0}, turn_0);
        return place(*lever, {3, 3, 0}, turn_0);
    }
};

TEST(door_seal_records, closed_frame_loop_gives_one_record_inside_the_frame)
{
    frame_fixture f;
    auto* lever = static_cast<c_scene_vehicle_component_door_custom*>(f.add_frame(false));
    f.body.build_door_seal_records(7);
    ASSERT_EQ(f.body.door_seals.size(), 1u);
    const vehicle_door_seal& seal = *f.body.door_seals.get(0);
    EXPECT_EQ(seal.normal.z, 1);
    // The first corner leaves along -x: that edge is flipped to +x with a positive length.
    EXPECT_EQ(seal.edge_1.x, 1);
    EXPECT_EQ(seal.edge_2.y, 1);
    // Lengths count the steps from the first cell to the last, not the cells: the 6 x 4 frame
    // leaves an opening of 4 x 2 cells starting at (1, 1), so 3 and 1.
    EXPECT_EQ(seal.length_1, 3);
    EXPECT_EQ(seal.length_2, 1);
    EXPECT_EQ(seal.corner.x, 1);
    EXPECT_EQ(seal.corner.y, 1);
    EXPECT_EQ(seal.corner.z, 0);
    EXPECT_EQ(seal.vehicle_id, 7u);
    EXPECT_EQ(seal.check_clearance, 1);
    EXPECT_EQ(seal.is_open, 1);
    EXPECT_EQ(seal.joins_partner, 0);
    EXPECT_EQ(lever->door_seal, &seal);
    EXPECT_TRUE(f.body.turrets.empty());
}

TEST(door_seal_records, frame_loop_with_a_missing_piece_gives_none)
{
    frame_fixture f;
    auto* lever = static_cast<c_scene_vehicle_component_door_custom*>(f.add_frame(true));
    f.body.build_door_seal_records(1);
    EXPECT_TRUE(f.body.door_seals.empty());
    EXPECT_EQ(lever->door_seal, nullptr);
}

TEST(door_seal_records, frame_pieces_circling_without_closing_end_the_walk)
{
    // A forged corner whose in-walk runs into a ring of pieces that never comes back to it:
    // its own cell is jumped over by a corner that lacks its out-arm cell.
    frame_fixture f;
    auto lone = frame_piece(1, {{0, 0, 0}});
    auto armless = frame_piece(1, {{0, 0, 0}, {-1, 0, 0}});
    // The ring passes through (1, 0), (4, 0), (4, 3), (-1, 3) and (-1, 0). That last corner leads
    // two cells on, to (1, 0) again, and so skips the lone corner at (0, 0). A walk that stopped
    // only on reaching its start would never end.
    f.place(*lone, {0, 0, 0}, turn_180);
    f.place(*f.straight, {1, 0, 0}, turn_0);
    f.place(*f.straight, {2, 0, 0}, turn_0);
    f.place(*f.corner, {4, 0, 0}, turn_0);
    f.place(*f.corner, {4, 3, 0}, turn_90);
    f.place(*f.straight, {2, 3, 0}, turn_0);
    f.place(*f.straight, {1, 3, 0}, turn_0);
    f.place(*f.corner, {-1, 3, 0}, turn_180);
    f.place(*armless, {-1, 0, 0}, turn_270);
    f.body.build_door_seal_records(1);
    EXPECT_TRUE(f.body.door_seals.empty());
}

TEST(door_seal_records, doors_and_turret_parts_give_one_record_each)
{
    struct row
    {
        int32_t type;
        const char* name;
        uint8_t joins;
        uint8_t open;
    };
    // Of the three, only the plain door does not join a partner, and only the turret part starts
    // open.
    for (const row& r : {row{vehicle_component_type_door, "door", 0, 0},
                         row{vehicle_component_type_door_dock, "door_dock", 1, 0},
                         row{vehicle_component_type_multibody, "multibody_turret_small_a", 1, 1}})
    {
        hull_fixture f;
        auto definition = make_test_definition({{0, 0, 0}}, {}, r.type);
        definition->file_name = mm_string(r.name);
        definition->custom_door_type = 5;
        // The record's corner is this position moved by the component's cell: (2, 0, 0) + (0, 0,
        // 1) = (2, 0, 1). The side distance of 3 comes back as length_1.
        definition->door_base_pos = {0, 0, 1};
        definition->door_side_dist = 3;
        c_scene_vehicle_component_base* component = f.add(*definition, {2, 0, 0});
        f.body.build_door_seal_records(4);
        ASSERT_EQ(f.body.door_seals.size(), 1u) << r.name;
        const vehicle_door_seal& seal = *f.body.door_seals.get(0);
        EXPECT_EQ(seal.corner.x, 2) << r.name;
        EXPECT_EQ(seal.corner.z, 1) << r.name;
        EXPECT_EQ(seal.normal.z, 1) << r.name;
        EXPECT_EQ(seal.edge_1.x, 1) << r.name;
        EXPECT_EQ(seal.edge_2.y, 1) << r.name;
        EXPECT_EQ(seal.length_1, 3) << r.name;
        EXPECT_EQ(seal.length_2, 1) << r.name;
        EXPECT_EQ(seal.joins_partner, r.joins) << r.name;
        EXPECT_EQ(seal.is_open, r.open) << r.name;
        EXPECT_EQ(seal.check_clearance, 0) << r.name;
        // as_multibody gives null for the two door types, whose back pointer lives in a different
        // class.
        if (auto* multibody = component->as_multibody())
            EXPECT_EQ(multibody->door_seal, &seal);
        else
            EXPECT_EQ(static_cast<c_scene_vehicle_component_door*>(component)->door_seal, &seal);
    }
}

TEST(door_seal_records, ring_loop_gives_a_ring_sealed_by_full_faces)
{
    for (bool centre : {false, true})
    {
        hull_fixture f;
        auto corner = frame_piece(3, {{0, 0, 0}}, true);
        auto straight = frame_piece(2, {{0, 0, 0}}, true);
        // Eight one-cell pieces make a 3 x 3 rim round the cell (1, 1), with the straights on the
        // left and right sides turned by 90 degrees. The extents are steps again, so three cells
        // give 2.
        for (const auto& [v, r] : {std::pair{mm_vec3_s32{2, 0, 0}, turn_0}, {{2, 2, 0}, turn_90},
                                   {{0, 2, 0}, turn_180}, {{0, 0, 0}, turn_270}})
            EXPECT_TRUE(f.body.add_component(make_test_component(*corner, v, r).release()));
        for (const auto& [v, r] : {std::pair{mm_vec3_s32{1, 0, 0}, turn_0}, {{1, 2, 0}, turn_0},
                                   {{0, 1, 0}, turn_90}, {{2, 1, 0}, turn_90}})
            EXPECT_TRUE(f.body.add_component(make_test_component(*straight, v, r).release()));
        if (centre)
            f.add(*f.cube, {1, 1, 0});
        f.body.build_door_seal_records(1);
        EXPECT_TRUE(f.body.door_seals.empty());
        ASSERT_EQ(f.body.turrets.size(), 1u);
        const vehicle_turret_ring& ring = *f.body.turrets.get(0);
        EXPECT_EQ(ring.body, &f.body);
        EXPECT_EQ(ring.normal.z, 1);
        EXPECT_EQ(ring.step_1.x, 1);
        EXPECT_EQ(ring.step_2.y, 1);
        EXPECT_EQ(ring.extent_1, 2);
        EXPECT_EQ(ring.extent_2, 2);
        EXPECT_EQ(ring.base_corner.x, 0);
        EXPECT_EQ(ring.sealed, 0);
        // Recording the ring leaves it unsealed. The hull build then decides, and only the variant
        // with a cube filling the centre cell ends up sealed. The reference is read again
        // afterwards, so the build must keep the same ring object.
        f.build();
        EXPECT_EQ(ring.sealed, centre ? 1 : 0);
    }
}

} // namespace
