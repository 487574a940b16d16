/*
 * Ticks fluid blocks in a small flat world and checks what they trade with the sea, the air, a
 * compartment and the physics scene. A test sets the surroundings, adds a block, joins its fluid
 * slot to a network, ticks, and then reads volumes, sounds, spray strips or the body's velocity.
 * The whistle and cannon fixtures prepare the sound pool or the spray effect that their blocks
 * need. The jet tests also step the physics scene after each tick, because the forces queued by
 * the tick take effect only there.
 */
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/framework/fluids/e_fluid_type.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "support/generated_sounds_fixture.h"
#include "support/water_block_rig.h"

#include <gtest/gtest.h>

#include <cmath>

// Fluid blocks that trade with the flat sea, the air or a compartment around them.

namespace
{

using water = c_scene_vehicle_component_water;


TEST(water_world_exchange, an_open_port_fills_from_the_sea_below_the_surface_and_from_the_air_above)
{
    // The block stays where it is and the sea moves, so the same port is under water in the first
    // pass and above it in the second. The two temperatures lie far apart, which lets the
    // network's temperature tell where its contents came from.
    for (const double sea_height : {2.0, -2.0})
    {
        SCOPED_TRACE(sea_height);
        water_block_rig rig;
        rig.rig.world.ocean.sea_height = sea_height;
        rig.rig.world.weather.water_temperature = 8.0f;
        rig.rig.world.weather.air_temperature = 25.0f;
        water* port = rig.add(rig.define(water::water_port, {.fluids = 1}));
        fluid_network& network = rig.network();
        rig.join(network, port->fluid_1);
        rig.tick(100);
        const bool below = sea_height > 0.0;
        EXPECT_GT(network.volume.vol[below ? fluid_type_sea_water : fluid_type_air], 0.0f);
        EXPECT_EQ(network.volume.vol[below ? fluid_type_air : fluid_type_sea_water], 0.0f);
        // The first trickle meets the network's own 20 degrees.
    EXPECT_NEAR(network.volume.temp, below ? 8.0f : 25.0f, 0.05f);
    }
}

TEST(water_world_exchange, a_port_in_a_compartment_takes_no_gas_and_clears_it)
{
    water_block_rig rig;
    water* port = rig.add(rig.define(water::water_suction_duct, {.fluids = 1}));
    c_vehicle_compartment room;
    room.surfaces.volume = 20.0f;
    room.bottom = -1.0f;
    room.top = 1.0f;
    // The contents add up to 10 in a volume of 20, so the room starts half full. Both
    // update_total() and refresh_fill() have to follow the direct writes, since the total and the
    // fill level are stored values derived from them.
    room.contents.vol[fluid_type_fresh_water] = 6.0f;
    room.contents.vol[fluid_type_air] = 2.0f;
    room.contents.vol[fluid_type_exhaust] = 1.0f;
    room.contents.vol[fluid_type_steam] = 1.0f;
    room.contents.update_total();
    room.refresh_fill();
    port->compartment = &room;
    fluid_network& network = rig.network();
    rig.join(network, port->fluid_1);
    // One tick is enough to empty the room of air and exhaust. The hundred ticks after it give the
    // water time to reach the network, and show that none of the gas went there.
    rig.tick();
    EXPECT_EQ(room.contents.vol[fluid_type_air], 0.0f);
    EXPECT_EQ(room.contents.vol[fluid_type_exhaust], 0.0f);
    rig.tick(100);
    EXPECT_GT(network.volume.vol[fluid_type_fresh_water], 0.0f);
    for (uint32_t gas : {fluid_type_air, fluid_type_exhaust, fluid_type_steam})
        EXPECT_EQ(network.volume.vol[gas], 0.0f) << gas;
    // The stored fill must still match the total after the port has changed the contents.
    EXPECT_FLOAT_EQ(room.fill, room.contents.vol_total / 20.0f);
    // The room is declared after the rig and so is destroyed first. Clearing the pointer keeps the
    // block from holding the address of a dead compartment while the rig is torn down.
    port->compartment = nullptr;
}

class water_whistle : public testing::Test
{
protected:
    void SetUp() override
    {
        definition = &rig.define(water::water_steam_whistle, {.fluids = 1, .on_off_input = true});
        // define() hands out a const definition, so the cast is needed to give it a sound. This
        // happens before the block is added and its runtime attached, so the "steam" sound is
        // already there for both.
        c_sfx_definition* sfx = const_cast<component_definition*>(definition)->sfx_definitions.emplace_back();
        sounds.read_definition(*sfx, R"(<sfx_data sfx_name="steam" sfx_range_outer="60"><sfx_layers>
            <sfx_layer sfx_filename_start="audio/fx3/tidehollow_smallengine_loop.ogg"
                       sfx_filename_loop="audio/fx3/tidehollow_smallengine_loop.ogg"
                       sfx_filename_end="audio/fx3/tidehollow_smallengine_loop.ogg"/></sfx_layers></sfx_data>)");
        whistle = rig.add(*definition);
        whistle->attach_runtime(&sounds.pool);
        rig.rig.world.ocean.sea_height = -10.0;
        rig.join(boiler, whistle->fluid_1);
    }
    // Detaches while the sound pool still exists; the members are destroyed only after TearDown.
    void TearDown() override { whistle->detach_runtime(); }

