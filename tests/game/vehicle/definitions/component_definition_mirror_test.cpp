/*
 * Checks how a definition is reflected when it is loaded with mirror flags. One XML file that
 * holds each kind of mirrored entry is loaded once per variant, and the results are compared with
 * values worked out by hand. The last test calls the surface functions directly, which shows the
 * two steps behind a mirrored surface: a new turn for its face, then a new shape that may add
 * further quarter turns.
 */
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/surfaces/surface_mirror.h"

#include "support/definition_files.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using component_definition_mirror = test_definition_files;

// These are bits, so variants can be combined with |, as the last row of the table does.
constexpr uint8_t x_mirror = 1;
constexpr uint8_t y_mirror = 2;
constexpr uint8_t z_mirror = 4;

// One file with every entry the mirror moves, loaded in each variant below.
const char* const mirrored_file =
    "<definition type=\"13\" door_lower_limit=\"-0.5\" door_upper_limit=\"1.5\">"
    "<surfaces>"
    "<surface orientation=\"0\" rotation=\"1\"><position x=\"2\" y=\"1\"/></surface>"
    "<surface orientation=\"4\" rotation=\"1\"/>"
    "<surface orientation=\"2\" shape=\"9\"/>"
    "</surfaces>"
    "<buoyancy_surfaces><surface orientation=\"2\" rotation=\"2\" shape=\"35\"/></buoyancy_surfaces>"
    "<logic_nodes>"
    "<logic_node type=\"4\" orientation=\"0\"><position x=\"1\" y=\"2\" z=\"3\"/></logic_node>"
    "<logic_node type=\"2\" orientation=\"0\"/>"
    "<logic_node type=\"1\" orientation=\"2\"/>"
    "</logic_nodes>"
    "<voxels>"
    "<voxel buoy_pipes=\"1\" flags=\"1\"><position x=\"1\"/></voxel>"
    "<voxel><position x=\"2\"/></voxel>"
    "</voxels>"
    "<bb_physics_min x=\"-0.5\"/><bb_physics_max x=\"1\" y=\"0.25\" z=\"0.25\"/>"
    "<seat_front x=\"0.5\" y=\"0.25\" z=\"1\"/>"
    "<seat_camera x=\"0.5\"/>"
    "<jet_engine_connections_next><j><pos x=\"1\"/><normal z=\"1\"/></j></jet_engine_connections_next>"
    "</definition>";

// Gives both lists one numbering: 0 to 2 are the surfaces and 3 onwards the buoyancy surfaces.
// This relies on the file above having exactly three surfaces, so adding one there means changing
// the 3 here.
const component_surface_definition& surface(const component_definition& d, uint32_t i)
{
    return i < 3 ? **d.surfaces.at(i) : **d.buoyancy_surfaces.at(i - 3);
}

// Also checks the stored matrix, which is derived from face and turn and would be stale if the
// mirror changed those two without rebuilding it.
void expect_surface(const component_definition& d, uint32_t i, int32_t face, int32_t turn, int32_t shape)
{
    SCOPED_TRACE(i);
    const component_surface_definition& s = surface(d, i);
    EXPECT_EQ(s.orientation, face);
    EXPECT_EQ(s.rotation, turn);
    EXPECT_EQ(s.shape, shape);
    EXPECT_TRUE(math_mat3_s32_equal(s.rotation_matrix, block_rotation_matrix_from_face_and_turn(face, turn)));
}

