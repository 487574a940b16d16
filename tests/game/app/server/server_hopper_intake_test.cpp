/*
 * Runs server_collect_into_hoppers over a yard of two overlapping hopper intakes and checks who
 * gets each loose item. A yard registers intake zones and items in one source registry, and the
 * collecting call reads that registry, fills the coal pool of the accepting hopper and records
 * level events in the updates of remote peers. Each test changes the yard first, makes the call
 * once, then reads pools, records, registry lists and events. The yard's handles keep zones and
 * items registered, so dropping one is how a test simulates something that went away.
 */
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/app/server/server_hopper_intake.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include "support/host_flag.h"
#include "support/steam_block_rig.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{
using steam = c_scene_vehicle_component_steam;

// Two real hopper blocks whose intake boxes (a unit cube round each body's origin) overlap at
// the origin, the host's own player and one remote player with this tick's update open.
struct hopper_yard
{
    // The blocks must exist before their zones, since each zone stores its block's pointer.
    // First's zone is registered before second's, and the tests expect first to win where both
    // boxes hold an item. The differing vehicle and body ids let an event show which hopper took
    // it.
    hopper_yard()
    {
        const component_definition& hopper = rig.define(steam::steam_hopper, {.number_outputs = 1});
        first = rig.add(hopper, {0, 0, 0});
        second = rig.add(hopper, {4, 0, 0});
        first_pool.capacity = 5;
        second_pool.capacity = 5;
        first->coal_island = &first_pool;
        second->coal_island = &second_pool;
        first_zone = zone_of(*first, 11, 2);
        second_zone = zone_of(*second, 12, 3);

        session.create_local_peer();
        own = join(0);
        own->is_local = true;
        remote = join(1);
    }
    // The caller has to keep the returned handle: once it is reset, the zone no longer counts
    // among the registry's intake zones after a collection.
    mm_shared_data<vehicle_world_intake_zone> zone_of(steam& block, uint32_t vehicle_id, uint32_t body_id)
    {
        mm_shared_data<vehicle_world_intake_zone> made = sources.add_intake_zone();
        vehicle_world_intake_zone& zone = *made.get();
        zone.box_min = {-0.5f, -0.5f, -0.5f};
        zone.box_max = {0.5f, 0.5f, 0.5f};
        // All 32 bits are set, so the filter refuses no kind from 0 to 31; a kind of 40 has no bit
        // here at all.
        zone.item_filter = 0xFFFFFFFFu;
        zone.owner = &block;
        zone.vehicle_id = vehicle_id;
        zone.body_id = body_id;
        return made;
    }
    // Opens an update for the host's own player as well, so an empty event list there means the
    // peer was skipped, not that it had nowhere to record.
    c_network_peer* join(uint16_t id)
    {
        c_network_peer* peer = session.add_peer(id, 0x0110000100006510ull + id);
        peer->state = network_peer_state_joined;
        session.joined_peers.push_back(peer);
        peer->current_update = peer->outgoing_batched.push_server_to_client_update(1, 16);
        return peer;
    }
    // A loose item as a dynamic object lists itself; the record keeps the handle.
    dynamic_object_data& item(uint32_t kind, const mm_vec3_f64& at)
    {
        // The record is created first because the registry is given its address.
        dynamic_object_data& record = records.emplace_back();
        record.resource_source = sources.add_loose_resource(at, &record, kind);
        return record;
    }
    // Needs a peer from join, as current_update is dereferenced unchecked. The kind comparison is
    // what justifies the cast, and the result keeps the recorded order. The pointers refer to the
    // peer's update, so read them while the yard lives.
    static std::vector<const c_server_to_client_event_set_vehicle_hopper_level*> hopper_events(c_network_peer& peer)
    {
        std::vector<const c_server_to_client_event_set_vehicle_hopper_level*> found;
        for (const c_server_to_client_event* event : peer.current_update->events.events)
            if (event->kind == c_server_to_client_event_set_vehicle_hopper_level::event_kind)
                found.push_back(static_cast<const c_server_to_client_event_set_vehicle_hopper_level*>(event));
        return found;
    }

    // Members are destroyed in reverse order, so records and zone handles go before the registry
    // they came from, and the host flag goes last.
    host_flag host{true};
    steam_block_rig rig;
    coal_network first_pool;
    coal_network second_pool;
    steam* first = nullptr;
    steam* second = nullptr;
    c_world_source_registry sources;
    mm_shared_data<vehicle_world_intake_zone> first_zone;
    mm_shared_data<vehicle_world_intake_zone> second_zone;
    // Stable addresses: the items point at their records.
    std::deque<dynamic_object_data> records;
    mm_network_api session;
    c_network_peer* own = nullptr;
    c_network_peer* remote = nullptr;
};
}

