/*
 * Exercises a vehicle group as a whole: lookups and bounds, authors, mass balancing, body groups,
 * link networks, link repair, EMP, raycasts, occupants and the end of a tick. Most tests assemble
 * groups by hand from test definitions, so pointers and slots that loading would fill are set
 * directly. Where a test needs rigid bodies, in_world puts the bodies into a physics scene and
 * takes them out when it goes out of scope. jointed_vehicle supplies the two-body vehicle for the
 * tests about joints and masses. Networks are built after the body groups, since wires depend on
 * those groups.
 */
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_task_worker.h"
#include "game/vehicle/body/damage/apply_emp_to_bodies.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/components/rope_hook/rope_hook_get_anchor.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "tests/support/vehicle_group_fixtures.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{

// Every body of the group into the scene at the vehicle transform, and out again.
struct in_world
{
    // Order matters here: balancing works on the masses of all bodies, so they are computed in a
    // loop of their own first, and the physics bodies are created last so that they take the
    // balanced values.
    in_world(c_scene_vehicle_group& group, mm_physics_scene& scene) : group(group), scene(scene)
    {
        for (c_scene_vehicle_body* body : group.bodies)
            body->compute_center_of_mass(body->center_of_mass, body->mass);
        group.balance_body_masses();
        for (c_scene_vehicle_body* body : group.bodies)
        {
            // A fresh set for each body, so that no voxels of the previous body end up in the next
            // one's shape.
            collision_voxel_set set;
            body->collect_collision_voxels(set);
            set.merge_regions();
            body->create_physics(scene, set, group.transform);
        }
        // The scene queues its changes; applying them here lets the tests use the bodies right
        // after construction.
        scene.apply_queued_events();
    }
    // Takes the bodies out while the group and the scene are still alive. A test must therefore
    // declare this holder after both, since locals are destroyed in reverse order.
    ~in_world()
    {
        c_resource_manager_deferred resources;
        for (c_scene_vehicle_body* body : group.bodies)
            body->remove_from_world(resources, scene, nullptr);
        scene.apply_queued_events();
    }
    // Both are references: the holder owns neither the group nor the scene.
    c_scene_vehicle_group& group;
    mm_physics_scene& scene;
};

// A parent part of `parent_mass` on body 0 joined to a child part of `child_mass` on body 1.
struct jointed_vehicle
{
    // The child type can be changed to get a pair that is linked by pointers but held by another
    // kind of part, such as a winch. The child sits four voxels up, which is 1 m.
    jointed_vehicle(float parent_mass, float child_mass, int32_t child_type = vehicle_component_type_multibody)
    {
        component_definition& parent_definition = parts.define(vehicle_component_type_multibody, {{0, 0, 0}}, {},
                                                               parent_mass);
        parent_definition.flags = component_definition::flag_multibody_parent;
        component_definition& child_definition = parts.define(child_type, {{0, 0, 0}}, {}, child_mass);
        child_definition.flags = component_definition::flag_multibody_child;
        parent = parts.place<c_scene_vehicle_component_multibody>(*group.add_body(1), parent_definition, {0, 0, 0});
        child = parts.place<c_scene_vehicle_component_multibody>(*group.add_body(2), child_definition, {0, 4, 0});
        // Set by hand in both directions, because nothing is loaded here that would resolve the
        // joint.
        parent->child = child;
        child->parent = parent;
    }

    // Declared before the group so that it is destroyed after it: the placed parts were made from
    // the definitions kept here.
    test_vehicle_parts parts;
    c_scene_vehicle_group group;
    c_scene_vehicle_component_multibody* parent = nullptr;
    c_scene_vehicle_component_multibody* child = nullptr;
};

} // namespace

