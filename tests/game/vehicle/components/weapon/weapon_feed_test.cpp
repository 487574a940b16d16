#include "game/services/c_game_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"

#include "support/component_records.h"
#include "support/host_flag.h"
#include "support/placed_blocks_vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using feed_weapon_t = c_scene_vehicle_component_weapon;

// Weapon blocks on a vehicle written, loaded and spawned into real Bullet, their couplings
// matched by the body and boxes stocked by the spawn's ammunition pass.
class weapon_feed : public placed_blocks_test
{
protected:
    void SetUp() override
    {
        placed_blocks_test::SetUp();
        load_definitions({"weapon_ammo_box_light", "weapon_belt_link_auto", "weapon_gun_light", "weapon_gun_heavy",
                          "weapon_belt_splitter_auto", "weapon_gun_battle", "weapon_gun_artillery",
                          "weapon_gun_light_belt", "weapon_belt_feeder_auto"});
        game_settings_get_game_mode_settings().infinite_ammo = false;
        game_settings_get_game_mode_settings().ceasefire = false;
    }

    // A box stocked with `rounds` kinetic rounds of `kind`, two links and a gun, from the back
    // (z 0) to the front (z 3).
    void spawn_chain(const char* gun, int32_t kind, uint32_t rounds)
    {
        auto* source_box = add<feed_weapon_t>("weapon_ammo_box_light", {0, 0, 0});
        source_box->property_ammo_type = kind;
        source_box->property_ammo_damage = 0;
        add<feed_weapon_t>("weapon_belt_link_auto", {0, 0, 1});
        add<feed_weapon_t>("weapon_belt_link_auto", {0, 0, 2});
        add<feed_weapon_t>(gun, {0, 0, 3});
        spawn();
        c_game_data game;
        body->load_initial_ammunition(group->tick_values, game, true, false);
        chain = {at<feed_weapon_t>({0, 0, 0}), at<feed_weapon_t>({0, 0, 1}), at<feed_weapon_t>({0, 0, 2}),
                 at<feed_weapon_t>({0, 0, 3})};
        ASSERT_EQ(chain[0]->get_stored_total(), rounds);
    }

    // The guards every block's post-update clears.
    void end_tick()
    {
        for (feed_weapon_t* block : chain)
            block->post_update(vehicle_component_post_update_args{});
    }

    // Rounds held along the chain, box first.
    std::vector<uint64_t> held() const
    {
        std::vector<uint64_t> out;
        for (const feed_weapon_t* block : chain)
            out.push_back(block->get_role() == weapon_type_ammo_box ? block->get_stored_total() : block->ammo_loaded);
        return out;
    }

    // Ticks until the gun's breech opens; 0 when it did not within `most`.
    uint32_t ticks_to_open(feed_weapon_t& gun, uint32_t most)
    {
        for (uint32_t n = 1; n <= most; ++n)
        {
            tick();
            if (gun.breech_open != 0)
                return n;
        }
        return 0;
    }

    std::vector<feed_weapon_t*> chain;
};

TEST_F(weapon_feed, every_pull_moves_each_round_one_block)
{
    spawn_chain("weapon_gun_light", 7, 100);
    const std::vector<std::vector<uint64_t>> expected = {
        {99, 1, 0, 0}, {98, 1, 1, 0}, {97, 1, 1, 1}, {97, 1, 1, 1}};
    for (const std::vector<uint64_t>& after : expected)
    {
        chain[3]->pull_ammo(nullptr);
        end_tick();
        EXPECT_EQ(held(), after);
    }
    EXPECT_EQ(chain[3]->ammo_type, 7);
    EXPECT_EQ(chain[3]->ammo_damage, 0);
    // The guard keeps a block to one pull a tick.
    chain[2]->ammo_loaded = 0;
    EXPECT_TRUE(chain[2]->pull_ammo(nullptr));
    EXPECT_FALSE(chain[2]->pull_ammo(nullptr));
}

