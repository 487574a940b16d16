/*
 * Drives weapon blocks on a spawned vehicle through whole ticks and checks what they leave behind:
 * projectiles and shot reports, particles, sounds and the events queued for each peer. A test
 * places blocks, spawns the vehicle, fetches the blocks again by cell, sets their inputs, damage
 * or rounds by hand, then ticks and reads the recorders. Blocks must be added and their placement
 * properties set before the spawn. The recorders and event lists add up over a test, so later
 * checks compare totals. Game mode settings are shared state outside the fixture, which is why
 * set-up and several tests write them.
 */
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "game/services/c_game_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/components/weapon/weapon_class_table.h"

#include "support/host_flag.h"
#include "support/placed_blocks_vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{

using fired_weapon_t = c_scene_vehicle_component_weapon;

// Weapon blocks on a generated vehicle in a real Bullet scene, with the flat world's
// recording projectile list and two joined peers (one of them this process's own player)
// whose event lists the tick writes into.
class weapon_fire : public placed_blocks_test
{
protected:
    void SetUp() override
    {
        placed_blocks_test::SetUp();
        load_definitions({"weapon_gun_mg", "weapon_gun_mg_belt", "weapon_gun_light", "weapon_gun_rotary",
                          "weapon_gun_heavy", "weapon_gun_battle", "weapon_gun_artillery", "weapon_gun_bertha",
                          "weapon_launcher_heavy", "weapon_launcher_light", "weapon_charge_pulse",
                          "weapon_charge_explosive", "weapon_ammo_box_light", "weapon_ammo_box_heavy",
                          "weapon_belt_feeder_auto", "weapon_belt_link_auto"});
        // These settings outlive a single test and others here switch them on, so both are put
        // back before each test; otherwise the result would depend on the test order.
        game_settings_get_game_mode_settings().infinite_ammo = false;
        game_settings_get_game_mode_settings().ceasefire = false;
        sink.peers.push_back({&joined, 0});
        // The third value marks this peer as the process's own player. Tests expect its list to
        // stay empty while the other peer's list fills.
        sink.peers.push_back({&local, 0, true});
        args.message_sink = &sink;
    }

    // Spawned, the guns' and launchers' shot counters pointed at the vehicle's.
    void spawn_armed()
    {
        // The body and its tick values are used by the loading call, so the spawn comes first.
        // Tests that need a loaded gun still set ammo_loaded themselves afterwards.
        spawn();
        c_game_data game;
        body->load_initial_ammunition(group->tick_values, game, false, false);
    }

    // Picks the events of one type out of a peer's list, in list order. The pointers still belong
    // to the list, and the count covers the whole test so far, not just the last tick.
    template <class event_t>
    static std::vector<const event_t*> fire_events(const c_server_to_client_event_list& list)
    {
        std::vector<const event_t*> found;
        for (const c_server_to_client_event* event : list.events)
            if (auto* match = dynamic_cast<const event_t*>(event))
                found.push_back(match);
        return found;
    }

    // A running total over the test; to see whether one tick fired, compare the value before and
    // after it.
    size_t shots() const { return world.projectiles.added.size(); }

    // The tests run as host unless they put another host_flag in their own scope, as the client
    // cook-off does.
    host_flag host{true};
    c_network_message_sink sink;
    c_server_to_client_event_list joined;
    c_server_to_client_event_list local;
};

