/*
 * Places bodies at known spots in a test scene and checks what the ray casts, the sphere overlap
 * and the touching-bodies query report. Results are appended to a list owned by the caller, so
 * many tests put a record in first to see that it survives and how it affects order or answer.
 * Bodies must be applied to the world before a query can find them, and contacts exist only after
 * the scene has been stepped.
 */
#include "mesh_parts.h"
#include "physics_test_scene.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>
#include <limits>

namespace
{
// Along y = 10, away from the anchor at the origin.
const mm_segment_f64 along_x = {{10.0, 10.0, 0.0}, {20.0, 10.0, 0.0}};

// A massless box centred on the along_x line; a ray from the left enters it 0.25 before x. The
// queue is applied here, so the box can be queried on return.
mm_physics_scene_object_box* small_box(physics_test_scene& scene, double x, uint32_t group = 0, uint32_t mask = 0)
{
    auto* box = scene.create_box({x, 10.0, 0.0}, {0.25f, 0.25f, 0.25f}, 0.0f, group, mask, false, false);
    scene.apply_queued_events();
    return box;
}

// The boxes are created out of order, so a list in distance order cannot be mere creation order.
TEST(physics_queries, all_hits_come_back_sorted_by_distance_among_what_the_list_held)
{
    physics_test_scene scene;
    auto* far = small_box(scene, 13.0);
    auto* near = small_box(scene, 11.0);
    auto* middle = small_box(scene, 12.0);

    mm_queue<mm_physics_ray_hit> hits;
    ASSERT_TRUE(scene.ray_cast_all(along_x, hits, 1, uint32_t(-1)));
    ASSERT_EQ(hits.size(), 3u);
    const mm_physics_scene_object* want[] = {near, middle, far};
    for (uint32_t i = 0; i < 3; ++i)
    {
        const mm_physics_ray_hit& hit = hits.get(i);
        // The nearest box at 11 is entered at 10.75, and its neighbours follow one unit apart.
        // From the start at x = 10 the squared distances are 0.5625, 3.0625 and 7.5625.
        double entry = 10.75 + i;
        EXPECT_EQ(hit.object, want[i]);
        EXPECT_VEC3_NEAR(hit.point, entry, 10.0, 0.0, 1e-9);
        EXPECT_VEC3_NEAR(hit.normal, -1.0f, 0.0f, 0.0f, 1e-6f);
        EXPECT_NEAR(hit.squared_distance, (entry - 10.0) * (entry - 10.0), 1e-5);
    }

    // Records already in the list take part in the order.
    mm_queue<mm_physics_ray_hit> merged;
    // Its squared distance of 2 lies between 0.5625 and 3.0625, so it must end up second.
    merged.push_back({nullptr, {}, {}, 2.0f});
    ASSERT_TRUE(scene.ray_cast_all(along_x, merged, 1, uint32_t(-1)));
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged.get(0).object, near);
    EXPECT_EQ(merged.get(1).object, nullptr);
    EXPECT_EQ(merged.get(2).object, middle);
    EXPECT_EQ(merged.get(3).object, far);
}

TEST(physics_queries, the_closest_hit_names_the_nearest_body)
{
    physics_test_scene scene;
    small_box(scene, 13.0);
    auto* near = small_box(scene, 11.0);
    mm_vec3_f64 point;
    mm_physics_scene_object* object = nullptr;
    ASSERT_TRUE(scene.ray_cast_closest(along_x, point, object, 1, uint32_t(-1)));
    EXPECT_EQ(object, near);
    EXPECT_VEC3_NEAR(point, 10.75, 10.0, 0.0, 1e-9);

    EXPECT_FALSE(scene.ray_cast_closest({{10.0, 20.0, 0.0}, {20.0, 20.0, 0.0}}, point, object, 1, uint32_t(-1)));
    EXPECT_EQ(object, near) << "a miss writes nothing";
}

