/*
 * Checks how attach and detach events for seats, ladders, grips, following, carrying and dragging
 * change live objects, their saved attachment records and the script callbacks. The fixture
 * borrows one shared session world, puts a recording script dispatcher into it and notes the ids
 * of the objects it makes. Some tests queue events in a list and send it through the applier as
 * host or client; others call c_game_state_logic directly. They then compare both ends of a link,
 * the saved reference and the recorded callback lines. Since the world outlives a test, whatever
 * is changed in it has to be put back before the next test or loop pass.
 */
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_interactable_label.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/attachments/character_carry.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/characters/attachments/creature_carry.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"

#include "support/document_text.h"
#include "support/host_flag.h"
#include "support/recording_script_dispatch.h"
#include "support/session_event_appliers.h"
#include "support/session_world.h"
#include "support/world_content_flag.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The attachment appliers on the start island with the test boat afloat, in real physics:
// survivors, a creature, sea animals and props made live on the boat's deck, the events
// applied through the routing as the host applies its own list and as a client applies the
// list it read, with the scripts' callbacks written down.

namespace
{

// No vehicle has this id: a seat event for it names a vehicle still loading.
constexpr uint32_t attach_loading_vehicle = 0xFFFFFF00u;
// A player that joins only for the grip events.
constexpr uint16_t attach_grip_peer = 9;

class attachment_appliers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = &test_session_world::shared();
        ASSERT_TRUE(session->awake) << "the character or the boat never woke";
        c_scene& world = session->world();
        kept_scripts = world.scripts;
        // The world now points at a member of this fixture, so TearDown has to put the old pointer
        // back before the fixture is destroyed.
        world.scripts = &scripts;
        deck = session->boat_point(journey_boat_layout::seat_at);
        // Raises the reference point 1.5 above the seat; at() then spreads the made objects from
        // here.
        deck.y += 1.5;
    }

    void TearDown() override
    {
        // The old dispatcher goes back first, so callbacks raised while the objects are removed no
        // longer reach the recorder.
        session->world().scripts = kept_scripts;
        remove_made();
    }

    // The objects made here leave the shared world.
    void remove_made()
    {
        c_scene& world = session->world();
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            world.dynamic_objects.remove_object(&session->journey->resources, &world.physics, &world.radios, *it);
        // Emptying the list lets a test call this at the end of a loop pass and TearDown call it
        // again without removing an id twice.
        made.clear();
        // Physics settles the removals first; the labels and callbacks gathered up to here are
        // then thrown away, so the next pass counts from zero.
        world.physics.apply_queued_events();
        drain_labels();
        scripts.calls.clear();
    }

    // Steps run along the world's x axis, not the boat's: at(3.0) is deck.x + 3.0 whichever way
    // the boat faces. Callers give their objects different steps to keep them apart.
    mm_mat4_f64 at(double step, double up = 0.0) const
    {
        mm_mat4_f64 transform;
        math_mat4_f64_translation(transform) = {deck.x + step, deck.y + up, deck.z};
        return transform;
    }

    dynamic_object_data* live(dynamic_object_data* record)
    {
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // function that returns a pointer.
        EXPECT_NE(record, nullptr);
        if (record == nullptr)
            return nullptr;
        c_scene& world = session->world();
        // The id is noted before the record is made live, so cleanup also covers a record whose
        // instance never appeared.
        made.push_back(record->id);
        world.dynamic_objects.make_live(record,
                                        world.object_instantiation_context(&session->platform.file_system,
                                                                           &session->journey->resources,
                                                                           &world.tick_players));
        world.physics.apply_queued_events();
        EXPECT_NE(record->instance, nullptr);
        return record;
    }

    c_scene_object_character& survivor(double step)
    {
        dynamic_object_data* record = live(session->world().dynamic_objects.add_character(at(step), 1, 0, 0, 0.0f, 0.0f));
        // The reference points into the live instance and is good only until remove_made takes the
        // object out.
        return *record->instance->character;
    }

    c_scene_object_creature& creature(double step)
    {
        // The flag object lives until the function returns, so it covers both adding the creature
        // and making it live.
        world_content_flag arid(world_content_arid);
        dynamic_object_data* record = live(session->world().dynamic_objects.add_creature(1.0f, at(step), 1));
        return *record->instance->creature;
    }

    // A crate unless told otherwise.
    c_scene_object_movable& prop(double step, e_dynamic_object_type type = e_dynamic_object_type(3),
                                 uint32_t segments = 0, double up = 0.0)
    {
        dynamic_object_data* record = session->world().dynamic_objects.add_object(at(step, up), type);
        session->world().dynamic_objects.unregister_object(record);
        // The segment count is written before live(), so it is already in place when the instance
        // is made. The drill rod test passes 3; the crates keep 0.
        record->drill_segments = segments;
        live(record);
        return *record->instance->object;
    }

    // Every event of the list through the routing: on the host as queued, on a client as
    // read back from the bytes the host wrote.
    void apply(c_game_state_logic& logic, c_server_to_client_event_list& list, bool host)
    {
        applier.apply(logic, list, host);
    }

    // The labels the appliers sent to the main thread since the last call.
    uint32_t drain_labels()
    {
        // Events of other kinds are popped and dropped without being counted. On an empty queue
        // the pointer stays null, and deleting null does nothing.
        uint32_t labels = 0;
        // The queue deletes the holder's event at the next pop; the last one is ours.
        c_event_logic_to_game* raised = nullptr;
        while (applier.logic_to_game.try_pop(raised))
            labels += raised->get_type() == c_event_logic_to_game_set_interactable_label::event_kind ? 1u : 0u;
        delete raised;
        return labels;
    }

    c_scene_vehicle_component_seat& boat_seat() const
    {
        return *session->journey->boat_body()->find_component_at_voxel(journey_boat_layout::seat_at)->as_seat();
    }

    // Builds the tail that the recorder's seat lines end with: the vehicle id, a space and the
    // seat's display name. A boat with id 12 and a seat shown as Helm would give "12 Helm".
    std::string seat_text() const
    {
        mm_string name;
        boat_seat().get_display_name(name);
        return std::to_string(session->journey->boat_id) + " " + name.c_str();
    }

    // Events name a character by the id of its owner record, so tests go through this and not
    // through the live object.
    static uint32_t id_of(const c_scene_object_character& character) { return character.owner_record->id; }

    test_session_world* session = nullptr;
    c_script_operators_base* kept_scripts = nullptr;
    test_recording_script_dispatch scripts;
    // Built together with the fixture, before SetUp runs, so it asks for the shared world itself:
    // the session pointer above is still null at that time.
    session_event_applier applier{test_session_world::shared(), 1};
    mm_vec3_f64 deck;
    std::vector<uint32_t> made;
};

} // namespace

