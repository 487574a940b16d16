/*
 * Steps held items tick by tick and checks what they spend, send and leave in the world. Most
 * tests put items into emptied slots of a live player, call held_equipment_tick through tick(),
 * and read the charge, the requests and the character's state; the last one uses loose_item_tick
 * for items lying on the ground. Several rules depend on who is stepping: the local holder or
 * another peer's character, the host or a client. The players, the world lists and the item table
 * are shared, so the fixture or the test itself puts back what it changed.
 */
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/world_content_flags.h"
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/held_equipment_tick.h"
#include "game/session/equipment/session_tick_held_equipment.h"
#include "game/session/equipment/whistle_signals.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_inventory_ui_compass.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/session_applier_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Held items that keep working between presses, on the start island's own player and the
// other peer's player, live in real physics.

namespace
{

class held_equipment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.targets.live()) << "the targets never came live";
        kept = own().inventory_data;
        kept_other = other().inventory_data;
        // Both players start with empty slots, so the charge spent and the requests counted come
        // from the items a test puts there.
        for (uint32_t i = 0; i < c_character_inventory::slot_count; ++i)
        {
            own().inventory_data.slots[i] = c_inventory_item();
            other().inventory_data.slots[i] = c_inventory_item();
        }
        character().is_local = true;
        rig.sent().clear();
        rig.posted();
    }
    void TearDown() override
    {
        // gtest runs this even when SetUp failed, and then there are neither saved inventories nor
        // live players to restore.
        if (!rig.targets.live())
            return;
        own().inventory_data = kept;
        other().inventory_data = kept_other;
        // Both characters are reset because some tests also step the other player. Beacon, jet
        // strip and radio link are things a tick leaves on the character or its record, and they
        // would otherwise reach into the next test.
        for (c_scene_object_character* c : {&character(), &other_character()})
        {
            c->submersion = 0.0f;
            c->fire_countdown = 0;
            c->recoil_offset = {0.0f, 0.0f, 0.0f};
            c->whistle_blasts.clear();
            c->whistle_queue_time = 0.0f;
            c->owner_record->is_parachute_open = false;
            c->owner_record->item_transponder.reset(nullptr);
            c->jet_strip.reset(nullptr);
            c->radio_link.channel = -1;
            c->radio_link.power = 0.0f;
            c->value_out.value = 0.0f;
        }
        rig.logic.hovered_component = nullptr;
        rig.sent().clear();
        rig.posted();
    }

    dynamic_object_data& own() const { return *rig.targets.own(); }
    dynamic_object_data& other() const { return *rig.targets.other(); }
    c_scene_object_character& character() const { return *own().instance->character; }
    c_scene_object_character& other_character() const { return *other().instance->character; }
    mm_network_api& session() const { return *rig.targets.session.journey->session; }
    c_scene& world() const { return rig.world(); }

    // Runs one step for the given character. It covers more than the selected slot: the water test
    // has a strobe in slot 2 and a transponder in slot 3 react in the same tick.
    void tick(c_scene_object_character& c)
    {
        held_equipment_tick(rig.logic, rig.targets.session.journey->resources, session(), &c, rig.logic_to_game);
    }
    void tick() { tick(character()); }

    // Replaces the slot with a new item and also selects it, so after several calls the last one
    // is in hand. The reference points into the live record and shows what later ticks do to the
    // item.
    c_inventory_item& put(dynamic_object_data& record, uint32_t slot_index, uint32_t kind, float charge, int32_t uses,
                          bool active)
    {
        c_inventory_item& slot = record.inventory_data.slots[slot_index];
        slot = c_inventory_item(kind);
        slot.oxygen = charge;
        slot.uses = uses;
        slot.is_active = active;
        record.inventory_data.selected_slot = slot_index;
        record.inventory_data.empty_hand = false;
        return slot;
    }
    c_inventory_item& put(uint32_t slot_index, uint32_t kind, float charge, int32_t uses, bool active)
    {
        return put(own(), slot_index, kind, charge, uses, active);
    }

    uint32_t sent_of_kind(uint32_t kind) const
    {
        uint32_t n = 0;
        for (uint32_t k : rig.sent_kinds())
            n += k == kind ? 1 : 0;
        return n;
    }

    session_applier_rig rig;
    c_character_inventory kept;
    c_character_inventory kept_other;
};

} // namespace