// One segment has no length, one has a NaN and one an infinite coordinate. All would pass through
// or near the box if they were let into the cast.
TEST(physics_queries, degenerate_segments_find_nothing_and_write_nothing)
{
    physics_test_scene scene;
    small_box(scene, 11.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const mm_segment_f64 segments[] = {
        {{11.0, 10.0, 0.0}, {11.0, 10.0, 0.0}},
        {{10.0, 10.0, 0.0}, {nan, 10.0, 0.0}},
        {{-inf, 10.0, 0.0}, {20.0, 10.0, 0.0}},
    };
    for (const mm_segment_f64& segment : segments)
    {
        // Outputs start with recognisable values, so any write by a rejected query shows. The
        // record already in the list does not turn the answer into true.
        mm_vec3_f64 point = {1.0, 2.0, 3.0};
        mm_physics_scene_object* object = scene.anchor;
        mm_queue<mm_physics_ray_hit> hits;
        hits.push_back({});
        EXPECT_FALSE(scene.ray_cast_closest(segment, point, object, 1, uint32_t(-1)));
        EXPECT_FALSE(scene.ray_cast_all(segment, hits, 1, uint32_t(-1)));
        EXPECT_FALSE(scene.ray_cast_filtered(segment, hits, 1, uint32_t(-1)));
        EXPECT_VEC3_NEAR(point, 1.0, 2.0, 3.0, 0.0);
        EXPECT_EQ(object, scene.anchor);
        EXPECT_EQ(hits.size(), 1u);
    }
}

// A hit needs both tests to pass: the body's group must share a bit with the query's mask, and the
// query's group with the body's mask. In the second row the query's group 2 shares no bit with
// picky's mask 1, so only fours is left although both are in group 4.
TEST(physics_queries, group_and_mask_filter_both_ways)
{
    physics_test_scene scene;
    auto* fours = small_box(scene, 11.0, 4, uint32_t(-1));
    auto* eights = small_box(scene, 12.0, 8, uint32_t(-1));
    auto* picky = small_box(scene, 13.0, 4, 1); // tested only by queries of group 1
    struct row
    {
        uint32_t group;
        uint32_t mask;
        std::vector<const mm_physics_scene_object*> want;
    };
    const row rows[] = {
        {1, 4, {fours, picky}},
        {2, 4, {fours}},
        {1, 8, {eights}},
        {1, 12, {fours, eights, picky}},
        {1, 16, {}},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "group " << r.group << " mask " << r.mask);
        mm_queue<mm_physics_ray_hit> hits;
        EXPECT_EQ(scene.ray_cast_all(along_x, hits, r.group, r.mask), !r.want.empty());
        ASSERT_EQ(hits.size(), r.want.size());
        for (uint32_t i = 0; i < hits.size(); ++i)
            EXPECT_EQ(hits.get(i).object, r.want[i]);
    }
}

// The ghost, the trigger and the wall stand in that order on the ray. The plain cast reports all
// three; the filtered one must pass the first two and still reach the wall.
TEST(physics_queries, the_filtered_cast_looks_through_trigger_volumes_and_ghosts)
{
    physics_test_scene scene;
    mm_physics_ghost_object* ghost = scene.create_ghost(new btSphereShape(0.5f), 1, uint32_t(-1));
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = {11.0, 10.0, 0.0};
    scene.set_transform_ghost(ghost, at);
    auto* trigger = small_box(scene, 12.0);
    scene.set_collision_flags(trigger, btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    auto* wall = small_box(scene, 13.0);
    scene.apply_queued_events();

    mm_queue<mm_physics_ray_hit> all;
    ASSERT_TRUE(scene.ray_cast_all(along_x, all, 1, uint32_t(-1)));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.get(0).object, ghost);
    EXPECT_EQ(all.get(1).object, trigger);

    mm_queue<mm_physics_ray_hit> filtered;
    ASSERT_TRUE(scene.ray_cast_filtered(along_x, filtered, 1, uint32_t(-1)));
    ASSERT_EQ(filtered.size(), 1u);
    EXPECT_EQ(filtered.get(0).object, wall);

    // Only what the filter drops: no hit at all.
    mm_queue<mm_physics_ray_hit> none;
    // Ends at 12.5, short of the wall's face at 12.75, so only the ghost and the trigger lie on
    // it.
    EXPECT_FALSE(scene.ray_cast_filtered({{10.0, 10.0, 0.0}, {12.5, 10.0, 0.0}}, none, 1, uint32_t(-1)));
    EXPECT_TRUE(none.empty());
}

