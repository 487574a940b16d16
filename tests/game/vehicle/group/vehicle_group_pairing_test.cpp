/*
 * Builds small vehicles and checks how a group ties together records that belong to different
 * bodies. The pairing tests put doorways and frames straight into the bodies, call pair_doorways
 * and read the pointers left on both sides. The companion test sends a jointed vehicle through
 * file bytes and a load first, so that its two parts are joined before records are attached to
 * them. In both cases the bodies own the records, and the tests keep plain pointers to inspect
 * them.
 */
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"
#include "tests/support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

namespace
{

// The normal and corner are fixed to the values the matching frames use, so edges and lengths are
// what a caller can vary. The body takes ownership, and the returned pointer is good for as long
// as the body keeps the record. The doorway starts open because a successful pairing is expected
// to set is_open to 0.
vehicle_door_seal* add_doorway(c_scene_vehicle_body& body, const mm_vec3_s32& edge_1, const mm_vec3_s32& edge_2,
                               int32_t length_1, int32_t length_2)
{
    auto* doorway = new vehicle_door_seal();
    doorway->normal = {0, 1, 0};
    doorway->corner = {2, 3, 4};
    doorway->edge_1 = edge_1;
    doorway->edge_2 = edge_2;
    doorway->length_1 = length_1;
    doorway->length_2 = length_2;
    doorway->is_open = 1;
    body.door_seals.push_back_owned(doorway);
    return doorway;
}

// Shares the corner {2, 3, 4} with add_doorway but takes the normal as a parameter, so a test can
// turn a frame away. The frame also gets a pointer to its body, which add_doorway does not set on
// a doorway.
vehicle_turret_ring* add_frame(c_scene_vehicle_body& body, const mm_vec3_s32& normal, const mm_vec3_s32& step_1,
                               const mm_vec3_s32& step_2, int32_t extent_1, int32_t extent_2)
{
    auto* frame = new vehicle_turret_ring();
    frame->body = &body;
    frame->normal = normal;
    frame->base_corner = {2, 3, 4};
    frame->step_1 = step_1;
    frame->step_2 = step_2;
    frame->extent_1 = extent_1;
    frame->extent_2 = extent_2;
    body.turrets.push_back_owned(frame);
    return frame;
}

bool same(const mm_vec3_s32& a, const mm_vec3_s32& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

} // namespace

// A doorway of one body meets the frame of another body that lies in the same place: the
// same normal and corner, and the same two edges with their lengths, in either order.
TEST(vehicle_group_pairing, a_doorway_pairs_with_the_free_frame_of_another_body_that_matches_it)
{
    const mm_vec3_s32 x{1, 0, 0}, z{0, 0, 1}, up{0, 1, 0}, down{0, -1, 0};
    struct row
    {
        const char* name;
        mm_vec3_s32 normal, step_1, step_2;
        int32_t extent_1, extent_2;
        bool pairs;
    };
    // The doorway is x with length 3 and z with length 2. "crosswise" gives z with 2 and x with 3,
    // the same rectangle named in the other order, so it pairs. The row after it gives z with 3
    // and x with 2: swapped, that is x with 2, which fits neither way. The last two rows each
    // change a single value of the straight match.
    for (const row& r : {row{"straight", up, x, z, 3, 2, true}, row{"crosswise", up, z, x, 2, 3, true},
                         row{"edges crosswise, lengths not", up, z, x, 3, 2, false},
                         row{"other normal", down, x, z, 3, 2, false}, row{"other length", up, x, z, 3, 1, false}})
    {
        c_scene_vehicle_group vehicle;
        c_scene_vehicle_body* hull = vehicle.add_body(1);
        c_scene_vehicle_body* turret = vehicle.add_body(2);
        vehicle_door_seal* doorway = add_doorway(*hull, x, z, 3, 2);
        // A matching frame of the doorway's own body is never its partner.
        vehicle_turret_ring* own = add_frame(*hull, up, x, z, 3, 2);
        vehicle_turret_ring* frame = add_frame(*turret, r.normal, r.step_1, r.step_2, r.extent_1, r.extent_2);

        vehicle.pair_doorways();
        EXPECT_EQ(own->partner, nullptr) << r.name;
        // An unmatched pair must be left exactly as built, with the doorway still open.
        if (!r.pairs)
        {
            EXPECT_EQ(doorway->facing, nullptr) << r.name;
            EXPECT_EQ(frame->partner, nullptr) << r.name;
            EXPECT_EQ(doorway->is_open, 1) << r.name;
            continue;
        }
        EXPECT_EQ(doorway->facing, frame) << r.name;
        EXPECT_EQ(frame->partner, doorway) << r.name;
        EXPECT_EQ(doorway->is_open, 0) << r.name;
        // A crosswise frame takes the doorway's order.
        EXPECT_TRUE(same(frame->step_1, x) && same(frame->step_2, z)) << r.name;
        // The extents have to swap together with the steps: the crosswise frame came in as 2 and 3
        // and must now read 3 and 2.
        EXPECT_EQ(frame->extent_1, 3) << r.name;
        EXPECT_EQ(frame->extent_2, 2) << r.name;
    }
}

TEST(vehicle_group_pairing, two_alike_doorways_take_two_alike_frames_one_each_and_pairing_again_changes_nothing)
{
    const mm_vec3_s32 x{1, 0, 0}, z{0, 0, 1}, up{0, 1, 0};
    c_scene_vehicle_group vehicle;
    c_scene_vehicle_body* hull = vehicle.add_body(1);
    c_scene_vehicle_body* first_turret = vehicle.add_body(2);
    c_scene_vehicle_body* second_turret = vehicle.add_body(3);
    vehicle_door_seal* a = add_doorway(*hull, x, z, 3, 2);
    vehicle_door_seal* b = add_doorway(*hull, x, z, 3, 2);
    // Crosswise on purpose: the first pairing reorders this frame, so the second one meets it in
    // its changed form.
    vehicle_turret_ring* first = add_frame(*first_turret, up, z, x, 2, 3);
    vehicle_turret_ring* second = add_frame(*second_turret, up, x, z, 3, 2);

    // Both doorways fit both frames, so the expected result rests on order: a, added first, gets
    // the frame of the earlier body. The repeated call must neither swap the partners nor release
    // them.
    vehicle.pair_doorways();
    vehicle.pair_doorways();
    EXPECT_EQ(a->facing, first);
    EXPECT_EQ(first->partner, a);
    EXPECT_EQ(b->facing, second);
    EXPECT_EQ(second->partner, b);
}

class vehicle_group_companions : public vehicle_lifecycle_test
{
protected:
    void SetUp() override { load_definitions({"01_block", "multibody_door_hinge_a", "multibody_door_hinge_b"}); }
};

// Each jointed part's companion record joins its partner part's record, once.
TEST_F(vehicle_group_companions, a_jointed_parts_companion_links_to_its_partners_and_a_linked_one_stays)
{
    c_scene_vehicle_group source;
    c_scene_vehicle_body* hull = source.add_body(1);
    c_scene_vehicle_body* arm = source.add_body(2);
    place(*hull, "01_block", {0, 0, 0});
    place(*hull, "multibody_door_hinge_a", {0, 1, 0});
    place(*arm, "multibody_door_hinge_b", {0, 2, 0});
    source.bodies_id = 2;
    world_scene scene;
    vehicle_load_args args;
    args.scene = &scene;
    args.library = &library;
    c_scene_vehicle_group vehicle;
    mm_queue_owned<vehicle_body_build> builds;
    vehicle.load_from_buffer(args, file_bytes(source), builds);
    auto* parent = vehicle.find_component_at_voxel(0, 1, 0)->as_multibody();
    auto* child = vehicle.find_component_at_voxel(0, 2, 0)->as_multibody();
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);
    // The load has already joined the two parts. Without that joint the linking below would have
    // no partner to find.
    ASSERT_EQ(parent->child, child);

