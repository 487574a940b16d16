#include "game/vehicle/definitions/component_coupling_definition.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/services/game_rules/game_settings.h"
#include "tests/support/vehicle_block_rig.h"
#include "tests/support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

namespace
{

class coupling_parts_test : public vehicle_lifecycle_test
{
protected:
    void SetUp() override { load_definitions({"connector_coupler", "connector_ball_auto", "gun_belt_feed_connector",
                                              "gun_s", "gun_s_barrel"}); }

    c_scene_vehicle_body body{1};
};

} // namespace

// A connector attracts while its switch is on and it is undamaged. An automatic coupler
// holds while its switch is off and, once the switch has been on, stays released until the
// 120th tick after it goes off again.
TEST_F(coupling_parts_test, connector_attraction_follows_its_switch)
{
    auto* plain = place(body, "connector_coupler", {0, 0, 0})->as_connector();
    auto* automatic = place(body, "connector_ball_auto", {2, 0, 0})->as_connector();
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(automatic, nullptr);
    // The switch, the signals sent and received, composite and video.
    ASSERT_EQ(plain->slots.logic.size(), 10u);
    EXPECT_NE(plain->input_on_off.node, nullptr);
    const vehicle_component_update_args args;
    // Powered: an unpowered connector never attracts.
    scoped_game_settings kept_settings;
    game_settings_get_game_mode_settings().infinite_batteries = true;

    struct
    {
        bool on;
        uint32_t damage;
        uint8_t attracting;
    } const cases[] = {{true, 0, 1}, {false, 0, 0}, {true, 1, 0}};
    for (const auto& c : cases)
    {
        plain->input_on_off.value = c.on;
        plain->damage = c.damage;
        plain->update(args);
        EXPECT_EQ(plain->is_attracting, c.attracting) << c.on << " " << c.damage;
    }

    automatic->update(args);
    EXPECT_EQ(automatic->is_attracting, 1);
    automatic->input_on_off.value = true;
    automatic->update(args);
    EXPECT_EQ(automatic->is_attracting, 0);
    automatic->input_on_off.value = false;
    uint32_t released = 0;
    for (automatic->update(args); automatic->is_attracting == 0 && released < 1000; automatic->update(args))
        ++released;
    EXPECT_EQ(released + 1, 120u);
    automatic->damage = 1;
    automatic->update(args);
    EXPECT_EQ(automatic->is_attracting, 0);
}

// A feed connector binds its feed end and its connector end of the calibre's ammunition;
// a gun its inlet; a barrel nothing.
TEST_F(coupling_parts_test, weapon_couplings_follow_the_role)
{
    auto* feed = place(body, "gun_belt_feed_connector", {0, 0, 0})->as_weapon();
    auto* gun = place(body, "gun_s", {2, 0, 0})->as_weapon();
    auto* barrel = place(body, "gun_s_barrel", {4, 0, 0})->as_weapon();
    for (c_scene_vehicle_component_weapon* weapon : {feed, gun, barrel})
        weapon->build_couplings();

    ASSERT_EQ(feed->couplings.size(), 4u);
    ASSERT_NE(feed->coupling_a.definition, nullptr);
    ASSERT_NE(feed->coupling_b.definition, nullptr);
    EXPECT_EQ(std::string(feed->coupling_a.definition->coupling_name.c_str()), "a");
    EXPECT_EQ(std::string(feed->coupling_b.definition->coupling_name.c_str()), "connector");
    EXPECT_EQ(std::string(feed->coupling_b.definition->coupling_type.c_str()), "autocannon_ammo");
    EXPECT_EQ(feed->coupling_c.definition, nullptr);
    EXPECT_EQ(*feed->couplings.at(1), &feed->coupling_b);
    EXPECT_EQ(gun->couplings.size(), 1u);
    EXPECT_EQ(barrel->couplings.size(), 0u);

    // Built again, nothing is listed twice.
    feed->build_couplings();
    EXPECT_EQ(feed->couplings.size(), 4u);
}