TEST_F(attachment_appliers, a_carried_player_is_let_go_then_seated_and_the_unsit_pair_comes_before_leaving)
{
    using namespace journey_boat_layout;
    // Each pass makes its own three survivors and ends with remove_made, so the client pass finds
    // the seat free and nobody left over from the host pass.
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        c_scene& world = session->world();
        c_scene_object_character& carrier = survivor(2.0);
        c_scene_object_character& sitter = survivor(3.0);
        c_scene_object_character& waiting = survivor(4.0);
        // A player's character, as far as the callbacks go.
        sitter.ai_kind = 0;
        // With ai_kind 0 and a peer id the sitter gets a player line as well as a character line.
        // The seated survivor in the carrying test sets neither and gets the character line alone.
        sitter.peer_id = 7;
        character_pick_up_character(world.physics, &carrier, &sitter);
        ASSERT_EQ(sitter.carrier, &carrier);
        c_game_state_logic logic(&world);
        // Lines recorded while the survivors were made and the sitter was picked up must not count
        // towards the comparison below.
        scripts.calls.clear();

        c_server_to_client_event_list list;
        list.push_attach_character_to_seat(id_of(sitter), 0, session->journey->boat_id, 0, seat_at);
        list.push_attach_character_to_seat(id_of(waiting), 0, attach_loading_vehicle, 0, seat_at);
        apply(logic, list, host);
        EXPECT_EQ(carrier.carried, nullptr);
        // Both ends of the carry link are checked, since clearing one alone would leave a pointer
        // to a character that now sits elsewhere.
        EXPECT_EQ(sitter.carrier, nullptr);
        EXPECT_EQ(sitter.seat, &boat_seat());
        EXPECT_EQ(sitter.owner_record->attach_state.vehicle_seat.vehicle_id, session->journey->boat_id);
        const std::string name = seat_text();
        // Comparing the whole vector fixes the order, player line before character line, and also
        // proves that the waiting survivor raised no callback.
        EXPECT_EQ(scripts.lines(), (std::vector<std::string>{"onPlayerSit 7 " + name,
                                                            "onCharacterSit " + std::to_string(id_of(sitter)) + " " +
                                                                name}));
        // The seat of a vehicle still loading is kept, and nobody sits in it.
        EXPECT_TRUE(waiting.owner_record->attach_state.vehicle_seat.is_attached);
        EXPECT_EQ(waiting.owner_record->attach_state.vehicle_seat.vehicle_id, attach_loading_vehicle);
        EXPECT_EQ(waiting.seat, nullptr);

        scripts.calls.clear();
        std::vector<bool> seated_when_told;
        // The hook samples the seat pointer at the moment a callback is recorded. Two true values
        // mean that both unsit lines came while the sitter was still seated; detaching first would
        // give false.
        scripts.on_call = [&] { seated_when_told.push_back(sitter.seat != nullptr); };
        c_server_to_client_event_list leave;
        leave.push_detach_character_from_seat(0, id_of(sitter));
        leave.push_detach_character_from_seat(0, id_of(waiting));
        apply(logic, leave, host);
        // The hook holds references to locals of this pass, so it is cleared before they go out of
        // scope and before remove_made can raise more callbacks.
        scripts.on_call = nullptr;
        EXPECT_EQ(scripts.lines(), (std::vector<std::string>{"onPlayerUnsit 7 " + name,
                                                            "onCharacterUnsit " + std::to_string(id_of(sitter)) +
                                                                " " + name}));
        EXPECT_EQ(seated_when_told, (std::vector<bool>{true, true}));
        EXPECT_EQ(sitter.seat, nullptr);
        EXPECT_FALSE(sitter.owner_record->attach_state.vehicle_seat.is_attached);
        // Else the loaded vehicle would seat it after the host had it get up.
        EXPECT_FALSE(waiting.owner_record->attach_state.vehicle_seat.is_attached);
        remove_made();
    }
}

