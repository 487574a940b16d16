/*
 * Checks the scene object types one by one: how their shapes, bounds and bodies are built, rebuilt
 * and removed, and what ghosts report after a step. Some tests go through the scene's event queue,
 * while others call build_shape, build_mesh or create_rigid_body directly to look at a single
 * stage. Expected bounds are worked out by hand from the sizes passed in. The convex hull and
 * triangle mesh tests read the generated index lists back, since a wrong order there would not
 * show in the bounds.
 */
#include "mesh_parts.h"
#include "physics_test_scene.h"

#include "engine/physics/mm_physics_convex_hull.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace
{
TEST(physics_scene_object, bodies_join_the_world_with_their_mass_filter_and_flags)
{
    // The want_ fields hold the filter expected on the broadphase proxy, which differs from group
    // and mask when both of those are 0.
    struct row
    {
        float mass;
        uint32_t group;
        uint32_t mask;
        bool target_driven;
        bool keep_awake;
        int want_group;
        int want_mask;
    };
    // A zero group with a nonzero mask is not replaced: 0 and 5 arrive as they are. The mask
    // 0xffffffff reads back as -1 because Bullet keeps filters as signed ints.
    const row rows[] = {
        // Group 0 with mask 0: the library's own filter, static or dynamic.
        {0.0f, 0, 0, false, false, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter},
        {2.0f, 0, 0, false, false, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter},
        {2.0f, 0, 5, true, false, 0, 5},
        {0.0f, 2, 0xffffffffu, false, true, 2, -1},
    };
    for (const row& r : rows)
    {
        physics_test_scene scene;
        auto* box = scene.create_box({1.0, 2.0, 3.0}, {0.5f, 1.0f, 1.5f}, r.mass, r.group, r.mask, r.target_driven,
                                     r.keep_awake);
        // The inverse mass is known from construction, before the queue gives the box a body. Mass
        // 0 must map to 0, not to a division by zero.
        EXPECT_EQ(box->inverse_mass, r.mass > 0.0f ? 1.0f / r.mass : 0.0f);
        scene.apply_queued_events();
        SCOPED_TRACE(testing::Message() << "mass " << r.mass << " group " << r.group << " mask " << r.mask);

        btRigidBody* body = box->body;
        ASSERT_NE(body, nullptr);
        // The pointer is stored as the base type. A void pointer has to be read back as the type
        // it was stored as, so code that gets an object from a body must cast to
        // mm_physics_scene_object first.
        EXPECT_EQ(body->getUserPointer(), static_cast<mm_physics_scene_object*>(box));
        EXPECT_EQ(body->getBroadphaseHandle()->m_collisionFilterGroup, r.want_group);
        EXPECT_EQ(body->getBroadphaseHandle()->m_collisionFilterMask, r.want_mask);
        EXPECT_EQ(body->isStaticObject(), r.mass == 0.0f);
        EXPECT_EQ(body->getInvInertiaDiagLocal().isZero(), r.mass == 0.0f);
        EXPECT_EQ(bool(body->getCollisionFlags() & physics_collision_flag_target_driven), r.target_driven);
        EXPECT_EQ(body->getActivationState() == DISABLE_DEACTIVATION, r.keep_awake);
        EXPECT_EQ(body->getLinearSleepingThreshold(), 0.4);
        EXPECT_EQ(body->getAngularSleepingThreshold(), 0.5);
        EXPECT_EQ(body->getWorldTransform().getOrigin(), btVector3(1, 2, 3));
        // Local bounds are the half extents around the object's own origin; the position (1, 2, 3)
        // does not enter them.
        EXPECT_VEC3_NEAR(box->local_bounds.min, -0.5, -1.0, -1.5, 1e-12);
        EXPECT_VEC3_NEAR(box->local_bounds.max, 0.5, 1.0, 1.5, 1e-12);
    }
}

TEST(physics_scene_object, cylinders_and_capsules_lie_along_their_axis_code)
{
    struct row
    {
        int32_t axis;
        mm_vec3_f64 cylinder;
        mm_vec3_f64 capsule;
    };
    // Code 1 lies along x and 3 along z, while 0 and 2 both stand along y. With length 2 and
    // radius 0.5 a cylinder reaches 2 / 2 = 1 along its axis, and a capsule 1 + 0.5 = 1.5 because
    // its caps come on top of the length.
    const row rows[] = {
        {1, {1.0, 0.5, 0.5}, {1.5, 0.5, 0.5}},
        {3, {0.5, 0.5, 1.0}, {0.5, 0.5, 1.5}},
        {0, {0.5, 1.0, 0.5}, {0.5, 1.5, 0.5}},
        {2, {0.5, 1.0, 0.5}, {0.5, 1.5, 0.5}},
    };
    physics_test_scene scene;
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "axis " << r.axis);
        auto* cylinder = new mm_physics_scene_object_cylinder(1.0f, {}, 0, 0, 2.0f, 0.5f, false, false, r.axis);
        scene.cylinders.push_back(cylinder);
        cylinder->build_shape(*scene.world);
        EXPECT_VEC3_NEAR(cylinder->local_bounds.max, r.cylinder.x, r.cylinder.y, r.cylinder.z, 1e-9);

        // The argument order differs from the cylinder's: radius and length come first here, and
        // the mass follows the position.
        auto* capsule = new mm_physics_scene_object_capsule(0.5f, 2.0f, {}, 1.0f, 0, 0, false, false, r.axis);
        scene.capsules.push_back(capsule);
        capsule->build_shape(*scene.world);
        EXPECT_VEC3_NEAR(capsule->local_bounds.max, r.capsule.x, r.capsule.y, r.capsule.z, 1e-9);
    }
}

