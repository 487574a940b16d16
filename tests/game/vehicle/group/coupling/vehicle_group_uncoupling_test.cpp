/*
 * Spawns pairs of vehicles into one physics scene, ties them together by hand, then takes one out
 * and checks what is left behind. The fixture's scene and coupling lists are shared by the
 * vehicles of a test, so a removal shows up as a change in list sizes, in the scene's joint count
 * and in the partner's own fields. The first test runs a table of block kinds through the full
 * removal. The second calls the uncoupling step alone, with the host flag on and then off. Scene
 * changes are queued, so counts are read after the queue has been applied.
 */
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"
#include "tests/support/host_flag.h"
#include "tests/support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Two spawned vehicles whose coupling blocks are joined; one of them leaves the world.
class vehicle_group_uncoupling : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        load_definitions({"01_block", "connector_small", "door_dock_small", "steam_nuclear_fuel_rod", "rope_hook",
                          "gun_belt_receiver"});
    }

    // A vehicle of one block and the named block beside it, loaded and in the world.
    void spawn(c_scene_vehicle_group& vehicle, uint32_t id, const char* coupler)
    {
        // The vehicle is built in a local source and loaded from it into the caller's object, so
        // the blocks under test are the loaded ones, not those placed here.
        c_scene_vehicle_group source;
        c_scene_vehicle_body* body = source.add_body(1);
        place(*body, "01_block", {0, 0, 0});
        // block_of looks the coupler up at this same voxel, so the two must change together.
        place(*body, coupler, {0, 4, 0});
        vehicle.vehicle_id = id;
        load_and_add(source, vehicle, scene, &couplers);
        // joint_between passes this physics object to the constraint, so the vehicle has to have
        // one before it can be coupled.
        ASSERT_NE(vehicle.bodies.get(0)->physics_object, nullptr);
    }

    void remove(c_scene_vehicle_group& vehicle) { remove_from_world(vehicle, scene, &couplers); }

    mm_physics_constraint* joint_between(c_scene_vehicle_group& a, c_scene_vehicle_group& b)
    {
        mm_physics_constraint* joint = scene.create_constraint_fixed(
            a.bodies.get(0)->physics_object, b.bodies.get(0)->physics_object, mm_mat4_f64{}, mm_mat4_f64{}, false);
        // Applied at once so that the new joint is already counted in fixed_constraints when the
        // helper returns; the doorway test asserts exactly one more.
        scene.apply_queued_events();
        return joint;
    }

    world_scene scene;
    // Shared by the vehicles of a test: two spawned couplers of a listed kind give a size of 2,
    // and a removal must take out only the leaving one.
    vehicle_coupling_lists couplers;
};

c_scene_vehicle_component_base* block_of(c_scene_vehicle_group& vehicle)
{
    return vehicle.find_component_at_voxel(0, 4, 0);
}

} // namespace

