/*
 * Exercises scene objects that carry physics bodies: convex statics, triangle mesh statics and
 * loose boxes, together with the render meshes and tile files that go with them. Creating or
 * moving an object queues events on the physics scene, and apply_queued_events or a step carries
 * them out, so the tests look at the real bodies only after that. Objects made with no scene can
 * still be given a material before they are added. The later tests cover saved state, missing
 * files, release, and collision shapes shared between tiles.
 */
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/objects/meshes/scene_object_mesh_create.h"
#include "game/world/objects/meshes/scene_object_mesh_lists.h"

#include "support/collision_mesh_files.h"
#include "support/document_text.h"
#include "support/kept_log.h"
#include "support/world_scene.h"

#include "engine/physics/mm_physics_scene_events.h"
#include "engine/physics/mm_physics_triangle_mesh_shapes.h"
#include "engine/render/c_resource_manager_deferred.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <utility>

namespace
{

// Holds one scene and an owning list for each kind of object, so that tests need no clean-up of
// their own for the statics.
class scene_object_mesh_physics : public test_collision_mesh_files
{
protected:
    // Declared before the lists and so destroyed after them: objects that go away with their list
    // still find the scene alive.
    world_scene scene;
    mm_queue_owned<c_scene_object_physics_static> statics;
    mm_queue_owned<c_scene_object_physics_mesh_static> mesh_statics;
    mm_queue_owned<c_scene_object_physics_dynamic> dynamics;

    ~scene_object_mesh_physics() override
    {
        // Removal is queued like any other change. The events have to be applied here, in the
        // destructor's body, while the scene and the lists both still exist.
        scene_object_lists_remove_static_physics(statics, mesh_statics, &scene);
        scene.apply_queued_events();
    }

    // The flags a body got from its owner: the library marks a massless body static and the
    // scene adds its own drawing bit, until an owner's flags replace them.
    static int mesh_physics_owner_flags(const mm_physics_scene_object* object)
    {
        // Masks out two bits so that the rest can be compared with a plain number. A massless body
        // with no flags of its own comes out as 0, a kinematic one as 2.
        return object->body->getCollisionFlags() &
               ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
    }
};

} // namespace

// The flags are Bullet's: 2 is kinematic and 4 is no contact response, so lava shows 6. Lava also
// gets a wider margin and an owner tag, which ordinary statics go without.
TEST_F(scene_object_mesh_physics, a_convex_static_gets_friction_kinematic_or_lava_settings)
{
    struct static_case
    {
        uint32_t material;
        bool kinematic;
        int flags;
    };
    const static_case cases[] = {
        {c_scene_object_physics_static::material_default, false, 0},
        {c_scene_object_physics_static::material_default, true, 2},
        // Lava replaces the flags, the kinematic bit too.
        {c_scene_object_physics_static::material_lava, true, 6},
    };
    for (const static_case& c : cases)
    {
        // Made without a scene, so that the material and the kinematic setting are in place before
        // add_to_physics_scene reads them.
        c_scene_object_physics_static* object = scene_object_create_physics_static(
            statics, nullptr, &m_files, mm_string("collision/box.phys"), 1, mm_string("rock"), {5.0, 1.0, 0.0});
        object->physics_material_type = c.material;
        object->is_kinematic = c.kinematic;
        object->add_to_physics_scene(&scene);
        // The Bullet body exists only after this; until then there is just the scene object that
        // describes it.
        scene.apply_queued_events();
        mm_physics_scene_object_convex_mesh* body = object->body;
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->body, nullptr);
        EXPECT_EQ(mesh_physics_owner_flags(body), c.flags) << c.material << c.kinematic;
        // The friction starts as a float and is widened, so it equals double(0.8f) and not 0.8.
        EXPECT_DOUBLE_EQ(body->body->getFriction(), double(0.8f));
        EXPECT_EQ(body->transform.m[12], 5.0);
        if (c.material == c_scene_object_physics_static::material_lava)
        {
            // Checked without the mask: the static bit is gone too, because the lava flags replace
            // the whole set instead of adding to it.
            EXPECT_EQ(body->body->getCollisionFlags(), 6);
            EXPECT_DOUBLE_EQ(body->body->getCollisionShape()->getMargin(), 0.25);
            // The tag is a member of the object and the body keeps its address, so the object must
            // live as long as the body does.
            EXPECT_EQ(body->user_data, &object->physics_tag);
            EXPECT_EQ(physics_owner_of(body->user_data).kind, physics_owner_lava);
        }
        else
        {
            EXPECT_EQ(body->user_data, nullptr);
        }
    }
    // Added again, a body is not listed twice.
    const uint32_t listed = scene.convex_meshes.size();
    // The first object is in the scene already. Adding it again must leave the count of listed
    // bodies unchanged.
    statics.get(0)->add_to_physics_scene(&scene);
    scene.apply_queued_events();
    EXPECT_EQ(scene.convex_meshes.size(), listed);
}