TEST_F(weapon_fire, seven_machine_guns_make_six_projectiles_in_one_tick)
{
    for (int32_t i = 0; i < 7; ++i)
        add<fired_weapon_t>("weapon_gun_mg", {i * 2, 0, 0});
    spawn_armed();
    for (int32_t i = 0; i < 7; ++i)
    {
        // The guns are looked up by cell after the spawn; the index that placed them, times two,
        // finds them again.
        fired_weapon_t* gun = at<fired_weapon_t>({i * 2, 0, 0});
        gun->ammo_loaded = 1;
        gun->input_bool_0.value = true;
    }
    tick();
    ASSERT_EQ(shots(), 6u);
    EXPECT_EQ(world.projectiles.reports.size(), 6u);
    // The vehicle clears its counters after the tick: the seventh fires in the next.
    tick();
    // The total grows by exactly one, so the first six guns must stay quiet in the second tick
    // although their triggers are still held.
    EXPECT_EQ(shots(), 7u);
    for (const auto& shot : world.projectiles.added)
    {
        EXPECT_EQ(shot.kind, 6);
        EXPECT_EQ(shot.value, 0xffffu);
    }
}

// Every calibre fires once; each report's sound follows its class, the heaviest two spend
// their shell, the cannons add the muzzle blast and every shot leaves at its muzzle speed.
TEST_F(weapon_fire, every_calibre_fires_with_its_report)
{
    const char* const guns[] = {"weapon_gun_mg",     "weapon_gun_light",     "weapon_gun_rotary", "weapon_gun_heavy",
                                "weapon_gun_battle", "weapon_gun_artillery", "weapon_gun_bertha"};
    for (int32_t i = 0; i < 7; ++i)
        add<fired_weapon_t>(guns[i], {i * 3, 0, 0});
    spawn_armed();
    for (int32_t i = 0; i < 7; ++i)
    {
        fired_weapon_t* gun = at<fired_weapon_t>({i * 3, 0, 0});
        gun->ammo_loaded = 1;
        // The rotary gun rests at 30 and fires only after counting down while held. Zero lets it
        // fire in the same tick as the others.
        gun->spin_up_counter = 0;
        gun->input_bool_0.value = true;
    }
    tick();
    // Seven shots in one tick are allowed here, while seven machine guns stop at six: guns of
    // different calibres do not use up one common limit.
    ASSERT_EQ(shots(), 7u);
    ASSERT_EQ(world.projectiles.reports.size(), 7u);
    // Collects the classes seen. Reaching seven distinct entries proves that no two guns mapped to
    // the same class, which the per-shot checks alone would not show.
    std::set<int32_t> classes;
    for (size_t i = 0; i < shots(); ++i)
    {
        const auto& shot = world.projectiles.added[i];
        const int32_t weapon_class = weapon_class_of_kind(shot.kind);
        // A negative class would index before the start of the table below, so the test must stop
        // here rather than carry on.
        ASSERT_GE(weapon_class, 0);
        classes.insert(weapon_class);
        const weapon_class_row& row = weapon_class_table[weapon_class];
        // Shot and report are paired by index, which relies on the equal counts asserted above and
        // on both being recorded in the same order.
        const vehicle_world_shot_report& report = world.projectiles.reports.get(uint32_t(i));
        SCOPED_TRACE(weapon_class);
        // The lighter classes have one fixed sound each. From class 4 up three neighbouring
        // numbers are accepted, since the test does not depend on which of them a shot gets.
        if (weapon_class <= 2)
            EXPECT_EQ(report.sound, 499);
        else if (weapon_class == 3)
            EXPECT_EQ(report.sound, 124);
        else if (weapon_class == 4)
            EXPECT_TRUE(report.sound >= 57 && report.sound <= 59) << report.sound;
        else
            EXPECT_TRUE(report.sound >= 63 && report.sound <= 65) << report.sound;
        // Loudness grows with the logarithm of the blast and size with its power of 1.5. A
        // blast_scale of 4 would give 1000 x ln 5 = 1609.4 and 4^1.5 = 8.
        EXPECT_NEAR(report.loudness, 1000.0f * std::log(1.0f + row.blast_scale), 1e-2f);
        EXPECT_NEAR(report.size, std::pow(row.blast_scale, 1.5f), 1e-4f);
        // Speed is the length of the whole velocity, so spread does not disturb it. Requiring more
        // than 0.99 of it along +y then limits the spread to about 8 degrees, as cos 8.1 is 0.99.
        const float speed = std::sqrt(shot.velocity.x * shot.velocity.x + shot.velocity.y * shot.velocity.y +
                                      shot.velocity.z * shot.velocity.z);
        EXPECT_NEAR(speed, row.muzzle_speed, row.muzzle_speed * 0.01f);
        // Along the gun's +y, within its spread.
        EXPECT_GT(shot.velocity.y, speed * 0.99f);
    }
    EXPECT_EQ(classes.size(), 7u);
    EXPECT_EQ(world.particles.lights.size(), 7u);
    // Only effect 24 is counted, because other effects may be recorded by the same shots.
    uint32_t blasts = 0;
    for (const auto& effect : world.particles.effects)
        blasts += effect.effect_index == 24 ? 1 : 0;
    EXPECT_EQ(blasts, 3u);
    for (int32_t i = 0; i < 7; ++i)
    {
        const fired_weapon_t* gun = at<fired_weapon_t>({i * 3, 0, 0});
        // For a gun, is_detonated records that it has fired.
        EXPECT_EQ(gun->is_detonated, 1);
        EXPECT_EQ(gun->flash_ticks, 2);
        // Indexes 5 and 6 are the artillery and bertha entries of guns[]. The other five still
        // show their round after the shot, even with infinite ammo off.
        EXPECT_EQ(gun->ammo_loaded, i >= 5 ? 0u : 1u) << i;
    }
}

