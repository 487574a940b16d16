/*
 * Follows prepared triangle meshes from a tile's entry into the physics scene. Adding the entries
 * only queues events and moves each mesh set from prepared to group; the bodies appear once the
 * scene applies its queue. The test therefore checks the queue's order first and the Bullet bodies
 * afterwards.
 */
#include "game/world/tiles/cells/tile_collision_meshes.h"

#include "support/collision_mesh_files.h"
#include "support/world_scene.h"

#include "engine/physics/mm_physics_scene_body_events.h"
#include "engine/physics/mm_physics_scene_events.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace
{
using tile_collision_meshes = test_collision_mesh_files;
} // namespace

TEST_F(tile_collision_meshes, an_entry_queues_its_creations_then_transform_and_friction_per_object)
{
    world_scene scene;
    mm_queue_owned<tile_collision_mesh_entry> entries;
    auto* entry = new tile_collision_mesh_entry;
    auto* prepared = new mm_physics_triangle_mesh_set;
    // load returns true on failure.
    ASSERT_FALSE(prepared->parts.load(m_files, mm_string("collision/ramp.phys")));
    for (uint32_t i = 0; i < 3; ++i)
    {
        // Three objects over two parts: the indices run 0, 1, 0, so the first and last share a
        // part.
        auto* object = new mm_physics_scene_object_triangle_mesh({}, prepared->parts.parts.at(i % 2), 2, 0xffffffffu);
        object->build_mesh();
        prepared->objects.push_back(object);
    }
    math_mat4_f64_translation(entry->transform) = mm_vec3_f64{100.0, 0.0, 0.0};
    entry->prepared = prepared;
    entries.push_back_owned(entry);
    // Another entry still holding its group frees it with itself.
    auto* kept = new tile_collision_mesh_entry;
    kept->prepared = new mm_physics_triangle_mesh_set;
    kept->prepared->objects.push_back(new mm_physics_scene_object_triangle_mesh({}, nullptr, 0, 0));
    mm_queue_owned<tile_collision_mesh_entry> other;
    other.push_back_owned(kept);

    // Indices count from here, as the scene may already hold events.
    const uint32_t queued = scene.events.size();
    tile_collision_meshes_add_to_world(entries, scene);
    EXPECT_EQ(entry->prepared, nullptr);
    ASSERT_EQ(entry->group, prepared);
    ASSERT_EQ(scene.events.size(), queued + 9);
    for (uint32_t i = 0; i < 3; ++i)
    {
        auto* create =
            dynamic_cast<mm_physics_scene::event_create_triangle_mesh_prebuilt*>(scene.events.get(queued + i));
        ASSERT_NE(create, nullptr);
        EXPECT_EQ(create->mesh, prepared->objects.get(i));
        // The three creations take offsets 0 to 2, then each object has a pair: object 1 has its
        // transform at 5 and its friction at 6.
        auto* place = dynamic_cast<mm_physics_scene::event_set_transform*>(scene.events.get(queued + 3 + 2 * i));
        auto* friction = dynamic_cast<mm_physics_scene::event_set_friction*>(scene.events.get(queued + 4 + 2 * i));
        ASSERT_NE(place, nullptr);
        ASSERT_NE(friction, nullptr);
        EXPECT_EQ(place->object.named(), prepared->objects.get(i));
        EXPECT_EQ(friction->object.named(), prepared->objects.get(i));
        EXPECT_EQ(friction->friction, 0.8f);
    }
    // 3.0 and not 103.0: the bounds leave out the entry's 100 m shift.
    EXPECT_EQ(prepared->bounds.max.x, 3.0);

    scene.apply_queued_events();
    for (mm_physics_scene_object_triangle_mesh* object : prepared->objects)
    {
        ASSERT_NE(object->body, nullptr);
        EXPECT_EQ(object->body->getWorldTransform().getOrigin().x(), 100.0);
        // The friction was given as a float, and 0.8f widened to double is not 0.8.
        EXPECT_DOUBLE_EQ(object->body->getFriction(), double(0.8f));
    }
}