TEST_F(weapon_feed, heavy_rounds_rest_six_ticks_in_every_holder)
{
    spawn_chain("weapon_gun_heavy", 9, 20);
    chain[3]->pull_ammo(nullptr);
    end_tick();
    // Out of a box no rest is set; into the next holder it is.
    EXPECT_EQ(chain[1]->ammo_shift_counter, 0u);
    chain[3]->pull_ammo(nullptr);
    end_tick();
    EXPECT_EQ(chain[2]->ammo_loaded, 1u);
    EXPECT_EQ(chain[2]->ammo_shift_counter, 6u);
    uint32_t waited = 0;
    while (chain[3]->ammo_loaded == 0 && waited < 20)
    {
        tick();
        ++waited;
        chain[3]->pull_ammo(nullptr);
        end_tick();
    }
    EXPECT_EQ(waited, 6u);
    EXPECT_EQ(chain[3]->ammo_shift_counter, 6u);
    EXPECT_FALSE(chain[3]->output_bool_0.value);
    tick(6);
    EXPECT_TRUE(chain[3]->output_bool_0.value);
}

TEST_F(weapon_feed, a_splitter_feeds_the_outlet_its_input_selects)
{
    auto* source_box = add<feed_weapon_t>("weapon_ammo_box_light", {0, 0, 0});
    source_box->property_ammo_damage = 0;
    add<feed_weapon_t>("weapon_belt_splitter_auto", {0, 0, 1});
    add<feed_weapon_t>("weapon_belt_link_auto", {0, 0, 2});
    add_facing_x<feed_weapon_t>("weapon_belt_link_auto", {1, 0, 1});
    spawn();
    c_game_data game;
    body->load_initial_ammunition(group->tick_values, game, true, false);
    feed_weapon_t* splitter = at<feed_weapon_t>({0, 0, 1});
    feed_weapon_t* front = at<feed_weapon_t>({0, 0, 2});
    feed_weapon_t* side = at<feed_weapon_t>({1, 0, 1});
    chain = {at<feed_weapon_t>({0, 0, 0}), splitter, front, side};
    for (bool selected : {false, true})
    {
        SCOPED_TRACE(selected);
        splitter->input_bool_0.value = selected;
        front->ammo_loaded = side->ammo_loaded = 0;
        for (int i = 0; i < 3; ++i)
        {
            front->pull_ammo(nullptr);
            side->pull_ammo(nullptr);
            end_tick();
        }
        EXPECT_EQ(front->ammo_loaded, selected ? 0u : 1u);
        EXPECT_EQ(side->ammo_loaded, selected ? 1u : 0u);
    }
}

// A powered feeder pushes while its input is on and it has power: the far end pulls, and
// the feeder refills from the box behind it.
TEST_F(weapon_feed, a_powered_feeder_pushes_while_on_and_powered)
{
    auto* source_box = add<feed_weapon_t>("weapon_ammo_box_light", {0, 0, 0});
    source_box->property_ammo_damage = 3;
    add<feed_weapon_t>("weapon_belt_feeder_auto", {0, 0, 1});
    add<feed_weapon_t>("weapon_belt_link_auto", {0, 0, 2});
    add<feed_weapon_t>("weapon_belt_link_auto", {0, 0, 3});
    spawn();
    c_game_data game;
    body->load_initial_ammunition(group->tick_values, game, true, false);
    chain = {at<feed_weapon_t>({0, 0, 0}), at<feed_weapon_t>({0, 0, 1}), at<feed_weapon_t>({0, 0, 2}),
             at<feed_weapon_t>({0, 0, 3})};
    feed_weapon_t* feeder = chain[1];
    // Off, or on without power: nothing moves.
    tick(3);
    feeder->input_bool_0.value = true;
    tick(3);
    EXPECT_EQ(held(), (std::vector<uint64_t>{100, 0, 0, 0}));
    game_settings_get_game_mode_settings().infinite_batteries = true;
    tick(3);
    EXPECT_EQ(held(), (std::vector<uint64_t>{97, 1, 1, 1}));
    EXPECT_EQ(chain[3]->ammo_damage, 3);
    EXPECT_TRUE(chain[3]->output_bool_0.value);
    feeder->input_bool_0.value = false;
    chain[3]->ammo_loaded = 0;
    tick(3);
    EXPECT_EQ(held(), (std::vector<uint64_t>{97, 1, 1, 0}));
}

