/*
 * Checks what a projectile hit does to the things it meets: vehicles, characters, creatures,
 * animals, bombs and fish. hit_apply_to_struck_object handles the one object named in the hit,
 * while hit_apply_area_blast finds what lies around the hit's position. Both report damage as
 * events to each player and push physics objects, and the rig records events and impulses for the
 * tests to read. Taking impulses empties the record, so tests that loop over cases drain it and
 * clear the players between them. Host role and difficulty settings decide whether anything
 * happens, so each test sets those it depends on.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "game/world/explosions/hit_damage.h"

#include "support/explosion_rig.h"
#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace
{

// The normal points straight up and the direction defaults to +z, so tests can tell which of the
// two, or the hit's position, an expected vector came from. Area blasts are usually given no
// struck object.
projectile_hit damage_hit(uint32_t kind, uint32_t damage_type, const mm_vec3_f64& at, float amount,
                          mm_physics_scene_object* struck, const mm_vec3& direction = {0.0f, 0.0f, 1.0f})
{
    projectile_hit hit;
    hit.kind = kind;
    hit.target = damage_type;
    hit.position = at;
    hit.direction = direction;
    hit.normal = {0.0f, 1.0f, 0.0f};
    hit.amount = amount;
    hit.object = struck;
    return hit;
}

mm_vec3_f64 damage_position_of(const mm_physics_scene_object* object)
{
    return math_mat4_f64_translation(object->get_transform());
}

// Vehicles of generated blocks spawned in the rig's physics scene, the world's container
// and spawn list behind them.
class hit_damage_vehicles : public spawned_vehicle_test
{
protected:
    // The base class must run first because the rig is built on its scene. The world then gets
    // pointers to the fixture's own container and spawn list. Vehicle damage starts switched on,
    // and tests that need it off change it themselves.
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block", "rotor_bladed"});
        rig.emplace(scene);
        rig->world.vehicles = &container;
        rig->world.vehicle_spawns = &spawns;
        game_settings_get_difficulty_settings().vehicle_damage = true;
    }

    void TearDown() override
    {
        // The rig was built on the base fixture's scene, so it goes before the base class tears
        // down, in the reverse of the order in SetUp.
        rig.reset();
        spawned_vehicle_test::TearDown();
    }

    // A row of `length` blocks along x centred on `at`, with its spawn record.
    c_scene_vehicle_group& vehicle_row(const mm_vec3_f64& at, int32_t length)
    {
        mm_mat4_f64 place;
        math_mat4_f64_translation(place) = at;
        // The spawn record comes first because its id becomes the vehicle's id. That shared id
        // lets a blast find both the record and the container entry of a vehicle it destroys.
        const uint32_t id = spawns.add(place)->id;
        return *spawn(id, at, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            // Integer division centres the row for odd lengths: 3 blocks take voxels -1 to 1 and
            // 41 take -20 to 20. An even length would sit one voxel further to the negative side.
            for (int32_t x = 0; x < length; ++x)
                place_block(body, "01_block", {x - length / 2, 0, 0});
        });
    }

    // Needed because callers have a local matrix called place, which hides the inherited method of
    // that name.
    void place_block(c_scene_vehicle_body& body, const char* name, const mm_vec3_s32& voxel)
    {
        place(body, name, voxel);
    }

    static mm_physics_scene_object* body_object(c_scene_vehicle_group& vehicle)
    {
        return vehicle.bodies.get(0)->physics_object;
    }

    c_vehicle_spawn_list spawns;
    std::optional<explosion_rig> rig;
};

} // namespace

TEST_F(hit_damage_vehicles, a_struck_body_is_pushed_and_damaged_above_the_contact_threshold)
{
    scoped_host hosting{true};
    c_scene_vehicle_group& vehicle = vehicle_row({0.0, 10.0, 0.0}, 3);
    mm_physics_scene_object* object = body_object(vehicle);
    ASSERT_NE(object, nullptr);
    const mm_vec3_f64 centre = damage_position_of(object);
    // The offset from the body's centre is known, so the event's vector_a can be checked against
    // it.
    const mm_vec3_f64 at = {centre.x + 0.25, centre.y + 0.1, centre.z};
    struct row
    {
        uint32_t kind;
        float amount;
        bool damage_on;
        bool invulnerable;
        bool pushed;
        float damage;
    };
    // Kind 6 does 5000 damage per unit: 0.05 gives 250 and is sent, 0.027 gives 135 and is not.
    // Kind 4 sends nothing at the same 0.05, and kind 3 does not even push. With vehicle damage
    // off or an invulnerable vehicle, the push remains and only the damage goes.
    for (const row r : {row{4, 0.05f, true, false, true, 0.0f}, row{6, 0.05f, true, false, true, 250.0f},
                        row{6, 0.027f, true, false, true, 0.0f}, row{3, 1.0f, true, false, false, 0.0f},
                        row{9, 1.0f, false, false, true, 0.0f}, row{9, 1.0f, true, true, true, 0.0f}})
    {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " amount " << r.amount);
        game_settings_get_difficulty_settings().vehicle_damage = r.damage_on;
        container.find_entry(vehicle.vehicle_id)->is_invulnerable = r.invulnerable ? 1 : 0;
        // Events pile up in the rig, so those of the previous row are dropped before the next hit.
        rig->players.clear();
        hit_apply_to_struck_object(rig->world, damage_hit(r.kind, 0, at, r.amount, object));
        const std::vector<mm_vec3> impulses = rig->take_impulses(object);
        ASSERT_EQ(impulses.size(), r.pushed ? 1u : 0u);
        if (r.pushed)
        {
            // The push is 100000 per unit of amount along the hit's direction, here +z: 0.05 gives
            // 5000. It does not depend on whether damage was sent.
            EXPECT_FLOAT_EQ(impulses[0].z, r.amount * 100000.0f);
        }
        for (uint32_t player : {0u, 1u})
        {
            const auto contacts = rig->players.of<c_server_to_client_event_add_vehicle_physics_contact>(player);
            ASSERT_EQ(contacts.size(), r.damage > 0.0f ? 1u : 0u);
            if (contacts.empty())
                continue;
            EXPECT_EQ(contacts[0]->contact_value, 0u);
            EXPECT_EQ(contacts[0]->vehicle_id, vehicle.vehicle_id);
            EXPECT_EQ(contacts[0]->body_index, 0u);
            EXPECT_FLOAT_EQ(contacts[0]->value_a, r.damage);
            // value_b is the damage as a share of 2000, so 250 damage gives 0.125.
            EXPECT_FLOAT_EQ(contacts[0]->value_b, r.damage / 2000.0f);
            EXPECT_FALSE(contacts[0]->flag);
            EXPECT_NEAR(contacts[0]->vector_a.x, 0.25f, 1e-4f);
        }
    }
}

TEST_F(hit_damage_vehicles, the_ignite_flag_is_drawn_for_each_player_against_the_kind_chance)
{
    scoped_host hosting{true};
    c_scene_vehicle_group& vehicle = vehicle_row({0.0, 10.0, 0.0}, 3);
    mm_physics_scene_object* object = body_object(vehicle);
    const mm_vec3_f64 at = damage_position_of(object);

    // Kind 13 sets the flag for both players without a seed being chosen, so it does not hang on a
    // lucky draw.
    hit_apply_to_struck_object(rig->world, damage_hit(13, 4, at, 1.0f, object));
    for (uint32_t player : {0u, 1u})
        EXPECT_TRUE(rig->players.of<c_server_to_client_event_add_vehicle_physics_contact>(player).at(0)->flag);

    // Chance 0.05 for kind 6: one draw per player, in player order.
    for (uint32_t seed = 1; seed < 40; ++seed)
    {
        rig->players.clear();
        // The two draws are made in advance and the seed set again, so the hit sees the same
        // numbers. With 15 bits, a draw of 1638 or less passes the 0.05 chance and 1639 does not.
        // Any extra draw before or between the two would shift the result for the players.
        mm_srand(seed);
        bool expected[2];
        for (bool& e : expected)
            e = float(mm_rand() & 0x7FFF) / 32767.0f <= 0.05f;
        mm_srand(seed);
        hit_apply_to_struck_object(rig->world, damage_hit(6, 4, at, 1.0f, object));
        for (uint32_t player : {0u, 1u})
            EXPECT_EQ(rig->players.of<c_server_to_client_event_add_vehicle_physics_contact>(player).at(0)->flag,
                      expected[player]);
    }
    rig->take_all_impulses();
}

TEST_F(hit_damage_vehicles, a_blade_hit_sends_from_a_lower_damage_than_a_body_hit)
{
    scoped_host hosting{true};
    mm_mat4_f64 place;
    math_mat4_f64_translation(place) = {0.0, 10.0, 0.0};
    const uint32_t id = spawns.add(place)->id;
    c_scene_vehicle_group& vehicle = *spawn(id, {0.0, 10.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
        place_block(body, "01_block", {0, 0, 0});
        place_block(body, "rotor_bladed", {0, 1, 0});
    });
    auto* rotor = block_at<c_scene_vehicle_component_force_emitter>(vehicle, {0, 1, 0});
    ASSERT_NE(rotor, nullptr);
    ASSERT_NE(rotor->blade_body, nullptr);
    // The blade is a physics object apart from the vehicle's body and carries the vehicle's id in
    // its user data, which ties a struck blade to its vehicle.
    ASSERT_EQ(rotor->blade_body_user_data.id, id);
    mm_physics_scene_object* blade = rotor->blade_body;
    const mm_vec3_f64 at = damage_position_of(blade);

    // 5000 × 0.027 = 135: enough for a blade, not for a body.
    hit_apply_to_struck_object(rig->world, damage_hit(6, 0, at, 0.027f, blade));
    const auto contacts = rig->players.of<c_server_to_client_event_add_vehicle_physics_contact>(1);
    ASSERT_EQ(contacts.size(), 1u);
    // 1 marks a hit on a blade, where hits on a body send 0.
    EXPECT_EQ(contacts[0]->contact_value, 1u);
    EXPECT_FLOAT_EQ(contacts[0]->value_a, 135.0f);
    EXPECT_NEAR(contacts[0]->vector_b.x, 0.0f, 1e-4f) << "the point on the blade body";
    // The blade was struck, but the push goes to the body that carries the rotor.
    EXPECT_EQ(rig->take_impulses(body_object(vehicle)).size(), 1u);

    rig->players.clear();
    // The same amount on the body gives the same 135 damage, which stays under the body's
    // threshold, so the players get no event.
    hit_apply_to_struck_object(rig->world, damage_hit(6, 0, damage_position_of(body_object(vehicle)), 0.027f,
                                                      body_object(vehicle)));
    EXPECT_EQ(rig->players.count(1), 0u);
    rig->take_all_impulses();
}

TEST_F(hit_damage_vehicles, an_area_blast_damages_and_pushes_bodies_only_with_vehicle_damage_on)
{
    scoped_host hosting{true};
    c_scene_vehicle_group& vehicle = vehicle_row({0.0, 10.0, 0.0}, 3);
    mm_physics_scene_object* object = body_object(vehicle);
    const mm_vec3_f64 at = {0.0, 12.0, 0.0};
    for (bool damage_on : {false, true})
    {
        SCOPED_TRACE(damage_on);
        game_settings_get_difficulty_settings().vehicle_damage = damage_on;
        rig->players.clear();
        hit_apply_area_blast(rig->world, damage_hit(9, 1, at, 1.0f, nullptr));
        const std::vector<mm_vec3> impulses = rig->take_impulses(object);
        // With vehicle damage off a blast does not even push, unlike a direct hit, which still
        // moves the body.
        ASSERT_EQ(impulses.size(), damage_on ? 1u : 0u);
        ASSERT_EQ(rig->players.of<c_server_to_client_event_add_vehicle_physics_contact>(0).size(),
                  damage_on ? 1u : 0u);
        if (!damage_on)
            continue;
        EXPECT_NEAR(math_vec3_length(impulses[0]), std::min(50000.0f, object->mass * 30000.0f), 1.0f);
        EXPECT_LT(impulses[0].y, 0.0f) << "away from the blast above";
        // The blast is 2 m above the vehicle's position, yet the damage is the full 5000 x 1.
        // Bodies do not get the distance falloff that characters and fish do.
        EXPECT_FLOAT_EQ(rig->players.of<c_server_to_client_event_add_vehicle_physics_contact>(0)[0]->value_a, 5000.0f);
    }
    EXPECT_TRUE(rig->despawned.empty()) << "kind 9 destroys nothing";
}

TEST_F(hit_damage_vehicles, a_heavy_blast_that_holds_a_vehicle_whole_destroys_it)
{
    scoped_host hosting{true};
    struct row
    {
        int32_t length;
        float amount;
        uint32_t kind;
        bool destroyed;
    };
    // A row of 41 blocks is 10.25 m long: 5 × 1 m does not hold it, 5 × 2.5 m does.
    double x = 0.0;
    // Measured from the middle, 41 blocks reach 5.125 m to each side, just beyond 5 m but well
    // within 12.5 m. The last row repeats the first with kind 9, so only the kind can explain why
    // that vehicle survives.
    for (const row r : {row{1, 1.0f, 10, true}, row{41, 1.0f, 10, false}, row{41, 2.5f, 12, true},
                        row{1, 1.0f, 9, false}})
    {
        SCOPED_TRACE(testing::Message() << r.length << " blocks, kind " << r.kind << " amount " << r.amount);
        // Vehicles that survive a row stay in the world, so each new one is placed 200 m further
        // on, out of reach of the other blasts.
        x += 200.0;
        c_scene_vehicle_group& vehicle = vehicle_row({x, 10.0, 0.0}, r.length);
        const uint32_t id = vehicle.vehicle_id;
        c_vehicle_local_container_entry& entry = *container.find_entry(id);
        rig->despawned.clear();
        hit_apply_area_blast(rig->world, damage_hit(r.kind, 1, damage_position_of(body_object(vehicle)), r.amount,
                                                    nullptr));
        rig->take_all_impulses();
        // Destruction is asked for here, not carried out: the record can still be found and is
        // marked as discarded, and the container entry carries the unload and teleport requests.
        // The id is also put on the despawned list once.
        EXPECT_EQ(spawns.find(id)->is_discard, r.destroyed);
        EXPECT_EQ(entry.unload_request, r.destroyed ? 1 : 0);
        EXPECT_EQ(entry.teleport_request, r.destroyed ? 1 : 0);
        EXPECT_EQ(rig->despawned.size(), r.destroyed ? 1u : 0u);
        if (r.destroyed)
        {
            EXPECT_EQ(rig->despawned.get(0), id);
        }
        EXPECT_EQ(rig->players.of<c_server_to_client_event_add_vehicle_physics_contact>(0).size(), 1u)
            << "the body is damaged either way";
        rig->players.clear();
    }
}

TEST(hit_damage, characters_take_hits_only_as_their_damage_setting_allows)
{
    struct row
    {
        int32_t char_type;
        bool player_damage;
        bool npc_damage;
        bool damaged;
    };
    // char_type 0 follows the player setting and char_type 1 the NPC setting. The other setting
    // has the opposite value in each row, so reading the wrong one would fail.
    for (const row r : {row{0, false, true, false}, row{0, true, false, true}, row{1, true, false, false},
                        row{1, false, true, true}})
    {
        SCOPED_TRACE(testing::Message() << "char_type " << r.char_type << " player " << r.player_damage);
        explosion_world_rig w;
        scoped_host hosting{true};
        game_settings_get_difficulty_settings().player_damage = r.player_damage;
        game_settings_get_difficulty_settings().npc_damage = r.npc_damage;
        c_scene_object_character& character = w.rig.character({0.0, 1.0, 0.0}, r.char_type);
        const mm_vec3_f64 centre = damage_position_of(character.capsule);
        // The hit is 1 m to the -x side while its direction stays +z. An impulse along +x
        // therefore shows that the push runs from the hit's position and not along its direction.
        const mm_vec3_f64 at = {centre.x - 1.0, centre.y, centre.z};
        hit_apply_to_struck_object(w.rig.world, damage_hit(7, 2, at, 0.2f, character.capsule));
        const std::vector<mm_vec3> impulses = w.rig.take_impulses(character.capsule);
        // A character that may not be damaged is not pushed either, whereas a vehicle with damage
        // off is still pushed by a direct hit.
        ASSERT_EQ(impulses.size(), r.damaged ? 1u : 0u);
        for (uint32_t player : {0u, 1u})
        {
            const auto damage = w.rig.players.of<c_server_to_client_event_damage_character>(player);
            ASSERT_EQ(damage.size(), r.damaged ? 1u : 0u);
            if (damage.empty())
                continue;
            EXPECT_EQ(damage[0]->character_id, character.owner_record->id);
            // Damage is 250 per unit of amount: 250 x 0.2 = 50. The impulse below is 25 times the
            // damage, so 1250.
            EXPECT_FLOAT_EQ(damage[0]->amount, 50.0f);
            EXPECT_FALSE(damage[0]->flag_a);
            EXPECT_TRUE(damage[0]->flag_c) << "fragmentation is explosive";
            EXPECT_NEAR(damage[0]->vector_a.x, -1.0f, 1e-4f);
            EXPECT_EQ(damage[0]->vector_b.y, 1.0f);
        }
        if (r.damaged)
        {
            EXPECT_NEAR(impulses[0].x, 25.0f * 50.0f, 1e-2f) << "away from the hit";
        }
    }
}

TEST(hit_damage, a_character_met_through_several_physics_objects_is_damaged_once_per_blast)
{
    explosion_world_rig w;
    scoped_host hosting{true};
    game_settings_get_difficulty_settings().player_damage = true;
    c_scene_object_character& character = w.rig.character({0.0, 1.0, 0.0});
    c_scene_object_creature& creature = w.rig.creature({2.0, 1.0, 0.0});
    const mm_vec3_f64 at = {0.0, 1.0, 1.5};
    hit_apply_area_blast(w.rig.world, damage_hit(9, 1, at, 1.0f, nullptr));
    const auto damage = w.rig.players.of<c_server_to_client_event_damage_character>(1);
    uint32_t character_events = 0, creature_events = 0;
    for (const c_server_to_client_event_damage_character* event : damage)
    {
        if (event->character_id == character.owner_record->id)
        {
            ++character_events;
            const double d = std::sqrt(math_vec3_f64_distance_squared(at, character.get_position()));
            // An amount of 1 gives a blast radius of 7.5 m, and damage eases from 100 at the
            // centre to 0 at the edge. At 1.5 m, t = 0.8 and the damage is (3 - 1.6) x 0.64 x 100
            // = 89.6.
            const float t = std::max(0.0f, 1.0f - float(d) / 7.5f);
            EXPECT_NEAR(event->amount, (3.0f - 2.0f * t) * t * t * 100.0f, 1e-3f);
            EXPECT_TRUE(event->flag_c);
        }
        // Creatures are reported through the same event as characters, with their own record id in
        // character_id, so the ids are needed to tell them apart.
        if (event->character_id == creature.record->id)
            ++creature_events;
    }
    EXPECT_EQ(character_events, 1u);
    EXPECT_EQ(creature_events, 1u);
    EXPECT_EQ(w.rig.take_impulses(character.capsule).size(), 1u);
}

TEST(hit_damage, an_animal_is_pushed_from_the_hit_and_damaged_by_it)
{
    explosion_world_rig w;
    scoped_host hosting{true};
    c_scene_object_animal& animal = w.rig.animal({0.0, 1.0, 0.0});
    // Damage type 0 leaves flag_c unset, where type 2 in the character test sets it. The numbers
    // follow the same pattern: 250 x 0.1 = 25 damage and 25 x 25 = 625 of push along +z, away from
    // the hit.
    hit_apply_to_struck_object(w.rig.world, damage_hit(7, 0, {0.0, 1.0, -1.0}, 0.1f, animal.body));
    const auto damage = w.rig.players.of<c_server_to_client_event_damage_character>(0);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_FLOAT_EQ(damage[0]->amount, 25.0f);
    EXPECT_FALSE(damage[0]->flag_c);
    const std::vector<mm_vec3> impulses = w.rig.take_impulses(animal.body);
    ASSERT_EQ(impulses.size(), 1u);
    EXPECT_NEAR(impulses[0].z, 625.0f, 1e-2f);
}

TEST(hit_damage, struck_and_blasted_bombs_light_or_keep_their_fuses)
{
    explosion_world_rig w;
    scoped_host hosting{true};
    c_scene_object_movable& lit = w.rig.movable({0.0, 1.0, 0.0}, dynamic_object_type_c4);
    c_scene_object_movable& short_fuse = w.rig.movable({1.0, 1.0, 0.0}, dynamic_object_type_c4);
    c_scene_object_movable& unlit = w.rig.movable({-1.0, 1.0, 0.0}, dynamic_object_type_c4);
    c_scene_object_movable& crate = w.rig.movable({0.0, 1.0, 1.0});
    // The order matters for the checks below: entry 0 is the struck bomb, entry 1 the one with the
    // short fuse, and a fuse lit by the blast is added after them as entry 2.
    w.rig.fuses.push_back({lit.owner_record->id, 3, 7});
    w.rig.fuses.push_back({short_fuse.owner_record->id, 2, 7});

    hit_apply_to_struck_object(w.rig.world, damage_hit(6, 0, {0.0, 1.5, 0.0}, 0.1f, lit.body));
    EXPECT_EQ(w.rig.fuses.get(0).fuse, 3) << "a fuse shortened to 5 while at 3 keeps 3";
    // The tag changes from 7 to 0xFFFF even though the fuse time stays as it was.
    EXPECT_EQ(w.rig.fuses.get(0).tag, 0xFFFF);
    EXPECT_EQ(w.rig.take_impulses(lit.body).size(), 1u);

    hit_apply_area_blast(w.rig.world, damage_hit(12, 2, {0.0, 1.0, 0.5}, 0.75f, nullptr));
    // Three bombs are in reach but only the unlit one gets a new entry. The other two keep their
    // single entries, so no bomb can be queued to go off twice.
    ASSERT_EQ(w.rig.fuses.size(), 3u);
    EXPECT_EQ(w.rig.fuses.get(1).fuse, 2);
    EXPECT_EQ(w.rig.fuses.get(2).object_id, unlit.owner_record->id);
    EXPECT_EQ(w.rig.fuses.get(2).fuse, 5);
    EXPECT_EQ(w.rig.fuses.get(2).tag, 0xFFFF);
    // Pushed with the falloff, and a plain crate is no bomb.
    const std::vector<mm_vec3> pushed = w.rig.take_impulses(crate.body);
    ASSERT_EQ(pushed.size(), 1u);
    // The radius is 7.5 x 0.75 = 5.625 m and the crate is 0.5 m from the blast. The falloff is
    // then about 0.978, and the push about 36660 of the full 37500 unless the crate's mass limits
    // it.
    const float t = 1.0f - 0.5f / 5.625f;
    EXPECT_NEAR(math_vec3_length(pushed[0]), std::min((3.0f - 2.0f * t) * t * t * 37500.0f, crate.body->mass * 30000.0f),
                1.0f);
    EXPECT_EQ(w.rig.fuses.size(), 3u);
}

TEST(hit_damage, a_fish_is_killed_by_heavy_or_strong_hits_but_never_by_kind_three)
{
    struct row
    {
        uint32_t kind;
        float amount;
        bool kill;
    };
    // Kind 7 kills at a damage of just 2.5. Kind 6 needs strength: 25 does not kill and 75 does.
    // Kind 3 does not kill even at 2500, though the event and the push are still made.
    for (const row r : {row{3, 10.0f, false}, row{7, 0.01f, true}, row{6, 0.1f, false}, row{6, 0.3f, true}})
    {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " amount " << r.amount);
        explosion_world_rig w;
        scoped_host hosting{true};
        explosion_fish& fish = w.rig.fish({0.0, -3.0, 0.0}, 77);
        hit_apply_to_struck_object(w.rig.world, damage_hit(r.kind, 0, {0.0, -3.0, -0.5}, r.amount, fish.capsule));
        const auto damage = w.rig.players.of<c_server_to_client_event_damage_fish>(0);
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_EQ(damage[0]->fish_id, 77u);
        EXPECT_FLOAT_EQ(damage[0]->amount, 250.0f * r.amount);
        EXPECT_EQ(damage[0]->flag, r.kill);
        // vector_b is a unit vector from the fish back towards the hit, against its direction,
        // whereas the character event carries the hit's upward normal there.
        EXPECT_NEAR(damage[0]->vector_b.z, -1.0f, 1e-5f);
        const std::vector<mm_vec3> impulses = w.rig.take_impulses(fish.capsule);
        ASSERT_EQ(impulses.size(), 1u);
        EXPECT_NEAR(impulses[0].z, 2500.0f * r.amount, 1e-2f);
    }
}

// A blast's damage to fish falls with distance as (3 - 2t) t^2, t = 1 - d / R, with t not
// held at 0: a fish whose body reaches into the blast from beyond R is still (barely)
// damaged. It kills above 50 and pushes half of w x Fmax away from the hit.
TEST(hit_damage, a_blast_damages_fish_by_their_distance_and_kills_above_fifty)
{
    explosion_world_rig w;
    scoped_host hosting{true};
    const float radius = 7.5f;
    struct fish_case
    {
        double x;
        float falloff;
        bool kill;
    };
    // Halfway out, t = 0.5 gives (3 - 1) x 0.25 = 0.5 and a damage of exactly 50, which does not
    // kill because the limit must be exceeded. Just past the edge t is about -0.013, and squaring
    // it leaves a small positive damage of about 0.054.
    const fish_case cases[] = {
        {0.0, 1.0f, true},
        {0.5 * radius, 0.5f, false},
        {0.75 * radius, 0.15625f, false},
        {radius + 0.1, (3.0f + 2.0f * 0.1f / radius) * (0.1f / radius) * (0.1f / radius), false},
    };
    std::vector<explosion_fish*> fish;
    for (uint32_t i = 0; i < 4; ++i)
        fish.push_back(&w.rig.fish({cases[i].x, -3.0, 0.0}, 10 + i));
    hit_apply_area_blast(w.rig.world, damage_hit(9, 1, {0.0, -3.0, 0.0}, 1.0f, nullptr));
    const auto damage = w.rig.players.of<c_server_to_client_event_damage_fish>(0);
    ASSERT_EQ(damage.size(), 4u);
    // Taken once for all the fish, because taking them empties the record; the loop then picks out
    // those of each capsule.
    const auto impulses = w.rig.take_all_impulses();
    for (uint32_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(cases[i].x);
        const c_server_to_client_event_damage_fish* event = nullptr;
        // Events are matched by fish id, so the test does not depend on the order in which the
        // blast meets the fish.
        for (const c_server_to_client_event_damage_fish* candidate : damage)
            if (candidate->fish_id == 10 + i)
                event = candidate;
        ASSERT_NE(event, nullptr);
        // The tolerance scales with the expected value. A fixed one wide enough for 100 could
        // accept no damage at all for the fish beyond the edge.
        EXPECT_NEAR(event->amount, 100.0f * cases[i].falloff, 1e-3f * 100.0f * cases[i].falloff);
        EXPECT_EQ(event->flag, cases[i].kill);
        std::vector<mm_vec3> pushes;
        for (const auto& [object, impulse] : impulses)
            if (object == fish[i]->capsule)
                pushes.push_back(impulse);
        ASSERT_EQ(pushes.size(), 1u);
        // The fish at the blast point has no direction away from it, yet it is expected to get the
        // full 25000 along +x instead of being left out.
        EXPECT_NEAR(pushes[0].x, 0.5f * 50000.0f * cases[i].falloff, 1e-3f * 25000.0f * cases[i].falloff);
        EXPECT_NEAR(pushes[0].y, 0.0f, 1e-3f);
    }
}

TEST(hit_damage, nothing_is_done_on_a_peer_that_does_not_host)
{
    explosion_world_rig w;
    scoped_host client{false};
    // Player damage is on and the bomb is within reach, so on a host both calls would have an
    // effect. That leaves the role of the peer as the only reason for the empty results.
    game_settings_get_difficulty_settings().player_damage = true;
    c_scene_object_character& character = w.rig.character({0.0, 1.0, 0.0});
    c_scene_object_movable& bomb = w.rig.movable({1.0, 1.0, 0.0}, dynamic_object_type_c4);
    hit_apply_to_struck_object(w.rig.world, damage_hit(7, 2, {0.0, 1.0, -1.0}, 0.2f, character.capsule));
    hit_apply_area_blast(w.rig.world, damage_hit(12, 2, {0.5, 1.0, 0.0}, 0.75f, bomb.body));
    EXPECT_EQ(w.rig.players.count(0), 0u);
    EXPECT_TRUE(w.rig.take_all_impulses().empty());
    EXPECT_TRUE(w.rig.fuses.empty());
}