TEST_F(held_equipment, a_kind_without_a_drain_time_never_runs_down)
{
    // A reference into the item table itself, not a copy. The change to drain_seconds below is
    // seen by everything that reads this row, hence the saved value.
    c_item_data& row = c_item_data::get(c_item_data::item_equipment_flashlight);
    const float kept_seconds = row.drain_seconds;
    // The expected charge below is divided by this value, and the first half of the test needs an
    // item that does run down.
    ASSERT_GT(kept_seconds, 0.0f);
    const uint32_t rate = world().clock.get_rate();
    c_inventory_item& slot = put(3, c_item_data::item_equipment_flashlight, 50.0f, 0, true);
    for (int i = 0; i < 60; ++i)
        tick();
    // Capacity divided by drain time is the loss per second, and the rate scales it to the 60
    // ticks run here. The rate is read from the clock, so the check holds at another clock rate
    // too.
    EXPECT_NEAR(slot.oxygen, 50.0f - float(rate) * row.charge_capacity / kept_seconds, 1e-3f)
        << "a second of light uses a second's share of the battery";

    // A drain time of zero stands for an item that does not run down: after the same 60 ticks the
    // charge must be exactly 50 and the light still on.
    row.drain_seconds = 0.0f;
    slot.oxygen = 50.0f;
    for (int i = 0; i < 60; ++i)
        tick();
    // Restored before the checks, so the table is whole again whatever they find.
    row.drain_seconds = kept_seconds;
    EXPECT_EQ(slot.oxygen, 50.0f);
    EXPECT_TRUE(slot.is_active);
}

TEST(whistle_signals, the_newest_signals_decide)
{
    struct row
    {
        std::vector<uint8_t> signals;
        e_whistle_command command;
    };
    // The rows fit a rule that looks at the last two signals: 0, 0 means follow, a pair with one 1
    // in it means stay, and fewer than two give no command. So {1, 0, 0} follows, as its older 1
    // no longer counts, while {0, 1, 0} stays.
    const std::vector<row> rows = {
        {{0, 0}, whistle_command_follow},
        {{1, 0, 0}, whistle_command_follow},
        {{0, 0, 1}, whistle_command_stay},
        {{0}, whistle_command_none},
        {{}, whistle_command_none},
        {{0, 1, 0}, whistle_command_stay},
    };
    for (const row& r : rows)
    {
        // Pushed in list order, so the last number of a row is the newest signal.
        mm_queue<uint8_t> queue;
        for (uint8_t s : r.signals)
            queue.push_back(s);
        EXPECT_EQ(whistle_signals_command(queue), r.command) << r.signals.size() << " signals";
    }
}

TEST_F(held_equipment, a_dog_within_reach_hears_the_whistle)
{
    dynamic_object_data& dog_record = *rig.targets.creature();
    c_scene_object_creature& dog = *dog_record.instance->creature;
    creature_type_info* kept_kind = dog.type_info;
    const mm_mat4_f64 kept_at = dog_record.transform;
    // The creature is given a type that obeys commands for this test, and the assertion below
    // makes sure that it does. Its own type and place are put back at the end.
    dog.type_info = creature_types_get(18);
    ASSERT_NE(dog.type_info, nullptr);
    ASSERT_TRUE(dog.has_type_flag(creature_flag_obeys_commands));

    struct row
    {
        // The dog is set to state 2 before each row, so a 2 here means that it did not react.
        // State 4 with the player as target is following, and state 0 is staying. At 30 it hears
        // the whistle, at 40 it does not.
        double distance;
        std::vector<uint8_t> signals;
        int32_t state;
        bool targets_player;
    };
    const std::vector<row> rows = {
        {30.0, {0, 0}, 4, true},
        {30.0, {1, 0, 0}, 4, true},
        {30.0, {0, 0, 1}, 0, false},
        {30.0, {0}, 2, false},
        {40.0, {0, 0}, 2, false},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.distance);
        dog_record.transform = character().transform;
        dog_record.transform.m[12] += r.distance;
        // A known start for each row; without it a dog still following from the row before would
        // pass for one that had just obeyed.
        dog.set_behaviour_state(2);
        dog.set_target_id(c_scene_object_creature::no_id);
        for (uint8_t s : r.signals)
            character().whistle_blasts.push_back(s);
        // The wait starts from zero with the blasts already queued. The 50 ticks are enough for
        // them to be judged and dropped, which the empty queue below confirms, even when they gave
        // no command.
        character().whistle_queue_time = 0.0f;
        for (int i = 0; i < 50; ++i)
            tick();
        EXPECT_EQ(dog.state, r.state);
        EXPECT_EQ(dog.target_id == own().id, r.targets_player);
        EXPECT_EQ(character().whistle_blasts.size(), 0u) << "the queue is empty afterwards";
    }
    dog.type_info = kept_kind;
    dog_record.transform = kept_at;
    dog.set_behaviour_state(0);
}