TEST(vehicle_group, construction_bodies_and_lookups)
{
    mm_mat4_f64 at;
    // Elements 12, 13 and 14 of the matrix hold the translation along x, y and z.
    at.m[12] = 5.0;
    c_scene_vehicle_group group(at);
    EXPECT_EQ(group.transform.m[12], 5.0);
    // The constructor's transform goes to the first matrix alone; the second one starts without a
    // translation.
    EXPECT_EQ(group.second_transform.m[12], 0.0);
    EXPECT_EQ(group.data_version, 3u);
    EXPECT_EQ(group.render_setting, 2u);
    EXPECT_STREQ(group.name.c_str(), "Error");

    test_vehicle_parts parts;
    const component_definition& cube = parts.define(0, {{0, 0, 0}});
    c_scene_vehicle_body* first = group.add_body(10);
    c_scene_vehicle_body* second = group.add_body(11);
    c_scene_vehicle_body* third = group.add_body(12);
    EXPECT_EQ(first->group, &group);
    c_scene_vehicle_component_base* shared_first = parts.place(*first, cube, {1, 0, 0});
    parts.place(*second, cube, {1, 0, 0});
    parts.place(*third, cube, {2, 0, 0});

    // A voxel held by two bodies answers with the body that comes first.
    EXPECT_EQ(group.find_component_at_voxel(1, 0, 0), shared_first);
    EXPECT_EQ(group.find_body_at_voxel(1, 0, 0), first);
    // A start value that no body index here can equal shows that the lookup really writes its
    // result. The failed lookup further down must leave the found 2 in place.
    uint32_t index = 99;
    EXPECT_TRUE(group.find_body_index_at_voxel(2, 0, 0, index));
    EXPECT_EQ(index, 2u);
    EXPECT_FALSE(group.find_body_index_at_voxel(3, 0, 0, index));
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(group.find_body_by_id(11), second);
    EXPECT_EQ(group.find_body_by_id(13), nullptr);
    // The first argument is a body index, and 7 is past the three bodies: the answer is null.
    EXPECT_EQ(group.find_electric_slot_at(7, 1, 0, 0), nullptr);

    // The last body takes the removed body's place.
    group.remove_body_at(0);
    ASSERT_EQ(group.bodies.size(), 2u);
    // Index 0 now holds the former last body, so indices kept from before a removal may name
    // another body.
    EXPECT_EQ(group.bodies.get(0), third);
    EXPECT_EQ(group.bodies.get(1), second);

    // Bounds: voxel units, and metres in the vehicle's own frame.
    mm_aabb_f64 voxels{{-1, -1, -1}, {-1, -1, -1}};
    group.get_voxel_bounds(voxels);
    // The box started at -1 and must be replaced, not grown, or the minimum would stay -1. The
    // remaining bodies hold x 1 and x 2, and both ends of the box are voxel positions themselves.
    EXPECT_EQ(voxels.min.x, 1.0);
    EXPECT_EQ(voxels.max.x, 2.0);
    group.refresh_body_bounds();
    third->local_transform.m[13] = 1.0f;
    mm_aabb_f64 metres{};
    group.get_bounds(metres);
    // A voxel is 0.25 m wide and centred on its position. Voxel 1 starts at 0.25 - 0.125 = 0.125
    // and voxel 2 ends at 0.5 + 0.125 = 0.625. The third body was raised by 1 m after the refresh,
    // so its transform is applied at the time of the call: 1 + 0.125 = 1.125.
    EXPECT_DOUBLE_EQ(metres.min.x, 0.125);
    EXPECT_DOUBLE_EQ(metres.max.x, 0.625);
    EXPECT_DOUBLE_EQ(metres.max.y, 1.125);

    c_scene_vehicle_group empty;
    mm_aabb_f64 untouched{{7, 7, 7}, {8, 8, 8}};
    // A group without bodies has no bounds to give and leaves the caller's box as it was.
    empty.get_bounds(untouched);
    empty.get_voxel_bounds(untouched);
    EXPECT_EQ(untouched.min.x, 7.0);
}

TEST(vehicle_group, authors_are_unique_by_steam_id)
{
    c_scene_vehicle_group group;
    for (uint64_t id : {1u, 2u, 1u, 1u})
        group.authors.push_back({id, mm_string(id == 1 ? "a" : "b")});
    // Of the ids 1, 2, 1, 1 the first of each stays, in the old order.
    group.remove_duplicate_authors();
    ASSERT_EQ(group.authors.size(), 2u);
    EXPECT_EQ(group.authors.get(0).steam_id, 1u);
    EXPECT_EQ(group.authors.get(1).steam_id, 2u);
    // Id 2 is already known, so this call adds no entry and does not rename the author either. Id
    // 3 is new and is appended.
    group.add_author(2, mm_string("renamed"));
    group.add_author(3, mm_string("c"));
    ASSERT_EQ(group.authors.size(), 3u);
    EXPECT_STREQ(group.authors.get(1).username.c_str(), "b");
}

