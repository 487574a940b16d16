/*
 * Casts rays at a box that is given in object space and placed by the object's transform, and
 * checks both the return value and the queued hit.
 */
#include "game/world/objects/scene_object_pick.h"

#include <gtest/gtest.h>

TEST(scene_object_pick, a_box_placed_by_the_transform_is_hit_missed_or_entered_at_zero)
{
    c_scene_object object;
    math_mat4_f64_translation(object.transform) = mm_vec3_f64{10.0, 0.0, 0.0};
    const mm_aabb_f64 box = {{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}};
    struct pick_case
    {
        mm_vec3_f64 origin;
        mm_vec3 direction;
        bool hit;
        float distance;
    };
    // The box spans x 9 to 11 in the world. From the origin, +x enters at 9 and -x leaves it
    // behind; y 5 passes above its top at 1; x 10.5 starts inside.
    const pick_case cases[] = {
        {{0.0, 0.0, 0.0}, {1.0f, 0.0f, 0.0f}, true, 9.0f},
        {{0.0, 0.0, 0.0}, {-1.0f, 0.0f, 0.0f}, false, 0.0f},
        {{0.0, 5.0, 0.0}, {1.0f, 0.0f, 0.0f}, false, 0.0f},
        {{10.5, 0.0, 0.0}, {0.0f, 1.0f, 0.0f}, true, 0.0f},
    };
    for (const pick_case& c : cases)
    {
        mm_queue<scene_object_hit> hits;
        EXPECT_EQ(scene_object_pick_box(&object, hits, mm_ray{c.origin, c.direction}, box), c.hit);
        ASSERT_EQ(hits.size(), c.hit ? 1u : 0u);
        if (c.hit)
        {
            EXPECT_EQ(hits.get(0).object, &object);
            EXPECT_NEAR(hits.get(0).distance, c.distance, 1e-4f);
        }
    }
}