TEST_F(held_equipment, the_locator_pulses_by_the_nearest_transponder_and_tells_only_remote_peers)
{
    // The world's own transponders are moved aside, as a nearer one would decide the pulse rate.
    // They are moved back at the end.
    mm_queue<mm_shared_data<vehicle_world_transponder>> kept_list = std::move(world().sources.transponders);
    // This peer's own loopback player hears the pulse in its world; only the others are told.
    c_network_peer* loopback = session().find_peer(0);
    ASSERT_NE(loopback, nullptr);
    ASSERT_TRUE(loopback->is_local);
    // Stays true only if the loopback peer is not yet in the joined list. It is then added for
    // this test and removed again, so that the list really has a local peer to be passed over.
    bool loopback_added = true;
    for (c_network_peer* peer : session().joined_peers)
        loopback_added = loopback_added && peer != loopback;
    if (loopback_added)
    {
        session().joined_peers.push_back(loopback);
    }
    // Events for a peer are collected in its current update, so each one needs an update before
    // the first tick. The pointers are cleared again after the rows.
    for (c_network_peer* peer : session().joined_peers)
        peer->current_update = peer->outgoing_batched.push_server_to_client_update(3000000, 0);

    struct row
    {
        double distance;
        // Bounds on the pulses each remote peer receives. At distances 0 and 50 the rate is 1, so
        // 600 / 10 = 60 are expected and 58 to 62 allowed; at 950 it is 0.1, so 600 / 100 = 6,
        // with 5 to 7 allowed.
        uint32_t low;
        uint32_t high;
    };
    // 600 ticks: a rate of 1 pulses every 10 ticks, 0.1 about every 100.
    const std::vector<row> rows = {{0.0, 58, 62}, {50.0, 58, 62}, {950.0, 5, 7}};
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.distance);
        mm_shared_data<vehicle_world_transponder> beacon = world().sources.add_item_transponder(0xfff0u);
        beacon.get()->position = math_mat4_f64_translation(character().transform);
        beacon.get()->position.x += r.distance;
        put(2, c_item_data::item_equipment_radio_signal_locator, 1000.0f, 0, true);
        // Progress towards the next pulse carries over between ticks, so the part left by the
        // previous row would shift this row's count.
        rig.logic.locator_pulse_progress = 0.0f;
        uint32_t remote = 0;
        uint32_t own_peer = 0;
        for (int i = 0; i < 600; ++i)
        {
            tick();
            for (c_network_peer* peer : session().joined_peers)
            {
                for (const c_server_to_client_event* event : peer->current_update->events.events)
                    if (event->kind == c_server_to_client_event_transponder_locator_pulse::event_kind)
                        ++(peer->is_local ? own_peer : remote);
                // Emptied after each tick, or the same pulse would be counted again on every later
                // one.
                peer->current_update->events.events.clear();
            }
        }
        const uint32_t remotes = [&] {
            uint32_t n = 0;
            for (c_network_peer* peer : session().joined_peers)
                n += peer->is_local ? 0 : 1;
            return n;
        }();
        // Guards the divisions below and makes sure that there is somebody to tell.
        ASSERT_GT(remotes, 0u);
        // An average per remote peer in whole numbers: with two peers, 120 events give 60.
        EXPECT_GE(remote / remotes, r.low);
        EXPECT_LE(remote / remotes, r.high);
        EXPECT_EQ(own_peer, 0u) << "the holder's peer hears the pulse itself";
        // Leaves the next row with its own beacon alone; otherwise the one at distance 0 would
        // remain the nearest.
        world().sources.transponders.clear();
    }
    for (c_network_peer* peer : session().joined_peers)
        peer->current_update = nullptr;
    if (loopback_added)
        session().joined_peers.remove_value(loopback);
    world().sources.transponders = std::move(kept_list);
}