TEST(vehicle_group, hinge_pair_balances_its_masses_in_bullet)
{
    jointed_vehicle v(1000.0f, 1.0f);
    v.group.build_body_groups();
    v.group.balance_body_masses();
    // The light body counts as 25, a fortieth of the heavy one's 1000, which brings the sum to
    // 1025. Scaling both by 1001 / 1025 restores the true total: about 976.59 and 24.41, together
    // 1001.
    const float ratio = 1001.0f / 1025.0f;
    c_scene_vehicle_body& heavy = *v.group.bodies.get(0);
    c_scene_vehicle_body& light = *v.group.bodies.get(1);
    EXPECT_FLOAT_EQ(heavy.mass, 1000.0f * ratio);
    EXPECT_FLOAT_EQ(light.mass, 25.0f * ratio);
    // Gravity makes up for the changed mass, so that mass times gravity stays the real weight. For
    // the light body that is 24.41 times about 0.41, which gives 10, as 1 at gravity 10 would.
    EXPECT_FLOAT_EQ(heavy.gravity, 1000.0f / heavy.mass * 10.0f);
    EXPECT_FLOAT_EQ(light.gravity, 1.0f / light.mass * 10.0f);
    EXPECT_FLOAT_EQ(v.group.balanced_mass, 1001.0f);
    // Both bodies are one body group: each factor is the group's whole mass.
    EXPECT_EQ(v.group.body_group_count, 1u);
    EXPECT_FLOAT_EQ(*v.group.body_group_factor.at(1), heavy.mass + light.mass);

    // The rigid bodies take the balanced masses and scales.
    world_scene scene;
    // The holder computes the masses from the parts again before it balances, so the balancing
    // above is not applied twice.
    in_world entered(v.group, scene);
    EXPECT_FLOAT_EQ(light.physics_object->mass, 25.0f * ratio);
    EXPECT_FLOAT_EQ(light.physics_object->gravity, light.gravity);
    EXPECT_FLOAT_EQ(heavy.physics_object->mass, 1000.0f * ratio);
}

TEST(vehicle_group, static_winch_and_weightless_clusters)
{
    {
        // A static vehicle's first body weighs nothing and is left out of the totals.
        jointed_vehicle v(1000.0f, 1.0f);
        // Has to be set before balancing, which is where the static case is decided.
        v.group.is_static = true;
        v.group.balance_body_masses();
        EXPECT_EQ(v.group.bodies.get(0)->mass, 0.0f);
        EXPECT_EQ(v.group.bodies.get(0)->group_byte, 1);
        // With the first body left out there is no heavy partner to balance against, so the child
        // keeps its 1 instead of being raised.
        EXPECT_FLOAT_EQ(v.group.bodies.get(1)->mass, 1.0f);
        EXPECT_FLOAT_EQ(v.group.bodies.get(1)->gravity, 10.0f);
    }
    {
        // A winch does not join the bodies: each keeps its own mass.
        jointed_vehicle v(1000.0f, 1.0f, vehicle_component_type_winch);
        v.group.balance_body_masses();
        // The same pair joined by a hinge would come out at about 976.59 and 24.41.
        EXPECT_FLOAT_EQ(v.group.bodies.get(0)->mass, 1000.0f);
        EXPECT_FLOAT_EQ(v.group.bodies.get(1)->mass, 1.0f);
    }
    {
        // Nothing weighs anything: no 0 / 0, masses 0 at scale 10.
        jointed_vehicle v(0.0f, 0.0f);
        v.group.balance_body_masses();
        for (c_scene_vehicle_body* body : v.group.bodies)
        {
            EXPECT_EQ(body->mass, 0.0f);
            EXPECT_EQ(body->gravity, 10.0f);
        }
        EXPECT_EQ(v.group.balanced_mass, 0.0f);
    }
}

TEST(vehicle_group, body_groups_count_joined_bodies_once)
{
    jointed_vehicle v(1.0f, 1.0f);
    // This body has no joint to the others and so forms a group of its own, which makes two groups
    // out of three bodies.
    v.group.add_body(3);
    v.group.build_body_groups();
    EXPECT_EQ(v.group.body_group_count, 2u);
    EXPECT_EQ(*v.group.body_group_of.at(0), 0);
    EXPECT_EQ(*v.group.body_group_of.at(1), 0);
    EXPECT_EQ(*v.group.body_group_of.at(2), 1);
    // A body alone in its group gets the factor 1, even though this one holds no part and so no
    // mass.
    EXPECT_EQ(*v.group.body_group_factor.at(2), 1.0f);
}