TEST(physics_queries, triangle_meshes_are_hit_from_their_front_side_only)
{
    physics_test_scene scene;
    auto* set = new mm_physics_triangle_mesh_set;
    // Stored with the winding turned, which makes the face look up (+y).
    set->parts.parts.resize(1);
    // As stored, (10, 0, 0) x (0, 0, 10) points to -y; turned, the face looks along +y. The part
    // is created before its address is taken for the mesh object.
    set_vertices(*set->parts.parts.at(0), {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}});
    auto* mesh = new mm_physics_scene_object_triangle_mesh({30.0, 0.0, 0.0}, set->parts.parts.at(0), 0, 0);
    mesh->build_mesh();
    set->objects.push_back(mesh);
    scene.create_triangle_mesh_prebuilt(set);
    scene.apply_queued_events();

    mm_vec3_f64 point;
    mm_physics_scene_object* object = nullptr;
    // The mesh sits at x = 30, so this ray meets the triangle at (-1, 0, -1) in its own space,
    // inside its edges. The same line cast upwards meets the back and must miss.
    EXPECT_TRUE(scene.ray_cast_closest({{29.0, 5.0, -1.0}, {29.0, -5.0, -1.0}}, point, object, 1, uint32_t(-1)));
    EXPECT_EQ(object, mesh);
    EXPECT_VEC3_NEAR(point, 29.0, 0.0, -1.0, 1e-9);
    object = nullptr;
    EXPECT_FALSE(scene.ray_cast_closest({{29.0, -5.0, -1.0}, {29.0, 5.0, -1.0}}, point, object, 1, uint32_t(-1)));
    mm_queue<mm_physics_ray_hit> hits;
    EXPECT_FALSE(scene.ray_cast_all({{29.0, -5.0, -1.0}, {29.0, 5.0, -1.0}}, hits, 1, uint32_t(-1)));
}