// One file can hold several parts, and each becomes a body of its own at the object's position.
// Settings such as lava therefore have to reach the parts one by one.
TEST_F(scene_object_mesh_physics, a_two_part_mesh_static_makes_two_static_triangle_bodies)
{
    c_scene_object_physics_mesh_static* ramp = scene_object_create_physics_mesh_static(
        mesh_statics, &scene, &m_files, mm_string("collision/ramp.phys"), 2, mm_string("ramp"), {0.0, 0.0, 10.0});
    scene.apply_queued_events();
    ASSERT_NE(ramp->body, nullptr);
    ASSERT_EQ(ramp->body->objects.size(), 2u);
    for (mm_physics_scene_object_triangle_mesh* part : ramp->body->objects)
    {
        ASSERT_NE(part->body, nullptr);
        // 1 is Bullet's static flag and nothing else, unlike the lava parts further down, which
        // show 6.
        EXPECT_EQ(part->body->getCollisionFlags(), 1);
        EXPECT_EQ(part->collision_group, 2u);
        EXPECT_EQ(part->collision_mask, 0xffffffffu);
        EXPECT_EQ(part->transform.m[14], 10.0);
    }
    // The low ramp spans x -3..-1 and y 0..1, the high one x 1..3 and y 0..2.
    const mm_aabb_f64& bounds = ramp->body->bounds;
    // The bounds are in the mesh's own space and leave out the position: the object stands at z
    // 10, yet the largest z is 4.
    EXPECT_EQ(bounds.min.x, -3.0);
    EXPECT_EQ(bounds.max.x, 3.0);
    EXPECT_EQ(bounds.max.y, 2.0);
    EXPECT_EQ(bounds.max.z, 4.0);
    // The slopes are where the file puts them: halfway up each ramp.
    for (const auto& [x, height] : {std::pair{2.0, 1.0}, std::pair{-2.0, 0.5}})
    {
        mm_vec3_f64 point;
        mm_physics_scene_object* hit = nullptr;
        // The rays go down at z 12, which is 2 within the mesh. At x 2, midway between 1 and 3, a
        // ramp 2 high is 1 high; at x -2 the ramp 1 high is 0.5 high.
        ASSERT_TRUE(scene.ray_cast_closest({{x, 5.0, 12.0}, {x, -5.0, 12.0}}, point, hit, 0xffffffffu, 0xffffffffu))
            << x;
        EXPECT_NEAR(point.y, height, 1e-3) << x;
    }

    // As lava, every part is kinematic without contact response and carries the tag.
    c_scene_object_physics_mesh_static* hot = scene_object_create_physics_mesh_static(
        mesh_statics, nullptr, &m_files, mm_string("collision/ramp.phys"), 3, mm_string("hot"), {});
    // Set while the object is in no scene yet, since the material is applied on the way in.
    hot->physics_material_type = c_scene_object_physics_static::material_lava;
    hot->add_to_physics_scene(&scene);
    scene.apply_queued_events();
    for (mm_physics_scene_object_triangle_mesh* part : hot->body->objects)
    {
        EXPECT_EQ(part->body->getCollisionFlags(), 6);
        EXPECT_DOUBLE_EQ(part->shape->getMargin(), 0.25);
        EXPECT_EQ(physics_owner_of(part->user_data).kind, physics_owner_lava);
    }
}

