#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/characters/attachments/vehicle_attachment_of.h"

#include "support/session_seated_world.h"

#include <gtest/gtest.h>

#include <string>

// A vehicle the world moors (spawned static with the "moored" tag, as the rescue mission's
// boat is) is let go when a character takes one of its seats through the seat event that
// every peer applies; any other static vehicle stays static.

namespace
{

constexpr mm_vec3_s32 mooring_seat_at{0, 1, 0};

class vehicle_mooring : public session_seated_world_test
{
protected:
    void TearDown() override
    {
        // The shared world keeps no record of a vehicle that leaves it with the test.
        c_vehicle_spawn_list& spawns = session->world().vehicle_spawns;
        for (uint32_t i = 0; i < spawns.records.size(); ++i)
            if (spawns.records.get(i) == record)
                spawns.records.remove_at(i);
        session_seated_world_test::TearDown();
    }

    // A static raft of three blocks with a seat on them, and its spawn record with the tags.
    void spawn_moored(const char* tags)
    {
        spawn_static = true;
        ASSERT_NE(spawn_blocks({"01_block", "seat"}, {{"01_block", {0, 0, 0}},
                                                      {"01_block", {1, 0, 0}},
                                                      {"01_block", {-1, 0, 0}},
                                                      {"seat", mooring_seat_at}}),
                  nullptr);
        ASSERT_TRUE(vehicle->is_static);
        record = session->world().vehicle_spawns.add(vehicle->transform);
        record->id = vehicle_id;
        record->is_static = true;
        record->addon_tags.assign_c_string(tags);
    }

    void sit_down(c_scene_object_character& character)
    {
        auto* seat = block_at<c_scene_vehicle_component_seat>(*vehicle, mooring_seat_at);
        ASSERT_NE(seat, nullptr);
        const c_vehicle_attachment at = vehicle_attachment_of(*seat);
        logic->apply_attach_character_to_seat(&network(), &events, character.owner_record->id, at.vehicle_id,
                                              at.body_index, at.voxel_position);
        ASSERT_EQ(character.seat, seat);
    }

    c_vehicle_spawn_record* record = nullptr;
};

} // namespace

TEST_F(vehicle_mooring, a_seat_taken_lets_a_moored_vehicle_go_and_its_record_forgets_the_mooring)
{
    spawn_moored("rescue_boat,moored,harbour");
    if (HasFatalFailure())
        return;
    sit_down(live_character(0, 1.0, true));
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(vehicle->is_static);
    EXPECT_FALSE(record->is_static) << "it wakes free after a save";
    EXPECT_EQ(std::string(record->addon_tags.c_str()), "rescue_boat,harbour");
    session->world().physics.apply_queued_events();
    ASSERT_NE(vehicle->bodies.get(0)->physics_object, nullptr);
    EXPECT_GT(vehicle->bodies.get(0)->physics_object->mass, 0.0f);
}

TEST_F(vehicle_mooring, a_static_vehicle_that_is_not_moored_stays_static_with_someone_in_its_seat)
{
    spawn_moored("moored_elsewhere");
    if (HasFatalFailure())
        return;
    sit_down(live_character(1, 1.0));
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(vehicle->is_static);
    EXPECT_TRUE(record->is_static);
    EXPECT_EQ(std::string(record->addon_tags.c_str()), "moored_elsewhere");
}