TEST_F(weapon_fire, a_rotary_gun_fires_after_thirty_held_ticks)
{
    add<fired_weapon_t>("weapon_gun_rotary", {0, 0, 0});
    spawn_armed();
    fired_weapon_t* gun = at<fired_weapon_t>({0, 0, 0});
    gun->ammo_loaded = 1;
    // With the trigger released the counter stays at 30 however long the gun waits, so idle time
    // does not shorten the spin-up.
    tick(40);
    EXPECT_EQ(gun->spin_up_counter, 30u);
    gun->input_bool_0.value = true;
    // Ticks are numbered from 1 so that 0 can mean that no shot came. The limit of 40 ends the
    // loop if the gun never fires.
    uint32_t first = 0;
    for (uint32_t n = 1; n <= 40 && first == 0; ++n)
    {
        tick();
        if (shots() != 0)
            first = n;
    }
    EXPECT_EQ(first, 30u);
    EXPECT_GT(gun->barrel_spin.get(), 0.0f);
}

// A belt-fed machine gun cycles its own breech: a shot every few ticks, then at heat 1 it
// pings, smokes and holds fire until the barrel is below a quarter.
TEST_F(weapon_fire, a_belt_fed_gun_cycles_overheats_smokes_and_recovers)
{
    // The gun must reload itself for many shots, so the supply may not run out during the test.
    game_settings_get_game_mode_settings().infinite_ammo = true;
    add<fired_weapon_t>("weapon_gun_mg_belt", {0, 0, 0});
    spawn_armed();
    fired_weapon_t* gun = at<fired_weapon_t>({0, 0, 0});
    gun->ammo_loaded = 1;
    gun->input_bool_0.value = true;
    std::vector<uint32_t> fired_at;
    for (uint32_t n = 1; n <= 40; ++n)
    {
        const size_t before = shots();
        tick();
        if (shots() != before)
            fired_at.push_back(n);
    }
    // At one shot in four ticks, a first shot on tick 1 gives ten by tick 40 (1, 5, up to 37), and
    // eight still allows a first shot on tick 12. Ten shots would leave a heat of 0.125 - 0.08 =
    // 0.045.
    ASSERT_GE(fired_at.size(), 8u);
    for (size_t i = 1; i < fired_at.size(); ++i)
        EXPECT_EQ(fired_at[i] - fired_at[i - 1], 4u);
    // Each shot adds 0.0125 and every tick takes 0.002 away.
    EXPECT_NEAR(gun->heat, 0.0125f * float(fired_at.size()) - 0.002f * float(40 - fired_at[0] + 1), 0.01f);

    // Just short of the limit, the next shot tips it over: even after four ticks of cooling, 0.999
    // - 0.008 + 0.0125 = 1.0035. The loop limit turns a gun that never overheats into a failure,
    // not a hang.
    gun->heat = 0.999f;
    uint32_t waited = 0;
    while (gun->is_overheated == 0 && waited < 20)
    {
        tick();
        ++waited;
    }
    ASSERT_EQ(gun->is_overheated, 1);
    ASSERT_EQ(world.particles.emitters.size(), 1u);
    EXPECT_EQ(world.particles.emitters[0].get()->effect_index, 4u);
    // Taken after the shot that overheated the gun, so any later increase means it fired while it
    // should be holding.
    const size_t held = shots();
    uint32_t cooled = 0;
    // Cooling from 1 to 0.25 at 0.002 a tick takes about 375 ticks, which fits under the limit of
    // 500 and explains why more than 300 emissions are expected.
    while (gun->is_overheated != 0 && cooled < 500)
    {
        tick();
        ++cooled;
    }
    EXPECT_EQ(shots(), held);
    EXPECT_GT(static_cast<const flat_world_emitter*>(world.particles.emitters[0].get())->emit_count, 300u);
    EXPECT_LT(gun->heat, 0.25f);
    // Eight ticks are two full breech cycles; the trigger was held all along, so firing resumes
    // without a new press.
    tick(8);
    EXPECT_GT(shots(), held);
}