TEST(physics_scene_object, a_capsule_radius_is_clamped_into_the_record_and_the_shape)
{
    physics_test_scene scene;
    auto* capsule = new mm_physics_scene_object_capsule(0.001f, 1.0f, {}, 1.0f, 0, 0, false, false, 0);
    scene.capsules.push_back(capsule);
    capsule->build_shape(*scene.world);
    // The clamped value is written back to the record as well, so record and shape agree: 0.001
    // becomes 0.01 in both.
    EXPECT_EQ(capsule->radius, 0.01f);
    EXPECT_NEAR(capsule->shape->getRadius(), 0.01, 1e-9);
}

TEST(physics_scene_object, rebuilding_replaces_the_body_in_the_world)
{
    physics_test_scene scene;
    auto* sphere = new mm_physics_scene_object_sphere(1.0f, {0.0, 4.0, 0.0}, 0, 0, 0.5f, false, false);
    scene.add_sphere(scene.spheres, sphere);
    ASSERT_EQ(scene.spheres.size(), 1u);
    EXPECT_EQ(sphere->shape->getRadius(), 0.5);
    // The two objects are the scene's static anchor and the sphere.
    EXPECT_EQ(scene.world->getNumCollisionObjects(), 2);

    // Changing the radius alone does nothing to the body; build_shape has to run again. The count
    // staying at 2 shows that the old body left the world when the new one joined.
    sphere->radius = 1.0f;
    sphere->build_shape(*scene.world);
    EXPECT_EQ(scene.world->getNumCollisionObjects(), 2);
    EXPECT_EQ(sphere->body->getCollisionShape(), sphere->shape);
    EXPECT_VEC3_NEAR(sphere->local_bounds.max, 1.0, 1.0, 1.0, 1e-12);
    scene.run_seconds(0.25);
    EXPECT_LT(position_of(*sphere).y, 4.0);
}