TEST(vehicle_group, electric_links_merge_networks_in_order)
{
    test_vehicle_parts parts;
    const component_definition& battery =
        parts.define(vehicle_component_type_electric, {{0, 0, 0}}, {{{0, 0, 0}, logic_node_type_electric}});
    c_scene_vehicle_group group;
    c_scene_vehicle_body* body = group.add_body(1);
    // Ports A to F on the voxels 0 to 5 along x.
    for (int32_t x = 0; x < 6; ++x)
        parts.add_node_ports(*parts.place(*body, battery, {x, 0, 0}));
    c_vehicle_electric_slot* port[6];
    for (int32_t x = 0; x < 6; ++x)
        port[x] = group.find_electric_slot_at(0, x, 0, 0);
    // Whether a wire may join two ports depends on their body groups, so these are built before
    // the networks.
    group.build_body_groups();

    const auto link = [](int32_t a, int32_t b) { return make_link({a, 0, 0}, {b, 0, 0}, logic_node_type_electric); };
    group.links.push_back(link(0, 1));
    group.links.push_back(link(2, 3));
    group.links.push_back(link(4, 5));
    // The three links share no port, so they give three networks: A and B, C and D, E and F.
    group.build_link_networks();
    ASSERT_EQ(group.electric_networks.size(), 3u);

    // A link joining the first and the third network moves the third's ports into the first.
    group.links.push_back(link(0, 4));
    group.build_link_networks();
    // Networks are worked out afresh from the whole link list. Calling again with four links gives
    // two networks, with nothing left over from the first call.
    ASSERT_EQ(group.electric_networks.size(), 2u);
    electric_network* first = group.electric_networks.get(0);
    ASSERT_EQ(first->members.size(), 4u);
    // The first network keeps A and B in front and takes E and F behind them, so E stands at index
    // 2.
    EXPECT_EQ(first->members.get(2), port[4]);
    EXPECT_EQ(port[5]->island, first);

    // A link to the second merges it too; a link inside one network adds nothing.
    group.links.push_back(link(2, 0));
    group.links.push_back(link(1, 5));
    group.build_link_networks();
    ASSERT_EQ(group.electric_networks.size(), 1u);
    // Fetched again, because the rebuild may have replaced the network that the old pointer named.
    first = group.electric_networks.get(0);
    ASSERT_EQ(first->members.size(), 6u);
    for (c_vehicle_electric_slot* p : port)
        EXPECT_EQ(p->island, first);
    // Building also stores the ports found on the link itself, in the link's own direction: this
    // one runs from C to A, so slot 0 is C.
    EXPECT_EQ(group.links.get(4).slot_0, port[2]);
    EXPECT_EQ(group.links.get(4).slot_1, port[0]);

    // Links to a voxel without a port join nothing.
    group.links.clear();
    group.links.push_back(link(0, 9));
    group.build_link_networks();
    // Voxel 9 holds no block. With no network left, the port must also lose its old island
    // pointer.
    EXPECT_EQ(group.electric_networks.size(), 0u);
    EXPECT_EQ(port[0]->island, nullptr);
}

TEST(vehicle_group, wires_stay_in_their_body_group_ropes_cross)
{
    test_vehicle_parts parts;
    const component_definition& both =
        parts.define(vehicle_component_type_rope_hook, {{0, 0, 0}},
                     {{{0, 0, 0}, logic_node_type_electric}, {{0, 0, 0}, logic_node_type_rope}});
    c_scene_vehicle_group group;
    parts.add_node_ports(*parts.place(*group.add_body(1), both, {0, 0, 0}));
    parts.add_node_ports(*parts.place(*group.add_body(2), both, {3, 0, 0}));
    group.build_body_groups();
    // The two bodies have no joint, so an electric link between them crosses from one group to
    // another while the rope link joins the very same voxels.
    ASSERT_EQ(group.body_group_count, 2u);
    group.links.push_back(make_link({0, 0, 0}, {3, 0, 0}, logic_node_type_electric));
    group.links.push_back(make_link({0, 0, 0}, {3, 0, 0}, logic_node_type_rope));
    group.build_link_networks();
    // The wire makes no network at all, not even one that holds a single port.
    EXPECT_EQ(group.electric_networks.size(), 0u);
    ASSERT_EQ(group.rope_networks.size(), 1u);
    EXPECT_EQ(group.rope_networks.get(0)->members.size(), 2u);
}

