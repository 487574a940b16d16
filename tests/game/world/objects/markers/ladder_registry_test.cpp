/*
 * Covers ladder records and their registry, the voxel conversions, and the two sources of ladders:
 * tile objects and vehicle bodies. A record holds the two ends, the reach, an owner and the
 * climbers, and its registry owns it, so the pointers held by ladders and vehicle components are
 * borrowed. A tile ladder gets a world-space record when it is created and a box-relative one when
 * its physics is built. Before a record is removed, its climbers are let go through the registry's
 * callback.
 */
#include "engine/foundation/geometry/voxel_position.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/markers/c_scene_object_markers.h"

#include "support/vec_expect.h"
#include "support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

struct ladder_physics_scene : mm_physics_scene
{
    ladder_physics_scene()
    {
        // Creating the world is followed by a pass over the event queue, so a test starts with
        // nothing of the set-up pending.
        create_world(nullptr, nullptr);
        apply_queued_events();
    }
};

// A ladder standing at (10, 0, 20), turned a quarter about y.
mm_mat4_f64 ladder_turned_transform()
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_y(m, 3.14159265358979323846 * 0.5);
    math_mat4_f64_translation(m) = {10.0, 0.0, 20.0};
    return m;
}

struct ladder_release_log
{
    std::vector<void*> asked;
};

// Takes the climber off the record while the registry is still working through that record's
// climbers, so the removal has to cope with a list that shrinks under it.
void ladder_release_by_log(void* user, c_ladder_record* record, void* character)
{
    static_cast<ladder_release_log*>(user)->asked.push_back(character);
    record->remove_climber(character);
}

} // namespace

TEST(ladder_registry, records_reach_order_and_removal)
{
    c_ladder_registry registry;
    mm_mat3 facing;
    c_ladder_record* first = registry.add(nullptr, {0, 0, 0}, {0, 3, 0}, facing);
    c_ladder_record* second = registry.add(nullptr, {1, 0, 0}, {1, 1, 0}, facing);
    c_ladder_record* third = registry.add(nullptr, {2, 0, 0}, {2, 2, 0}, facing);
    // The ends are 3 m apart and the reach comes out 2 m longer; the 4 m ladder further down gets
    // 6.
    EXPECT_EQ(first->reach, 5.0f);
    EXPECT_TRUE(first->climbers.empty());

    registry.remove(first);
    ASSERT_EQ(registry.records.size(), 2u);
    // The last record fills the gap, so [first, second, third] becomes [third, second]. An index
    // into the registry does not survive a removal, but pointers to the remaining records do.
    EXPECT_EQ(registry.records.get(0), third);
    EXPECT_EQ(registry.records.get(1), second);

    // Null, and a record of another registry, change nothing and free nothing.
    c_ladder_registry other;
    c_ladder_record* foreign = other.add(nullptr, {0, 0, 0}, {0, 1, 0}, facing);
    registry.remove(nullptr);
    registry.remove(foreign);
    EXPECT_EQ(registry.records.size(), 2u);
    EXPECT_EQ(other.records.get(0), foreign);
}

TEST(ladder_registry, climbers_leave_in_order_and_are_let_go_before_the_record_goes)
{
    int a = 0, b = 0, c = 0;
    c_ladder_registry registry;
    c_ladder_record* record = registry.add(nullptr, {0, 0, 0}, {0, 3, 0}, mm_mat3{});
    for (void* climber : {static_cast<void*>(&a), static_cast<void*>(&b), static_cast<void*>(&c)})
        record->climbers.push_back(climber);
    record->remove_climber(&b);
    // Removing a climber who has already left changes nothing.
    record->remove_climber(&b);
    ASSERT_EQ(record->climbers.size(), 2u);
    EXPECT_EQ(record->climbers.get(0), &a);
    EXPECT_EQ(record->climbers.get(1), &c);

    ladder_release_log log;
    // The callback and its user pointer belong together: the pointer comes back as the first
    // argument and is cast to the log type there.
    registry.release_climber = ladder_release_by_log;
    registry.release_climber_user = &log;
    registry.remove(record);
    EXPECT_EQ(log.asked, (std::vector<void*>{&a, &c}));
    EXPECT_TRUE(registry.records.empty());
}