TEST(physics_scene_object, a_compound_body_is_made_of_its_children)
{
    physics_test_scene scene;
    auto* compound = new mm_physics_scene_object_compound_shape(2.0f, {0.0, 10.0, 0.0}, 0, 0);
    mm_mat4_f64 left;
    math_mat4_f64_translation(left) = {-2.0, 0.0, 0.0};
    mm_mat4_f64 right;
    math_mat4_f64_translation(right) = {2.0, 0.0, 0.0};
    // The left box spans x from -2 - 0.5 = -2.5 and the right sphere reaches 2 + 1 = 3. In y and z
    // the sphere's radius of 1 outweighs the box's 0.5, which gives the bounds below.
    compound->add_box(left, {0.5f, 0.5f, 0.5f});
    compound->add_sphere(1.0f, right);
    scene.compound_shapes.push_back(compound);
    compound->create_rigid_body(*scene.world, compound->compound, false, false);

    EXPECT_EQ(compound->boxes.size(), 1u);
    EXPECT_EQ(compound->spheres.size(), 1u);
    EXPECT_VEC3_NEAR(compound->local_bounds.min, -2.5, -1.0, -1.0, 1e-9);
    EXPECT_VEC3_NEAR(compound->local_bounds.max, 3.0, 1.0, 1.0, 1e-9);
    scene.step();
    EXPECT_LT(position_of(*compound).y, 10.0);
}

TEST(physics_scene_object, removal_callbacks_run_in_order_once)
{
    physics_test_scene scene;
    auto* box = scene.add_box({0.0, 3.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    // The callbacks take a user pointer instead of captures, so what they record goes through this
    // struct. It is declared after scene and destroyed before it, so entries left on the box would
    // outlast what they point to.
    struct log
    {
        std::vector<int> order;
        mm_physics_scene* scene = nullptr;
        mm_physics_scene_object* object = nullptr;
    } seen;
    box->removal_callbacks.push_back({&seen, [](void* user, mm_physics_scene& s, mm_physics_scene_object& o) {
                                          auto* l = static_cast<log*>(user);
                                          l->order.push_back(1);
                                          l->scene = &s;
                                          l->object = &o;
                                      }});
    box->removal_callbacks.push_back({&seen, [](void* user, mm_physics_scene&, mm_physics_scene_object&) {
                                          static_cast<log*>(user)->order.push_back(2);
                                      }});

    // Called directly, not through a destroy event, so the box record survives and can be
    // inspected afterwards.
    box->remove_from_world(scene, *scene.world);
    EXPECT_EQ(seen.order, (std::vector<int>{1, 2}));
    EXPECT_EQ(seen.scene, &scene);
    EXPECT_EQ(seen.object, box);
    EXPECT_TRUE(box->removal_callbacks.empty());
    EXPECT_EQ(scene.world->getNumCollisionObjects(), 1);
    // A repeated removal is allowed and runs nothing: the list was emptied by the first, so the
    // order still holds two entries.
    box->remove_from_world(scene, *scene.world);
    EXPECT_EQ(seen.order.size(), 2u);
}

TEST(physics_scene_object, velocity_at_a_point_adds_the_spin)
{
    mm_physics_scene_object object(1.0f, {}, 0, 0);
    object.linear_velocity = {1.0f, 0.0f, 0.0f};
    object.angular_velocity = {0.0f, 0.0f, 2.0f};
    // The result is linear + angular x offset: (0, 0, 2) x (1, 0, 0) = (0, 2, 0), plus (1, 0, 0)
    // gives (1, 2, 0).
    mm_vec3 v = object.get_velocity_at_point({1.0f, 0.0f, 0.0f});
    EXPECT_VEC3_NEAR(v, 1.0f, 2.0f, 0.0f, 0.0f);
}

using hull = mm_physics_scene_object_convex_mesh::convex_hull;

TEST(physics_convex_hull, points_without_planes_pair_up_as_edges)
{
    std::vector<mm_vec3_f64> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 1, 1}};
    // With null planes there is no face information, so neighbours in the list become edges: 0-1,
    // 2-3 and 4-5.
    hull shape(points.data(), uint32_t(points.size()), nullptr);
    ASSERT_EQ(shape.getNumEdges(), 3);
    for (int i = 0; i < 3; ++i)
    {
        btVector3 a;
        btVector3 b;
        shape.getEdge(i, a, b);
        EXPECT_EQ(a, btVector3(points[2 * i].x, points[2 * i].y, points[2 * i].z));
        EXPECT_EQ(b, btVector3(points[2 * i + 1].x, points[2 * i + 1].y, points[2 * i + 1].z));
    }
    EXPECT_TRUE(shape.triangles.empty());
}