TEST(vehicle_group, repair_moves_lost_ends_and_drops_dead_links)
{
    test_vehicle_parts parts;
    // Two cells; the nodes (electric, then an on/off input) on the first only.
    const component_definition& wide = parts.define(
        vehicle_component_type_electric, {{0, 0, 0}, {1, 0, 0}},
        {{{0, 0, 0}, logic_node_type_electric}, {{0, 0, 0}, logic_node_type_on_off, logic_node_mode_input}});
    const component_definition& supply =
        parts.define(vehicle_component_type_electric, {{0, 0, 0}}, {{{0, 0, 0}, logic_node_type_electric}});
    const component_definition& output =
        parts.define(vehicle_component_type_button, {{0, 0, 0}}, {{{0, 0, 0}, logic_node_type_on_off}});
    // A block without any node, for the case in which a component is found but offers nothing to
    // link to.
    const component_definition& plain = parts.define(0, {{0, 0, 0}});
    c_scene_vehicle_group group;
    c_scene_vehicle_body* body = group.add_body(1);
    parts.place(*body, wide, {0, 0, 0});
    parts.place(*body, supply, {0, 2, 0});
    parts.place(*body, output, {0, 4, 0});
    parts.place(*body, plain, {5, 0, 0});

    struct
    {
        mm_vec3_s32 a, b;
        e_logic_node_type type;
        bool kept;
    } cases[] = {
        // The end on the node-less cell moves to the block's first node of the found kind:
        // electric in any direction, and an input for an on/off output.
        {{1, 0, 0}, {0, 2, 0}, logic_node_type_electric, true},
        {{1, 0, 0}, {0, 4, 0}, logic_node_type_on_off, true},
        {{0, 0, 0}, {0, 2, 0}, logic_node_type_electric, true},
        // No component at an end, no node at either end, or only the node already found.
        {{0, 9, 0}, {0, 2, 0}, logic_node_type_electric, false},
        {{5, 0, 0}, {1, 0, 0}, logic_node_type_electric, false},
        {{1, 0, 0}, {0, 0, 0}, logic_node_type_electric, false},
    };
    // Links go in by case order, and the checks below rely on the kept ones staying in that order.
    for (const auto& c : cases)
        group.links.push_back(make_link(c.a, c.b, c.type));
    // Receives the blocks that the repair takes off a body. Nothing overlaps here, so it must stay
    // empty.
    mm_queue_owned<c_scene_vehicle_component_base> removed;
    group.repair_links(removed);
    EXPECT_EQ(removed.size(), 0u);
    uint32_t at = 0;
    for (const auto& c : cases)
    {
        if (!c.kept)
            continue;
        ASSERT_LT(at, group.links.size());
        const vehicle_link& link = group.links.get(at++);
        // The first end of all kept cases must finish on the cell with the nodes. In the first two
        // it started at (1, 0, 0), so an x of 0 proves the move.
        EXPECT_EQ(link.voxel_pos_0.x, 0);
        EXPECT_EQ(link.voxel_pos_0.y, 0);
        EXPECT_EQ(link.voxel_pos_1.y, c.b.y);
    }
    // Exactly the kept links are left: three of the six.
    EXPECT_EQ(group.links.size(), at);
}

TEST(vehicle_group, repair_takes_off_blocks_reaching_into_another_body)
{
    test_vehicle_parts parts;
    const component_definition& wide = parts.define(0, {{0, 0, 0}, {1, 0, 0}});
    const component_definition& cube = parts.define(0, {{0, 0, 0}});
    c_scene_vehicle_group group;
    c_scene_vehicle_body* first = group.add_body(1);
    c_scene_vehicle_body* second = group.add_body(2);
    parts.place(*first, wide, {0, 0, 0});
    // This block meets nothing of the second body and shows that the repair removes just the block
    // in the way.
    parts.place(*first, wide, {0, 3, 0});
    // The second body sits 1 m up; its cell (1, -4, 0) is the first body's (1, 0, 0).
    second->initial_local_transform.m[13] = 1.0f;
    parts.place(*second, cube, {1, -4, 0});
    mm_queue_owned<c_scene_vehicle_component_base> removed;
    // One metre is four voxels, so the cube's y of -4 comes out at 0 in the first body's cells, on
    // the second cell of the block at y 0.
    group.repair_links(removed);
    ASSERT_EQ(removed.size(), 1u);
    // The block of the first body gives way, not the cube that reaches it. The whole block goes,
    // although just one of its two cells is shared.
    EXPECT_EQ(removed.get(0)->voxel_position.y, 0);
    ASSERT_EQ(first->components.size(), 1u);
    EXPECT_EQ(first->components.get(0)->voxel_position.y, 3);
    // The test set nothing but the initial transform, so the repair must also have put it in use
    // as the current one.
    EXPECT_EQ(second->local_transform.m[13], 1.0f);
}