TEST_F(held_equipment, the_geiger_counter_shows_the_reading_in_whole_steps_up_to_5)
{
    // Part of a step counts as a whole one, so 0.2 shows 1; 7 is held at 5; and 0 shows 0. The
    // display starts at -1, so that even the 0 has to be written by the tick.
    for (const auto& [reading, shown] : std::vector<std::pair<float, int32_t>>{{0.2f, 1}, {7.0f, 5}, {0.0f, 0}})
    {
        SCOPED_TRACE(reading);
        mm_shared_data<vehicle_world_radiation_source> source;
        // With a zero reading no source is added and the handle stays empty, which is why the
        // clean-up below tests it for null.
        if (reading > 0.0f)
            source = world().sources.add_radiation_source(math_mat4_f64_translation(character().transform), reading,
                                                          nullptr);
        c_inventory_item& slot = put(2, c_item_data::item_equipment_geiger_counter, 1000.0f, -1, true);
        tick();
        EXPECT_EQ(slot.uses, shown);
        auto& listed = world().sources.radiation_sources;
        // Removes just this row's source. Running from the end keeps the remaining indexes right
        // after an erase, and testing before the decrement stops the unsigned index at 0 without
        // wrapping.
        for (uint32_t i = listed.size(); i-- > 0;)
            if (source.get() != nullptr && listed.get(i).get() == source.get())
                listed.erase(i);
    }
}

TEST_F(held_equipment, water_switches_strobes_on_and_off_and_transponders_only_on)
{
    c_inventory_item& strobe = put(2, c_item_data::item_equipment_strobe_light, 1000.0f, 1, false);
    c_inventory_item& transponder = put(3, c_item_data::item_equipment_transponder, 1000.0f, 1, false);
    // A dry tick first: it shows that nothing switches on by itself, and the next tick then sees
    // the holder go from dry to wet.
    tick();
    EXPECT_FALSE(strobe.is_active);
    character().submersion = 0.4f;
    tick();
    EXPECT_TRUE(strobe.is_active) << "on the tick the holder enters the water";
    EXPECT_TRUE(transponder.is_active);
    ASSERT_NE(own().item_transponder.get(), nullptr) << "the host keeps the transponder's beacon";
    EXPECT_TRUE(own().item_transponder.get()->active);
    // Leaving the water is a change as well. It switches the strobe off, but the transponder keeps
    // running and goes on spending its charge.
    character().submersion = 0.0f;
    tick();
    EXPECT_FALSE(strobe.is_active) << "off the tick it leaves";
    EXPECT_TRUE(transponder.is_active);
    EXPECT_LT(transponder.oxygen, 1000.0f);
}

TEST_F(held_equipment, only_the_local_landing_asks_to_close_the_parachute)
{
    for (c_scene_object_character* c : {&other_character(), &character()})
    {
        dynamic_object_data& record = *c->owner_record;
        // The same steps are run for a remote and for the local character, so this flag is what
        // separates the two expected counts.
        c->is_local = c == &character();
        put(record, 10, c_item_data::item_outfit_parachute, 0.0f, 1, true);
        record.is_parachute_open = true;
        // Being in the water counts as a landing here. The local character asks on each of the two
        // ticks, the remote one not at all.
        c->submersion = 0.3f;
        rig.sent().clear();
        tick(*c);
        tick(*c);
        EXPECT_EQ(sent_of_kind(c_client_to_server_request_set_parachute_open::request_kind), c->is_local ? 2u : 0u);
        EXPECT_FALSE(record.is_parachute_active);
    }
}