// Entries without a component on the mirrored axis are checked as well, because leaving them alone
// is part of the rule.
TEST_F(component_definition_mirror, each_variant_reflects_its_entries)
{
    struct variant
    {
        const char* what;
        uint8_t mirror_flags;
        std::function<void(const component_definition&)> check;
    };
    const variant variants[] = {
        {"variant 0 is not mirrored", 0,
         [](const component_definition& d) {
             expect_surface(d, 0, 0, 1, 0);
             expect_surface(d, 2, 2, 0, 9);
             expect_surface(d, 3, 2, 2, 35);
             EXPECT_EQ(d.voxel_min.x, 0) << "the origin counts after parsing";
             EXPECT_EQ(d.voxel_max.x, 2);
             EXPECT_EQ(d.door_flipped, false);
         }},
        {"x mirror", x_mirror,
         [](const component_definition& d) {
             // Face 0 becomes its opposite, 1, and turn 1 becomes (3 - 1) mod 4 = 2.
             expect_surface(d, 0, 1, 2, 0);
             EXPECT_EQ(surface(d, 0).position.x, -2);
             EXPECT_EQ(surface(d, 0).position.y, 1);
             // Face 4 looks along z, so an x mirror keeps the face, yet the turn still changes
             // from 1 to 2.
             expect_surface(d, 1, 4, 2, 0);
             // The x mirror moves bit 0 to bit 3, while the y and z variants leave it where it is.
             EXPECT_EQ(d.voxels.at(0)->buoy_pipes, 0b001000u);
             EXPECT_EQ(d.voxels.at(0)->position.x, -1);
             // The exact extent of the mirrored voxels, without the origin.
             EXPECT_EQ(d.voxel_min.x, -2);
             // The voxels at 1 and 2 move to -1 and -2. Had the origin been included, as it is
             // after parsing, the maximum would be 0.
             EXPECT_EQ(d.voxel_max.x, -1);
             // The voxel at 1 alone has the physics flag, so both ends of the physics range meet
             // at -1.
             EXPECT_EQ(d.voxel_physics_min.x, -1);
             EXPECT_EQ(d.voxel_physics_max.x, -1);
             EXPECT_EQ(d.voxel_min.y, 0);
             EXPECT_EQ(d.logic_nodes.at(0)->orientation, 0) << "electric nodes keep their face";
             EXPECT_EQ(d.logic_nodes.at(0)->position.x, -1);
             EXPECT_EQ(d.logic_nodes.at(1)->orientation, 1) << "torque nodes turn with the mirror";
             // Negating the range -0.5 to 1 gives 0.5 to -1, so the ends must also trade places to
             // keep the minimum below the maximum.
             EXPECT_EQ(d.bb_physics_min.x, -1.0f);
             EXPECT_EQ(d.bb_physics_max.x, 0.5f);
             EXPECT_EQ(d.bb_physics_max.y, 0.25f);
             // The door limits react to the z mirror and not to x, so they keep the file's values
             // here.
             EXPECT_EQ(d.door_lower_limit, -0.5f);
             EXPECT_EQ(d.door_upper_limit, 1.5f);
             EXPECT_EQ(d.door_flipped, false);
             EXPECT_EQ(d.seat_front.x, -0.5f);
             EXPECT_EQ(d.seat_camera.x, 0.5f) << "the seated camera is left alone";
             EXPECT_EQ(d.jet_engine_connections_next.at(0)->pos.x, -1);
             EXPECT_EQ(d.aux_voxel_a.y, 2);
         }},
        {"y mirror", y_mirror,
         [](const component_definition& d) {
             // Two steps meet here. The mirror in y gives turn 3 on face 3, and the change of
             // shape from 9 to 11 adds 1, so 3 + 1 = 4 wraps to 0.
             expect_surface(d, 2, 3, 0, 11);
             EXPECT_EQ(d.voxels.at(0)->buoy_pipes, 0b000001u);
             EXPECT_EQ(d.logic_nodes.at(2)->orientation, 2) << "number nodes keep their face";
             // The file has no such key, so the 2 seen in the x variant is a starting value; the
             // mirror applies to those as well.
             EXPECT_EQ(d.aux_voxel_a.y, -2);
             EXPECT_EQ(d.seat_front.y, -0.25f);
         }},
        {"z mirror", z_mirror,
         [](const component_definition& d) {
             expect_surface(d, 0, 0, 0, 0);
             expect_surface(d, 1, 5, 0, 0);
             // Turn 2 first becomes 1, then shape 35 turning into 39 adds 3, and 4 wraps to 0.
             expect_surface(d, 3, 2, 0, 39);
             EXPECT_EQ(d.voxels.at(0)->buoy_pipes, 0b000001u);
             // The range -0.5 to 1.5 is negated and its ends are swapped, giving -1.5 to 0.5;
             // door_flipped records that this happened.
             EXPECT_EQ(d.door_lower_limit, -1.5f);
             EXPECT_EQ(d.door_upper_limit, 0.5f);
             EXPECT_EQ(d.door_flipped, true);
             EXPECT_EQ(d.jet_engine_connections_next.at(0)->normal.z, -1);
             EXPECT_EQ(d.aux_voxel_b.z, -1);
         }},
        {"x then z", x_mirror | z_mirror,
         [](const component_definition& d) {
             // Each axis has its effect independently: bit 3, face 1 and position -2 come from x,
             // the flipped door from z.
             EXPECT_EQ(d.voxels.at(0)->buoy_pipes, 0b001000u);
             EXPECT_EQ(d.logic_nodes.at(1)->orientation, 1);
             EXPECT_EQ(d.door_flipped, true);
             EXPECT_EQ(surface(d, 0).position.x, -2);
         }},
    };
    for (const variant& v : variants)
    {
        SCOPED_TRACE(v.what);
        // Loaded anew for each row, since mirroring an already mirrored definition would add one
        // reflection to another.
        std::unique_ptr<component_definition> d = load(mirrored_file, v.mirror_flags);
        v.check(*d);
    }
}

