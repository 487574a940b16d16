/*
 * Checks that a character's live links to seats, ladders, handles and a carried crate follow what
 * its record names. Each test writes an attachment into the record, runs the reconciliation, and
 * then looks at the character's pointers and the script calls. Clearing the record and reconciling
 * again should let go, while a failed lookup should leave the record as it was for a later
 * attempt. The last test goes the other way and releases characters by vehicle id, without a
 * change to their records. The fixture spawns one vehicle with a seat, a handle and a ladder for
 * all of them.
 */
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/world/objects/movables/c_scene_object_movable.h"

#include "support/session_seated_world.h"

#include <gtest/gtest.h>

// The reconciliation of a character's live links with its record, and a vehicle letting go
// of its characters, on real blocks beside the test boat.

namespace
{

// These voxels are used both to spawn the blocks and to name them in records, so the two cannot
// drift apart.
constexpr mm_vec3_s32 reconcile_seat_at{0, 0, 0};
constexpr mm_vec3_s32 reconcile_handle_at{4, 0, 0};
constexpr mm_vec3_s32 reconcile_ladder_at{8, 0, 0};

class attachment_reconciliation : public session_seated_world_test
{
protected:
    void SetUp() override
    {
        session_seated_world_test::SetUp();
        // A fatal assertion in the base setup only returns from that function. Without this check
        // the spawning would go on in a world that was not set up.
        if (HasFatalFailure())
            return;
        ASSERT_NE(spawn_blocks({"seat", "handle"}, {{"seat", reconcile_seat_at},
                                                    {"handle", reconcile_handle_at},
                                                    {"ladder_small", reconcile_ladder_at},
                                                    {"ladder_small", ladder_above(reconcile_ladder_at)}}),
                  nullptr);
        // The ladder is made of two stacked blocks. Its record has to exist before a test can
        // expect a character to climb it.
        ASSERT_NE(block_at<c_scene_vehicle_component_ladder>(*vehicle, reconcile_ladder_at)->ladder_record, nullptr);
    }

    // Builds an attachment marked as attached, on the first body unless told otherwise. A
    // default-built attachment is what the tests use to name nothing.
    c_vehicle_attachment slot(const mm_vec3_s32& at, uint32_t body_index = 0) const
    {
        return c_vehicle_attachment{vehicle_id, body_index, at, true};
    }

    // Dereferences the lookup directly, so the test vehicle has to be in the container when this
    // is called.
    c_vehicle_local_container_entry& entry() const { return *session->world().vehicles.find_entry(vehicle_id); }

    // One pass over one character. Nothing runs it in the background here, so a change to the
    // record has no effect on the live links until a test calls this.
    void reconcile(c_scene_object_character& character)
    {
        logic->character_reconcile_attachments(&network(), character, &events);
    }
};

} // namespace

TEST_F(attachment_reconciliation, a_seat_of_a_vehicle_still_loading_is_taken_once_the_vehicle_runs)
{
    c_scene_object_character& survivor = live_character(1, 1.0);
    survivor.owner_record->attach_state.vehicle_seat = slot(reconcile_seat_at);
    // The blocks already exist; only the entry's state says the vehicle is loading. The empty seat
    // therefore shows that the state is checked, not that the block is missing.
    entry().state = c_vehicle_local_container_entry::state_loading;
    reconcile(survivor);
    reconcile(survivor);
    EXPECT_EQ(survivor.seat, nullptr);
    EXPECT_TRUE(scripts.named("onCharacterSit").empty());

    entry().state = c_vehicle_local_container_entry::state_spawned;
    // Two passes while spawned: the first takes the seat, and the second must leave it alone, or
    // the scripts would hear of the sitting twice.
    reconcile(survivor);
    reconcile(survivor);
    EXPECT_EQ(survivor.seat, block_at<c_scene_vehicle_component_seat>(*vehicle, reconcile_seat_at));
    const auto sat = scripts.named("onCharacterSit");
    ASSERT_EQ(sat.size(), 1u) << "the scripts hear of the sitting once";
    // The second script argument is the vehicle's id, passed as a double.
    EXPECT_EQ(sat[0].values[1], double(vehicle_id));
    EXPECT_TRUE(scripts.named("onPlayerSit").empty()) << "a survivor is no player";
}

TEST_F(attachment_reconciliation, a_lookup_that_fails_takes_nothing_and_is_tried_again)
{
    c_scene_object_character& survivor = live_character(1, 1.0);
    c_character_attachments& slots = survivor.owner_record->attach_state;
    // Each entry breaks one step of the lookup: body 5, an empty voxel, a handle where a seat is
    // wanted, and an id one above the test vehicle's.
    const struct
    {
        const char* what;
        c_vehicle_attachment seat;
    } misses[] = {
        {"a body index out of range", slot(reconcile_seat_at, 5)},
        {"no block at the voxel", slot({0, 9, 0})},
        {"a block of another kind", slot(reconcile_handle_at)},
        {"no such vehicle", c_vehicle_attachment{vehicle_id + 1, 0, reconcile_seat_at, true}},
    };
    for (const auto& miss : misses)
    {
        SCOPED_TRACE(miss.what);
        slots.vehicle_seat = miss.seat;
        reconcile(survivor);
        EXPECT_EQ(survivor.seat, nullptr);
        EXPECT_TRUE(slots.vehicle_seat.is_attached) << "the record keeps naming it";
    }
    // The same character is used after four misses, so a failed attempt must not leave anything
    // behind that blocks a valid one.
    slots.vehicle_seat = slot(reconcile_seat_at);
    reconcile(survivor);
    EXPECT_NE(survivor.seat, nullptr);
}