TEST(ladder_registry, voxel_conversions)
{
    // A voxel is 0.25 m wide and centred on its index, with the upper border going to the next
    // one: floor(0.125 / 0.25 + 0.5) = 1, while -0.125 gives floor(0) = 0 and -0.13 gives
    // floor(-0.02) = -1. Plain truncation would put -0.13 in voxel 0.
    struct voxel_case
    {
        double metres;
        int32_t voxel;
    };
    const voxel_case cases[] = {{0.125, 1}, {0.124, 0}, {-0.13, -1}, {-0.125, 0}, {1.0, 4}};
    for (const voxel_case& c : cases)
    {
        SCOPED_TRACE(c.metres);
        const mm_vec3_s32 v = voxel_position_from_world({c.metres, -c.metres, 0.0});
        EXPECT_EQ(v.x, c.voxel);
        EXPECT_EQ(v.z, 0);
    }
    // The second argument is an origin to subtract: voxel 4 lies at 1 m, and 1 - 0.5 = 0.5.
    expect_near(voxel_to_local_position({4, -2, 1}, {0.5f, 0.0f, 0.0f}), mm_vec3{0.5f, -0.5f, 0.25f});
    mm_mat4 m;
    m.m[12] = 10.0f;
    m.m[0] = 0.0f;
    m.m[1] = 1.0f; // x turns onto y
    m.m[4] = -1.0f;
    m.m[5] = 0.0f;
    // Voxel 4 is 1 m along x; the rotation takes that to y, and the translation of 10 in x is
    // added after it.
    expect_near(voxel_to_transformed_position({4, 0, 0}, m), mm_vec3{10.0f, 1.0f, 0.0f});

    // Nested in a record as three integers, read back through the binary form as well.
    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        // The second argument sets the direction, 1 to write and 0 to read, so the same serialise
        // call serves both ways.
        mm_document out(format, 1);
        mm_vec3_s32 written{3, -7, 12};
        mm_xml_node* node = out.node(out.archive, mm_string("voxel"));
        ivec3_serialise_xyz(written, out, node);
        mm_byte_buffer bytes;
        out.to_buffer(bytes);
        mm_document in(format, 0);
        ASSERT_TRUE(in.from_buffer(bytes));
        mm_vec3_s32 read;
        ivec3_serialise_xyz(read, in, in.node(in.archive, mm_string("voxel")));
        EXPECT_EQ(read.x, 3);
        EXPECT_EQ(read.y, -7);
        EXPECT_EQ(read.z, 12);
    }
}

TEST(ladder_registry, a_tile_ladder_registers_and_builds_its_box_on_real_physics)
{
    c_ladder_registry tile_registry;
    mm_queue_owned<c_scene_object_ladder> ladders;
    const mm_mat4_f64 at = ladder_turned_transform();
    c_scene_object_ladder* ladder =
        scene_object_create_ladder(tile_registry, ladders, at, 5, mm_string("ladder_1"), 4.0f);
    ASSERT_EQ(ladders.size(), 1u);
    ASSERT_NE(ladder->ladder_record, nullptr);
    // Creation only registers the ladder; the box comes with create_physics().
    EXPECT_EQ(ladder->physics_box, nullptr);
    // The foot 0.5 m in front (local +z, world +x after the turn), the top 4 m up.
    expect_near(ladder->ladder_record->end_a, {10.5, 0.0, 20.0}, 1e-9);
    expect_near(ladder->ladder_record->end_b, {10.5, 4.0, 20.0}, 1e-9);
    EXPECT_EQ(ladder->ladder_record->reach, 6.0f);

    // Moving the unbuilt ladder changes only its transform.
    ladder->set_position(nullptr, 11.0, 1.0, 20.0);
    expect_near(math_mat4_f64_translation(ladder->transform), {11.0, 1.0, 20.0});
    EXPECT_EQ(ladder->physics_box, nullptr);
    // Put back so that the box and end positions below can be worked out from the original place.
    ladder->set_position(nullptr, 10.0, 0.0, 20.0);

    ladder_physics_scene physics;
    c_ladder_registry world;
    ladder->create_physics(physics, world);
    physics.apply_queued_events();
    auto* box = static_cast<mm_physics_scene_object_box*>(ladder->physics_box);
    ASSERT_NE(box, nullptr);
    // Half of the 4 m height is 2, and the box centre lies that far above the foot because the
    // ladder's own position is at its base.
    expect_near(box->half_extents, mm_vec3{0.375f, 2.0f, 0.125f});
    expect_near(math_mat4_f64_translation(box->get_transform()), {10.0, 2.0, 20.0}, 1e-6);
    ASSERT_EQ(world.records.size(), 1u);
    const c_ladder_record* record = world.records.get(0);
    // The ladder now points at the record in the second registry instead of the one made at
    // creation.
    EXPECT_EQ(ladder->ladder_record, record);
    EXPECT_EQ(record->owner, ladder->physics_box);
    // Once there is an owner the ends are relative to the box: its centre is half way up, so foot
    // and top are at -2 and +2, and the 0.5 m offset is along local z, untouched by the turn.
    expect_near(record->end_a, {0.0, -2.0, 0.5});
    expect_near(record->end_b, {0.0, 2.0, 0.5});

    // A built ladder's box follows a move, half the height up the ladder.
    ladder->set_position(&physics, 12.0, 0.0, 20.0);
    physics.apply_queued_events();
    expect_near(math_mat4_f64_translation(box->get_transform()), {12.0, 2.0, 20.0}, 1e-6);
    // Destroyed by hand and the queue run once more, while the scene that holds the box still
    // exists.
    physics.destroy_box(box);
    physics.apply_queued_events();
}