// The sphere's box spans 39 to 41 in x and 9 to 11 in y. The corner box begins at 40.95 and 10.95,
// inside that box, though its nearest edge is about 1.34 from the centre, beyond the radius of 1.
TEST(physics_queries, a_sphere_lists_the_bodies_whose_boxes_reach_its_box)
{
    physics_test_scene scene;
    ASSERT_TRUE(scene.ghosts.empty()) << "no ghost exists before the query";
    auto* inside = scene.add_box({40.0, 10.0, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);
    // Its box reaches the sphere's box although the shapes are apart: a broadphase answer.
    auto* corner = scene.add_box({41.2, 11.2, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);
    scene.add_box({50.0, 10.0, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f); // far
    scene.add_box({40.0, 9.0, 1.0}, {0.25f, 0.25f, 0.25f}, 0.0f);  // static: its filter never meets the query's
    const int objects = scene.world->getNumCollisionObjects();

    mm_queue<mm_physics_scene_object*> found;
    // The order of the answers is not fixed, so either one is accepted below.
    ASSERT_TRUE(scene.sphere_overlap(1.0f, {40.0, 10.0, 0.0}, found));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE((found.get(0) == inside && found.get(1) == corner) ||
                (found.get(0) == corner && found.get(1) == inside));
    EXPECT_EQ(scene.world->getNumCollisionObjects(), objects) << "the probe is gone";

    mm_queue<mm_physics_scene_object*> empty;
    EXPECT_FALSE(scene.sphere_overlap(1.0f, {0.0, 100.0, 0.0}, empty));
    EXPECT_TRUE(empty.empty());
    mm_queue<mm_physics_scene_object*> held;
    held.push_back(inside);
    EXPECT_TRUE(scene.sphere_overlap(1.0f, {0.0, 100.0, 0.0}, held)) << "entries already there count";
    // A radius that is not a number finds nothing; the answer is true only because of the entry
    // already held.
    EXPECT_TRUE(scene.sphere_overlap(std::numeric_limits<float>::quiet_NaN(), {40.0, 10.0, 0.0}, held));
    EXPECT_EQ(held.size(), 1u);
}
} // namespace

// A box resting on the floor with another on top of it, and a ghost around them.
TEST(physics_queries, touching_bodies_lists_what_a_set_of_bodies_rests_on_and_carries)
{
    physics_test_scene scene;
    // The floor's top is at y = 0, the lower box fills 0 to 0.5 and the upper one 0.5 to 1. The
    // falling box starts at 50, off the floor's edge, and touches nothing in the half second
    // simulated.
    auto* floor = scene.add_box({20.0, -1.0, 0.0}, {5.0f, 1.0f, 5.0f}, 0.0f);
    auto* lower = scene.add_box({20.0, 0.25, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);
    auto* upper = scene.add_box({20.0, 0.75, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);
    auto* falling = scene.add_box({30.0, 50.0, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);
    mm_physics_ghost_object* ghost = scene.create_ghost(new btSphereShape(2.0), 1, uint32_t(-1));
    mm_mat4_f64 around;
    math_mat4_f64_translation(around) = {20.0, 0.5, 0.0};
    scene.set_transform_ghost(ghost, around);
    scene.apply_queued_events();
    scene.run_seconds(0.5);

    // Below, the floor pushes up; above, the upper box pushes down; the ghost is no body.
    mm_physics_scene_object* const one[1] = {lower};
    mm_queue<mm_physics_ghost_contact> contacts;
    ASSERT_TRUE(scene.touching_bodies(one, contacts));
    uint32_t from_floor = 0;
    uint32_t from_upper = 0;
    for (const mm_physics_ghost_contact& contact : contacts)
    {
        ASSERT_TRUE(contact.object == floor || contact.object == upper);
        if (contact.object == floor)
        {
            ++from_floor;
            // Normals point from the other body towards the one asked about: up from the floor,
            // down from the upper box.
            EXPECT_VEC3_NEAR(contact.normal, 0.0f, 1.0f, 0.0f, 1e-3f);
            EXPECT_NEAR(contact.point.y, 0.0, 0.05);
        }
        else
        {
            ++from_upper;
            EXPECT_VEC3_NEAR(contact.normal, 0.0f, -1.0f, 0.0f, 1e-3f);
        }
    }
    EXPECT_GT(from_floor, 0u);
    EXPECT_GT(from_upper, 0u);

    // Contacts between the set's own bodies are not listed; what the list held stays first.
    mm_physics_scene_object* const both[2] = {lower, upper};
    mm_queue<mm_physics_ghost_contact> outside;
    outside.push_back({});
    // No step has run since the first query, so the floor contacts must match in number: one held
    // record plus from_floor. The upper box adds none, as it touches only the lower one, which is
    // in the set.
    ASSERT_TRUE(scene.touching_bodies(both, outside));
    EXPECT_EQ(outside.get(0).object, nullptr);
    for (uint32_t i = 1; i < outside.size(); ++i)
        EXPECT_EQ(outside.get(i).object, floor);
    EXPECT_EQ(outside.size(), 1 + from_floor);

    mm_physics_scene_object* const alone[1] = {falling};
    mm_queue<mm_physics_ghost_contact> none;
    EXPECT_FALSE(scene.touching_bodies(alone, none));
    EXPECT_TRUE(none.empty());
}
