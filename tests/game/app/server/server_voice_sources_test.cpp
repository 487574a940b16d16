/*
 * Checks the server's pass over voice sources, which fills each seat's speaker list, sets each
 * radio's flag and drops sources that nobody holds any more. A yard supplies players with
 * characters in a physics world, a session that knows them and a registry of seats and radios. A
 * test arranges these, calls server_update_voice_sources() and reads the results through the
 * handles it kept.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/c_network_player.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/app/server/server_voice_sources.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace
{
// Players of a host's session with characters in a physics world, and the world's seat
// voice entries and radios.
struct voice_yard
{
    // Runs before the members are destroyed, so the characters can still reach the physics world
    // to give up their bodies. The queued events are applied once, after the last character.
    ~voice_yard()
    {
        for (dynamic_object_data& record : records)
            if (record.instance != nullptr && record.instance->character != nullptr)
                record.instance->character->destroy_physics(physics);
        physics.apply_queued_events();
    }

    // A player standing at `at`, talking or not, with its body in the physics world or not.
    void player(uint16_t peer_id, const mm_vec3_f64& at, bool talking, bool body = true)
    {
        dynamic_object_data& record = records.emplace_back();
        record.voice_active = talking ? 1 : 0;
        record.instance = new dynamic_object_instance;
        record.instance->character = new c_scene_object_character(&record, at.x, at.y, at.z, 0);
        // A character without a body is still known to the session as a talking player, which lets
        // a test tell the two conditions apart.
        if (body)
            record.instance->character->create_physics(physics, true);
        session.add_player(peer_id, mm_string("player"), false, false, false)->character = &record;
    }

    // The caller has to keep the returned handle: with the registry's as the last one, the next
    // voice update drops the entry. The peer id works as the seat's filter on who may be heard.
    mm_shared_data<vehicle_world_voice_entry> seat(const mm_vec3_f64& at, int32_t peer_id, bool active = true)
    {
        mm_shared_data<vehicle_world_voice_entry> entry = sources.create_voice_entry();
        entry.get()->position = at;
        entry.get()->peer_id = peer_id;
        entry.get()->active = active;
        return entry;
    }

    static std::vector<uint32_t> speakers_of(const mm_shared_data<vehicle_world_voice_entry>& entry)
    {
        std::vector<uint32_t> out;
        for (uint32_t id : entry.get()->speakers)
            out.push_back(id);
        return out;
    }

    world_scene physics;
    c_world_source_registry sources;
    mm_network_api session;
    // Stable addresses: the players point at their records.
    std::deque<dynamic_object_data> records;
};
}

TEST(server_voice_sources, a_seat_lists_the_talking_players_within_20_m_that_its_filter_lets_through)
{
    voice_yard yard;
    yard.player(1, {0.0, 0.0, 0.0}, true);
    yard.player(2, {19.9, 0.0, 0.0}, true);
    yard.player(3, {0.0, 20.0, 0.0}, true);
    yard.player(4, {1.0, 0.0, 0.0}, false);
    yard.player(5, {0.0, 0.0, 1.0}, true, false);

    // All four seats are at the origin, so their lists can differ just by filter and active flag:
    // peer_new lets everyone through, a peer id that one player, and peer_none nobody.
    const auto anyone = yard.seat({0.0, 0.0, 0.0}, vehicle_world_voice_entry::peer_new);
    const auto seated = yard.seat({0.0, 0.0, 0.0}, 2);
    const auto empty = yard.seat({0.0, 0.0, 0.0}, vehicle_world_voice_entry::peer_none);
    const auto idle = yard.seat({0.0, 0.0, 0.0}, vehicle_world_voice_entry::peer_new, false);
    // A leftover speaker shows that the list of an inactive seat is emptied too, not merely left
    // unfilled.
    idle.get()->speakers.push_back(9);
    server_update_voice_sources(yard.sources, yard.session);

    // 3 stands at exactly 20 m, 4 is silent, 5 has no body in the world.
    EXPECT_EQ(voice_yard::speakers_of(anyone), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(voice_yard::speakers_of(seated), (std::vector<uint32_t>{2}));
    EXPECT_TRUE(voice_yard::speakers_of(empty).empty());
    // Emptied each update, filled only while active.
    EXPECT_TRUE(voice_yard::speakers_of(idle).empty());

    // The player stops talking: the next update forgets it.
    yard.records[1].voice_active = 0;
    // Records are numbered from zero in the order the players were added, so the one just silenced
    // is player 2.
    server_update_voice_sources(yard.sources, yard.session);
    EXPECT_EQ(voice_yard::speakers_of(anyone), (std::vector<uint32_t>{1}));
    EXPECT_TRUE(voice_yard::speakers_of(seated).empty());
}

TEST(server_voice_sources, radios_say_whether_they_carry_voices_and_entries_let_go_are_dropped)
{
    voice_yard yard;
    mm_shared_data<world_voice_relay> carrying;
    carrying.reset(new world_voice_relay());
    // The flag is left as it was built here, while the silent radio below starts with it set and
    // no speakers. The update must therefore work it out from the list in both directions.
    carrying.get()->speakers.push_back(4);
    mm_shared_data<world_voice_relay> silent;
    silent.reset(new world_voice_relay());
    silent.get()->has_speakers = true;
    mm_shared_data<world_voice_relay> gone;
    gone.reset(new world_voice_relay());
    for (const auto* relay : {&carrying, &silent, &gone})
        yard.sources.voice_relays.push_back(*relay);
    // The registry got its own copy of the handle, which is now the last one for this radio.
    gone.reset(nullptr);
    auto seat = yard.seat({0.0, 0.0, 0.0}, vehicle_world_voice_entry::peer_new);
    // The returned handle is thrown away at once, so this seat is let go before the update runs.
    yard.seat({5.0, 0.0, 0.0}, vehicle_world_voice_entry::peer_new);

    server_update_voice_sources(yard.sources, yard.session);

    EXPECT_TRUE(carrying.get()->has_speakers);
    EXPECT_FALSE(silent.get()->has_speakers);
    ASSERT_EQ(yard.sources.voice_relays.size(), 2u);
    // Comparing addresses shows that the two held radios survived as the same objects and in their
    // old order.
    EXPECT_EQ(yard.sources.voice_relays.get(0).get(), carrying.get());
    EXPECT_EQ(yard.sources.voice_relays.get(1).get(), silent.get());
    ASSERT_EQ(yard.sources.voice_entries.size(), 1u);
    EXPECT_EQ(yard.sources.voice_entries.get(0).get(), seat.get());
}