// The physics scene moves the body, and update copies the body's transform to the object. The box
// starts with its centre at y 3 and comes to rest at 0.5 + 0.5 = 1.
TEST_F(scene_object_mesh_physics, a_loose_box_falls_onto_a_static_and_its_object_follows_it)
{
    scene_object_create_physics_static(statics, &scene, &m_files, mm_string("collision/box.phys"), 1,
                                       mm_string("floor"), {0.0, 0.0, 0.0});
    c_scene_object_physics_dynamic* crate =
        scene_object_create_physics_dynamic(dynamics, &scene, 1.0f, 1.0f, 1.0f, {0.0, 3.0, 0.0}, 2, mm_string("crate"), 40.0f);
    scene.apply_queued_events();
    ASSERT_NE(crate->body, nullptr);
    ASSERT_NE(crate->body->body, nullptr);
    // Loose boxes get a friction of 2, against the 0.8 of the convex statics.
    EXPECT_DOUBLE_EQ(crate->body->body->getFriction(), 2.0);
    EXPECT_EQ(crate->body->mass, 40.0f);

    double lowest = 3.0;
    for (int tick = 0; tick < 180; ++tick)
    {
        scene.step();
        // Has to follow the step, or the object would show the place of the tick before. The copy
        // is exact, so all 16 numbers are compared for equality.
        crate->update(&scene);
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(crate->transform.m[i], crate->body->transform.m[i]) << "tick " << tick;
        // Keeps the deepest point reached, so the first check below shows that the box fell, and
        // the second that it stayed on the floor.
        lowest = std::min(lowest, crate->transform.m[13]);
    }
    // It came down and rests on the floor's top face (0.5 m) with its own half height.
    EXPECT_LT(lowest, 1.1);
    EXPECT_NEAR(crate->transform.m[13], 1.0, 0.05);
}