TEST_F(held_equipment, a_dry_torch_goes_out_in_water_and_the_underwater_one_repairs_the_aimed_block)
{
    c_scene_vehicle_body* boat = rig.targets.session.journey->boat_body();
    ASSERT_NE(boat, nullptr);
    ASSERT_GT(boat->components.size(), 0u);
    // The block aimed at. It is set before both torches, so the dry one's lack of requests is due
    // to the water and not to a missing target.
    rig.logic.hovered_component = boat->components.get(0);
    character().submersion = 0.5f;

    // Its charge must stay at exactly 3, so the check for water comes before the spending.
    c_inventory_item& dry = put(2, c_item_data::item_equipment_welding_torch, 3.0f, 0, true);
    tick();
    EXPECT_FALSE(dry.is_active);
    EXPECT_EQ(dry.oxygen, 3.0f) << "it goes out without spending";
    EXPECT_EQ(sent_of_kind(c_client_to_server_request_repair_vehicle::request_kind), 0u);

    rig.sent().clear();
    // The dry torch still lies in slot 2, but it went out, so the repair counted below belongs to
    // this one.
    c_inventory_item& wet = put(3, c_item_data::item_equipment_underwater_welding_torch, 3.0f, 0, true);
    tick();
    EXPECT_TRUE(wet.is_active);
    EXPECT_LT(wet.oxygen, 3.0f);
    ASSERT_EQ(sent_of_kind(c_client_to_server_request_repair_vehicle::request_kind), 1u)
        << "a whole unit burnt repairs once";
    for (const c_client_to_server_request* request : rig.sent())
        if (request->kind == c_client_to_server_request_repair_vehicle::request_kind)
        {
            EXPECT_EQ(static_cast<const c_client_to_server_request_repair_vehicle*>(request)->vehicle_id,
                      boat->group->vehicle_id);
        }
    // Requests are not cleared before this second tick, so the count of 1 means that no new one
    // was sent. The first tick burnt into a whole unit from 3.0, and the second stays within the
    // same unit.
    tick();
    EXPECT_EQ(sent_of_kind(c_client_to_server_request_repair_vehicle::request_kind), 1u);
}

TEST_F(held_equipment, automatic_weapons_fire_while_held_unless_there_is_a_ceasefire)
{
    const uint32_t kept_content = world().active_content;
    world().active_content |= world_content_weapons;
    struct row
    {
        uint32_t kind;
        bool ceasefire;
        int ticks;
        int32_t shots;
    };
    // A countdown spaces the shots. It starts at 0, so the first tick can fire; 3 shots in 9 ticks
    // then fit a gap of 3 or 4 ticks, and 2 shots in 14 ticks a gap of 7 to 13.
    const std::vector<row> rows = {
        {c_item_data::item_equipment_smg, true, 9, 0},
        {c_item_data::item_equipment_smg, false, 9, 3},
        {c_item_data::item_equipment_rifle, false, 14, 2},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.kind);
        game_settings_get_game_mode_settings().ceasefire = r.ceasefire;
        // Left over from the row before, the countdown would delay the first shot and the recoil
        // would satisfy the check for a kick without any shot.
        character().fire_countdown = 0;
        character().recoil_offset = {0.0f, 0.0f, 0.0f};
        c_inventory_item& weapon = put(1, r.kind, 0.0f, 20, true);
        for (int i = 0; i < r.ticks; ++i)
        {
            // Firing and counting down are separate steps. With this call alone the countdown
            // would not fall, and a weapon would stop after its first shot.
            tick();
            // The countdown runs down in the held items' own step.
            session_tick_held_items(rig.logic, session(), rig.logic_to_game);
        }
        EXPECT_EQ(weapon.uses, 20 - r.shots);
        EXPECT_TRUE(weapon.is_active) << "the trigger stays held";
        if (r.shots > 0)
        {
            // Negative y is upwards for the recoil offset, which started at zero for this row.
            EXPECT_LT(character().recoil_offset.y, 0.0f) << "each shot kicks up";
        }
        rig.sent().clear();
    }
    game_settings_get_game_mode_settings().ceasefire = false;
    world().active_content = kept_content;
}