    generated_sounds_fixture sounds;
    water_block_rig rig;
    const component_definition* definition = nullptr;
    water* whistle = nullptr;
    // This initialiser calls into the rig, so the rig has to be declared above it.
    fluid_network& boiler = rig.network({{fluid_type_steam, 0.95f}}, 150.0f);
};

TEST_F(water_whistle, off_it_neither_vents_nor_sounds_and_on_it_only_vents)
{
    // The switch is still off. With steam at 150 degrees in the network, the unchanged amount
    // shows that the switch alone holds it back.
    rig.tick(60);
    EXPECT_FLOAT_EQ(boiler.volume.vol[fluid_type_steam], 0.95f);
    EXPECT_EQ(whistle->sounds->steam.state, looped_state_idle);
    EXPECT_EQ(rig.rig.world.sources.sound_sources.size(), 0u);

    whistle->input_switch.value = true;
    rig.tick(60);
    EXPECT_LT(boiler.volume.vol[fluid_type_steam], 0.95f);
    EXPECT_NE(whistle->sounds->steam.state, looped_state_idle);
    EXPECT_GT(rig.rig.world.sources.sound_sources.size(), 0u);
    EXPECT_GT(whistle->vent_gain, 0.0f);
    EXPECT_GT(whistle->vent_pitch, 1.0f);
    EXPECT_LE(whistle->vent_pitch, 1.1f);
    EXPECT_GE(whistle->fluid_1.demand, 0.0f) << "a whistle never takes fluid in";

    // Beside an open port on a boiler just like it, the whistle asks a fifth of the flow.
    water* port = rig.add(rig.define(water::water_port, {.fluids = 1}), {0, 0, 4});
    fluid_network& second = rig.network({{fluid_type_steam, 0.95f}}, 150.0f);
    rig.join(second, port->fluid_1);
    // The boiler has already vented for 60 ticks while the second network is untouched. Copying
    // the volume gives both the same contents for the one tick that is compared.
    boiler.volume = second.volume;
    rig.tick();
    ASSERT_GT(port->fluid_1.demand, 0.0f);
    // The positive demand asserted above matters here, since two zero demands would also satisfy
    // this equality.
    EXPECT_FLOAT_EQ(whistle->fluid_1.demand, 0.2f * port->fluid_1.demand);
}

TEST(water_world_exchange, diesel_vented_into_the_sea_goes_to_the_oil_map)
{
    water_block_rig rig;
    rig.rig.world.ocean.sea_height = 1.0;
    water* port = rig.add(rig.define(water::water_port, {.fluids = 1}));
    fluid_network& tank = rig.network({{fluid_type_diesel, 0.98f}});
    rig.join(tank, port->fluid_1);
    rig.tick(100);
    const float vented = 0.98f - tank.volume.vol[fluid_type_diesel];
    EXPECT_GT(vented, 0.0f);
    // What left the tank has to arrive on the oil map. The tolerance is a ten-thousandth of the
    // vented amount, to allow for the rounding of many small float transfers.
    EXPECT_NEAR(rig.rig.world.oil.oil, vented, vented * 1e-4f);
}

class water_cannon_rig : public testing::Test
{
protected:
    void SetUp() override
    {
        rig.rig.body.jets = rig.rig.world.particles.create_spray_effect();
        rig.rig.update_args.bubbles = &bubbles;
        rig.rig.world.ocean.sea_height = -10.0;
    }
    // The cast relies on SetUp having filled jets from the flat world's own create_spray_effect().
    flat_world_spray& spray() { return *static_cast<flat_world_spray*>(rig.rig.body.jets.get()); }