TEST_F(weapon_feed, breeches_open_and_close_on_their_timings)
{
    add<feed_weapon_t>("weapon_gun_battle", {0, 0, 0});
    add<feed_weapon_t>("weapon_gun_artillery", {4, 0, 0});
    add<feed_weapon_t>("weapon_gun_artillery", {8, 0, 0});
    spawn();
    feed_weapon_t* battle = at<feed_weapon_t>({0, 0, 0});
    feed_weapon_t* empty = at<feed_weapon_t>({4, 0, 0});
    feed_weapon_t* loaded = at<feed_weapon_t>({8, 0, 0});
    loaded->ammo_loaded = 1;
    for (feed_weapon_t* gun : {battle, empty, loaded})
        gun->input_bool_1.value = true;
    // The first tick takes the command; the breech moves for its calibre's ticks after it.
    // An empty heavy cannon's counter is cut to 0 once below half of its 250 ticks.
    std::vector<uint32_t> opened(3, 0);
    for (uint32_t n = 1; n <= 260; ++n)
    {
        tick();
        const feed_weapon_t* guns[] = {battle, empty, loaded};
        for (int i = 0; i < 3; ++i)
            if (opened[i] == 0 && guns[i]->breech_open != 0)
                opened[i] = n;
    }
    EXPECT_EQ(opened, (std::vector<uint32_t>{1 + 75, 1 + 126, 1 + 250}));
    EXPECT_TRUE(battle->can_interact());
    EXPECT_FALSE(battle->output_bool_0.value);
}

TEST_F(weapon_feed, a_command_toggled_while_the_breech_moves_waits_for_it)
{
    add<feed_weapon_t>("weapon_gun_battle", {0, 0, 0});
    spawn();
    feed_weapon_t* gun = at<feed_weapon_t>({0, 0, 0});
    gun->input_bool_1.value = true;
    tick(10);
    gun->input_bool_1.value = false;
    EXPECT_EQ(ticks_to_open(*gun, 100), 66u);
    // Open now, it follows the input that changed meanwhile and closes.
    EXPECT_EQ(gun->breech_open_target, 0);
    EXPECT_EQ(gun->reload_counter, 75u);
    tick(74);
    EXPECT_EQ(gun->breech_open, 1);
    tick();
    EXPECT_EQ(gun->breech_open, 0);
}

TEST_F(weapon_feed, infinite_ammo_leaves_the_source_its_round)
{
    game_settings_get_game_mode_settings().infinite_ammo = true;
    spawn_chain("weapon_gun_light", 7, 100);
    for (int i = 0; i < 3; ++i)
    {
        chain[3]->pull_ammo(nullptr);
        end_tick();
    }
    // Only the gun's takes are free: the links still paid the box for their rounds.
    EXPECT_EQ(held(), (std::vector<uint64_t>{98, 1, 1, 1}));
    // The gun fires its round; closing its open, empty breech chambers a free one.
    chain[3]->ammo_loaded = 0;
    chain[3]->input_bool_1.value = true;
    ASSERT_NE(ticks_to_open(*chain[3], 10), 0u);
    EXPECT_EQ(chain[3]->ammo_loaded, 0u);
    chain[3]->input_bool_1.value = false;
    tick();
    EXPECT_EQ(chain[3]->ammo_loaded, 1u);
    EXPECT_EQ(chain[3]->ammo_type, 7);
    game_settings_get_game_mode_settings().infinite_ammo = false;
}