// The two rows act differently. A new size is written into the live collision shape, while a new
// mass changes only the object's value and leaves the body with the mass it was made with.
TEST_F(scene_object_mesh_physics, the_size_row_resizes_the_box_at_once_and_the_mass_row_only_the_value)
{
    c_scene_object_physics_dynamic* crate =
        scene_object_create_physics_dynamic(dynamics, &scene, 1.0f, 1.0f, 1.0f, {}, 2, mm_string("crate"), 40.0f);
    // Before the scene makes the box there is no shape to write: creation keeps its size.
    crate->set_size(8.0f, 8.0f, 8.0f);
    scene.apply_queued_events();
    btBoxShape* shape = crate->body->shape;
    ASSERT_NE(shape, nullptr);
    // Half of the size 1 given at creation. The earlier call with 8 would have shown 4 here.
    EXPECT_EQ(shape->getHalfExtentsWithMargin().x(), 0.5);

    c_properties_element_container rows;
    crate->populate_properties(rows);
    // Name, two rows of placement, size and mass, in that order; the indices below rely on it.
    ASSERT_EQ(rows.rows.size(), 5u);
    auto* name = dynamic_cast<c_properties_element_string*>(rows.rows.get(0));
    auto* size = dynamic_cast<c_properties_element_xyz*>(rows.rows.get(3));
    auto* mass = dynamic_cast<c_properties_element_f32*>(rows.rows.get(4));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(size, nullptr);
    ASSERT_NE(mass, nullptr);
    // Ids typed into the panel are stored in lower case.
    name->callback(name->user_data, mm_string("Crate_A"));
    EXPECT_STREQ(crate->id.c_str(), "crate_a");

    // Half the size goes straight into the box's dimensions.
    size->callback(size->user_data, 2.0f, 4.0f, 6.0f);
    // The size 2, 4, 6 is stored as the half extents 1, 2, 3. They are read without the margin,
    // since these are the numbers the row writes.
    EXPECT_EQ(shape->getHalfExtentsWithoutMargin().y(), 2.0);
    EXPECT_EQ(shape->getHalfExtentsWithoutMargin().z(), 3.0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN turns down the whole size, not just its own component. The y half extent stays at 2,
    // where the valid 1 would have made it 0.5.
    size->callback(size->user_data, nan, 1.0f, 1.0f);
    EXPECT_EQ(shape->getHalfExtentsWithoutMargin().x(), 1.0);
    EXPECT_EQ(shape->getHalfExtentsWithoutMargin().y(), 2.0);

    mass->callback(mass->user_data, 99.0f);
    EXPECT_EQ(crate->mass, 99.0f);
    // The inverse mass is still that of 40, so the body goes on behaving as it did before the
    // edit.
    EXPECT_DOUBLE_EQ(crate->body->body->getInvMass(), 1.0 / 40.0);
    EXPECT_DOUBLE_EQ(crate->body->body->getFriction(), 2.0);

    // A size read as NaN from a tile still gets a body: the scene's logged stand-in.
    test_kept_log log;
    const float nan_size = std::numeric_limits<float>::quiet_NaN();
    c_scene_object_physics_dynamic* odd =
        scene_object_create_physics_dynamic(dynamics, &scene, nan_size, 1.0f, 1.0f, {}, 3, mm_string("odd"), 5.0f);
    ASSERT_NE(odd->body, nullptr);
    EXPECT_EQ(odd->body->mass, 0.0f);
    EXPECT_FALSE(log.lines.empty());
}

// Restoring a transform into the object alone would leave its body where it was. Reading the state
// therefore also moves the body, which the scene carries out with its queued events.
TEST_F(scene_object_mesh_physics, a_saved_state_read_back_moves_the_bodies_to_the_restored_transform)
{
    c_scene_object_physics_static* rock = scene_object_create_physics_static(
        statics, &scene, &m_files, mm_string("collision/box.phys"), 1, mm_string("rock"), {1.0, 2.0, 3.0});
    c_scene_object_physics_mesh_static* ramp = scene_object_create_physics_mesh_static(
        mesh_statics, &scene, &m_files, mm_string("collision/ramp.phys"), 2, mm_string("ramp"), {4.0, 0.0, 0.0});
    c_scene_object_physics_dynamic* crate =
        scene_object_create_physics_dynamic(dynamics, &scene, 1.0f, 1.0f, 1.0f, {0.0, 50.0, 0.0}, 3, mm_string("crate"), 10.0f);
    scene.apply_queued_events();
    // The three states lie one after the other in a single stream, so they have to be read back in
    // the order they were written: rock, ramp, crate.
    const std::vector<uint8_t> saved = stream_written([&](mm_stream& stream) {
        rock->serialise_state(&scene, stream);
        ramp->serialise_state(&scene, stream);
        crate->serialise_state(&scene, stream);
    });

    // Moved away and left to fall, then brought back.
    rock->set_position(&scene, 9.0, 9.0, 9.0);
    ramp->set_position(&scene, 9.0, 9.0, 9.0);
    for (int tick = 0; tick < 10; ++tick)
        scene.step();
    // Brings the fallen position from the body to the object, without which the check below would
    // still see the height from creation.
    crate->update(&scene);
    ASSERT_LT(crate->transform.m[13], 50.0);

    stream_reading reading(saved);
    rock->serialise_state(&scene, reading.stream);
    ramp->serialise_state(&scene, reading.stream);
    crate->serialise_state(&scene, reading.stream);
    // Shows that the three reads found as many bytes as they asked for.
    EXPECT_FALSE(reading.stream.failed);
    // The bodies take their restored places here. No step is run afterwards, so the crate can be
    // compared with 50 exactly, before gravity acts on it again.
    scene.apply_queued_events();
    EXPECT_EQ(rock->body->transform.m[12], 1.0);
    EXPECT_EQ(rock->body->body->getWorldTransform().getOrigin().z(), 3.0);
    // The parts are bodies of their own, and every one of them has to come back, not just the
    // first.
    for (mm_physics_scene_object_triangle_mesh* part : ramp->body->objects)
        EXPECT_EQ(part->body->getWorldTransform().getOrigin().x(), 4.0);
    EXPECT_EQ(crate->body->body->getWorldTransform().getOrigin().y(), 50.0);
    EXPECT_EQ(crate->transform.m[13], 50.0);
}

// A missing file costs the object its collision but not its place in the tile. It stays in its
// list, can be moved, and keeps its file name for saving.
TEST_F(scene_object_mesh_physics, an_unreadable_mesh_file_gives_an_object_without_body_that_is_still_saved)
{
    // Opened before the objects are created, since the messages come from reading the files.
    test_kept_log log;
    c_scene_object_physics_static* lost = scene_object_create_physics_static(
        statics, &scene, &m_files, mm_string("collision/missing.phys"), 1, mm_string("lost"), {});
    c_scene_object_physics_mesh_static* gone = scene_object_create_physics_mesh_static(
        mesh_statics, &scene, &m_files, mm_string("collision/gone.phys"), 2, mm_string("gone"), {});
    EXPECT_EQ(statics.size(), 1u);
    EXPECT_EQ(lost->body, nullptr);
    EXPECT_EQ(gone->body, nullptr);
    EXPECT_EQ(log.count("collision/missing.phys"), 1u);
    EXPECT_EQ(log.count("collision/gone.phys"), 1u);

    // With no body there is nothing for the scene to move, so the queue must not grow, while the
    // object's own transform still changes.
    const uint32_t queued = scene.events.size();
    lost->set_position(&scene, 1.0, 2.0, 3.0);
    gone->set_position(&scene, 1.0, 2.0, 3.0);
    EXPECT_EQ(scene.events.size(), queued);
    EXPECT_EQ(lost->transform.m[12], 1.0);
    mm_queue<scene_object_hit> hits;
    // The ray runs along z straight through the position 1, 2, 3, so it is the lack of a body that
    // makes it miss.
    lost->pick(hits, mm_ray{{1.0, 2.0, -5.0}, {0.0f, 0.0f, 1.0f}});
    gone->pick(hits, mm_ray{{1.0, 2.0, -5.0}, {0.0f, 0.0f, 1.0f}});
    EXPECT_TRUE(hits.empty());

    mm_xml_archive archive(true);
    lost->serialise_xml(archive, archive.child_element(&archive, "physics_object"));
    mm_string out;
    archive.print(out, false);
    // The name is written even though nothing could be read from it, so loading and saving a tile
    // does not lose the reference.
    EXPECT_NE(text_of(out).find("file_name=\"collision/missing.phys\""), std::string::npos);
}

// Counts bodies and meshes before, during and after, so anything left behind by the release shows
// up as a difference.
TEST_F(scene_object_mesh_physics, removing_and_releasing_leaves_the_scene_and_the_meshes_as_they_were)
{
    c_resource_manager_deferred resources;
    mm_queue_owned<c_scene_object_static_mesh> meshes;
    // The counts are taken at the start and compared relatively, so whatever the scene already
    // holds does not matter.
    const uint32_t convex_before = scene.convex_meshes.size();
    const uint32_t triangles_before = scene.triangle_meshes.size();
    const uint32_t sets_before = scene.mesh_sets.size();

    // Twice, to tell the two kinds apart: the collision bodies are made per object, while the
    // render mesh is one resource that both objects share.
    for (int i = 0; i < 2; ++i)
    {
        scene_object_create_physics_static(statics, &scene, &m_files, mm_string("collision/box.phys"), 1,
                                           mm_string("rock"), {});
        scene_object_create_static_mesh(meshes, &m_files, &resources, mm_string("meshes/unit_cube.mesh"), 3,
                                        mm_string("cube"), {});
    }
    scene_object_create_physics_mesh_static(mesh_statics, &scene, &m_files, mm_string("collision/bowl.phys"), 2,
                                            mm_string("bowl"), {});
    // Read from a file, not yet placed: freed with its object.
    auto* unplaced = new c_scene_object_physics_static;
    unplaced->file_name = mm_string("collision/box.phys");
    // Reads the collision file without a scene, so the body belongs to the object until it is
    // placed.
    unplaced->create_physics(&m_files);
    statics.push_back_owned(unplaced);
    scene.apply_queued_events();
    // Two and not three: the unplaced static is in the list but never went to the scene.
    EXPECT_EQ(scene.convex_meshes.size(), convex_before + 2);
    EXPECT_EQ(scene.triangle_meshes.size(), triangles_before + 1);
    EXPECT_EQ(resources.mesh_count(), 1u);
    EXPECT_EQ(meshes.get(0)->mesh.get(), meshes.get(1)->mesh.get());
    ASSERT_TRUE(meshes.get(0)->mesh.get()->is_loaded());

    // Empties both lists, but the scene drops the bodies only when the events are applied below.
    // The static meshes are released through the resource manager instead, as it counts them.
    scene_object_lists_remove_static_physics(statics, mesh_statics, &scene);
    scene_object_list_release_static_meshes(meshes, &resources);
    scene.apply_queued_events();
    EXPECT_TRUE(statics.empty());
    EXPECT_TRUE(mesh_statics.empty());
    EXPECT_TRUE(meshes.empty());
    EXPECT_EQ(scene.convex_meshes.size(), convex_before);
    EXPECT_EQ(scene.triangle_meshes.size(), triangles_before);
    EXPECT_EQ(scene.mesh_sets.size(), sets_before);
    // The mesh was shared by two objects, so this also shows that both gave it back.
    EXPECT_EQ(resources.mesh_count(), 0u);
}

// Loading a tile reads the collision files named in it and builds the bodies, but puts them in no
// scene; that is a separate step.
TEST_F(scene_object_mesh_physics, a_tile_file_reads_the_collision_meshes_of_its_statics)
{
    put("rom/tiles/t.xml", "<definition><physics_objects><physics_object file_name=\"collision/box.phys\"/>"
                           "</physics_objects><physics_meshes><physics_mesh file_name=\"collision/ramp.phys\"/>"
                           "</physics_meshes></definition>");
    c_scene_tile_definition tile;
    ASSERT_TRUE(tile.load_file(m_files, mm_string("tiles/t.xml"), false, 0));
    ASSERT_NE(tile.physics_objects.get(0)->body, nullptr);
    ASSERT_NE(tile.physics_meshes.get(0)->body, nullptr);
    // The ramp file has two parts, and loading keeps them apart.
    EXPECT_EQ(tile.physics_meshes.get(0)->body->objects.size(), 2u);
    // Not yet in a scene: the tile's release frees them.
    EXPECT_EQ(tile.physics_objects.get(0)->physics_scene, nullptr);
}

// With a shared list of shapes, loading the same collision file again hands out the shape built
// the first time. The test follows such a shape through two meshes of one tile, a second tile, a
// lava mesh, the end of its first users and a rewritten file.
TEST_F(scene_object_mesh_physics, a_tile_loaded_again_shares_the_shapes_its_files_built_once)
{
    put("rom/tiles/t.xml", "<definition><physics_meshes><physics_mesh file_name=\"collision/ramp.phys\"/>"
                           "<physics_mesh file_name=\"collision/ramp.phys\"/><physics_mesh "
                           "file_name=\"collision/bowl.phys\"/></physics_meshes></definition>");
    // Goes down to the shape pointer itself, because sharing shows in equal addresses and not in
    // equal contents.
    auto part_shape = [](const c_scene_tile_definition& tile, uint32_t mesh, uint32_t part) {
        return tile.physics_meshes.get(mesh)->body->objects.get(part)->shape;
    };
    mm_physics_triangle_mesh_shapes shapes;
    c_scene_tile_definition own;
    // Loaded without the shared list, as the measure for shapes built separately. The test writes
    // no tiles/none.bin, so the content comes from the XML file.
    own.load_for_simulation(m_files, mm_string("tiles/none.bin"), mm_string("tiles/t.xml"), 0);
    // On the heap so that it can be destroyed in the middle of the test, while its shapes are
    // still in use elsewhere.
    auto first = std::make_unique<c_scene_tile_definition>();
    first->load_for_simulation(m_files, mm_string("tiles/none.bin"), mm_string("tiles/t.xml"), 0, &shapes);
    c_scene_tile_definition again;
    again.load_for_simulation(m_files, mm_string("tiles/none.bin"), mm_string("tiles/t.xml"), 0, &shapes);
    // Three meshes loaded twice, but from two files, ramp and bowl, and it is the files that
    // count.
    EXPECT_EQ(shapes.file_count(), 2u);
    for (uint32_t part = 0; part < 2; ++part)
    {
        ASSERT_NE(part_shape(*first, 0, part), nullptr);
        EXPECT_EQ(part_shape(*first, 1, part), part_shape(*first, 0, part)) << "one file, one tile";
        EXPECT_EQ(part_shape(again, 0, part), part_shape(*first, 0, part)) << "one file, the tile again";
        EXPECT_NE(part_shape(own, 0, part), part_shape(*first, 0, part)) << "without shapes, built anew";
        // Sharing must not change the result: the bounds match those of the tile that built its
        // own shapes.
        EXPECT_EQ(again.physics_meshes.get(0)->body->objects.get(part)->bounds.max.y,
                  own.physics_meshes.get(0)->body->objects.get(part)->bounds.max.y);
    }
    EXPECT_NE(part_shape(again, 2, 0), part_shape(again, 0, 0));

    // Lava widens a shape of its own; the shared one keeps its margin. A tile without lava
    // keeps the shared shapes in the scene, and they outlive the first tile and the list.
    // The fixture's lists take the two meshes, and remove them from the scene at its end.
    c_scene_object_physics_mesh_static* hot = again.physics_meshes.take_at(1);
    c_scene_object_physics_mesh_static* cool = again.physics_meshes.take_at(0);
    mesh_statics.push_back_owned(hot);
    mesh_statics.push_back_owned(cool);
    hot->physics_material_type = c_scene_object_physics_static::material_lava;
    cool->add_to_physics_scene(&scene);
    hot->add_to_physics_scene(&scene);
    // Read now, since the shape is reached through the first tile, which is gone one line later.
    const float shared_margin = part_shape(*first, 0, 0)->getMargin();
    first.reset();
    // With the first tile and the list both gone, `cool` has to keep the shared shape alive by
    // itself until the scene makes its body in the next step.
    shapes.clear();
    scene.apply_queued_events();
    EXPECT_EQ(cool->body->objects.get(0)->shape->getMargin(), shared_margin);
    // Widening the margin on the shared shape would have changed `cool` as well, so the lava mesh
    // must have a shape of its own by now.
    EXPECT_NE(hot->body->objects.get(0)->shape, cool->body->objects.get(0)->shape);
    EXPECT_DOUBLE_EQ(hot->body->objects.get(0)->shape->getMargin(), 0.25);
    // Through the shared shapes, the slopes stand where the file puts them.
    mm_vec3_f64 point;
    mm_physics_scene_object* hit = nullptr;
    // Both meshes stand at the origin, so z 2 and x 2 lie midway up the high ramp, where it is 1
    // high.
    ASSERT_TRUE(scene.ray_cast_closest({{2.0, 5.0, 2.0}, {2.0, -5.0, 2.0}}, point, hit, 0xffffffffu, 0xffffffffu));
    EXPECT_NEAR(point.y, 1.0, 1e-3);

    // A file written anew builds its shapes again.
    c_scene_tile_definition before;
    // Fills the emptied list again with the ramp's shapes, so there is an entry that the rewritten
    // file could wrongly be served from.
    before.load_for_simulation(m_files, mm_string("tiles/none.bin"), mm_string("tiles/t.xml"), 0, &shapes);
    // Puts the box in place of the ramp under the same name. If the name alone decided, the next
    // load would get the old shapes back.
    std::filesystem::copy_file(m_folder.file("rom/collision/box.phys"), m_folder.file("rom/collision/ramp.phys"),
                               std::filesystem::copy_options::overwrite_existing);
    c_scene_tile_definition after;
    after.load_for_simulation(m_files, mm_string("tiles/none.bin"), mm_string("tiles/t.xml"), 0, &shapes);
    EXPECT_NE(part_shape(after, 0, 0), part_shape(before, 0, 0));
    // One part where the ramp had two, so the new content was really read.
    EXPECT_EQ(after.physics_meshes.get(0)->body->objects.size(), 1u);
}