TEST_F(attachment_reconciliation, a_record_that_names_nothing_any_more_lets_go_of_ladder_grips_and_seat)
{
    c_scene_object_character& climber = live_character(1, 1.0);
    climber.owner_record->attach_state.vehicle_ladder = slot(reconcile_ladder_at);
    reconcile(climber);
    ASSERT_NE(climber.ladder, nullptr);
    ASSERT_NE(climber.ladder_slider, nullptr);
    // Taking a ladder is reported to the scripts under the same name as sitting down, and leaving
    // it under the matching unsit name.
    EXPECT_EQ(scripts.named("onCharacterSit").size(), 1u);

    climber.owner_record->attach_state.vehicle_ladder = c_vehicle_attachment{};
    reconcile(climber);
    EXPECT_EQ(climber.ladder, nullptr);
    EXPECT_EQ(climber.ladder_slider, nullptr);
    EXPECT_EQ(scripts.named("onCharacterUnsit").size(), 1u);

    c_scene_object_character& holder = live_character(1, 2.0);
    holder.owner_record->attach_state.vehicle_handle_left = slot(reconcile_handle_at);
    reconcile(holder);
    EXPECT_NE(holder.left_handle, nullptr);
    EXPECT_EQ(holder.right_handle, nullptr);
    // The same handle moves from the left hand to the right in a single pass, so the old grip has
    // to be released and the new one taken within one call.
    holder.owner_record->attach_state.vehicle_handle_left = c_vehicle_attachment{};
    holder.owner_record->attach_state.vehicle_handle_right = slot(reconcile_handle_at);
    reconcile(holder);
    EXPECT_EQ(holder.left_handle, nullptr);
    EXPECT_NE(holder.right_handle, nullptr);

    c_scene_object_character& sitter = live_character(1, 3.0);
    sitter.owner_record->attach_state.vehicle_seat = slot(reconcile_seat_at);
    reconcile(sitter);
    ASSERT_NE(sitter.seat, nullptr);
    sitter.owner_record->attach_state.vehicle_seat = c_vehicle_attachment{};
    reconcile(sitter);
    EXPECT_EQ(sitter.seat, nullptr);
}

TEST_F(attachment_reconciliation, a_carried_crate_stays_while_a_throw_is_under_way)
{
    c_scene_object_character& carrier = live_character(1, 1.0);
    dynamic_object_data* crate_record = live_crate(1.6);
    ASSERT_NE(crate_record->instance, nullptr);
    const c_scene_object* crate = crate_record->instance->object;
    c_scene_object_attachment& carrying = carrier.owner_record->attach_state.carrying_object;
    carrying = c_scene_object_attachment{crate_record->id, true};
    reconcile(carrier);
    ASSERT_EQ(carrier.carried, crate) << "the record's crate is picked up";

    // The record is emptied while the throw flag is up. The crate stays through that pass and is
    // let go on the next one after the flag drops, so the record alone does not decide.
    carrying = c_scene_object_attachment{};
    carrier.throw_held = true;
    reconcile(carrier);
    EXPECT_EQ(carrier.carried, crate);
    carrier.throw_held = false;
    reconcile(carrier);
    EXPECT_EQ(carrier.carried, nullptr);
}

TEST_F(attachment_reconciliation, a_vehicle_going_away_frees_only_the_characters_its_id_holds)
{
    c_scene_object_character& sitter = live_character(1, 1.0);
    c_scene_object_character& climber = live_character(1, 2.0);
    c_scene_object_character& holder = live_character(1, 3.0);
    c_scene_object_character& elsewhere = live_character(1, 4.0);
    sitter.owner_record->attach_state.vehicle_seat = slot(reconcile_seat_at);
    climber.owner_record->attach_state.vehicle_ladder = slot(reconcile_ladder_at);
    holder.owner_record->attach_state.vehicle_handle_right = slot(reconcile_handle_at);
    // Only these three are attached through their records. The fourth character sits down by a
    // direct call, and its record is not written by the test.
    for (c_scene_object_character* character : {&sitter, &climber, &holder})
        reconcile(*character);
    ASSERT_NE(sitter.seat, nullptr);
    ASSERT_NE(climber.ladder, nullptr);
    ASSERT_NE(holder.right_handle, nullptr);
    // Held by the boat's seat: another vehicle.
    c_scene_vehicle_component_seat* boat_seat = block_at<c_scene_vehicle_component_seat>(
        *session->world().vehicles.find_entry(session->journey->boat_id)->group, journey_boat_layout::seat_at);
    ASSERT_NE(boat_seat, nullptr);
    ASSERT_TRUE(logic->session_sit_in_seat(&network(), elsewhere, *boat_seat, &events));

    // The three records still name the vehicle at this point, so the cleared pointers come from
    // the release itself and not from a reconciliation.
    logic->release_characters_from_vehicle(vehicle_id);
    EXPECT_EQ(sitter.seat, nullptr);
    EXPECT_EQ(climber.ladder, nullptr);
    EXPECT_EQ(holder.right_handle, nullptr);
    EXPECT_EQ(elsewhere.seat, boat_seat) << "a seat of another vehicle is kept";
    // Three characters are freed but one call is expected: leaving the seat or the handle this way
    // adds none.
    EXPECT_EQ(scripts.named("onCharacterUnsit").size(), 1u) << "the climber is told off its ladder";

    // The boat belongs to the session's journey and not to this test, so its seat is freed again
    // by hand.
    logic->session_leave_seat(&network(), elsewhere, &events);
}