TEST_F(weapon_feed, an_opening_breech_ejects_the_fired_case_on_the_host_only)
{
    add<feed_weapon_t>("weapon_gun_light", {0, 0, 0});
    spawn();
    feed_weapon_t* gun = at<feed_weapon_t>({0, 0, 0});
    for (bool host : {true, false})
    {
        SCOPED_TRACE(host);
        host_flag flag(host);
        world.projectiles.cartridges.clear();
        gun->ammo_loaded = 1;
        gun->is_detonated = 1;
        gun->input_bool_1.value = true;
        ASSERT_NE(ticks_to_open(*gun, 10), 0u);
        ASSERT_EQ(world.projectiles.cartridges.size(), host ? 1u : 0u);
        EXPECT_EQ(gun->ammo_loaded, 0u);
        EXPECT_EQ(gun->is_detonated, 0);
        if (host)
        {
            const vehicle_world_cartridge& spent = world.projectiles.cartridges.get(0);
            EXPECT_EQ(spent.kind, 7u);
            EXPECT_EQ(spent.spent, 1);
            // Thrown from the gun's case point at the case speed, in world axes.
            const mm_vec3_f64 from = math_mat4_f64_translation(spent.transform);
            const mm_vec3_f64 gun_at = math_mat4_f64_translation(body->physics_object->transform);
            EXPECT_LT(std::fabs(from.y - gun_at.y), 2.0);
            EXPECT_NEAR(std::sqrt(spent.velocity.x * spent.velocity.x + spent.velocity.y * spent.velocity.y +
                                  spent.velocity.z * spent.velocity.z),
                        std::sqrt(10.0), 1e-4);
        }
        gun->input_bool_1.value = false;
        tick(10);
    }
}

TEST_F(weapon_feed, the_weight_of_ammunition_is_limited_per_tick)
{
    host_flag host(true);
    auto* source_box = add<feed_weapon_t>("weapon_ammo_box_light", {0, 0, 0});
    source_box->property_ammo_damage = 0;
    spawn();
    feed_weapon_t* box = at<feed_weapon_t>({0, 0, 0});
    mm_physics_scene_object* object = body->physics_object;
    // The body's fall with an empty box, then with a forged stock far heavier than the limit.
    auto fall_per_tick = [&](uint32_t each) {
        for (uint32_t& count : box->ammo_storage)
            count = each;
        scene.set_linear_velocity(object, {0.0f, 0.0f, 0.0f});
        for (int i = 0; i < 3; ++i)
        {
            scene.step();
            tick();
        }
        const float before = object->linear_velocity.y;
        scene.step();
        tick();
        return object->linear_velocity.y - before;
    };
    const float empty = fall_per_tick(0);
    const float forged = fall_per_tick(0xFFFFFFFFu);
    // The weight acts as a force over the tick's 1/60 s: at most 100 m/s² on the body's
    // connected mass, however many rounds the box holds.
    const float limit = 100.0f / 60.0f;
    EXPECT_GE(forged - empty, -limit * 1.001f);
    EXPECT_LE(forged - empty, -limit * 0.9f);
}

// Pulled from its gun, a chain far longer than a pull follows ends cleanly: the pull stops
// after a bounded depth, and every block within it moves as in a short chain. A body holds
// no straight run this long, so the blocks' couplings are joined as the body joins them.
TEST_F(weapon_feed, a_very_long_chain_is_pulled_to_a_bounded_depth)
{
    constexpr uint32_t links = 100000;
    std::vector<std::unique_ptr<feed_weapon_t>> blocks;
    blocks.push_back(make_component<feed_weapon_t>(*definition("weapon_ammo_box_light")));
    for (uint32_t i = 0; i < links; ++i)
        blocks.push_back(make_component<feed_weapon_t>(*definition("weapon_belt_link_auto")));
    blocks.push_back(make_component<feed_weapon_t>(*definition("weapon_gun_light")));
    for (size_t i = 1; i < blocks.size(); ++i)
    {
        c_vehicle_component_coupling& back = blocks[i - 1]->coupling_b;
        c_vehicle_component_coupling& front = blocks[i]->coupling_a;
        ASSERT_NE(back.definition, nullptr);
        ASSERT_NE(front.definition, nullptr);
        back.partner = blocks[i].get();
        back.partner_definition = front.definition;
        front.partner = blocks[i - 1].get();
        front.partner_definition = back.definition;
    }
    blocks.front()->ammo_storage[0] = 5;
    blocks[links]->ammo_loaded = 1;
    EXPECT_TRUE(blocks.back()->pull_ammo(nullptr));
    EXPECT_EQ(blocks.back()->ammo_loaded, 1u);
    EXPECT_EQ(blocks[links]->ammo_loaded, 0u);
    EXPECT_EQ(blocks.front()->get_stored_total(), 5u);
    // The links the pull reached were guarded; those past its depth were never touched.
    EXPECT_EQ(blocks[links - 10]->pulled_this_tick, 1);
    EXPECT_EQ(blocks[100]->pulled_this_tick, 0);
}

} // namespace