TEST_F(attachment_appliers, a_fast_travel_gets_the_seated_player_up_with_the_unsit_pair_first)
{
    using namespace journey_boat_layout;
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        c_scene& world = session->world();
        c_scene_object_character& sitter = survivor(3.0);
        sitter.ai_kind = 0;
        sitter.peer_id = 7;
        c_game_state_logic logic(&world);
        c_server_to_client_event_list sit;
        sit.push_attach_character_to_seat(id_of(sitter), 0, session->journey->boat_id, 0, seat_at);
        apply(logic, sit, host);
        // Fatal on purpose: without a seated player the travel would raise no unsit lines and the
        // later checks would say nothing about their order.
        ASSERT_EQ(sitter.seat, &boat_seat());

        dynamic_object_data* kept_focus = world.focus_object;
        // The travel event is given a position and no character id, so the sitter has to be the
        // world's focus object for the event to act on it.
        world.focus_object = sitter.owner_record;
        scripts.calls.clear();
        std::vector<bool> seated_when_told;
        scripts.on_call = [&] { seated_when_told.push_back(sitter.seat != nullptr); };
        c_server_to_client_event_list travel;
        travel.push_fast_travel(mm_vec3_f64{deck.x, deck.y + 20.0, deck.z}, false);
        apply(logic, travel, host);
        scripts.on_call = nullptr;
        // The old focus returns before remove_made, or the world would still point at the record
        // of a removed survivor.
        world.focus_object = kept_focus;
        const std::string name = seat_text();
        EXPECT_EQ(scripts.lines(), (std::vector<std::string>{"onPlayerUnsit 7 " + name,
                                                            "onCharacterUnsit " + std::to_string(id_of(sitter)) +
                                                                " " + name}));
        EXPECT_EQ(seated_when_told, (std::vector<bool>{true, true}));
        EXPECT_EQ(sitter.seat, nullptr);
        drain_labels();
        remove_made();
    }
}

