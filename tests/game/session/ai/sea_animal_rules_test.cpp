/*
 * Checks how the host decides what sharks, megalodons, krakens and whales do: which prey they
 * take, when they bite, drag, let go or turn away, and which peers are told. A test places an
 * animal, often with a hull or a swimmer, sets its state, timer and target by hand, and calls the
 * rules directly. It then reads the animal's fields, the world's contact damage records and the
 * events queued for both players. Records and events pile up within a test, so a count covers all
 * calls since the last clear. States are bare numbers: 0 wanders, 1 has taken prey, 3 comes before
 * a bite, 4 drags.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"

#include "support/host_flag.h"
#include "support/listening_peers.h"
#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

// The host's sea animal rules on real animals of the world's store (rigs from the build's
// data folder), over tiles whose sea floor the test lays, hunting vehicles of generated
// blocks in real physics; the host's own player and a remote one listen.

namespace
{

// The deep sea around the origin, an island at cell (3, 0) with a floor 10 m down, and open
// sea east of it.
constexpr float deep_floor = -300.0f;
constexpr float island_floor = -10.0f;
// Cells are 1000 m apart, so the island's centre is at x = 3000 and the open sea's at x = 4000.
constexpr int32_t island_cell = 3;
constexpr int32_t open_sea_cell = 4;

class sea_animal_rules : public session_vehicle_test
{
protected:
    // The base fixture goes first, since the cells below are laid in the world it provides.
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        load_definitions({"01_block"});
        lay_cell(0, 0, deep_floor, "");
        lay_cell(island_cell, 0, island_floor, "island");
        lay_cell(open_sea_cell, 0, deep_floor, "");
        // This is a reference to the shared settings, not a copy. Some tests switch flags off, so
        // they are all switched on again here before each test.
        game_settings::difficulty& settings = game_settings_get_difficulty_settings();
        settings.sharks = true;
        settings.megalodon = true;
        settings.vehicle_damage = true;
        // A fixed seed makes the random choices repeat from run to run.
        mm_srand(7);
    }

    // Animals and characters are destroyed while the world is still there, and the physics events
    // this queues are applied before the base fixture takes its turn.
    void TearDown() override
    {
        world->dynamic_objects.destroy_all(&resources, world->physics, &world->radios);
        world->physics.apply_queued_events();
        session_vehicle_test::TearDown();
    }

    // Lays one cell whose whole sea floor is at height `floor`. A failed ASSERT leaves this helper
    // only, so the calling SetUp would carry on.
    void lay_cell(int32_t x, int32_t z, float floor, const char* name)
    {
        c_pseudo_data_tile* cell = world->tile_layout.create_cell(x, z);
        ASSERT_NE(cell, nullptr);
        cell->tile = std::make_unique<c_world_tile>(x, z);
        // Element 13 is the y part of the translation, so moving the terrain pieces sets the floor
        // without any mesh data.
        for (c_terrain_physics_mesh& quarter : cell->tile->terrain)
            quarter.transform.m[13] = double(floor);
        cell->tile_file_name = mm_string(name);
    }

    // Adds a record that has no scene object yet. The caller fills in the fields for its type and
    // then calls make_live, which builds the object from them.
    dynamic_object_data& live(e_dynamic_object_type type, const mm_vec3_f64& at)
    {
        mm_mat4_f64 transform;
        math_mat4_f64_translation(transform) = at;
        dynamic_object_data* record = world->dynamic_objects.add_object_without_notify(transform, type);
        return *record;
    }

    // The type's fields, such as animal_scale, must be set before this call. The queued physics
    // events are applied at once, so a test can use the new object's bodies without a step.
    void make_live(dynamic_object_data& record)
    {
        world->dynamic_objects.make_live(&record, world->object_instantiation_context(&files, &resources, nullptr));
        world->physics.apply_queued_events();
    }

    // A live animal waiting for nothing: timer 0, state 0.
    c_scene_object_animal& animal(int32_t type, float scale, const mm_vec3_f64& at)
    {
        dynamic_object_data& record = live(dynamic_object_type_animal, at);
        record.animal_type = type;
        record.animal_scale = scale;
        make_live(record);
        c_scene_object* object = world->dynamic_objects.find_live_object(record.id);
        EXPECT_NE(object, nullptr);
        c_scene_object_animal* made = object != nullptr ? object->as_animal() : nullptr;
        EXPECT_NE(made, nullptr);
        // With the timer at 0 the next call to the rules makes a fresh decision instead of waiting
        // out a countdown.
        made->state_timer = 0;
        made->behaviour_state = 0;
        return *made;
    }

    // A live non-player character, as far under water as asked.
    dynamic_object_data& swimmer(const mm_vec3_f64& at, float submersion)
    {
        dynamic_object_data& record = live(dynamic_object_type_character, at);
        record.char_type = 2;
        make_live(record);
        c_scene_object* object = world->dynamic_objects.find_live_object(record.id);
        EXPECT_NE(object, nullptr);
        // Submersion is written straight onto the live object, so a test picks its value without
        // simulating the water.
        if (object != nullptr && object->as_character() != nullptr)
            object->as_character()->submersion = submersion;
        return record;
    }

    // A hull of generated blocks 1.25 m across about `at`, its bodies weighing `mass` in all.
    c_scene_vehicle_group* hull(uint32_t id, const mm_vec3_f64& at, float mass)
    {
        c_scene_vehicle_group* made = spawn(id, at, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            for (int32_t x = -2; x <= 2; ++x)
                for (int32_t y = -2; y <= 2; ++y)
                    for (int32_t z = -2; z <= 2; ++z)
                        place(body, "01_block", {x, y, z});
        });
        if (made != nullptr)
        {
            // The spawned mass is overwritten, with the total shared equally between the bodies:
            // 20000 over two bodies would be 10000 each. Tests can so sit exactly on a mass limit
            // whatever the blocks weigh.
            const float each = mass / float(made->bodies.size());
            for (c_scene_vehicle_body* body : made->bodies)
                body->mass = each;
        }
        return made;
    }

    // Runs the rules once for one animal. The host flag object lives until the end of this
    // function, so it covers the call; passing false plays the part of a client.
    void rules(c_scene_object_animal& a, bool host = true)
    {
        host_flag as_host(host);
        logic->run_animal_rules(peers.session, a);
    }

    // Counts the events of one type in one player's update, including those left from earlier
    // calls in the same test.
    template <class event_t>
    static size_t count(const c_network_message_server_to_client_update& update)
    {
        return listening_peers::sent<event_t>(update).size();
    }

    mm_file_system files;
    listening_peers peers;
};

TEST_F(sea_animal_rules, who_takes_which_prey)
{
    // Type 0 is both shark and megalodon, and the scale tells them apart: 10 still hunts as a
    // shark, 10.5 as a megalodon. The megalodon switch also governs the kraken.
    const struct
    {
        const char* name;
        int32_t type;
        float scale;
        bool sharks;
        bool megalodon;
        bool swimmer_there;
        bool vehicle_there;
        bool takes_swimmer;
        bool takes_vehicle;
    } cases[] = {
        {"a shark of scale 10 hunts swimmers", 0, 10.0f, true, true, true, true, true, false},
        {"a shark never takes a vehicle", 0, 10.0f, true, true, false, true, false, false},
        {"sharks off", 0, 10.0f, false, true, true, true, false, false},
        {"a megalodon takes a vehicle, not a swimmer", 0, 10.5f, true, true, true, true, false, true},
        {"megalodons off", 0, 10.5f, true, false, true, true, false, false},
        {"a kraken takes a vehicle", 4, 1.0f, true, true, true, true, false, true},
        {"a kraken with megalodons off", 4, 1.0f, true, false, true, true, false, false},
        {"a whale takes nothing", 1, 1.0f, true, true, true, true, false, false},
    };
    uint32_t vehicle_id = 20;
    for (const auto& c : cases)
    {
        game_settings_get_difficulty_settings().sharks = c.sharks;
        game_settings_get_difficulty_settings().megalodon = c.megalodon;
        // Cases lie 100 m apart: the first has x = -400 with the id still at 20, the eighth x =
        // 300. The id is raised only afterwards, so the hulls are numbered 21 to 28.
        const double x = -400.0 + 100.0 * double(vehicle_id - 20);
        uint32_t swimmer_id = 0;
        if (c.swimmer_there)
            swimmer_id = swimmer({x, -1.0, 300.0}, 0.5f).id;
        ++vehicle_id;
        if (c.vehicle_there)
        {
            ASSERT_NE(hull(vehicle_id, {x, 0.0, -300.0}, 10000.0f), nullptr);
        }
        // The animal is midway between the swimmer at z = 300 and the hull at z = -300, about 303
        // m from either, so distance hardly favours one prey over the other.
        c_scene_object_animal& a = animal(c.type, c.scale, {x, -40.0, 0.0});
        rules(a);
        EXPECT_EQ(a.behaviour_state, c.takes_swimmer || c.takes_vehicle ? 1 : 0) << c.name;
        if (c.takes_swimmer)
        {
            EXPECT_EQ(a.target_character_id, swimmer_id) << c.name;
        }
        // A kraken keeps its vehicle in target_vehicle_id, but a megalodon stores the vehicle's id
        // in target_character_id, the field a shark uses for a swimmer.
        const uint32_t taken_vehicle = c.type == animal_type_kraken ? a.target_vehicle_id : a.target_character_id;
        if (c.takes_vehicle)
        {
            EXPECT_EQ(taken_vehicle, vehicle_id) << c.name;
        }
        if (!c.takes_swimmer && !c.takes_vehicle)
        {
            EXPECT_EQ(a.target_character_id + a.target_vehicle_id, 0u) << c.name;
        }
        // Each case's animal, swimmer and vehicle leave the next alone.
        a.behaviour_state = 2;
        a.target_character_id = 0;
        a.target_vehicle_id = 0;
        // The swimmer stays in the world, so it is lifted out of the water to stop being prey.
        if (swimmer_id != 0)
            world->dynamic_objects.find_live_object(swimmer_id)->as_character()->submersion = 0.0f;
        if (c.vehicle_there)
            remove_vehicle(vehicle_id);
    }
}

TEST_F(sea_animal_rules, only_heavy_low_moving_vehicles_are_hunted)
{
    // Each refused row breaks one condition only: 9999 is just under the mass limit, 10 m just
    // reaches the height limit, and the static and high hulls are heavy enough at 20000.
    const struct
    {
        const char* name;
        double height;
        float mass;
        bool is_static;
        bool hunted;
    } cases[] = {
        {"mass 10000 at 9.9 m", 9.9, 10000.0f, false, true},
        {"mass 9999", 0.0, 9999.0f, false, false},
        {"static", 0.0, 20000.0f, true, false},
        {"10 m high", 10.0, 20000.0f, false, false},
    };
    uint32_t id = 40;
    for (const auto& c : cases)
    {
        // Hulls are 200 m apart, from x = -300 to x = 300. The position uses the id before the
        // next line raises it, so the first hull is number 41.
        const double x = 200.0 * double(id - 40) - 300.0;
        c_scene_vehicle_group* v = hull(++id, {x, c.height, 100.0}, c.mass);
        ASSERT_NE(v, nullptr);
        v->is_static = c.is_static;
        for (int32_t type : {int32_t(animal_type_shark), int32_t(animal_type_kraken)})
        {
            // Scale 12 makes this shark a megalodon, as a smaller one would refuse the hull
            // whatever its mass or height.
            c_scene_object_animal& a = animal(type, type == animal_type_shark ? 12.0f : 1.0f, {x, -40.0, 0.0});
            rules(a);
            const uint32_t taken = type == animal_type_kraken ? a.target_vehicle_id : a.target_character_id;
            EXPECT_EQ(taken, c.hunted ? id : 0u) << c.name << " type " << type;
            a.behaviour_state = 2;
            a.target_character_id = 0;
            a.target_vehicle_id = 0;
        }
        // Out of every later case's reach.
        remove_vehicle(id);
    }
}

TEST_F(sea_animal_rules, a_megalodon_over_a_shallow_floor_hunts_nothing_until_the_island_sends_it_away)
{
    const mm_vec3_f64 island_centre{1000.0 * island_cell, 0.0, 0.0};
    // The hull is at x = 2500 and the animal at x = 2520, so a heavy target is only about 20 m
    // away. If it is not hunted, distance is not the reason.
    ASSERT_NE(hull(60, {island_centre.x - 500.0, 0.0, 0.0}, 50000.0f), nullptr);
    // Over the island's shallows but too far from its centre to be sent away.
    c_scene_object_animal& a = animal(animal_type_shark, 11.0f, {island_centre.x - 480.0, -5.0, 0.0});
    for (int i = 0; i < 600; ++i)
    {
        rules(a);
        ASSERT_EQ(a.behaviour_state, 5) << "tick " << i;
        ASSERT_EQ(a.target_character_id, 0u);
    }
    // Nearer and heading for it: sent to open sea, and back to wandering.
    a.transform.m[12] = island_centre.x - 400.0;
    // Heading along +x from x = 2600 points straight at the island's centre at x = 3000.
    a.swim_direction = {1.0f, 0.0f, 0.0f};
    // The timer still has 100 ticks to run, so the new goal shows that being sent away does not
    // wait for it to end.
    a.state_timer = 100;
    rules(a);
    EXPECT_EQ(a.behaviour_state, 0);
    // The goal may be up to 300 m off the open cell's centre on either axis, so x lies between
    // 3700 and 4300.
    EXPECT_NEAR(a.target_position.x, 1000.0 * open_sea_cell, 300.0);
    EXPECT_NEAR(a.target_position.z, 0.0, 300.0);
    EXPECT_GE(a.state_timer, 30u * 60u);
}

TEST_F(sea_animal_rules, a_circling_shark_drops_a_swimmer_who_climbs_out)
{
    // The two values lie on either side of the 0.01 used below: 0.5 is a swimmer in the water,
    // 0.005 one who is practically out.
    for (const float submersion : {0.5f, 0.005f})
    {
        const uint32_t prey = swimmer({0.0, -1.0, 100.0}, submersion).id;
        c_scene_object_animal& a = animal(animal_type_shark, 1.0f, {0.0, -10.0, 0.0});
        a.behaviour_state = 1;
        a.target_character_id = prey;
        rules(a);
        if (submersion > 0.01f)
        {
            // The shark may go on circling or move to a later state in this call, so states 1 to 3
            // all pass as long as it keeps its prey.
            EXPECT_EQ(a.behaviour_state == 1 || a.behaviour_state == 2 || a.behaviour_state == 3, true);
            EXPECT_EQ(a.target_character_id, prey);
            EXPECT_LE(a.target_position.y, -0.5);
            EXPECT_EQ(a.state_timer, 60u);
        }
        else
        {
            // The first pass's swimmer is still in the water here, so a target of 0 also shows
            // that the shark takes no new prey in the call that drops the old.
            EXPECT_EQ(a.behaviour_state, 0);
            EXPECT_EQ(a.target_character_id, 0u);
        }
        a.behaviour_state = 2;
        a.target_character_id = 0;
    }
}

TEST_F(sea_animal_rules, a_kraken_lets_go_and_rises_only_above_500_of_damage)
{
    // Exactly 500 must not be enough, so the pair checks that the limit itself still holds on.
    for (const float damage : {500.0f, 500.5f})
    {
        // Without this the second pass would also count events from the first.
        peers.clear();
        c_scene_object_animal& a = animal(animal_type_kraken, 1.0f, {0.0, -60.0, 0.0});
        a.behaviour_state = 4;
        a.state_timer = 100;
        a.damage_meter = damage;
        rules(a);
        const bool lets_go = damage > 500.0f;
        EXPECT_EQ(a.behaviour_state, lets_go ? 5 : 4) << damage;
        // Letting go puts the meter at -1000, so more than 1500 of new damage is needed to pass
        // 500 again.
        EXPECT_EQ(a.damage_meter, lets_go ? -1000.0f : damage) << damage;
        // Both players are checked because the drag and sound events go to the host's own player
        // too, unlike the state events tested further down.
        for (const auto* update : {&peers.local_update, &peers.remote_update})
        {
            const auto drags = listening_peers::sent<c_server_to_client_event_set_animal_dragging>(*update);
            ASSERT_EQ(drags.size(), lets_go ? 1u : 0u) << damage;
            EXPECT_EQ(count<c_server_to_client_event_play_sfx>(*update), lets_go ? 1u : 0u) << damage;
            if (lets_go)
            {
                EXPECT_EQ(drags[0]->object_id, a.record->id);
                EXPECT_FALSE(drags[0]->is_dragging);
            }
        }
        a.behaviour_state = 2;
        a.target_vehicle_id = 0;
    }
}

TEST_F(sea_animal_rules, a_kraken_bites_again_while_it_has_200_ticks_left_then_drags)
{
    c_scene_object_animal& a = animal(animal_type_kraken, 1.0f, {0.0, -30.0, 0.0});
    ASSERT_NE(a.limbs.body_body, nullptr);
    // The hull stands just off the arm's tip, along the arm's forward.
    const mm_mat4_f64& arm = a.limbs.body_body->transform;
    // Looks up the limb that owns the body used as the arm, to learn its height. The cast brings
    // both pointers to the same base type for the comparison.
    float length = 0.0f;
    for (const kraken_limb& limb : a.limbs.limbs)
        if (static_cast<mm_physics_scene_object*>(limb.body) == a.limbs.body_body)
            length = limb.body->height;
    // The limb runs along its own y axis, so 0.9 of its height is a point just short of the tip,
    // turned into world space by the arm's transform.
    const mm_vec3_f64 tip = math_mat4_f64_transform_point(arm, {0.0, 0.9 * double(length), 0.0});
    const mm_vec3_f64 forward = math_mat4_f64_rotate_vec3(
        arm, {double(a.forward_axis.x), double(a.forward_axis.y), double(a.forward_axis.z)});
    // The hull reaches about 0.6 m from its centre, so with the centre 2.5 m out its near face is
    // roughly 1.9 m from the tip.
    const mm_vec3_f64 at{tip.x + 2.5 * forward.x, tip.y + 2.5 * forward.y, tip.z + 2.5 * forward.z};
    c_scene_vehicle_group* v = hull(70, at, 20000.0f);
    ASSERT_NE(v, nullptr);
    // The hull was spawned after the animal, so physics takes one step with it before the arm
    // reaches for it.
    world->physics.step();

    a.behaviour_state = 3;
    a.target_vehicle_id = 70;
    // 300 leaves the kraken above the 200 ticks below which a bite turns into a drag.
    a.state_timer = 300;
    rules(a);
    ASSERT_EQ(world->contact_damage_records.size(), 1u) << "the arm reached the hull";
    const vehicle_contact_record& bite = world->contact_damage_records.get(0);
    EXPECT_EQ(bite.vehicle_id, 70u);
    EXPECT_EQ(bite.raw_value, 15000.0f);
    EXPECT_EQ(bite.damage, 4.0f);
    EXPECT_EQ(a.behaviour_state, 3) << "with 298 ticks left it only bites";
    // The pause before the next bite has two possible lengths, and the test accepts either.
    EXPECT_TRUE(a.attack_cooldown == 60u || a.attack_cooldown == 120u);
    EXPECT_TRUE(listening_peers::sent<c_server_to_client_event_set_animal_dragging>(peers.remote_update).empty());

    // The first bite left a cooldown of 60 or 120 ticks, which has to be gone before the arm can
    // bite again.
    a.attack_cooldown = 0;
    a.state_timer = 150;
    world->vehicles.find_entry(70)->is_invulnerable = 1;
    rules(a);
    // The one record is from the first bite. The hull's invulnerability stops a second record but
    // not the drag.
    EXPECT_EQ(world->contact_damage_records.size(), 1u) << "an invulnerable hull takes no record";
    EXPECT_EQ(a.behaviour_state, 4) << "with less left the bite starts the drag";
    for (const auto* update : {&peers.local_update, &peers.remote_update})
    {
        // The updates were not cleared between the bites, so a single drag event also confirms
        // that the first bite sent none.
        const auto drags = listening_peers::sent<c_server_to_client_event_set_animal_dragging>(*update);
        ASSERT_EQ(drags.size(), 1u);
        EXPECT_EQ(drags[0]->vehicle_id, 70u);
        EXPECT_TRUE(drags[0]->is_dragging);
        EXPECT_EQ(count<c_server_to_client_event_spawn_emp>(*update), 1u);
    }
}

TEST_F(sea_animal_rules, a_megalodon_bites_a_hull_in_front_of_its_head_and_drags_it)
{
    c_scene_object_animal& a = animal(animal_type_shark, 11.0f, {0.0, -40.0, 0.0});
    ASSERT_NE(a.body, nullptr);
    const mm_vec3_f64 forward = math_mat4_f64_rotate_vec3(
        a.body->transform, {double(a.forward_axis.x), double(a.forward_axis.y), double(a.forward_axis.z)});
    // Puts the head ahead of the animal's origin by 2.2 m times both size factors, so the hull can
    // be placed just in front of it.
    const double head_length = 2.2 * double(a.type_scale) * double(a.size_multiplier);
    const mm_vec3_f64& at = math_mat4_f64_translation(a.transform);
    const mm_vec3_f64 head{at.x + forward.x * head_length, at.y + forward.y * head_length,
                           at.z + forward.z * head_length};
    // Its ray reaches 0.15 x scale (1.65 m): the hull's centre a metre on.
    ASSERT_NE(hull(90, {head.x + forward.x, head.y + forward.y, head.z + forward.z}, 20000.0f), nullptr);
    world->physics.step();
    a.behaviour_state = 3;
    // For a megalodon this field holds a vehicle id, here hull 90.
    a.target_character_id = 90;
    // Even with 3600 ticks left the bite starts the drag at once, whereas a kraken first has to be
    // short of time.
    a.state_timer = 3600;
    rules(a);
    EXPECT_EQ(a.behaviour_state, 4);
    ASSERT_EQ(world->contact_damage_records.size(), 1u);
    EXPECT_EQ(world->contact_damage_records.get(0).vehicle_id, 90u);
    EXPECT_EQ(world->contact_damage_records.get(0).raw_value, 10000.0f);
    for (const auto* update : {&peers.local_update, &peers.remote_update})
    {
        const auto drags = listening_peers::sent<c_server_to_client_event_set_animal_dragging>(*update);
        ASSERT_EQ(drags.size(), 1u);
        EXPECT_EQ(drags[0]->vehicle_id, 90u);
        EXPECT_EQ(count<c_server_to_client_event_spawn_emp>(*update), 1u);
    }
    // With vehicle damage off the bite still drags, but leaves no record.
    game_settings_get_difficulty_settings().vehicle_damage = false;
    // The target id is still 90, so state and timer are all that is put back for a second bite.
    a.behaviour_state = 3;
    a.state_timer = 3600;
    rules(a);
    EXPECT_EQ(a.behaviour_state, 4);
    EXPECT_EQ(world->contact_damage_records.size(), 1u);
}

TEST_F(sea_animal_rules, state_events_go_to_the_other_peers_only_on_change)
{
    c_scene_object_animal& a = animal(animal_type_whale, 1.0f, {0.0, -30.0, 0.0});
    rules(a);
    // The first call announces the animal's state to the remote player; the host's own player gets
    // no such event.
    EXPECT_EQ(count<c_server_to_client_event_set_shark_state>(peers.remote_update), 1u);
    EXPECT_EQ(count<c_server_to_client_event_set_shark_state>(peers.local_update), 0u);
    const auto sent = listening_peers::sent<c_server_to_client_event_set_shark_state>(peers.remote_update);
    EXPECT_EQ(sent[0]->object_id, a.record->id);
    peers.clear();
    // The timer runs: heading, goal and state stay as they were.
    for (int i = 0; i < 30; ++i)
        rules(a);
    EXPECT_EQ(count<c_server_to_client_event_set_shark_state>(peers.remote_update), 0u);
}

TEST_F(sea_animal_rules, a_whale_never_attacks_nor_turns_from_islands)
{
    // The whale starts at x = 2600 with the swimmer at 2650 and the hull at 2700, so both kinds of
    // prey and the island lie ahead of it.
    ASSERT_NE(hull(80, {1000.0 * island_cell - 300.0, 0.0, 0.0}, 50000.0f), nullptr);
    swimmer({1000.0 * island_cell - 350.0, -1.0, 0.0}, 0.5f);
    c_scene_object_animal& a = animal(animal_type_whale, 1.0f, {1000.0 * island_cell - 400.0, -5.0, 0.0});
    for (int i = 0; i < 2000; ++i)
    {
        // The heading is set again before every call, so a turn made by the rules cannot spare the
        // whale from facing the island.
        a.swim_direction = {1.0f, 0.0f, 0.0f};
        rules(a);
        ASSERT_EQ(a.behaviour_state, 0);
        ASSERT_EQ(a.target_character_id + a.target_vehicle_id, 0u);
        // Wandering keeps the goal within about 200 m of x = 2600. Being sent to open sea would
        // put it at 3700 or beyond, far outside this bound.
        ASSERT_LT(std::fabs(a.target_position.x - (1000.0 * island_cell - 400.0)), 201.0) << "never sent away";
    }
}

TEST_F(sea_animal_rules, a_client_runs_none_of_it)
{
    swimmer({0.0, -1.0, 50.0}, 0.5f);
    for (int32_t type : {int32_t(animal_type_shark), int32_t(animal_type_whale), int32_t(animal_type_kraken)})
    {
        c_scene_object_animal& a = animal(type, 1.0f, {0.0, -20.0, 0.0});
        const mm_vec3_f64 goal = a.target_position;
        // 900 is well above the 500 at which a host's kraken lets go, and it must come through the
        // call unchanged.
        a.damage_meter = 900.0f;
        rules(a, false);
        EXPECT_EQ(a.behaviour_state, 0);
        EXPECT_EQ(a.state_timer, 0u);
        EXPECT_EQ(a.target_position.x, goal.x);
        EXPECT_EQ(a.damage_meter, 900.0f);
        a.behaviour_state = 2;
    }
    // Checked after all three animals have run, so one event from any of them would fail the test.
    EXPECT_TRUE(peers.remote_update.events.events.empty());
    EXPECT_TRUE(peers.local_update.events.events.empty());
}

} // namespace
