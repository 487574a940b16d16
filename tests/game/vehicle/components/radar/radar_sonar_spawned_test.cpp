#include "game/vehicle/components/radar/c_scene_vehicle_component_radar.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_sonar.h"

#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

namespace
{

// Radars and sonars on spawned vehicles, ticked by the container with the flat world.
class radar_sonar_spawned : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block", "button_push", "radar", "radar_sonar"});
    }

    // The block on a vehicle of its own, wired to a button's electric node beside it.
    template <class block_t>
    block_t* spawn_block(const char* name, const mm_vec3_f64& at)
    {
        ++spawned;
        c_scene_vehicle_group* vehicle =
            spawn(spawned, at, [&](c_scene_vehicle_group& source, c_scene_vehicle_body& body) {
                place(body, "01_block", {0, 0, 0});
                place(body, name, {0, 1, 0});
                place(body, "01_block", {1, 0, 0});
                place(body, "button_push", {1, 1, 0});
                source.links.push_back(electric_link({0, 1, 0}, {1, 1, 0}));
            });
        auto* block = block_at<block_t>(*vehicle, {0, 1, 0});
        EXPECT_NE(block, nullptr);
        return block;
    }

    float drawn_in_tick(const c_vehicle_electric_slot& store)
    {
        const float before = store.charge;
        tick();
        return before - store.charge;
    }

    uint32_t spawned = 0;
};

TEST_F(radar_sonar_spawned, both_draw_for_their_range_while_on)
{
    auto* radar = spawn_block<c_scene_vehicle_component_radar>("radar", {0.0, 20.0, 0.0});
    auto* sonar = spawn_block<c_scene_vehicle_component_sonar>("radar_sonar", {20.0, 20.0, 0.0});
    ASSERT_TRUE(radar != nullptr && sonar != nullptr);
    c_vehicle_electric_slot* radar_store = add_store(radar->input_electric, 0.8f);
    c_vehicle_electric_slot* sonar_store = add_store(sonar->input_electric, 0.8f);
    ASSERT_TRUE(radar_store != nullptr && sonar_store != nullptr);
    tick();
    EXPECT_EQ(drawn_in_tick(*radar_store), 0.0f);
    radar->input_on_off.value = true;
    sonar->input_on_off.value = true;
    tick();
    // "radar_range" 20000 × 0.01 / 100000 at the supply level, which with a store of
    // capacity 1 is its charge at the tick's balance. The sonar draws even out of the water,
    // where it hears nothing.
    for (c_vehicle_electric_slot* store : {radar_store, sonar_store})
    {
        const float level = store->charge;
        EXPECT_NEAR(drawn_in_tick(*store), level * 0.002f, 1e-7f);
    }
}

TEST_F(radar_sonar_spawned, a_listening_sonar_hears_another_vehicles_ping)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    auto* pinging = spawn_block<c_scene_vehicle_component_sonar>("radar_sonar", {0.0, -10.0, 0.0});
    auto* listening = spawn_block<c_scene_vehicle_component_sonar>("radar_sonar", {0.0, -10.0, 40.0});
    ASSERT_TRUE(pinging != nullptr && listening != nullptr);
    pinging->input_on_off.value = true;
    listening->input_on_off.value = true;
    pinging->input_ping.value = true;
    tick();
    EXPECT_TRUE(pinging->pinging);
    EXPECT_EQ(listening->contacts.size(), 0u);
    // From the next pre-tick on, the ping is an acoustic source the other sonar hears.
    tick();
    ASSERT_EQ(world.sources.noise_sources.size(), 1u);
    ASSERT_EQ(listening->contacts.size(), 1u);
    EXPECT_NEAR(listening->contacts[0].distance, 40.0f, 0.01f);
    EXPECT_NEAR(listening->contacts[0].azimuth, 0.5f, 1e-3f);
}

} // namespace