    auto record = [](c_scene_vehicle_body& body) {
        auto* seal = new vehicle_door_seal();
        body.door_seals.push_back_owned(seal);
        return seal;
    };
    vehicle_door_seal* parent_seal = record(*vehicle.bodies.get(0));
    vehicle_door_seal* child_seal = record(*vehicle.bodies.get(1));
    // A third record that no part refers to. It serves as an existing link that differs from the
    // one the call would make.
    vehicle_door_seal* elsewhere = record(*vehicle.bodies.get(1));

    // Without a record on the partner nothing is linked.
    parent->door_seal = parent_seal;
    child->door_seal = nullptr;
    vehicle.link_part_companions();
    EXPECT_EQ(parent_seal->partner, nullptr);

    // Both unlinked: each takes the other's.
    child->door_seal = child_seal;
    vehicle.link_part_companions();
    EXPECT_EQ(parent_seal->partner, child_seal);
    EXPECT_EQ(child_seal->partner, parent_seal);

    // A record already linked keeps its link.
    parent_seal->partner = elsewhere;
    child_seal->partner = nullptr;
    vehicle.link_part_companions();
    // The two sides are judged separately: the child was unlinked and takes the parent's record,
    // although the parent's record points elsewhere.
    EXPECT_EQ(parent_seal->partner, elsewhere);
    EXPECT_EQ(child_seal->partner, parent_seal);
}