TEST(vehicle_group, emp_falls_off_between_the_radii)
{
    test_vehicle_parts parts;
    const component_definition& battery =
        parts.define(vehicle_component_type_electric, {{0, 0, 0}}, {{{0, 0, 0}, logic_node_type_electric}});
    world_scene scene;
    struct
    {
        double distance;
        uint32_t expected;
    } cases[] = {{5.0, 1000}, {10.0, 1000}, {15.0, 500}, {17.5, 250}, {20.0, 0}, {40.0, 0}};
    // The full 1000 holds up to the inner radius of 10, and nothing arrives from the outer radius
    // of 20 on. Between them it falls in a straight line: at 15 it is 1000 * (20 - 15) / (20 - 10)
    // = 500, and at 17.5 it is 250.
    for (const auto& c : cases)
    {
        mm_mat4_f64 at;
        at.m[12] = c.distance;
        // A new group per case, so that no port carries a value over from the case before.
        c_scene_vehicle_group group(at);
        parts.add_node_ports(*parts.place(*group.add_body(1), battery, {0, 0, 0}));
        c_vehicle_electric_slot* port = group.find_electric_slot_at(0, 0, 0, 0);
        ASSERT_NE(port, nullptr);
        in_world entered(group, scene);
        mm_queue<c_scene_vehicle_body*> hit;
        hit.push_back(group.bodies.get(0));
        // The body's origin is its centre of mass, 0 here.
        apply_emp_to_bodies(0.0, 0.0, 0.0, 1000, 20.0f, 10.0f, hit);
        EXPECT_EQ(port->emp, c.expected) << c.distance;
    }
}

TEST(vehicle_group, raycast_and_relocation)
{
    test_vehicle_parts parts;
    const component_definition& cube = parts.define(0, {{0, 0, 0}});
    mm_mat4_f64 at;
    at.m[12] = 10.0;
    c_scene_vehicle_group group(at);
    c_scene_vehicle_body* body = group.add_body(1);
    // The farther block is placed first, so the order of the hits must come from the distance and
    // not from the order of placing.
    c_scene_vehicle_component_base* far = parts.place(*body, cube, {4, 0, 0});
    c_scene_vehicle_component_base* near = parts.place(*body, cube, {0, 0, 0});
    mm_queue<vehicle_raycast_hit> hits;
    // The ray runs along x from 9 to 12. The near block fills 9.875 to 10.125, and the one at
    // voxel 4 is centred on 11, so both are hit.
    EXPECT_TRUE(group.raycast({{9.0, 0.0, 0.0}, {12.0, 0.0, 0.0}}, hits, 0));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits.get(0).component, near);
    EXPECT_EQ(hits.get(1).component, far);
    // The ray travels towards +x and enters through the face that looks back at it.
    EXPECT_EQ(hits.get(0).normal.x, -1);
    EXPECT_EQ(hits.get(1).voxel.x, 4);
    EXPECT_LT(hits.get(0).distance, hits.get(1).distance);
    mm_queue<vehicle_raycast_hit> misses;
    // The same ray 2 m higher passes over both blocks.
    EXPECT_FALSE(group.raycast({{9.0, 2.0, 0.0}, {12.0, 2.0, 0.0}}, misses, 0));

    world_scene scene;
    in_world entered(group, scene);
    mm_mat4_f64 moved;
    moved.m[12] = 10.0;
    moved.m[14] = 30.0;
    const mm_mat4_f64 change = group.set_transform(scene, moved);
    // The returned matrix is the change from the old place to the new one: x stays at 10, so its
    // part is 0, and z goes from 0 to 30.
    EXPECT_DOUBLE_EQ(change.m[14], 30.0);
    EXPECT_DOUBLE_EQ(change.m[12], 0.0);
    // The rigid body and the second transform have to follow, otherwise the physics would stay at
    // the old place.
    EXPECT_DOUBLE_EQ(body->physics_object->transform.m[14], 30.0);
    EXPECT_DOUBLE_EQ(group.second_transform.m[14], 30.0);
    // Setting the place the group already has is no change, so the result is the identity and the
    // body does not move a second time.
    const mm_mat4_f64 again = group.set_transform(scene, moved);
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(again.m[i], mm_mat4_f64{}.m[i]) << i;
    EXPECT_DOUBLE_EQ(body->physics_object->transform.m[14], 30.0);
}

