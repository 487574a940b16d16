/*
 * Checks a rope's geometry and life cycle by calling build directly and then, where motion
 * matters, handing the rope to a scene. A build fills the rope's own node and link records along
 * with a Bullet soft body, and the tests compare the two sides. Joining the world goes through a
 * queued event, so apply_queued_events has to run before a step moves the rope or an attachment
 * becomes an anchor.
 */
#include "physics_test_scene.h"

#include <BulletSoftBody/btSoftBody.h>

namespace
{
TEST(physics_rope, segments_give_the_node_and_link_counts)
{
    physics_test_scene scene;
    for (int32_t segments : {0, 1, 3, mm_physics_rope_max_segments})
    {
        SCOPED_TRACE(segments);
        mm_physics_rope rope;
        // The two ends are nodes of their own and segments counts the nodes between them, so 3
        // segments give 5 nodes and 4 links, and 0 still gives a single link.
        ASSERT_TRUE(rope.build(*scene.soft_body_world_info, {}, {}, {1.0, 0.0, 0.0}, {}, segments, 10.0f, 1.0f));
        EXPECT_EQ(rope.nodes.size(), size_t(segments) + 2);
        EXPECT_EQ(rope.links.size(), size_t(segments) + 1);
        EXPECT_EQ(rope.soft_body->m_nodes.size(), segments + 2);
        EXPECT_EQ(rope.soft_body->m_links.size(), segments + 1);
        EXPECT_NEAR(rope.soft_body->getTotalMass(), 10.0, 1e-9);
        EXPECT_EQ(rope.mass, 10.0f);
    }
}

TEST(physics_rope, a_segment_count_out_of_range_is_refused)
{
    physics_test_scene scene;
    mm_physics_rope rope;
    // The extremes matter because the counts are segments + 2 and segments + 1: INT32_MAX + 2 does
    // not fit an int32_t, so the range has to be judged before a count is derived.
    for (int32_t segments : {-1, mm_physics_rope_max_segments + 1, INT32_MAX, INT32_MIN})
    {
        EXPECT_FALSE(rope.build(*scene.soft_body_world_info, {}, {}, {1.0, 0.0, 0.0}, {}, segments, 1.0f, 1.0f));
        EXPECT_EQ(rope.soft_body, nullptr);
        EXPECT_TRUE(rope.nodes.empty());
    }
    ASSERT_TRUE(rope.build(*scene.soft_body_world_info, {}, {}, {1.0, 0.0, 0.0}, {}, 2, 1.0f, 1.0f));
    btSoftBody* built = rope.soft_body;
    // A refused rebuild must leave the earlier result whole: same soft body, and still the 4 nodes
    // of 2 segments.
    EXPECT_FALSE(rope.build(*scene.soft_body_world_info, {}, {}, {1.0, 0.0, 0.0}, {}, -5, 1.0f, 1.0f));
    EXPECT_EQ(rope.soft_body, built);
    EXPECT_EQ(rope.nodes.size(), 4u);
}

TEST(physics_rope, the_total_rest_length_is_shared_by_the_links)
{
    physics_test_scene scene;
    auto* rope = new mm_physics_rope;
    // Nodes are spaced by the distance between the ends, 4 / 4 links = 1, and velocities are
    // interpolated the same way. Rest length comes from the last argument instead: 8 / 4 links =
    // 2, with c1 its square, 4.
    ASSERT_TRUE(
        rope->build(*scene.soft_body_world_info, {}, {0.0f, 0.0f, 0.0f}, {4.0, 0.0, 0.0}, {4.0f, 0.0f, 0.0f}, 3, 20.0f, 8.0f));
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_VEC3_NEAR(rope->nodes[size_t(i)].position, double(i), 0.0, 0.0, 0.0);
        EXPECT_VEC3_NEAR(rope->nodes[size_t(i)].velocity, float(i), 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(rope->soft_body->m_nodes[i].m_x, btVector3(i, 0, 0));
    }
    for (int j = 0; j < 4; ++j)
    {
        const mm_physics_rope_link& link = rope->links[size_t(j)];
        EXPECT_EQ(link.rest_length, 2.0f);
        EXPECT_EQ(link.c1, 4.0f);
        EXPECT_EQ(rope->soft_body->m_links[j].m_rl, 2.0);
    }

    // Still so after the soft body has settled its constants in a step.
    scene.queue_event(new mm_physics_scene::event_create_rope(rope));
    scene.apply_queued_events();
    scene.step();
    for (const mm_physics_rope_link& link : rope->links)
    {
        EXPECT_EQ(link.rest_length, 2.0f);
        EXPECT_EQ(link.c1, 4.0f);
        EXPECT_GT(link.c0, 0.0f);
    }
    EXPECT_LT(rope->nodes[2].position.y, 0.0) << "the copy-back follows the falling rope";
}

TEST(physics_rope, an_attachment_sits_at_its_offset_on_its_object)
{
    mm_physics_scene_object object(1.0f, {10.0, 0.0, 0.0}, 0, 0);
    mm_physics_rope rope;
    // The object has no body here, so the position comes from its record: (10, 0, 0) plus the
    // offset (0, 1, 0).
    rope.attachments.push_back({0, &object, {0.0f, 1.0f, 0.0f}});
    EXPECT_EQ(rope.get_attachment_count(), 1u);
    EXPECT_VEC3_NEAR(rope.get_attachment_position(0), 10.0, 1.0, 0.0, 0.0);
}

TEST(physics_rope, a_rope_anchored_at_both_ends_sags_and_lets_go_when_destroyed)
{
    physics_test_scene scene;
    auto* left = scene.add_box({-2.0, 5.0, 0.0}, {0.25f, 0.25f, 0.25f}, 0.0f);
    auto* right = scene.add_box({2.0, 5.0, 0.0}, {0.25f, 0.25f, 0.25f}, 0.0f);
    mm_physics_scene_object_box unbuilt(1.0f, {}, 0, 0, {0.5f, 0.5f, 0.5f}, false, false);

    auto* rope = new mm_physics_rope;
    // 8 segments make 10 nodes, so 9 is the last valid node index.
    ASSERT_TRUE(rope->build(*scene.soft_body_world_info, {-2.0, 5.0, 0.0}, {}, {2.0, 5.0, 0.0}, {}, 8, 5.0f, 6.0f));
    rope->attachments.push_back({0, left, {}});
    rope->attachments.push_back({10, right, {}}); // one past the last node
    rope->attachments.push_back({9, &unbuilt, {}});
    rope->attachments.push_back({9, right, {}});
    rope->attachments.push_back({9, nullptr, {}});
    scene.queue_event(new mm_physics_scene::event_create_rope(rope));
    scene.apply_queued_events();

    ASSERT_EQ(scene.ropes.size(), 1u);
    ASSERT_EQ(rope->get_attachment_count(), 2u) << "refused attachments are dropped";
    // The valid entries keep their order, so the fourth one pushed ends up at index 1.
    EXPECT_EQ(rope->attachments.get(1).node_index, 9u);
    EXPECT_EQ(rope->soft_body->m_anchors.size(), 2);
    EXPECT_EQ(left->ropes.size(), 1u);
    EXPECT_EQ(right->ropes.size(), 1u);
    EXPECT_TRUE(unbuilt.ropes.empty());

    scene.run_seconds(2.0);
    EXPECT_VEC3_NEAR(rope->nodes[0].position, -2.0, 5.0, 0.0, 0.02);
    EXPECT_VEC3_NEAR(rope->nodes[9].position, 2.0, 5.0, 0.0, 0.02);
    EXPECT_LT(rope->nodes[5].position.y, 4.0) << "6 m of rope across 4 m hangs";

    scene.queue_event(new mm_physics_scene::event_destroy_rope(rope));
    // The second event names a rope the first has already removed, and must find nothing left to
    // do.
    scene.queue_event(new mm_physics_scene::event_destroy_rope(rope));
    scene.apply_queued_events();
    EXPECT_TRUE(scene.ropes.empty());
    EXPECT_TRUE(left->ropes.empty());
    EXPECT_TRUE(right->ropes.empty());
    EXPECT_EQ(scene.world->getSoftBodyArray().size(), 0);
}
} // namespace
