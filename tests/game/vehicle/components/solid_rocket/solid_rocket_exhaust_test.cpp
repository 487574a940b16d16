#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/world/vehicle_world.h"

#include "support/generated_definitions.h"
#include "support/vec_expect.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// Emitters that keep the velocity of their last particle.
struct exhaust_recording_emitter : c_vehicle_world_emitter
{
    void emit(const mm_vec3_f64&, const mm_vec3& v, const mm_vec3&, float, float, const mm_vec3[3], float) override
    {
        velocity = v;
    }
    mm_vec3 velocity{};
};

// Particles whose emitters keep what they were given.
struct exhaust_recording_particles : flat_world_particles
{
    mm_shared_data<c_vehicle_world_emitter> create_emitter(const mm_vec3&, uint32_t effect_index) override
    {
        auto* made = new exhaust_recording_emitter();
        made->effect_index = effect_index;
        mm_shared_data<c_vehicle_world_emitter> emitter;
        emitter.reset(made);
        made_emitters.push_back(made);
        return emitter;
    }
    std::vector<exhaust_recording_emitter*> made_emitters;
};

// The exhaust leaves with the nozzle's own velocity: on a body turned a quarter about y and
// spinning about y, a nozzle 1 m along the body's x lies 1 m along world -z, so the spin
// carries it along world -x.
using rocket_exhaust = test_generated_definitions;

TEST_F(rocket_exhaust, leaves_with_the_nozzle_velocity_in_world_axes)
{
    std::unique_ptr<component_definition> definition = load("solid_rocket_nozzle_small");
    vehicle_block_rig rig;
    auto* nozzle = rig.add<c_scene_vehicle_component_solid_rocket>(*definition, {4, 0, 0});
    ASSERT_NE(nozzle, nullptr);
    ASSERT_NE(rig.add<c_scene_vehicle_component_solid_rocket>(*definition, {-4, 0, 0}), nullptr);
    rig.enter();
    ASSERT_NEAR(rig.body.center_of_mass.x, 0.0f, 1e-6f);

    rocket_fuel_network store;
    store.fuel_capacity = 10000;
    nozzle->rocket_island = &store;
    nozzle->main_nozzle = 1;
    nozzle->triggered = 1;
    exhaust_recording_particles particles;
    vehicle_world services = rig.world.services;
    services.particles = &particles;
    rig.update_args.world = &services;

    mm_physics_scene_object& object = *rig.body.physics_object;
    const double turned[11] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 11; ++i)
        object.transform.m[i] = turned[i];
    object.linear_velocity = {0.0f, 0.0f, 2.0f};
    object.angular_velocity = {0.0f, 1.0f, 0.0f};
    nozzle->update(rig.update_args);

    ASSERT_EQ(particles.made_emitters.size(), 2u);
    for (const exhaust_recording_emitter* emitter : particles.made_emitters)
        expect_near(emitter->velocity, {-1.0f, 0.0f, 2.0f}, 1e-5f);
}

} // namespace