TEST(physics_convex_hull, a_cube_with_its_face_planes_has_twelve_edges_and_twelve_triangles)
{
    std::vector<mm_vec3_f64> corners;
    // Bit 0 of the index picks the sign of x, bit 1 that of y and bit 2 that of z, so corner 5 is
    // (0.5, -0.5, 0.5). The edge check below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        corners.push_back({i & 1 ? 0.5 : -0.5, i & 2 ? 0.5 : -0.5, i & 4 ? 0.5 : -0.5});
    mm_queue<mm_plane> planes;
    // The planes go in as +x, -x, +y, -y, +z, -z. The order matters, because the triangles are
    // later matched to their face by index.
    for (int axis = 0; axis < 3; ++axis)
    {
        for (float sign : {1.0f, -1.0f})
        {
            mm_plane plane;
            plane.normal = {axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f};
            plane.distance = 0.5;
            planes.push_back(plane);
        }
    }
    hull shape(corners.data(), 8, &planes);

    // Every cube edge once: corners that differ in exactly one coordinate.
    ASSERT_EQ(shape.getNumEdges(), 12);
    std::set<std::pair<uint32_t, uint32_t>> edges;
    for (uint32_t i = 0; i < 12; ++i)
    {
        // Edges are a flat list of index pairs with the smaller index first, so one edge cannot
        // hide as both a-b and b-a.
        uint32_t a = shape.edges.get(2 * i);
        uint32_t b = shape.edges.get(2 * i + 1);
        EXPECT_LT(a, b);
        // Corners 1 and 3 differ in one bit and share an edge; 1 and 2 differ in two bits and
        // would be a face diagonal.
        EXPECT_EQ(std::popcount(a ^ b), 1) << a << "-" << b;
        edges.insert({a, b});
    }
    // The set drops duplicates, so 12 entries prove that no edge was listed twice.
    EXPECT_EQ(edges.size(), 12u);

    // Two fan triangles per face that cover it: on the face, each of area 1/2.
    ASSERT_EQ(shape.triangles.size(), 36u);
    for (uint32_t t = 0; t < 12; ++t)
    {
        // Triangles come in plane order, two for each face: 0 and 1 belong to +x, 2 and 3 to -x.
        const mm_plane& face = planes.get(t / 2);
        mm_vec3_f64 p[3];
        for (int k = 0; k < 3; ++k)
        {
            p[k] = corners[shape.triangles.get(3 * t + uint32_t(k))];
            mm_vec3_f64 n;
            math_vec3_f64_from_vec3(n, face.normal);
            // A plane holds the points whose dot product with the normal equals its distance.
            // Exact comparison works because 0.5 and its products with 0 and 1 are exact in
            // binary.
            EXPECT_EQ(math_vec3_f64_dot(n, p[k]), 0.5) << "triangle " << t;
        }
        mm_vec3_f64 u;
        mm_vec3_f64 v;
        mm_vec3_f64 cross;
        math_vec3_f64_cross(cross, math_vec3_f64_sub(u, p[1], p[0]), math_vec3_f64_sub(v, p[2], p[0]));
        // The cross product's length is twice the triangle's area, so 1 means 1/2, and two such
        // triangles fill the unit face.
        EXPECT_EQ(math_vec3_f64_length(cross), 1.0) << "triangle " << t;
    }
}