TEST(hopper_intake, coal_inside_two_hoppers_goes_to_the_first_and_only_remote_players_are_told)
{
    hopper_yard yard;
    dynamic_object_data& coal = yard.item(0, {0.1, 0.2, -0.3});
    dynamic_object_data& more = yard.item(0, {0.0, 0.0, 0.0});
    server_collect_into_hoppers(yard.sources, yard.session);

    EXPECT_EQ(yard.first_pool.content, 2);
    EXPECT_EQ(yard.second_pool.get_total(), 0);
    EXPECT_TRUE(coal.destroy_pending);
    EXPECT_TRUE(more.destroy_pending);
    EXPECT_TRUE(yard.sources.loose_resources.empty());
    EXPECT_TRUE(hopper_yard::hopper_events(*yard.own).empty());
    const auto told = hopper_yard::hopper_events(*yard.remote);
    ASSERT_EQ(told.size(), 2u);
    // 65535 is the largest 16-bit value and matches neither joined peer, whose ids are 0 and 1.
    EXPECT_EQ(told[0]->peer_id, 65535);
    EXPECT_EQ(told[0]->vehicle_id, 11u);
    EXPECT_EQ(told[0]->body_index, 2u);
    // First's block sits at x 0 and second's at x 4, so this also tells the two apart.
    EXPECT_EQ(told[0]->voxel_position.x, 0);
    EXPECT_EQ(told[0]->ore_type, 0u);
    // Each event carries the count, not the step.
    EXPECT_EQ(told[0]->amount, 1.0f);
    EXPECT_EQ(told[1]->amount, 2.0f);
}

TEST(hopper_intake, an_item_the_first_hopper_cannot_take_goes_to_the_next_or_stays)
{
    enum class where { first, second, nowhere };
    struct row
    {
        // Also the key that selects the row's setup in the loop below; renaming a row in one place
        // only would silently run it on an unchanged yard.
        std::string name;
        uint32_t kind;
        mm_vec3_f64 at;
        where expected;
    };
    const row rows[] = {
        {"inside both", 1, {0.0, 0.0, 0.0}, where::first},
        {"first is full", 1, {0.0, 0.0, 0.0}, where::second},
        {"first refuses the kind", 2, {0.0, 0.0, 0.0}, where::second},
        {"first's box under its body", 1, {10.2, 0.0, 0.0}, where::first},
        {"first's box away from the item", 1, {0.0, 0.0, 0.0}, where::second},
        {"first's block let go", 1, {0.0, 0.0, 0.0}, where::second},
        {"first's pool gone", 1, {0.0, 0.0, 0.0}, where::second},
        {"outside both", 1, {3.0, 0.0, 0.0}, where::nowhere},
        {"a kind no pool counts", 12, {0.0, 0.0, 0.0}, where::nowhere},
        {"a kind past the mask's width", 40, {0.0, 0.0, 0.0}, where::nowhere},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        hopper_yard yard;
        // Five iron reach the capacity of 5, leaving no room for one more item.
        if (r.name == "first is full")
            yard.first_pool.iron = 5;
        // Clears bit 2 only, so first refuses kind 2 while second, with its full mask, still takes
        // it.
        if (r.name == "first refuses the kind")
            yard.first_zone.get()->item_filter = ~(1u << 2);
        // Moves first's box to span x 9.5 to 10.5. The item at 10.2 is then inside it, 0.2 from
        // its centre, while the item at 0 lies only in second's box.
        if (r.name == "first's box under its body" || r.name == "first's box away from the item")
            math_mat4_f64_translation(yard.first_zone.get()->world_matrix) = {10.0, 0.0, 0.0};
        if (r.name == "first's block let go")
            yard.first_zone.reset(nullptr);
        if (r.name == "first's pool gone")
            yard.first->coal_island = nullptr;
        // Taken after the setup, so the five iron of the full row do not count as collected.
        const int64_t first_before = yard.first_pool.get_total();
        dynamic_object_data& record = yard.item(r.kind, r.at);

        server_collect_into_hoppers(yard.sources, yard.session);

        EXPECT_EQ(yard.first_pool.get_total() - first_before, r.expected == where::first ? 1 : 0);
        EXPECT_EQ(yard.second_pool.get_total(), r.expected == where::second ? 1 : 0);
        EXPECT_EQ(record.destroy_pending, r.expected != where::nowhere);
        EXPECT_EQ(yard.sources.loose_resources.size(), r.expected == where::nowhere ? 1u : 0u);
        EXPECT_EQ(hopper_yard::hopper_events(*yard.remote).size(), r.expected == where::nowhere ? 0u : 1u);
        // Only the released zone leaves the registry; a hopper without a pool is passed over but
        // stays registered.
        EXPECT_EQ(yard.sources.intake_zones.size(), r.name == "first's block let go" ? 1u : 2u);
    }
}

// The item lies inside both boxes, so only the released handle can keep it from being counted. Its
// record must stay untouched, with destroy_pending still false, even though the registry entry is
// removed.
TEST(hopper_intake, an_item_its_record_let_go_is_dropped_uncounted)
{
    hopper_yard yard;
    dynamic_object_data& record = yard.item(0, {0.0, 0.0, 0.0});
    record.resource_source.reset(nullptr);
    server_collect_into_hoppers(yard.sources, yard.session);
    EXPECT_TRUE(yard.sources.loose_resources.empty());
    EXPECT_EQ(yard.first_pool.get_total(), 0);
    EXPECT_FALSE(record.destroy_pending);
}