TEST_F(weapon_fire, recoil_pushes_the_body_against_the_muzzle)
{
    // The rotation is written to the placed block before the spawn, so that the vehicle is built
    // with the gun already turned.
    fired_weapon_t* placed = add<fired_weapon_t>("weapon_gun_bertha", {0, 0, 0});
    // The barrel (local +y) along body +x.
    const int32_t turned[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    std::copy(std::begin(turned), std::end(turned), placed->rotation);
    spawn_armed();
    fired_weapon_t* gun = at<fired_weapon_t>({0, 0, 0});
    gun->ammo_loaded = 1;
    gun->input_bool_0.value = true;
    tick();
    ASSERT_EQ(shots(), 1u);
    EXPECT_GT(world.projectiles.added[0].velocity.x, 0.0f);
    // The recoil reaches the body through the scene's event queue. The queue has to be applied and
    // a step taken before the velocity is read.
    scene.apply_queued_events();
    scene.step();
    EXPECT_LT(body->physics_object->linear_velocity.x, -0.1f);
}

TEST_F(weapon_fire, ceasefire_holds_shots_launches_and_charges)
{
    add<fired_weapon_t>("weapon_gun_mg", {0, 0, 0});
    add<fired_weapon_t>("weapon_launcher_light", {2, 0, 0});
    add<fired_weapon_t>("weapon_charge_explosive", {4, 0, 0});
    spawn_armed();
    fired_weapon_t* gun = at<fired_weapon_t>({0, 0, 0});
    fired_weapon_t* launcher = at<fired_weapon_t>({2, 0, 0});
    fired_weapon_t* charge = at<fired_weapon_t>({4, 0, 0});
    // A charge ignores everything during its first sixty ticks. Waiting them out first means that
    // only the ceasefire can be holding it back later.
    tick(61);
    gun->ammo_loaded = 1;
    launcher->ammo_loaded = 1;
    gun->input_bool_0.value = launcher->input_bool_0.value = true;
    // Enough damage sets a settled charge off without a switch or a jolt, so it would explode on
    // the next tick if the ceasefire did not stop it.
    charge->damage = 3;
    game_settings_get_game_mode_settings().ceasefire = true;
    tick(5);
    EXPECT_EQ(shots(), 0u);
    EXPECT_EQ(charge->is_detonated, 0);
    game_settings_get_game_mode_settings().ceasefire = false;
    // Nothing is pressed again: the held triggers and the damage take effect in the first tick
    // after the ceasefire. The two shots are the gun's and the launcher's.
    tick();
    EXPECT_EQ(shots(), 2u);
    EXPECT_EQ(charge->is_detonated, 1);
}

// Readiness is judged before the free round is added: the first launch is in the second
// tick, and the count never goes down. The heavy launcher reloads in 60 ticks, the light in 40.
TEST_F(weapon_fire, an_empty_launcher_with_infinite_ammo_launches_from_the_next_tick)
{
    game_settings_get_game_mode_settings().infinite_ammo = true;
    add<fired_weapon_t>("weapon_launcher_heavy", {0, 0, 0});
    add<fired_weapon_t>("weapon_launcher_light", {3, 0, 0});
    spawn_armed();
    fired_weapon_t* heavy = at<fired_weapon_t>({0, 0, 0});
    fired_weapon_t* light = at<fired_weapon_t>({3, 0, 0});
    for (fired_weapon_t* launcher : {heavy, light})
    {
        launcher->ammo_loaded = 0;
        launcher->input_bool_0.value = true;
    }
    tick();
    EXPECT_EQ(shots(), 0u);
    EXPECT_EQ(heavy->ammo_loaded, 1u);
    // Launchers share counter 7: one launch per vehicle and tick.
    tick(2);
    ASSERT_EQ(shots(), 2u);
    // A multiset compares the two launches without fixing which launcher goes first in the shared
    // counter.
    std::multiset<int32_t> kinds;
    for (const auto& shot : world.projectiles.added)
        kinds.insert(shot.kind);
    EXPECT_EQ(kinds, (std::multiset<int32_t>{10, 11}));
    // The launches came in ticks 2 and 3, and this runs to tick 63. The heavy launcher fires again
    // on 62 or 63 and the light one on 42 or 43, with its third not due before 82, so each adds
    // exactly one.
    tick(60);
    EXPECT_EQ(shots(), 4u);
    EXPECT_EQ(heavy->ammo_loaded, 1u);
    EXPECT_EQ(light->ammo_loaded, 1u);
}

TEST_F(weapon_fire, a_charge_waits_sixty_ticks_then_goes_off_on_a_jolt_while_armed)
{
    add<fired_weapon_t>("weapon_charge_explosive", {0, 0, 0});
    add<fired_weapon_t>("weapon_charge_pulse", {3, 0, 0});
    spawn_armed();
    fired_weapon_t* explosive = at<fired_weapon_t>({0, 0, 0});
    fired_weapon_t* pulse = at<fired_weapon_t>({3, 0, 0});
    for (fired_weapon_t* charge : {explosive, pulse})
        charge->impact_sensor_threshold.value = 5.0f;
    // A jolt well above the threshold each tick, but while settling.
    mm_physics_scene_object* object = body->physics_object;
    explosive->input_bool_0.value = pulse->input_bool_0.value = true;
    // The speed flips between 20 and 0, so each change is four times the threshold of 5. Both
    // charges are armed, which leaves the settling time as the only thing holding them.
    for (uint32_t n = 0; n < 59; ++n)
    {
        object->linear_velocity = {n % 2 == 0 ? 20.0f : 0.0f, 0.0f, 0.0f};
        tick();
    }
    EXPECT_EQ(explosive->is_detonated, 0);
    EXPECT_EQ(pulse->is_detonated, 0);
    // Disarmed, a jolt does nothing; a change just below the threshold neither.
    explosive->input_bool_0.value = pulse->input_bool_0.value = false;
    // These three ticks pass the sixtieth while the charges are disarmed, so the jolts that follow
    // are no longer covered by settling.
    object->linear_velocity = {0.0f, 0.0f, 0.0f};
    tick(3);
    object->linear_velocity = {30.0f, 0.0f, 0.0f};
    tick();
    EXPECT_EQ(explosive->is_detonated, 0);
    explosive->input_bool_0.value = pulse->input_bool_0.value = true;
    // A jolt is the change since the previous tick, and that speed is kept up to date while
    // disarmed: 34.9 - 30 = 4.9 stays below 5. Measured from the earlier standstill it would have
    // gone off.
    object->linear_velocity = {34.9f, 0.0f, 0.0f};
    tick();
    EXPECT_EQ(explosive->is_detonated, 0);
    // The change is now 40 - 34.9 = 5.1, just above the threshold.
    object->linear_velocity = {40.0f, 0.0f, 0.0f};
    tick();
    EXPECT_EQ(explosive->is_detonated, 1);
    EXPECT_EQ(pulse->is_detonated, 1);

    // Two charges went off, yet the joined peer gets one impact event and the particle recorder
    // one explosion, which has pulse strength but no magnitude.
    const auto impacts = fire_events<c_server_to_client_event_spawn_impact>(joined);
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_EQ(impacts[0]->impact_kind, 14u);
    EXPECT_EQ(impacts[0]->object_id, 1u);
    EXPECT_FLOAT_EQ(impacts[0]->amount, 1.0f);
    EXPECT_EQ(impacts[0]->value, 0xffff);
    EXPECT_TRUE(local.events.empty());
    ASSERT_EQ(world.particles.explosions.size(), 1u);
    EXPECT_EQ(world.particles.explosions[0].pulse_strength, 500.0f);
    EXPECT_EQ(world.particles.explosions[0].magnitude, 0.0f);
    EXPECT_EQ(world.particles.explosions[0].duration_ticks, 3600u);
}

TEST_F(weapon_fire, a_damaged_charge_always_goes_off_after_settling)
{
    add<fired_weapon_t>("weapon_charge_explosive", {0, 0, 0});
    spawn_armed();
    fired_weapon_t* charge = at<fired_weapon_t>({0, 0, 0});
    // The charge is neither switched on nor jolted, so damage alone has to set it off.
    charge->damage = 3;
    // Pins the exact boundary: sixty ticks are still quiet and the sixty-first is the first that
    // can detonate.
    tick(60);
    EXPECT_EQ(charge->is_detonated, 0);
    tick();
    EXPECT_EQ(charge->is_detonated, 1);
}

// A box damaged past 10 tells the other peers once, throws rounds every 2 to 10 ticks and
// explodes after its steps with the rounds left.
TEST_F(weapon_fire, a_damaged_box_cooks_off_and_explodes)
{
    fired_weapon_t* placed = add<fired_weapon_t>("weapon_ammo_box_light", {0, 0, 0});
    // Has to be set before the box is filled by the loading call below, which gives it 100 rounds.
    placed->property_ammo_damage = 0;
    spawn();
    c_game_data game;
    body->load_initial_ammunition(group->tick_values, game, true, false);
    fired_weapon_t* box = at<fired_weapon_t>({0, 0, 0});
    ASSERT_EQ(box->get_stored_total(), 100u);
    // The smallest whole damage past the limit of 10.
    box->damage = 11;
    tick();
    EXPECT_EQ(box->cook_off_active, 1);
    EXPECT_EQ(fire_events<c_server_to_client_event_vehicle_weapon_detonate>(joined).size(), 1u);
    EXPECT_TRUE(local.events.empty());
    // Starts at 1 because the tick that began the cook-off already ran.
    uint32_t ticks = 1;
    while (box->is_detonated == 0 && ticks < 200)
    {
        tick();
        ++ticks;
    }
    ASSERT_EQ(box->is_detonated, 1);
    // Twelve steps have eleven gaps between them. With the first step in the starting tick, gaps
    // of 2 to 10 ticks put the end between tick 23 and tick 111.
    EXPECT_GE(ticks, 1 + 11 * 2u);
    EXPECT_LE(ticks, 1 + 11 * 10u);
    EXPECT_EQ(fire_events<c_server_to_client_event_vehicle_weapon_detonate>(joined).size(), 1u);
    const auto thrown = fire_events<c_server_to_client_event_spawn_projectile>(joined);
    // Every step throws one of the box's rounds: the draw never exceeds the count.
    EXPECT_EQ(thrown.size(), 12u);
    for (const auto* round : thrown)
    {
        EXPECT_EQ(round->projectile_kind, 7u);
        EXPECT_EQ(round->owner_value, 0u);
        EXPECT_EQ(round->peer_id, 0xffff);
        EXPECT_NEAR(std::sqrt(round->velocity.x * round->velocity.x + round->velocity.y * round->velocity.y +
                              round->velocity.z * round->velocity.z),
                    500.0f, 0.1f);
    }
    const auto impacts = fire_events<c_server_to_client_event_spawn_impact>(joined);
    // Twelve of the 100 rounds have been thrown by now, yet the amount is 0.1, the same as the
    // next test expects for 100 light rounds.
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_EQ(impacts[0]->impact_kind, 12u);
    EXPECT_EQ(impacts[0]->object_id, 2u);
    EXPECT_FLOAT_EQ(impacts[0]->amount, 0.1f);
    // The explosion uses up the rounds that were not thrown.
    EXPECT_EQ(box->get_stored_total(), 0u);
    EXPECT_TRUE(local.events.empty());
    // Detonated, it does not start again.
    tick(5);
    EXPECT_EQ(fire_events<c_server_to_client_event_vehicle_weapon_detonate>(joined).size(), 1u);
}

TEST_F(weapon_fire, the_box_explosion_grows_with_its_rounds_and_calibre)
{
    struct case_row
    {
        const char* box;
        uint32_t rounds;
        float amount;
    };
    // A light round counts 0.001 and a heavy one 0.005, up to a limit of 1: 150 heavy rounds give
    // 0.75, 200 give 1.0, and 5000 would give 25 but stay at 1.0.
    const case_row rows[] = {{"weapon_ammo_box_light", 100, 0.1f},
                             {"weapon_ammo_box_light", 150, 0.15f},
                             {"weapon_ammo_box_heavy", 150, 0.75f},
                             {"weapon_ammo_box_heavy", 200, 1.0f},
                             {"weapon_ammo_box_heavy", 5000, 1.0f}};
    for (int32_t i = 0; i < 5; ++i)
        add<fired_weapon_t>(rows[i].box, {i * 2, 0, 0});
    spawn();
    for (int32_t i = 0; i < 5; ++i)
    {
        fired_weapon_t* box = at<fired_weapon_t>({i * 2, 0, 0});
        box->ammo_storage[1] = rows[i].rounds;
        box->start_cook_off();
        // Must follow start_cook_off(), which sets the remaining steps to 12. At zero the next
        // tick explodes the box with its rounds still complete.
        box->cook_off_remaining = 0;
    }
    tick();
    const auto impacts = fire_events<c_server_to_client_event_spawn_impact>(joined);
    ASSERT_EQ(impacts.size(), 5u);
    // The five boxes explode in one tick and their order does not matter. Rounding to thousandths
    // makes the floats whole numbers, so 0.15 becomes 150 and can be compared exactly.
    std::multiset<float> amounts, expected;
    for (int32_t i = 0; i < 5; ++i)
    {
        amounts.insert(std::round(impacts[size_t(i)]->amount * 1000.0f));
        expected.insert(std::round(rows[i].amount * 1000.0f));
    }
    EXPECT_EQ(amounts, expected);
}

// A client counts down as the host does (the applier of the host's event starts it) and
// loses its rounds, but throws nothing and tells no one.
TEST_F(weapon_fire, a_client_cooks_off_silently)
{
    // Overrides the fixture's host flag for this test only.
    host_flag client(false);
    fired_weapon_t* placed = add<fired_weapon_t>("weapon_ammo_box_light", {0, 0, 0});
    placed->property_ammo_damage = 0;
    spawn();
    fired_weapon_t* box = at<fired_weapon_t>({0, 0, 0});
    box->ammo_storage[0] = 40;
    box->damage = 11;
    // The damage is past the limit, but a client does not start the cook-off on its own.
    tick(3);
    EXPECT_EQ(box->cook_off_active, 0);
    box->start_cook_off();
    EXPECT_EQ(box->cook_off_remaining, 12);
    // Longer than the slowest cook-off, which the host's test puts at 111 ticks.
    tick(200);
    EXPECT_EQ(box->is_detonated, 1);
    EXPECT_EQ(box->get_stored_total(), 0u);
    EXPECT_TRUE(joined.events.empty());
    EXPECT_TRUE(local.events.empty());
}

// The feeder's loop runs only while it is switched on and powered; a link stays silent and,
// though its definition lists the feed loop, keeps no loops at all.
TEST_F(weapon_fire, a_powered_feeder_sounds_only_while_running)
{
    add<fired_weapon_t>("weapon_belt_feeder_auto", {0, 0, 0});
    add<fired_weapon_t>("weapon_belt_link_auto", {0, 0, 1});
    spawn();
    fired_weapon_t* feeder = at<fired_weapon_t>({0, 0, 0});
    fired_weapon_t* link_block = at<fired_weapon_t>({0, 0, 1});
    // Checked before the reference below is taken into it; the link block shows that a component
    // may have no sounds at all.
    ASSERT_NE(feeder->sounds, nullptr);
    looped_sound_instance& feeder_sound = feeder->sounds->sound_feed;
    ASSERT_NE(feeder_sound.definition, nullptr);
    ASSERT_NE(link_block->definition->find_sfx_definition(mm_string("weapon_feed")), nullptr);
    EXPECT_EQ(link_block->sounds, nullptr);
    // Nothing on this vehicle supplies power, so the switch alone must not start the loop or leave
    // a sound source behind.
    game_settings_get_game_mode_settings().infinite_batteries = false;
    tick(3);
    EXPECT_EQ(feeder_sound.state, looped_state_idle);
    feeder->input_bool_0.value = true;
    tick(3);
    EXPECT_EQ(feeder_sound.state, looped_state_idle);
    EXPECT_EQ(world.sources.sound_sources.size(), 0u);
    // Takes the place of a power supply; the feeder is still switched on and starts in the next
    // tick.
    game_settings_get_game_mode_settings().infinite_batteries = true;
    tick();
    EXPECT_NE(feeder_sound.state, looped_state_idle);
    // The running rattle is heard at the feeder.
    ASSERT_EQ(world.sources.sound_sources.size(), 1u);
    EXPECT_FLOAT_EQ(world.sources.sound_sources.get(0).radius,
                    feeder_sound.definition->range_outer * feeder_sound.volume);
    feeder->input_bool_0.value = false;
    tick();
    // After switching off the loop may still be fading through a stopping state, so only starting
    // and looping are ruled out, not every state but idle.
    EXPECT_NE(feeder_sound.state, looped_state_start);
    EXPECT_NE(feeder_sound.state, looped_state_loop);
}

// A forged total whose 16-bit modulus would be zero takes the first type's round.
TEST_F(weapon_fire, a_total_of_65535_cooks_off_cleanly)
{
    add<fired_weapon_t>("weapon_ammo_box_light", {0, 0, 0});
    spawn();
    fired_weapon_t* box = at<fired_weapon_t>({0, 0, 0});
    // 65000 + 535 = 65535, the largest 16-bit value, so adding one wraps to zero and a remainder
    // by it would divide by zero.
    box->ammo_storage[0] = 65000;
    box->ammo_storage[3] = 535;
    box->start_cook_off();
    tick();
    // One step takes a round from each of the two stocked slots, hence two projectile events.
    EXPECT_EQ(box->ammo_storage[0], 64999u);
    EXPECT_EQ(box->ammo_storage[3], 534u);
    EXPECT_EQ(fire_events<c_server_to_client_event_spawn_projectile>(joined).size(), 2u);
}

} // namespace