TEST(physics_convex_mesh, one_hull_per_part_and_bounds_from_the_first_part)
{
    mm_physics_mesh_data data;
    // Part 0 stays without vertices and yields no hull, while part 1 is a cube from 5 to 6 on each
    // axis.
    data.parts.resize(2);
    mm_array<mm_vec3>& corners = data.parts.at(1)->vertices;
    corners.resize(8);
    for (uint32_t i = 0; i < 8; ++i)
        *corners.at(i) = {i & 1 ? 6.0f : 5.0f, i & 2 ? 6.0f : 5.0f, i & 4 ? 6.0f : 5.0f};
    mm_physics_scene_object_convex_mesh mesh({}, std::move(data));
    mesh.build_shape();

    ASSERT_EQ(mesh.hulls.size(), 1u);
    // The empty first part leaves its zero box in the union.
    EXPECT_VEC3_NEAR(mesh.bounds.min, 0.0, 0.0, 0.0, 0.0);
    // The upper bound may exceed the corner at 6 a little, which leaves room for a collision
    // margin.
    EXPECT_GE(mesh.bounds.max.x, 6.0);
    EXPECT_LT(mesh.bounds.max.x, 6.1);

    // A second build appends to the hull list instead of clearing it, so the count grows from 1 to
    // 2.
    mesh.build_shape();
    EXPECT_EQ(mesh.hulls.size(), 2u) << "hulls of an earlier build stay with the object";
}

TEST(physics_triangle_mesh, vertices_form_a_triangle_list_with_the_winding_turned)
{
    mm_physics_mesh_part part;
    // Seven vertices make two whole triangles, and the seventh is left over. Each x equals the
    // vertex's index, which lets the checks below tell the vertices apart.
    part.vertices.resize(7);
    for (uint32_t i = 0; i < 7; ++i)
        *part.vertices.at(i) = {float(i), float(i % 2), -float(i)};
    mm_physics_scene_object_triangle_mesh mesh({}, &part, 2, 0xffffffffu);
    mesh.build_mesh();

    ASSERT_NE(mesh.shape, nullptr);
    EXPECT_EQ(mesh.mesh->getNumTriangles(), 2);
    const unsigned char* vertices;
    int vertex_count;
    PHY_ScalarType vertex_type;
    int vertex_stride;
    const unsigned char* indices;
    int index_stride;
    int triangle_count;
    PHY_ScalarType index_type;
    mesh.mesh->getLockedReadOnlyVertexIndexBase(&vertices, vertex_count, vertex_type, vertex_stride, &indices,
                                                index_stride, triangle_count, index_type);
    EXPECT_EQ(vertex_count, 6);
    // The raw buffers are read through casts, which hold only for 16-bit indices and vertices
    // stored as doubles. The index type is therefore asserted before the first read.
    ASSERT_EQ(index_type, PHY_SHORT);
    const auto* first = reinterpret_cast<const unsigned short*>(indices);
    auto x_of = [&](int k) { return reinterpret_cast<const double*>(vertices + first[k] * vertex_stride)[0]; };
    // Source triangle 0, 1, 2 is stored as 0, 2, 1: the last two corners are swapped, which turns
    // the winding.
    EXPECT_EQ(x_of(0), 0.0);
    EXPECT_EQ(x_of(1), 2.0);
    EXPECT_EQ(x_of(2), 1.0);
    // Bullet expects each lock of the vertex and index base to be paired with an unlock for the
    // same subpart.
    mesh.mesh->unLockReadOnlyVertexBase(0);

    // The leftover vertex at x = 6, z = -6 does not count: the bounds stop at 5 and -5.
    EXPECT_VEC3_NEAR(mesh.bounds.min, 0.0, 0.0, -5.0, 0.0);
    EXPECT_VEC3_NEAR(mesh.bounds.max, 5.0, 1.0, 0.0, 0.0);
}