TEST_F(component_definition_mirror, a_variant_without_physics_voxels_keeps_an_empty_physics_range)
{
    std::unique_ptr<component_definition> d = load("<definition><voxels><voxel/></voxels></definition>", y_mirror);
    // The minimum stays above the maximum, which marks the range as empty. An unmirrored
    // definition without physics voxels has 0 to 0 instead, so code that reads this range has to
    // cope with both.
    EXPECT_EQ(d->voxel_physics_min.x, 256);
    EXPECT_EQ(d->voxel_physics_max.z, -256);
    EXPECT_EQ(d->voxel_min.x, 0);
    EXPECT_EQ(d->voxel_max.x, 0);
}

// The functions work on plain numbers, so shapes and turns that the file above does not use can be
// tried here.
TEST(surface_mirror, turns_and_shapes_follow_the_shape_class)
{
    struct turn_case
    {
        int32_t rotation, face, shape, sx, sy, sz, turn;
    };
    // One sign is -1 for the mirrored axis. Signs that are all 1 do not mean an unchanged turn:
    // the row with rotation 7 is treated as 0 and still yields 2.
    const turn_case turns[] = {
        {1, 1, 0, -1, 1, 1, 2},   // class 0 in x: (3 - 1) mod 4
        {1, 4, 0, 1, 1, -1, 0},   // class 0 in z
        {0, 3, 9, 1, -1, 1, 3},   // in y on a side face
        {0, 5, 9, 1, -1, 1, 1},   // in y on a z face
        {2, 2, 35, 1, 1, -1, 1},  // class 2 in z
        {3, 0, 6, -1, 1, 1, 1},   // class 1 in x: (0 - 3) mod 4
        {7, 0, 6, 1, 1, 1, 2},    // a turn outside 1 to 3 counts as 0
        {-1, 0, 21, 1, 1, -1, 2}, //
    };
    for (const turn_case& c : turns)
        EXPECT_EQ(mirrored_surface_turn(c.rotation, c.face, c.shape, c.sx, c.sy, c.sz), c.turn)
            << c.shape << " " << c.rotation;

    struct shape_case
    {
        int32_t shape, mirrored, added;
    };
    // The shapes fall into groups: some swap for a partner and add 1 or 3 turns, 33 and 66 keep
    // their number but add 2, and the rest, a negative one included, pass through untouched.
    const shape_case shapes[] = {{9, 11, 1},  {12, 10, 1}, {13, 17, 1}, {20, 16, 1}, {33, 33, 2}, {66, 66, 2},
                                 {35, 39, 3}, {42, 38, 3}, {55, 59, 3}, {62, 58, 3}, {1, 1, 0},   {47, 47, 0},
                                 {67, 67, 0}, {-4, -4, 0}};
    for (const shape_case& c : shapes)
    {
        int32_t shape = c.shape;
        // Starting at 10 shows that the function adds to the turn it is given and does not wrap
        // it: 10 + 3 stays 13, so wrapping to 0 to 3 is left to the caller.
        int32_t turn = 10;
        mirror_surface_shape(shape, turn);
        EXPECT_EQ(shape, c.mirrored) << c.shape;
        EXPECT_EQ(turn, 10 + c.added) << c.shape;
    }

    // Faces come in opposite pairs, 0 with 1 and 2 with 3, and a mirror along a pair's axis swaps
    // its two members.
    EXPECT_EQ(mirror_face_index(0, {-1, 1, 1}), 1);
    EXPECT_EQ(mirror_face_index(3, {1, -1, 1}), 2);
    EXPECT_EQ(mirror_face_index(9, {-1, 1, 1}), 1) << "outside 0 to 5 counts as +x";
    // Face 9 is first taken as 0, and a z mirror leaves that alone, so the result is 0 and the odd
    // value does not come back out.
    EXPECT_EQ(mirror_face_index(9, {1, 1, -1}), 0);
}

} // namespace