    water_block_rig rig;
    mm_queue<vehicle_body_bubble> bubbles;
};

TEST_F(water_cannon_rig, a_cannon_sprays_water_but_never_diesel)
{
    const component_definition& definition = rig.define(water::water_cannon, {.fluids = 1, .number_inputs = 2});
    // Both cannons share one definition and one spray effect and differ only in what feeds them,
    // so any difference in their strips comes from the fluid.
    water* on_diesel = rig.add(definition, {0, 0, 0});
    water* on_water = rig.add(definition, {0, 0, 4});
    fluid_network& fuel = rig.network({{fluid_type_diesel, 0.95f}});
    fluid_network& supply = rig.network({{fluid_type_fresh_water, 0.95f}});
    rig.join(fuel, on_diesel->fluid_1);
    rig.join(supply, on_water->fluid_1);
    // (Drained much further, the network's level sinks below the nozzle.)
    rig.tick(30);
    EXPECT_LT(fuel.volume.vol[fluid_type_diesel], 0.95f) << "the diesel still leaves";
    EXPECT_EQ(on_diesel->jet_strips[0].get(), nullptr);
    ASSERT_NE(on_water->jet_strips[0].get(), nullptr);
    for (const flat_world_spray::jet_point& point : spray().jet_points)
        EXPECT_EQ(point.strip, on_water->jet_strips[0].get());
    // Without this the loop above would also pass when nothing had been sprayed at all.
    EXPECT_GT(spray().jet_points.size(), 0u);
    EXPECT_EQ(spray().jet_strips.size(), 1u);

    // Run dry, the strip is let go and marked finished.
    const c_jet_strip* strip = on_water->jet_strips[0].get();
    supply.volume.clear();
    rig.tick(2);
    EXPECT_EQ(on_water->jet_strips[0].get(), nullptr);
    EXPECT_EQ(strip->released, 1);
}

TEST_F(water_cannon_rig, a_cannon_turned_twice_to_the_same_angles_draws_once)
{
    water* cannon = rig.add(rig.define(water::water_cannon, {.fluids = 1, .number_inputs = 2, .electric = true}));
    rig.wire(cannon->input_electric, 1.0f);
    rig.tick();
    const float idle = rig.store().charge;
    EXPECT_EQ(idle, 1.0f);
    cannon->input_pivot.value = 0.5f;
    cannon->input_pitch.value = -0.5f;
    rig.tick();
    const float turned = rig.store().charge;
    EXPECT_LT(turned, idle);
    // Half input on the pivot gives half of a quarter turn, about 0.785 radians. The pitch input
    // changes sign on its way, so -0.5 becomes +0.5.
    EXPECT_FLOAT_EQ(cannon->input_rotation.x, 0.5f * 1.5707964f);
    EXPECT_FLOAT_EQ(cannon->input_rotation.y, 0.5f);
    // The inputs are unchanged, so the cannon is already at its target and the charge must stay
    // exactly the same, not merely close.
    rig.tick();
    EXPECT_EQ(rig.store().charge, turned);
}

// A jet on a body in real Bullet, 10 m under a flat sea, on a network of sea water.
class water_jet_rig
{
public:
    water* make(bool host)
    {
        // The host role is set before anything is built or ticked, and is held for as long as the
        // rig lives.
        kept_host = std::make_unique<scoped_host>(host);
        water* jet = rig.add(rig.define(water::water_jet, {.fluids = 1, .number_inputs = 3, .torque = true}));
        rig.rig.enter();
        rig.rig.world.ocean.sea_height = 30.0;
        rig.join(rig.network({{fluid_type_sea_water, 0.95f}}), jet->fluid_1);
        game_settings_get_game_mode_settings().infinite_batteries = true;
        return jet;
    }
    // Ticks at a steady rotor speed, each tick followed by a physics step that applies what
    // was queued; answers the events the jet queued.
    uint32_t run(water* jet, float rotor, uint32_t ticks)
    {
        uint32_t events = 0;
        for (uint32_t i = 0; i < ticks; ++i)
        {
            // The rotor is set again before each tick, slightly too fast: 40 becomes about 40.4,
            // so a loss of one percent within the tick leaves 40.
            jet->rotor_speed = rotor / 0.99f;
            // Events are counted between the tick and the physics step, as the step uses up what
            // was queued.
            const uint32_t before = rig.rig.scene.events.size();
            rig.tick();
            events += rig.rig.scene.events.size() - before;
            rig.rig.scene.step();
        }
        // One step more than there are ticks, so 30 ticks make 31 steps. Velocities of two rigs
        // can be compared only when both went through run() with the same count.
        rig.rig.scene.step();
        return events;
    }
    mm_vec3 velocity() { return rig.rig.body.physics_object->linear_velocity; }
    // The velocity beyond what a jet with a stopped rotor reaches in the same ticks.
    mm_vec3 pushed(water* jet, float rotor, uint32_t ticks)
    {
        // A second rig with a stopped rotor takes up whatever acts on the body without the pump,
        // gravity included, and the subtraction removes it. The rig being measured must be fresh,
        // since any velocity it already had would count as push.
        water_jet_rig still;
        still.run(still.make(true), 0.0f, ticks);
        run(jet, rotor, ticks);
        const mm_vec3 a = velocity();
        const mm_vec3 b = still.velocity();
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }

    // Declared before the rig, so the host role ends only after the rig is gone.
    std::unique_ptr<scoped_host> kept_host;
    water_block_rig rig;
};

TEST(water_jet, a_stopped_rotor_moves_nothing_and_pushes_nothing)
{
    water_jet_rig rig;
    water* jet = rig.make(true);
    fluid_network& intake = *jet->fluid_1.island;
    // A jet at rest still queues three events in every tick, 90 in all. The velocity comparison
    // below shows that they carry no push.
    EXPECT_EQ(rig.run(jet, 0.0f, 30), 3u * 30u);
    EXPECT_FLOAT_EQ(intake.volume.vol[fluid_type_sea_water], 0.95f);
    EXPECT_EQ(jet->fluid_1.demand, 0.0f);
    // Only gravity moved the body: it falls as one whose jet has no network at all.
    water_jet_rig unplugged;
    water* idle = unplugged.make(true);
    // The link is cut from both ends, so the network does not keep a member that no longer points
    // back to it.
    idle->fluid_1.island->members.clear();
    idle->fluid_1.island = nullptr;
    unplugged.run(idle, 0.0f, 30);
    const mm_vec3 v = rig.velocity();
    const mm_vec3 free_fall = unplugged.velocity();
    EXPECT_EQ(v.x, free_fall.x);
    EXPECT_EQ(v.y, free_fall.y);
    EXPECT_EQ(v.z, free_fall.z);
}

TEST(water_jet, full_deflection_sends_the_thrust_through_the_side_outlets)
{
    water_jet_rig rig;
    water* jet = rig.make(true);
    jet->input_pitch.value = 1.0f;
    jet->input_pitch_2.value = 1.0f;
    const mm_vec3 v = rig.pushed(jet, 40.0f, 30);
    EXPECT_EQ(jet->input_rotation.x, 1.0f);
    EXPECT_EQ(jet->input_rotation.y, 1.0f);
    // The side outlets point down and out on either side: their push is straight up.
    EXPECT_GT(v.y, 0.0f);
    // The sideways limit scales with the upward push, so it stays meaningful whatever strength the
    // thrust has.
    EXPECT_NEAR(v.x, 0.0f, std::fabs(v.y) * 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, std::fabs(v.y) * 1e-4f);
    EXPECT_EQ(jet->jet_strips[0].get(), nullptr) << "the straight outlet carries nothing";
}

TEST(water_jet, undeflected_the_straight_outlet_pushes_and_only_the_host_applies_it)
{
    water_jet_rig rig;
    water* jet = rig.make(true);
    const mm_vec3 v = rig.pushed(jet, 40.0f, 30);
    EXPECT_LT(v.y, 0.0f);
    EXPECT_NEAR(v.x, 0.0f, std::fabs(v.y) * 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, std::fabs(v.y) * 1e-4f);

    water_jet_rig peer;
    water* other = peer.make(false);
    EXPECT_EQ(peer.run(other, 40.0f, 30), 0u);
    const mm_vec3 w = peer.velocity();
    EXPECT_EQ(w.x, 0.0f);
    EXPECT_EQ(w.z, 0.0f);
    // The speed is put back to about 40.4 before every tick, so a value below 40 after the last
    // one means the rotor lost more than that one percent.
    EXPECT_LT(other->rotor_speed, 40.0f) << "pumping loads the rotor on every peer";
}

} // namespace