TEST(physics_triangle_mesh, a_source_without_a_whole_triangle_builds_no_shape)
{
    mm_physics_mesh_part part;
    set_vertices(part, {{0, 0, 0}, {1, 0, 0}});
    mm_physics_scene_object_triangle_mesh mesh({}, &part, 2, 0xffffffffu);
    mesh.build_mesh();
    EXPECT_EQ(mesh.mesh->getNumTriangles(), 0);
    // The mesh object exists even when it is empty, but the shape stays null, so users of shape
    // have to allow for that.
    EXPECT_EQ(mesh.shape, nullptr);
}

TEST(physics_triangle_mesh, a_set_bounds_all_its_objects)
{
    mm_physics_triangle_mesh_set set;
    // These values differ from a zero box, so a reset on an empty set would show.
    set.bounds = {{7, 7, 7}, {8, 8, 8}};
    set.update_bounds();
    EXPECT_VEC3_NEAR(set.bounds.min, 7.0, 7.0, 7.0, 0.0); // an empty set keeps its bounds

    // Without a source part there is nothing to build from; the bounds are set by hand and
    // update_bounds reads just those.
    mm_physics_scene_object_triangle_mesh a({}, nullptr, 0, 0);
    mm_physics_scene_object_triangle_mesh b({}, nullptr, 0, 0);
    a.bounds = {{-1, 0, 2}, {1, 1, 3}};
    b.bounds = {{0, -4, 2.5}, {5, 0.5, 2.6}};
    set.objects.push_back(&a);
    set.objects.push_back(&b);
    set.update_bounds();
    // Each axis is merged on its own: the minimum takes x and z from a but y from b, and the
    // maximum takes x from b but y and z from a.
    EXPECT_VEC3_NEAR(set.bounds.min, -1.0, -4.0, 2.0, 0.0);
    EXPECT_VEC3_NEAR(set.bounds.max, 5.0, 1.0, 3.0, 0.0);
}

// Creates a sphere ghost in group 1 that accepts all groups and places it unrotated at position.
// The transform is set before the queue is applied, so the ghost is in place by the time the
// caller steps the scene.
mm_physics_ghost_object* add_ghost(physics_test_scene& scene, const mm_vec3_f64& position, float radius)
{
    mm_physics_ghost_object* ghost = scene.create_ghost(new btSphereShape(radius), 1, uint32_t(-1));
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = position;
    scene.set_transform_ghost(ghost, at);
    scene.apply_queued_events();
    return ghost;
}

TEST(physics_ghost, a_ghost_reports_what_it_overlaps_after_each_step)
{
    physics_test_scene scene;
    auto* ground = scene.add_box({0.0, -5.0, 0.0}, {5.0f, 0.5f, 5.0f}, 0.0f);
    // The ground's top face is at -5 + 0.5 = -4.5 and the sphere reaches down to -4.2 - 0.5 =
    // -4.7, an overlap of 0.2. The other ghost, at y = 20, is far from everything.
    mm_physics_ghost_object* touching = add_ghost(scene, {1.0, -4.2, 0.0}, 0.5f);
    mm_physics_ghost_object* alone = add_ghost(scene, {0.0, 20.0, 0.0}, 0.5f);
    scene.step();

    ASSERT_FALSE(touching->contacts.empty());
    mm_physics_scene_object* first = nullptr;
    EXPECT_TRUE(touching->get_first_overlap(first));
    EXPECT_EQ(first, ground);
    const mm_physics_ghost_contact& contact = touching->contacts.get(0);
    EXPECT_NEAR(contact.point.y, -4.5, 0.05) << "on the ground's top face";
    EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f) << "from the ground towards the ghost";
    // The queue starts with one entry to show that copy_overlaps appends and does not clear what
    // the caller already holds.
    mm_queue<mm_physics_ghost_contact> copied;
    copied.push_back({});
    touching->copy_overlaps(copied);
    EXPECT_EQ(copied.size(), touching->contacts.size() + 1);

    EXPECT_TRUE(alone->contacts.empty());
    EXPECT_FALSE(alone->get_first_overlap(first));
    // The output argument is written only on success, so it still holds the ground from the
    // earlier call.
    EXPECT_EQ(first, ground);
}
} // namespace
