#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/world/effects/c_jet_strip_list.h"
#include "game/world/effects/c_particle_system.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

namespace
{

// Vehicles of a row of blocks spawned into real Bullet, their bodies given their jets by the
// world's particle system.
class jet_strip_vehicles : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        world.services.particles = &particles;
        load_definitions({"01_block"});
    }

    c_scene_vehicle_body& jet_row_vehicle(uint32_t id, const mm_vec3_f64& at)
    {
        c_scene_vehicle_group* group = spawn(id, at, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            for (int32_t x = 0; x < 3; ++x)
                place(body, "01_block", {x, 0, 0});
        });
        return *group->bodies.get(0);
    }

    static c_jet_strip_list& jets_of(c_scene_vehicle_body& body)
    {
        auto* jets = dynamic_cast<c_jet_strip_list*>(body.jets.get());
        EXPECT_NE(jets, nullptr);
        return *jets;
    }

    c_particle_system particles;
};

} // namespace

// A body's jets sprayed at a second vehicle's burning block: the landing point reports that
// vehicle and body, and the container's tick puts the fire out.
TEST_F(jet_strip_vehicles, a_body_spray_puts_out_a_fire_on_another_vehicle)
{
    host_flag host(true);
    c_scene_vehicle_body& sprayer = jet_row_vehicle(1, {0.0, 20.0, 0.0});
    c_scene_vehicle_body& target = jet_row_vehicle(2, {0.0, 20.0, 20.0});
    c_scene_vehicle_component_base* middle = *target.components.at(1);
    const mm_vec3_s32 voxel = middle->voxel_position;
    container.ignition_requests.push_back({2, 0, middle});
    tick();
    ASSERT_TRUE(target.fires.has_fire_near(voxel));

    const mm_vec3_f64 aim = body_voxel_world_point(&target, {double(voxel.x), double(voxel.y), double(voxel.z)});
    c_vehicle_world_spray_effect& spray = *sprayer.jets.get();
    mm_shared_data<c_jet_strip> strip = spray.add_jet_strip();
    ASSERT_NE(strip.get(), nullptr);
    // 2 m short of the block, moving 1 m a tick towards it: the ray of four steps reaches it.
    const mm_vec3_f64 from{aim.x, aim.y, aim.z - 2.0};
    spray.jet_strip_add_point(*strip.get(), 1.0f, from, {0.0f, 0.0f, 2.0f}, 0, -1);
    spray.jet_strip_add_point(*strip.get(), 1.0f, from, {0.0f, 0.0f, 2.0f}, 0, -1);
    strip.get()->released = 1;
    strip = {};

    container.update_body_effects(scene, container.water_spray_hits);
    ASSERT_EQ(container.water_spray_hits.size(), 1u);
    const water_spray_hit& hit = container.water_spray_hits.get(0);
    EXPECT_EQ(hit.vehicle_id, 2u);
    EXPECT_EQ(hit.body_index, 0u);
    EXPECT_LT(hit.point.z, aim.z);
    EXPECT_EQ(jets_of(sprayer).strips.get(0).get()->points.get(0).state, jet_point_landed);

    tick();
    EXPECT_TRUE(container.water_spray_hits.empty());
    EXPECT_FALSE(target.fires.has_fire_near(voxel));
}

// Each body gets a jet list of its own with its geometry. A point striking a vehicle body
// appends one hit with the vehicle's id and the body's index, once.
TEST_F(jet_strip_vehicles, each_body_gets_its_own_jet_list_with_geometry)
{
    c_scene_vehicle_body& a = jet_row_vehicle(5, {0.0, 20.0, 0.0});
    c_scene_vehicle_body& b = jet_row_vehicle(6, {0.0, 40.0, 0.0});
    EXPECT_NE(&jets_of(a), &jets_of(b));
    EXPECT_FALSE(jets_of(a).geometry.empty());

    // Falling onto vehicle 5 from above.
    const mm_vec3_f64 top = body_voxel_world_point(&a, {1.0, 0.0, 0.0});
    c_jet_strip_list& jets = jets_of(b);
    mm_shared_data<c_jet_strip> strip = jets.add_jet_strip();
    jets.jet_strip_add_point(*strip.get(), 1.0f, {top.x, top.y + 2.0, top.z}, {0.0f, -2.0f, 0.0f}, 0, -1);
    jets.jet_strip_add_point(*strip.get(), 1.0f, {top.x, top.y + 2.0, top.z}, {0.0f, -2.0f, 0.0f}, 0, -1);
    water_spray_hit_list hits;
    jets.update(scene, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.get(0).vehicle_id, 5u);
    EXPECT_EQ(hits.get(0).body_index, 0u);
    jets.update(scene, hits);
    EXPECT_EQ(hits.size(), 1u) << "a landed point reports once";
}