TEST_F(attachment_appliers, carrying_takes_a_seated_character_out_first_and_leaves_a_carried_one)
{
    using namespace journey_boat_layout;
    c_scene& world = session->world();
    c_scene_object_character& first = survivor(2.0);
    c_scene_object_character& second = survivor(3.0);
    c_scene_object_character& carried = survivor(4.0);
    c_scene_object_character& seated = survivor(5.0);
    // Sets up the two starting states: one survivor already carried by first, and below, another
    // sitting in the boat's seat.
    character_pick_up_character(world.physics, &first, &carried);
    c_game_state_logic logic(&world);
    c_server_to_client_event_list seat;
    seat.push_attach_character_to_seat(id_of(seated), 0, session->journey->boat_id, 0, seat_at);
    apply(logic, seat, true);
    ASSERT_EQ(seated.seat, &boat_seat());
    scripts.calls.clear();

    c_server_to_client_event_list list;
    list.push_attach_character_to_character(0, id_of(second), id_of(carried));
    apply(logic, list, true);
    EXPECT_EQ(carried.carrier, &first) << "an already carried character stays with its carrier";
    EXPECT_EQ(second.carried, nullptr);
    // The saved reference changes although no live link was made: second's record names the
    // carried survivor while second.carried stays null. The target also counts as discovered.
    EXPECT_EQ(second.owner_record->attach_state.carrying_object.scene_object_id, id_of(carried));
    EXPECT_TRUE(carried.owner_record->survivor_discovered);

    std::vector<bool> seated_when_told;
    scripts.on_call = [&] { seated_when_told.push_back(seated.seat != nullptr); };
    c_server_to_client_event_list take;
    take.push_attach_character_to_character(0, id_of(second), id_of(seated));
    apply(logic, take, false);
    scripts.on_call = nullptr;
    // One line and no player line, because this survivor was never given a peer. The sample below
    // shows that it came before the seat was cleared.
    EXPECT_EQ(scripts.lines(),
              (std::vector<std::string>{"onCharacterUnsit " + std::to_string(id_of(seated)) + " " + seat_text()}));
    EXPECT_EQ(seated_when_told, std::vector<bool>{true});
    EXPECT_EQ(seated.seat, nullptr);
    EXPECT_EQ(seated.carrier, &second);
    EXPECT_EQ(second.carried, &seated);

    // A creature is taken up the same way; nobody carries itself.
    c_scene_object_character& third = survivor(6.0);
    c_scene_object_creature& pet = creature(7.0);
    c_server_to_client_event_list creature_list;
    creature_list.push_attach_character_to_character(0, id_of(third), pet.object_id);
    // This comes after the creature event on purpose of order: had it been accepted, the state and
    // the saved id checked below would name third and not the pet.
    creature_list.push_attach_character_to_character(0, id_of(third), id_of(third));
    apply(logic, creature_list, false);
    EXPECT_EQ(pet.carrier, &third);
    EXPECT_EQ(third.attachment_state, character_attachment_carrying_creature);
    EXPECT_EQ(third.owner_record->attach_state.carrying_object.scene_object_id, pet.object_id);
}