TEST_F(held_equipment, an_extinguisher_sprays_one_jet_a_run_on_every_peer_spent_by_its_holder)
{
    c_inventory_item& extinguisher = put(2, c_item_data::item_equipment_fire_extinguisher, 100.0f, 0, true);
    const uint32_t strips_before = world().jet_effects.strips.size();
    tick();
    ASSERT_NE(character().jet_strip.get(), nullptr);
    // A plain pointer that does not keep the strip alive. It is compared and read again after the
    // character has let go of its own handle, so it relies on the world's list, which grew by one,
    // still holding the strip.
    c_jet_strip* first = character().jet_strip.get();
    tick();
    EXPECT_EQ(character().jet_strip.get(), first) << "one strip for the whole run";
    EXPECT_EQ(world().jet_effects.strips.size(), strips_before + 1);
    EXPECT_GT(first->points.size(), 0u);
    EXPECT_LT(extinguisher.oxygen, 100.0f);

    extinguisher.is_active = false;
    tick();
    EXPECT_EQ(character().jet_strip.get(), nullptr);
    // The character drops its handle and the strip is marked as released in the same tick, so the
    // next run cannot add points to it.
    EXPECT_EQ(first->released, 1) << "closed on the first tick without spray";

    extinguisher.is_active = true;
    tick();
    ASSERT_NE(character().jet_strip.get(), nullptr);
    EXPECT_NE(character().jet_strip.get(), first) << "the next run starts a new strip";

    // Another peer's character sprays here too, from its own contents untouched.
    c_inventory_item& theirs = put(other(), 2, c_item_data::item_equipment_fire_extinguisher, 100.0f, 0, true);
    // For a character that is not local the spray is shown but the charge is left alone, as its
    // holder's own peer accounts for it.
    other_character().is_local = false;
    tick(other_character());
    EXPECT_NE(other_character().jet_strip.get(), nullptr);
    EXPECT_EQ(theirs.oxygen, 100.0f);
}

TEST_F(held_equipment, the_compass_reports_the_heading_of_the_local_view_only)
{
    const mm_mat3 kept_view = rig.logic.view_rotation_smoothed;
    put(2, c_item_data::item_equipment_compass, 0.0f, 0, true);
    // Turns about the vertical, in degrees, and the whole degrees shown.
    for (const auto& [yaw, heading] :
         std::vector<std::pair<double, int32_t>>{{0.0, 0}, {30.5, 30}, {180.5, 180}, {-89.5, 270}})
    {
        SCOPED_TRACE(yaw);
        const double t = yaw * 3.14159265358979 / 180.0;
        mm_mat3& view = rig.logic.view_rotation_smoothed;
        const float c = float(std::cos(t));
        const float s = float(std::sin(t));
        // A rotation about the vertical axis, written column by column in the order the matrix
        // stores its nine values.
        const float columns[9] = {c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c};
        std::copy(std::begin(columns), std::end(columns), view.m);
        std::vector<int32_t> shown;
        rig.on_posted = [&](const c_event_logic_to_game& event) {
            if (event.get_type() == c_event_logic_to_game_update_inventory_ui_compass::event_kind)
                shown.push_back(static_cast<const c_event_logic_to_game_update_inventory_ui_compass&>(event).heading);
        };
        tick();
        rig.posted();
        // Fatal, since shown[0] is read next. It also demands exactly one compass event per tick.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], heading);
    }
    character().is_local = false;
    tick();
    EXPECT_TRUE(rig.posted().empty()) << "another peer's compass shows nothing here";
    // The handler above refers to shown, a local of the loop body that is gone by now. It is
    // replaced before TearDown calls posted() again.
    rig.on_posted = [](const c_event_logic_to_game&) {};
    rig.logic.view_rotation_smoothed = kept_view;
}

TEST_F(held_equipment, the_radio_talks_on_its_channel_and_listens_while_a_signal_comes_in)
{
    // tuned is the channel the link must have after one tick, with -1 for switched off. spends
    // says whether the battery loses charge, which takes both a working channel and something to
    // send or hear.
    struct row
    {
        const char* what;
        int32_t channel;
        float charge;
        bool talking;
        float signal;
        int32_t tuned;
        bool spends;
    };
    const std::vector<row> rows = {
        {"talking", 5, 100.0f, true, 0.0f, 5, true},
        {"listening to nothing", 5, 100.0f, false, 0.0f, 5, false},
        {"listening to a signal", 5, 100.0f, false, 1.0f, 5, true},
        {"without a channel", -1, 100.0f, true, 0.0f, -1, false},
        {"with a flat battery", 5, 0.0f, true, 0.0f, -1, false},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.what);
        c_inventory_item& radio = put(2, c_item_data::item_equipment_radio, r.charge, r.channel, r.talking);
        // The incoming signal is read from the character's value_out. With 0 the radio stays tuned
        // but listens for free; with 1 it spends.
        character().value_out.value = r.signal;
        tick();
        const radio_endpoint& link = character().radio_link;
        EXPECT_EQ(link.channel, r.tuned);
        EXPECT_EQ(link.power > 0.0f, r.tuned != -1);
        // The transmit flag is compared only for a tuned link: the two rows that end at -1 are
        // talking, but have no channel to send on.
        if (r.tuned != -1)
        {
            EXPECT_EQ(link.transmit != 0, r.talking);
        }
        EXPECT_EQ(radio.oxygen < r.charge, r.spends);
    }
}

