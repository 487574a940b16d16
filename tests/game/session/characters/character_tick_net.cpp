/*
 * Checks rules of the character tick one at a time, through the state it leaves behind. A test
 * takes live characters from the shared seated world, writes the fields a rule depends on and runs
 * character_tick through the fixture's helper. The answers are read from the character, its
 * record, the queued requests or a zone's counter. The queue keeps requests from earlier ticks, so
 * it is cleared before the ticks whose requests are counted.
 */
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/physics/mm_physics_constraint.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/session_seated_world.h"

#include <gtest/gtest.h>

#include <cmath>

// The character tick's rules on live characters of the shared world, one tick at a time,
// read back from the character, its record, the outgoing requests and the world's zones.

namespace
{

constexpr mm_vec3_s32 tick_ladder_at{0, 0, 0};

class character_tick : public session_seated_world_test
{
protected:
    // Setting last_tick to the current network tick makes the difference between them 0, so no
    // elapsed ticks enter the result. The record's countdown still moves by one per call.
    void tick(c_scene_object_character& character)
    {
        logic->last_tick = network().network_tick;
        logic->character_tick(nullptr, session->platform, network(), character, events);
    }

    // Picks the queued requests of one type, in queue order. The cast holds because the kind was
    // compared first. The pointers are borrowed from the queue, so they have to be read before it
    // is cleared.
    template <class request_t>
    std::vector<const request_t*> sent()
    {
        std::vector<const request_t*> out;
        for (uint32_t i = 0; i < requests().requests.size(); ++i)
            if (requests().requests.get(i)->kind == request_t::request_kind)
                out.push_back(static_cast<const request_t*>(requests().requests.get(i)));
        return out;
    }
};

float length_of(const mm_vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

TEST_F(character_tick, a_climber_within_0_1_m_of_a_ladder_end_is_pushed_off_with_400)
{
    host_flag host(true);
    ASSERT_NE(spawn_blocks({"01_block", "ladder_small"}, {{"ladder_small", tick_ladder_at},
                                                          {"ladder_small", ladder_above(tick_ladder_at)}}),
              nullptr);
    c_scene_object_character& player = live_character(0, 0.0, true);
    logic->apply_attach_character_to_ladder(player.owner_record->id, vehicle_id, 0, tick_ladder_at, -1);
    session->world().physics.apply_queued_events();
    ASSERT_NE(player.ladder, nullptr);
    ASSERT_NE(player.ladder_slider, nullptr);
    // The slider's value counts from the middle of the ladder, so the ends lie at plus and minus
    // half the reach. With a reach of 4 the limit is 1.9: at 1.9 the climber stays, at 1.95 it is
    // pushed, and so it is at -2.5, beyond the end.
    const double half = double(player.ladder->reach) * 0.5;
    float at_margin = float(half - 0.1);
    // Rounding to float can land just above the limit and turn this case into a push. One float
    // step towards zero puts it back on the staying side.
    if (double(at_margin) > half - 0.1)
        at_margin = std::nextafter(at_margin, 0.0f);

    // The direction of climbing in the world: third column of the owner's rotation times the
    // ladder's own.
    const mm_vec3 ladder_axis = math_mat3_column(
        math_mat3_mul(math_mat3_from_mat4_f64(player.ladder->owner->get_transform()), player.ladder->orientation), 2);
    mm_mat3 along;
    math_mat3_column(along, 2) = ladder_axis;
    const struct
    {
        float progress;
        bool pushed;
        bool camera_along_ladder;
    } cases[] = {{at_margin, false, false}, {-at_margin, false, false}, {0.0f, false, false},
                 {float(half - 0.05), true, false}, {-float(half + 0.5), true, false},
                 {float(half - 0.05), true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.progress << (c.camera_along_ladder ? " looking along" : ""));
        requests().requests.clear();
        logic->camera_rotation = c.camera_along_ladder ? along : mm_mat3{};
        player.ladder_slider->value = c.progress;
        // The tick queues the detach request without applying it, so the character is still on the
        // ladder for the next case.
        tick(player);
        const auto pushes = sent<c_client_to_server_request_detach_from_ladder>();
        ASSERT_EQ(pushes.size(), c.pushed ? 1u : 0u);
        if (!c.pushed)
            continue;
        EXPECT_EQ(pushes[0]->character_id, player.owner_record->id);
        EXPECT_NEAR(length_of(pushes[0]->leave_velocity), 400.0f, 1e-2f);
        // Size of the push along the ladder, from the dot product with its axis; 0 means fully
        // sideways. With the camera looking along the ladder, just the length of 400 is checked.
        const float across = std::fabs(pushes[0]->leave_velocity.x * ladder_axis.x +
                                       pushes[0]->leave_velocity.y * ladder_axis.y +
                                       pushes[0]->leave_velocity.z * ladder_axis.z);
        if (!c.camera_along_ladder)
        {
            EXPECT_LT(across, 1e-2f) << "the push leaves the ladder sideways";
        }
    }
    // The ladder keeps its climbers: this one gets off before it leaves the world.
    logic->apply_detach_character_from_ladder(player.owner_record->id, {0.0f, 0.0f, 0.0f});
}

TEST_F(character_tick, another_player_glides_between_its_samples_and_on_past_the_last)
{
    host_flag client(false);
    c_scene_object_character& remote = live_character(0, 0.0);
    const mm_vec3_f64 spawn = remote.get_position();
    remote.reset_network_samples();
    for (int i = 0; i < 3; ++i)
        tick(remote);
    EXPECT_EQ(remote.get_position().x, spawn.x) << "no sample yet: it stays where it spawned";
    EXPECT_EQ(remote.get_position().z, spawn.z);

    // The samples lie 1 apart on x and 10 ticks apart, so x shows the fraction covered. The
    // results fit an age raised by one before use: 4 becomes 5 and 5/10 gives 0.5, while 14
    // becomes 15 and gives 1.5, so the fraction is not held at 1.
    remote.network_sample_previous = character_network_sample{{spawn.x, spawn.y, spawn.z}, {0, 0}};
    remote.network_sample = character_network_sample{{spawn.x + 1.0, spawn.y, spawn.z}, {0, 0}};
    remote.network_sample_tick = 10;
    remote.network_sample_age = 4;
    tick(remote);
    EXPECT_NEAR(remote.get_position().x, spawn.x + 0.5, 1e-9);
    remote.network_sample_age = 14;
    tick(remote);
    EXPECT_NEAR(remote.get_position().x, spawn.x + 1.5, 1e-9) << "past the last sample it carries on";
}

TEST_F(character_tick, a_dead_characters_items_drop_once_when_its_clock_runs_out_unless_a_respawn_was_asked)
{
    host_flag host(true);
    for (const bool respawn_asked : {false, true})
    {
        SCOPED_TRACE(respawn_asked ? "respawn asked" : "no respawn");
        c_scene_object_character& npc = live_character(1, respawn_asked ? 2.0 : 0.0);
        dynamic_object_data& record = *npc.owner_record;
        record.pseudo_health = 0.0f;
        record.pseudo_incapacitated_ticks = 2;
        record.inventory_data.slots[0] = c_inventory_item(15);
        record.inventory_data.slots[3] = c_inventory_item(15);
        record.inventory_data.slots[c_character_inventory::outfit_slot] = c_inventory_item(1);
        logic->respawn_requested = respawn_asked ? 1 : 0;
        requests().requests.clear();
        tick(npc);
        EXPECT_EQ(record.pseudo_incapacitated_ticks, 1);
        EXPECT_TRUE(sent<c_client_to_server_request_discard_inventory_item>().empty());
        tick(npc);
        // The clock reached 0 on the second tick. This third one shows that it stays there and
        // that nothing drops again, as the queue is not cleared in between.
        tick(npc);
        EXPECT_EQ(record.pseudo_incapacitated_ticks, 0);
        const auto drops = sent<c_client_to_server_request_discard_inventory_item>();
        if (respawn_asked)
        {
            EXPECT_TRUE(drops.empty());
            continue;
        }
        ASSERT_EQ(drops.size(), 2u) << "slots 0 and 3, not the outfit";
        EXPECT_EQ(drops[0]->slot_index, 0u);
        EXPECT_EQ(drops[1]->slot_index, 3u);
    }
    logic->respawn_requested = 0;
}

TEST_F(character_tick, the_parachute_is_a_players_only_and_an_unused_open_one_is_closed_every_tick)
{
    host_flag client(false);
    c_scene_object_character& npc = live_character(1, 0.0);
    npc.owner_record->is_parachute_open = true;
    tick(npc);
    EXPECT_EQ(npc.owner_record->parachute_factor, 0.0f) << "an NPC has no parachute handling";

    c_scene_object_character& player = live_character(0, 2.0, true);
    player.owner_record->is_parachute_open = true;
    player.owner_record->is_parachute_active = false;
    requests().requests.clear();
    // The close is requested but not applied, so the record stays open and the second tick asks
    // again.
    tick(player);
    tick(player);
    const auto closes = sent<c_client_to_server_request_set_parachute_open>();
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_FALSE(closes[0]->is_open);
    EXPECT_FLOAT_EQ(player.owner_record->parachute_factor, 0.05f);
    EXPECT_EQ(player.parachute_deployed, 0);
}

TEST_F(character_tick, a_presence_zone_counts_the_types_it_admits_and_a_half_sphere_only_those_in_front)
{
    host_flag host(true);
    c_scene& world = session->world();
    c_scene_object_character& player = live_character(0, 0.0);
    const mm_vec3_f64 at = player.get_position();
    mm_shared_data<world_presence_volume> zone = world.sources.add_presence_volume();
    world_presence_volume& z = *zone.get();
    z.radius = 2.0f;
    // The offset moves the zone, not the character. At -1 the character stands 1 ahead of the
    // centre along +z and counts. At +1 it is behind, so the half sphere leaves it out while kind
    // 1 counts it. At 3 it is outside the radius of 2. Mask 2 leaves out this character of type 0,
    // which mask 1 admits.
    const struct
    {
        uint32_t kind;
        double offset;
        uint32_t mask;
        uint32_t counted;
    } cases[] = {{world_presence_volume::kind_half_sphere, -1.0, 1, 1}, {world_presence_volume::kind_half_sphere, 1.0, 1, 0},
                 {1, 1.0, 1, 1}, {1, 3.0, 1, 0}, {1, 1.0, 2, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.offset << " mask " << c.mask);
        z.kind = c.kind;
        z.filter_mask = c.mask;
        z.direction = {0.0, 0.0, 1.0};
        math_mat4_f64_translation(z.transform) = {at.x, at.y, at.z + c.offset};
        z.hit_counter = 0;
        tick(player);
        EXPECT_EQ(z.hit_counter, c.counted);
    }
    zone = mm_shared_data<world_presence_volume>();
}