// Leaving the world lets go of every coupling: the partner is free again, the shared joint
// is gone and the block is no longer in the world's list of its kind.
TEST_F(vehicle_group_uncoupling, a_leaving_vehicle_frees_its_partners_and_leaves_the_coupling_lists)
{
    using list_t = mm_queue<c_scene_vehicle_component_base*> vehicle_coupling_lists::*;
    // One kind of coupling block, with the way to join two of them and the way to see whether one
    // is still joined. The lambdas hide the different field names, so the loop below treats the
    // kinds alike.
    struct row
    {
        const char* block;
        // Null for blocks that are in no list.
        list_t list;
        // Couples the two blocks, with the joint when the kind holds one.
        std::function<void(c_scene_vehicle_component_base&, c_scene_vehicle_component_base&, mm_physics_constraint*)>
            couple;
        // True while either the partner or the other coupling state remains, so a false result
        // proves that both were cleared.
        std::function<bool(c_scene_vehicle_component_base&)> is_coupled;
        // When false, no joint is created and couple receives null.
        bool has_joint;
    };
    const row rows[] = {
        {"connector_small", &vehicle_coupling_lists::connectors,
         [](auto& a, auto& b, mm_physics_constraint* joint) {
             a.as_connector()->partner = b.as_connector();
             b.as_connector()->partner = a.as_connector();
             // Both ends hold the same joint pointer, so destroying the joint for the leaving
             // block must also clear the pointer kept by the staying one.
             a.as_connector()->fixed_joint = b.as_connector()->fixed_joint = joint;
         },
         [](auto& c) { return c.as_connector()->partner != nullptr || c.as_connector()->fixed_joint != nullptr; }, true},
        {"door_dock_small", &vehicle_coupling_lists::docking_doors,
         [](auto& a, auto& b, mm_physics_constraint* joint) {
             a.as_door_dock()->partner = b.as_door_dock();
             b.as_door_dock()->partner = a.as_door_dock();
             a.as_door_dock()->dock_joint = b.as_door_dock()->dock_joint = joint;
         },
         [](auto& c) { return c.as_door_dock()->partner != nullptr || c.as_door_dock()->dock_joint != nullptr; },
         true},
        {"steam_nuclear_fuel_rod", &vehicle_coupling_lists::nuclear_parts,
         [](auto& a, auto& b, mm_physics_constraint* joint) {
             a.as_nuclear()->partner = b.as_nuclear();
             b.as_nuclear()->partner = a.as_nuclear();
             a.as_nuclear()->joint = b.as_nuclear()->joint = joint;
         },
         [](auto& c) { return c.as_nuclear()->partner != nullptr || c.as_nuclear()->joint != nullptr; }, true},
        {"rope_hook", nullptr,
         [](auto& a, auto& b, mm_physics_constraint*) {
             a.as_rope_hook()->partner = b.as_rope_hook();
             b.as_rope_hook()->partner = a.as_rope_hook();
             // A rope hook has no joint here; this flag is the second piece of state that must be
             // reset on the staying hook.
             a.as_rope_hook()->is_flow_side = b.as_rope_hook()->is_flow_side = 1;
         },
         [](auto& c) { return c.as_rope_hook()->partner != nullptr || c.as_rope_hook()->is_flow_side != 0; },
         false},
        {"gun_belt_receiver", &vehicle_coupling_lists::belt_weapons, nullptr, nullptr, false},
    };
    for (const row& r : rows)
    {
        c_scene_vehicle_group leaving;
        c_scene_vehicle_group staying;
        spawn(leaving, 1, r.block);
        spawn(staying, 2, r.block);
        // Only checked for null and used for coupling; after the removal the test looks at the
        // staying block alone.
        c_scene_vehicle_component_base* gone = block_of(leaving);
        c_scene_vehicle_component_base* kept = block_of(staying);
        ASSERT_NE(gone, nullptr) << r.block;
        ASSERT_NE(kept, nullptr) << r.block;
        if (r.list != nullptr)
        {
            ASSERT_EQ((couplers.*r.list).size(), 2u) << r.block;
        }
        // Counted before the coupling, so equality after the removal means the shared joint has
        // gone. Starting from 0, a jointed row goes to 1 and back to 0.
        const uint32_t joints_before = scene.fixed_constraints.size();
        // An empty std::function tests false, so the belt receiver row skips coupling and checks
        // list membership only.
        if (r.couple)
            r.couple(*gone, *kept, r.has_joint ? joint_between(leaving, staying) : nullptr);

        remove(leaving);
        if (r.is_coupled)
        {
            EXPECT_FALSE(r.is_coupled(*kept)) << r.block;
        }
        EXPECT_EQ(scene.fixed_constraints.size(), joints_before) << r.block;
        if (r.list != nullptr)
        {
            // Fatal on a wrong size because the next line reads element 0, which must be the
            // staying block and not the one that left.
            ASSERT_EQ((couplers.*r.list).size(), 1u) << r.block;
            EXPECT_EQ((couplers.*r.list).get(0), kept) << r.block;
        }
        // The second removal runs on a block whose partner has already gone, and leaves the list
        // empty.
        remove(staying);
        if (r.list != nullptr)
        {
            EXPECT_TRUE((couplers.*r.list).empty()) << r.block;
        }
    }
}

// The joint of a sealed doorway is the host's: only the host destroys it, every peer
// forgets it.
TEST_F(vehicle_group_uncoupling, a_sealed_doorways_joint_is_destroyed_by_the_host_alone)
{
    for (const bool host : {true, false})
    {
        // Declared first in the loop body and so destroyed last: the flag object outlives both
        // vehicles, including their removal at the end of the pass.
        host_flag flag(host);
        c_scene_vehicle_group vehicle;
        spawn(vehicle, 1, "01_block");
        c_scene_vehicle_group other;
        spawn(other, 2, "01_block");
        const uint32_t joints_before = scene.fixed_constraints.size();
        // Handed to the body's owned list below, while this pointer is kept to read the seal after
        // uncoupling; the seal must therefore survive unregister_couplers.
        auto* doorway = new vehicle_door_seal();
        doorway->constraint = joint_between(vehicle, other);
        vehicle.bodies.get(0)->door_seals.push_back_owned(doorway);
        ASSERT_EQ(scene.fixed_constraints.size(), joints_before + 1);

        // Called directly instead of through remove, so the seal can be inspected while the
        // vehicle still exists.
        vehicle.unregister_couplers(scene, couplers);
        scene.apply_queued_events();
        EXPECT_EQ(doorway->constraint, nullptr) << host;
        // From 0 joints before, the host ends with 0 and a peer with 1: the peer drops its pointer
        // but leaves the joint in the scene.
        EXPECT_EQ(scene.fixed_constraints.size(), host ? joints_before : joints_before + 1) << host;
        remove(vehicle);
        remove(other);
    }
}