TEST_F(attachment_appliers, following_links_up_ends_and_refuses_a_ring)
{
    c_scene& world = session->world();
    c_scene_object_character& leader = survivor(2.0);
    c_scene_object_character& first = survivor(3.0);
    c_scene_object_character& second = survivor(4.0);
    // Takes the leader first and the follower second, the order in which the event holds them, and
    // sends one event in a list of its own.
    const auto follow = [&](c_game_state_logic& logic, const c_scene_object_character& l,
                            const c_scene_object_character& f, bool host) {
        c_server_to_client_event_list list;
        list.push_character_follow_character(0, id_of(l), id_of(f));
        apply(logic, list, host);
    };
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        c_game_state_logic logic(&world);
        // Making the survivors or the previous pass may have left labels in the queue; the counts
        // below need an empty start.
        drain_labels();
        follow(logic, first, first, host);
        EXPECT_EQ(first.attachment_state, character_attachment_none);
        EXPECT_EQ(drain_labels(), 0u) << "following oneself rebuilds no label";

        // L <- G, then F follows L: L <- F <- G, G starting again behind its new leader.
        follow(logic, leader, second, host);
        // A non-zero mark, so that the later check for 0 proves the progress was reset when second
        // got a new leader.
        second.ai_controller.follow_progress = 7;
        follow(logic, leader, first, host);
        EXPECT_EQ(leader.ai_controller.follow_follower, &first);
        EXPECT_EQ(first.ai_controller.follow_leader, &leader);
        EXPECT_EQ(first.ai_controller.follow_follower, &second);
        EXPECT_EQ(second.ai_controller.follow_leader, &first);
        EXPECT_EQ(second.ai_controller.follow_progress, 0u);
        EXPECT_EQ(first.attachment_state, character_attachment_following);
        EXPECT_TRUE(first.ai_controller.follow_grace);
        // Covers the two follow events since the last drain, one label event for each.
        EXPECT_EQ(drain_labels(), 2u);

        // The leader following its own follower would close a ring: nothing changes.
        follow(logic, second, leader, host);
        EXPECT_EQ(leader.attachment_state, character_attachment_none);
        EXPECT_EQ(leader.ai_controller.follow_leader, nullptr);
        EXPECT_EQ(second.ai_controller.follow_follower, nullptr);
        // The refused ring still sends one label event, unlike following oneself, which sends
        // none.
        EXPECT_EQ(drain_labels(), 1u);

        // A follower told to follow again stops: L <- G.
        follow(logic, leader, first, host);
        EXPECT_EQ(first.attachment_state, character_attachment_none);
        EXPECT_EQ(leader.ai_controller.follow_follower, &second);
        EXPECT_EQ(second.ai_controller.follow_leader, &leader);
        EXPECT_EQ(drain_labels(), 1u);
        // The survivors are shared by both passes, so the last link is undone here; the client
        // pass has to start with nobody following.
        character_stop_following(world.physics, second);
        ASSERT_EQ(leader.ai_controller.follow_follower, nullptr);
    }
}