// An item lying in the world: a transponder keeps its beacon at the item on the host, a
// strobe runs down there; a peer that does not host spends nothing.
TEST_F(held_equipment, items_lying_in_the_world_run_down_and_keep_their_beacon_on_the_host)
{
    c_scene& w = world();
    mm_mat4_f64 placed = character().transform;
    placed.m[12] += 3.0;
    // Creates a live equipment object holding an item of the given kind. The item is filled in
    // before make_live, so the instance is made from a complete record, and the queued physics
    // events are applied before the caller uses it.
    auto lay = [&](uint32_t kind) {
        dynamic_object_data* record = w.dynamic_objects.add_object(placed, dynamic_object_type_equipment);
        record->item_data = c_inventory_item(kind);
        record->item_data.oxygen = 100.0f;
        record->item_data.uses = 1;
        record->item_data.is_active = true;
        w.dynamic_objects.unregister_object(record);
        w.dynamic_objects.make_live(record, w.object_instantiation_context(&rig.targets.session.platform.file_system,
                                                                           &rig.targets.session.journey->resources,
                                                                           &w.tick_players));
        w.physics.apply_queued_events();
        return record;
    };
    dynamic_object_data* transponder = lay(c_item_data::item_equipment_transponder);
    dynamic_object_data* strobe = lay(c_item_data::item_equipment_strobe_light);
    ASSERT_NE(transponder->instance, nullptr);
    ASSERT_NE(strobe->instance, nullptr);

    {
        // Makes this peer a client until the closing brace. The same two calls then leave both
        // charges at 100 and create no beacon, while after the brace they spend and one appears.
        host_flag client(false);
        loose_item_tick(rig.logic, transponder->instance->object);
        loose_item_tick(rig.logic, strobe->instance->object);
        EXPECT_EQ(transponder->item_data.oxygen, 100.0f);
        EXPECT_EQ(strobe->item_data.oxygen, 100.0f);
        EXPECT_EQ(transponder->item_transponder.get(), nullptr);
    }
    loose_item_tick(rig.logic, transponder->instance->object);
    loose_item_tick(rig.logic, strobe->instance->object);
    EXPECT_LT(transponder->item_data.oxygen, 100.0f);
    EXPECT_LT(strobe->item_data.oxygen, 100.0f);
    ASSERT_NE(transponder->item_transponder.get(), nullptr);
    EXPECT_TRUE(transponder->item_transponder.get()->active);
    // Copied before the item is switched off, since the beacon is then removed. Height is left out
    // of the comparison with the item's place.
    const mm_vec3_f64 beacon = transponder->item_transponder.get()->position;
    const mm_vec3_f64 item = math_mat4_f64_translation(transponder->instance->object->transform);
    EXPECT_EQ(beacon.x, item.x);
    EXPECT_EQ(beacon.z, item.z);

    // An inactive transponder gives up its beacon on its next tick, not at the moment the flag
    // changes.
    transponder->item_data.is_active = false;
    loose_item_tick(rig.logic, transponder->instance->object);
    EXPECT_EQ(transponder->item_transponder.get(), nullptr) << "switched off, the beacon goes";
    // An item may have no live object, so the tick has to accept null and do nothing.
    loose_item_tick(rig.logic, nullptr);

    // Both items were added to the shared world, so they are taken out by id, and the queued
    // physics events are applied so that the removal is complete when the test ends.
    for (dynamic_object_data* record : {transponder, strobe})
        w.dynamic_objects.remove_object(&rig.targets.session.journey->resources, &w.physics, &w.radios, record->id);
    w.physics.apply_queued_events();
}