TEST(vehicle_group, occupants_and_tick_steps)
{
    test_vehicle_parts parts;
    const component_definition& seat = parts.define(vehicle_component_type_seat, {{0, 0, 0}});
    const component_definition& ladder = parts.define(vehicle_component_type_ladder, {{0, 0, 0}});
    c_scene_vehicle_group group;
    c_scene_vehicle_body* body = group.add_body(1);
    auto* chair = parts.place<c_scene_vehicle_component_seat>(*body, seat, {0, 0, 0});
    auto* steps = parts.place<c_scene_vehicle_component_ladder>(*body, ladder, {1, 0, 0});
    EXPECT_FALSE(group.has_occupants());
    int someone = 0;
    // The group only tests the occupant for null: any address stands for one.
    chair->seated_creature = reinterpret_cast<c_scene_object_creature*>(&someone);
    EXPECT_TRUE(group.has_occupants());
    chair->seated_creature = nullptr;
    c_ladder_record climbed;
    steps->ladder_record = &climbed;
    // A ladder with a record but no climbers does not count as occupied.
    EXPECT_FALSE(group.has_occupants());
    climbed.climbers.push_back(&someone);
    EXPECT_TRUE(group.has_occupants());
    // Taken off again because the record is a local of this test and is destroyed before the
    // group.
    steps->ladder_record = nullptr;

    // The end of the tick clears the weapons' values and the fluid position sums.
    group.tick_values[3] = 7;
    c_resource_manager_deferred resources;
    group.post_tick({}, resources, nullptr, nullptr);
    EXPECT_EQ(group.tick_values[3], 0u);
    // The group takes ownership of the new network.
    group.fluid_networks.push_back_owned(new fluid_network);
    group.fluid_networks.get(0)->position_sum = {1.0, 2.0, 3.0};
    world_scene scene;
    // No body task was queued, so there is nothing to wait for, but the call still does its
    // closing work on the fluid networks.
    group.wait_tick_tasks(scene);
    EXPECT_EQ(group.fluid_networks.get(0)->position_sum.y, 0.0);
    EXPECT_EQ(group.fluid_networks.get(0)->volume.temp, 20.0f);
}