TEST_F(attachment_appliers, ladder_and_grip_references_are_kept_or_cleared_without_the_block)
{
    c_scene& world = session->world();
    c_scene_object_character& climber = survivor(2.0);
    c_game_state_logic logic(&world);
    // A reference into the climber's record, so the checks below read the saved state as it stands
    // after each call.
    c_character_attachments& saved = climber.owner_record->attach_state;

    // A tile ladder id that no tile here holds: the reference is kept, nobody climbs.
    logic.apply_attach_character_to_ladder(id_of(climber), 0, 0, {}, 987654);
    EXPECT_TRUE(saved.scene_ladder.is_attached);
    // Saved and live state part here: the record remembers the ladder while the live pointer stays
    // null, and no callback is raised for a climb that did not begin.
    EXPECT_EQ(climber.ladder, nullptr);
    EXPECT_TRUE(scripts.calls.empty());
    // Written by hand so that the single detach below has a scene ladder and a vehicle ladder to
    // clear at once.
    saved.vehicle_ladder = c_vehicle_attachment{session->journey->boat_id, 0, {1, 2, 3}, true};
    logic.apply_detach_character_from_ladder(id_of(climber), {0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(saved.scene_ladder.is_attached);
    EXPECT_EQ(saved.scene_ladder.scene_object_id, 0u);
    EXPECT_FALSE(saved.vehicle_ladder.is_attached);
    EXPECT_EQ(saved.vehicle_ladder.vehicle_id, 0u);
    // Nobody was climbing, so clearing the references raises no callback either.
    EXPECT_TRUE(scripts.calls.empty());

    // A player's hands: the selector picks the grip; a release names no vehicle.
    mm_network_api& api = *session->journey->session;
    c_network_player* player = api.add_player(attach_grip_peer, mm_string("climber"), false, false, false);
    // Grip events name a peer, not a character; this link is how they reach the climber's record.
    player->character = climber.owner_record;
    // The first flag after the voxel picks the hand: true is right, false is left. The voxels {1,
    // 1, 1} and {2, 2, 2} differ so that a mixed-up hand would show in the checks.
    logic.apply_attach_to_handle(&api, attach_grip_peer, attach_loading_vehicle, 0, {1, 1, 1}, true, true, true);
    logic.apply_attach_to_handle(&api, attach_grip_peer, attach_loading_vehicle, 0, {2, 2, 2}, false, true, true);
    EXPECT_EQ(saved.vehicle_handle_right.voxel_position.x, 1);
    EXPECT_EQ(saved.vehicle_handle_left.voxel_position.x, 2);
    EXPECT_EQ(climber.right_handle, nullptr);
    // Releases the right hand alone; the left reference must survive until its own release below.
    logic.apply_attach_to_handle(&api, attach_grip_peer, 0, 0, {}, true, false, false);
    EXPECT_FALSE(saved.vehicle_handle_right.is_attached);
    EXPECT_TRUE(saved.vehicle_handle_left.is_attached);
    logic.apply_attach_to_handle(&api, attach_grip_peer, 0, 0, {}, false, false, false);
    EXPECT_FALSE(saved.vehicle_handle_left.is_attached);
    // The network session is shared as well, so the extra player leaves it before TearDown removes
    // the character record it points to.
    for (uint32_t i = 0; i < api.players.size(); ++i)
        if (api.players.get(i) == player)
            api.players.remove_at(i);
}

TEST_F(attachment_appliers, a_movable_held_by_a_character_stays_and_one_a_creature_holds_is_dropped_first)
{
    c_scene& world = session->world();
    c_scene_object_character& holder = survivor(2.0);
    c_scene_object_character& taker = survivor(3.0);
    c_scene_object_creature& biter = creature(4.0);
    c_scene_object_movable& held = prop(5.0);
    c_scene_object_movable& rod = prop(6.0, dynamic_object_type_drill_rod, 3);
    character_pick_up_movable(world.physics, holder, held);
    creature_pick_up_movable(world.physics, biter, rod);
    // The rod must really be in the creature's hold, or the check that it was dropped would pass
    // without testing anything.
    ASSERT_EQ(rod.creature_carrier, &biter);
    c_game_state_logic logic(&world);

    c_server_to_client_event_list list;
    list.push_pickup_movable_object(id_of(taker), held.object_id, true, {0.0f, 0.0f, 0.0f});
    // The asked z of 20 lies past the end of the rod, which is 3 * 5 = 15 long, so the grab point
    // has to be pulled back to 14.875.
    list.push_pickup_movable_object(id_of(taker), rod.object_id, true, {0.0f, 0.0f, 20.0f});
    apply(logic, list, false);
    // The first event is refused and leaves the taker's hands empty, which lets the second event
    // in the same list succeed.
    EXPECT_EQ(held.carrier, &holder);
    EXPECT_EQ(holder.carried, &held);
    EXPECT_EQ(biter.dragged_object, nullptr);
    EXPECT_EQ(rod.creature_carrier, nullptr);
    EXPECT_EQ(taker.carried, &rod);
    // Held by the last quarter metre of its far end: 3 segments of 5 m less 0.125 m.
    EXPECT_EQ(rod.grab_point.x, 0.0f);
    EXPECT_EQ(rod.grab_point.y, 0.0f);
    EXPECT_EQ(rod.grab_point.z, 14.875f);
}

TEST_F(attachment_appliers, large_animals_drag_the_boat_and_a_creature_sets_its_prey_down_above_the_ground)
{
    c_scene& world = session->world();
    c_game_state_logic logic(&world);
    struct drag_case
    {
        int32_t species;
        float scale;
    };
    // Two ways for an animal to be able to drag a vehicle: species 4 at scale 1, and species 0 at
    // scale 12.
    for (const drag_case& c : {drag_case{4, 1.0f}, drag_case{0, 12.0f}})
    {
        SCOPED_TRACE(c.species);
        dynamic_object_data* record = live(world.dynamic_objects.add_animal(c.scale, at(8.0), c.species));
        c_scene_object_animal& animal = *record->instance->animal;
        logic.apply_set_animal_dragging(record->id, session->journey->boat_id, true);
        EXPECT_EQ(animal.grabbed_body, session->journey->boat_body());
        EXPECT_NE(animal.grab_constraint, nullptr);
        // Letting go must clear the body pointer and the constraint together, since the constraint
        // ties the animal to that body.
        logic.apply_set_animal_dragging(record->id, session->journey->boat_id, false);
        EXPECT_EQ(animal.grabbed_body, nullptr);
        EXPECT_EQ(animal.grab_constraint, nullptr);
    }

    // A crate high above the deck is the ground the creature sets its prey down on.
    c_scene_object_movable& shelf = prop(20.0, e_dynamic_object_type(3), 0, 30.0);
    // The transform gives the crate's centre, so half its height is added to get the top face.
    const double shelf_top = math_mat4_f64_translation(shelf.body->get_transform()).y + 0.5 * double(shelf.size.y);
    c_scene_object_character& prey = survivor(2.0);
    c_scene_object_creature& biter = creature(3.0);
    // The same call that tied an animal to the boat takes a character id here, and the link shows
    // up as dragged_object and in the prey's saved record.
    logic.apply_set_animal_dragging(biter.object_id, id_of(prey), true);
    EXPECT_EQ(biter.dragged_object, &prey);
    EXPECT_EQ(prey.owner_record->attach_state.animal.scene_object_id, biter.object_id);
    // Half a metre over the crate's top: the ray from 0.8 m above to 0.8 m below finds it
    // past the prey's own bodies.
    const mm_vec3_f64 shelf_at = math_mat4_f64_translation(shelf.body->get_transform());
    // Placed at top + 0.5, the prey's ray runs from top + 1.3 down to top - 0.3 and so crosses the
    // crate's top face.
    prey.set_position(&world.physics, shelf_at.x, shelf_top + 0.5, shelf_at.z);
    // The release passes id 0, so the creature has to find its prey through its own link.
    logic.apply_set_animal_dragging(biter.object_id, 0, false);
    EXPECT_EQ(biter.dragged_object, nullptr);
    EXPECT_FALSE(prey.owner_record->attach_state.animal.is_attached);
    // The prey ends 0.8 above the surface the ray hit, not at the 0.5 where it was let go. The
    // small tolerance allows for rounding.
    EXPECT_NEAR(math_mat4_f64_translation(prey.transform).y, shelf_top + 0.8, 1e-3);
}