TEST(ladder_registry, the_height_row_clamps_and_writes_the_reach)
{
    c_ladder_registry registry;
    mm_queue_owned<c_scene_object_ladder> ladders;
    c_scene_object_ladder* ladder = scene_object_create_ladder(registry, ladders, mm_mat4_f64{}, 1, mm_string("l"), 2.0f);
    c_properties_element_container rows;
    ladder->populate_properties(rows);
    // The height row comes last, after the rows of the base, and the cast gives null if a row of
    // another type takes its place.
    auto* height = dynamic_cast<c_properties_element_f32*>(rows.rows.get(rows.rows.size() - 1));
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->value, &ladder->height);
    const float cases[][2] = {{0.5f, 1.0f}, {250.0f, 100.0f}, {7.5f, 7.5f}};
    for (const auto& c : cases)
    {
        // Goes through the callback and not through the value pointer, because the callback does
        // the clamping to 1..100 and keeps the record's reach in step: 250 gives 100 in both.
        height->callback(height->user_data, c[0]);
        EXPECT_EQ(ladder->height, c[1]);
        EXPECT_EQ(ladder->ladder_record->reach, c[1]);
    }
    // The ends keep their length until the ladder is built again.
    EXPECT_DOUBLE_EQ(ladder->ladder_record->end_b.y, 2.0);
}

TEST(ladder_registry, a_vehicle_registers_and_unregisters_its_ladders_through_the_interface)
{
    // Declared before the body so that the definition outlives the components placed from it.
    auto ladder = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_ladder);
    ladder->voxels.get(0).flags = 0;
    c_ladder_registry registry;
    c_scene_vehicle_body body;
    auto* a = place_test_component<c_scene_vehicle_component_ladder>(body, *ladder, {0, 0, 0});
    auto* b = place_test_component<c_scene_vehicle_component_ladder>(body, *ladder, {0, 0, 1});
    auto* apart = place_test_component<c_scene_vehicle_component_ladder>(body, *ladder, {5, 0, 0});
    place_test_component<c_scene_vehicle_component_ladder>(body, *ladder, {5, 0, 1});
    // Components in touching cells share one record: the pair at x = 0 and the pair at x = 5 turn
    // four components into two records.
    body.build_ladders(registry);
    ASSERT_EQ(registry.records.size(), 2u);
    EXPECT_EQ(a->ladder_record, b->ladder_record);
    ASSERT_NE(a->ladder_record, nullptr);
    EXPECT_NE(apart->ladder_record, a->ladder_record);
    int climber = 0;
    // Only the address is used as a climber. No release callback is set on this registry, so the
    // removal also has to work without one while somebody is on the ladder.
    a->ladder_record->climbers.push_back(&climber);

    c_resource_manager_deferred resources;
    mm_physics_scene scene;
    body.remove_from_world(resources, scene, &registry);
    EXPECT_TRUE(registry.records.empty());
    EXPECT_TRUE(body.ladders.empty());
    // The registry has freed the records by now, so a pointer left in a component would dangle.
    EXPECT_EQ(a->ladder_record, nullptr);
    EXPECT_EQ(apart->ladder_record, nullptr);
}