TEST(vehicle_group, ports_partners_and_centre_of_mass)
{
    test_vehicle_parts parts;
    // A block turned a quarter about y, whose on/off output sits on its second cell.
    const component_definition& gate = parts.define(vehicle_component_type_button, {{0, 0, 0}, {1, 0, 0}},
                                                    {{{1, 0, 0}, logic_node_type_on_off}});
    c_scene_vehicle_group group;
    c_scene_vehicle_body* body = group.add_body(1);
    // The first three numbers are where the x axis ends up: (1, 0, 0) turns to (0, 0, -1). With
    // the block at (3, 0, 0), its second cell therefore lies at (3, 0, -1).
    const int32_t quarter[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
    auto made = make_test_component(gate, {3, 0, 0}, quarter);
    // Taken before the release below, after which the holder no longer has the component and the
    // body owns it.
    auto* owner = dynamic_cast<c_scene_vehicle_component_extended_base*>(made.get());
    ASSERT_TRUE(body->add_component(made.release()));
    c_vehicle_logic_slot_output_bool output;
    // The lookup finds the port's cell through its node, so the node has to be tied to the port by
    // hand.
    output.node = gate.logic_nodes.at(0);
    owner->slots.logic.push_back(&output);
    // The second cell lands at (3, 0, -1).
    EXPECT_EQ(group.find_logic_slot_at(0, 3, 0, -1, logic_node_type_on_off), &output);
    // A port is found when body, cell and type all fit: the wrong type, the block's other cell and
    // a body index past the end each give null.
    EXPECT_EQ(group.find_logic_slot_at(0, 3, 0, -1, logic_node_type_number), nullptr);
    EXPECT_EQ(group.find_logic_slot_at(0, 3, 0, 0, logic_node_type_on_off), nullptr);
    EXPECT_EQ(group.find_logic_slot_at(1, 3, 0, -1, logic_node_type_on_off), nullptr);

    // The end of the tick pushes each link's first port to its inputs.
    c_vehicle_logic_slot_input_bool input;
    output.connect(&input);
    output.value = true;
    // Nothing here builds the networks, so the link's first port is filled in by hand before the
    // end of the tick uses it.
    vehicle_link link = make_link({3, 0, -1}, {0, 0, 0}, logic_node_type_on_off);
    link.slot_0 = &output;
    group.links.push_back(link);
    c_resource_manager_deferred resources;
    group.post_tick({}, resources, nullptr, nullptr);
    EXPECT_TRUE(input.value);
    // The input is declared after the output and is destroyed first, so the connection is undone
    // while both exist.
    output.clear_connections();

    // A jointed part finds the part at its child voxel; the centre of mass is weighted.
    jointed_vehicle v(3.0f, 1.0f);
    // The definition is changed in place and read at the time of the call: voxel (0, 4, 0) holds
    // the child, and (0, 5, 0) is empty.
    v.parts.definitions[0]->voxel_location_child = {0, 4, 0};
    EXPECT_EQ(v.group.find_linked_part(*v.parent), v.child);
    v.parts.definitions[0]->voxel_location_child = {0, 5, 0};
    EXPECT_EQ(v.group.find_linked_part(*v.parent), nullptr);
    v.group.transform.m[12] = 100.0;
    for (c_scene_vehicle_body* b : v.group.bodies)
        b->compute_center_of_mass(b->center_of_mass, b->mass);
    mm_vec3_f64 centre;
    v.group.get_center_of_mass(centre);
    // The mass 3 sits at height 0 and the mass 1 at voxel 4, which is 1 m: (3 * 0 + 1 * 1) / 4 =
    // 0.25. The group's own place adds the 100 along x.
    EXPECT_DOUBLE_EQ(centre.x, 100.0);
    EXPECT_DOUBLE_EQ(centre.y, 0.25);
}

TEST(vehicle_group, rope_hook_anchor_and_extra_geometry)
{
    test_vehicle_parts parts;
    component_definition& hook = parts.define(vehicle_component_type_rope_hook, {{0, 0, 0}});
    hook.constraint_pos_parent = {0.0f, 0.125f, 0.0f};
    hook.rope_hook_offset = {0.0f, 0.0f, 0.25f};
    mm_mat4_f64 at;
    at.m[12] = 20.0;
    c_scene_vehicle_group group(at);
    c_scene_vehicle_body* body = group.add_body(1);
    c_scene_vehicle_component_base* placed = parts.place(*body, hook, {2, 0, 0});
    mm_physics_scene_object* object = nullptr;
    mm_vec3_f64 local;
    mm_vec3_f64 world;
    // Before the vehicle is in the world there is no rigid body to fasten a rope to, so the call
    // reports failure.
    EXPECT_FALSE(rope_hook_get_anchor(*placed, object, local, world));

    world_scene scene;
    in_world entered(group, scene);
    ASSERT_TRUE(rope_hook_get_anchor(*placed, object, local, world));
    EXPECT_EQ(object, body->physics_object);
    // The body's origin is its centre of mass, the hook's own cell.
    EXPECT_DOUBLE_EQ(local.x, 0.0);
    EXPECT_DOUBLE_EQ(local.y, 0.125);
    EXPECT_DOUBLE_EQ(local.z, 0.25);
    // The group stands at x 20 and voxel 2 adds 2 * 0.25 = 0.5. The hook's local point is the sum
    // of its two definition vectors, which gives 0.125 in y and 0.25 in z.
    EXPECT_DOUBLE_EQ(world.x, 20.5);
    EXPECT_DOUBLE_EQ(world.z, 0.25);
    // Mirrored along the second axis, the offset turns round.
    hook.mirror_flags = 2;
    ASSERT_TRUE(rope_hook_get_anchor(*placed, object, local, world));
    // No new placement is needed after changing the flags: the anchor is worked out from the
    // definition at each call.
    EXPECT_DOUBLE_EQ(local.z, -0.25);

    c_mesh_render_list list;
    mm_mat4_f64 viewer;
    viewer.m[12] = 5.0;
    // The record is left as constructed, without a geometry, and the group owns it.
    group.extra_geometry.push_back_owned(new vehicle_extra_geometry);
    group.submit_extra_geometry(list, viewer, at);
    // Records without a geometry draw nothing.
    EXPECT_EQ(list.meshes.size(), 0u);
}

TEST(vehicle_group, waiting_for_the_body_tasks)
{
    // A body task that takes its time; waiting returns only once it ran.
    struct slow_task : vehicle_body_tick_task
    {
        void execute() override
        {
            // The delay is what gives the test its force: a wait that returned early would find
            // the flag still false.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ran = true;
        }
        // Atomic because the worker's thread writes it while the test's thread reads it.
        std::atomic<bool> ran{false};
    };
    test_vehicle_parts parts;
    const component_definition& cube = parts.define(0, {{0, 0, 0}});
    c_scene_vehicle_group group;
    c_scene_vehicle_body* queued = group.add_body(1);
    c_scene_vehicle_body* idle = group.add_body(2);
    parts.place(*queued, cube, {0, 0, 0});
    parts.place(*idle, cube, {0, 0, 0});
    world_scene scene;
    in_world entered(group, scene);
    auto* task = new slow_task;
    // The body owns the task from here on; the plain pointer stays for queueing it and reading its
    // flag.
    queued->tick_task.reset(task);
    // A task that was never queued is not waited for.
    idle->tick_task.reset(new slow_task);
    // Declared after the group, so the worker is destroyed before the bodies that own the tasks.
    mm_task_worker worker;
    worker.enqueue(task);
    // Nothing would ever finish the idle body's task, so a wait for it would keep this call from
    // returning.
    group.wait_tick_tasks(scene);
    EXPECT_TRUE(task->ran);
}
