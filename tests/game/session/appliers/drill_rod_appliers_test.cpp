#include "engine/net/events/server_to_client_events_vehicle.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <memory>

// The drill rod appliers on a world whose rods are not loaded here: the links are kept as
// a list, and the strings marked for the world update to delete.

namespace
{

class drill_rod_appliers : public ::testing::Test
{
protected:
    void SetUp() override { world.physics.create_world(nullptr, nullptr); }

    // A rod record with its string, listed in the world as the registry lists it.
    dynamic_object_data& add_rod(e_dynamic_object_type type = dynamic_object_type_drill_rod)
    {
        dynamic_object_data* record = world.dynamic_objects.add_object_without_notify(mm_mat4_f64(), type);
        record->drill_rod_data = world.sources.add_drill_rod();
        record->drill_rod_data->string_id = record->id;
        return *record;
    }

    bool route(const c_server_to_client_event& event)
    {
        server_event_applier_context context;
        return logic.apply_routed_event(event, context);
    }

    void link(uint32_t kind, uint32_t object_id, const mm_vec3_s32& voxel)
    {
        c_server_to_client_event_component_drill_rod_constraint event;
        event.value_a = kind;
        event.value_b = object_id;
        event.value_c = 4;
        event.value_d = 9;
        event.voxel_position = voxel;
        event.flag = true;
        EXPECT_TRUE(route(event));
    }

    c_scene world;
    c_game_state_logic logic{&world};
};

} // namespace

TEST_F(drill_rod_appliers, links_of_a_rod_not_loaded_are_recorded_in_order_and_removed_by_address)
{
    dynamic_object_data& rod = add_rod();
    link(1, rod.id, {1, 2, 3});
    link(0, rod.id, {5, 0, 0});
    link(1, rod.id, {1, 2, 3});
    link(7, rod.id, {6, 0, 0});
    const mm_queue<vehicle_drill_rod_holder>& links = rod.drill_rod_data->holders;
    ASSERT_EQ(links.size(), 3u);
    EXPECT_FALSE(links.get(0).first_hold);
    EXPECT_TRUE(links.get(1).first_hold);
    EXPECT_EQ(links.get(0).rig, nullptr) << "no joint without the block";
    EXPECT_TRUE(links.get(0).reversed);
    EXPECT_EQ(links.get(0).vehicle_id, 4u);
    EXPECT_EQ(links.get(0).body_id, 9u);

    // The first link of the address goes; the others keep their order.
    link(2, rod.id, {1, 2, 3});
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links.get(0).voxel_position.x, 5);
    EXPECT_EQ(links.get(1).voxel_position.x, 1);
    link(2, rod.id, {8, 8, 8});
    EXPECT_EQ(links.size(), 2u);
    // A rod without a record changes nothing.
    link(1, rod.id + 100, {1, 2, 3});
    EXPECT_EQ(links.size(), 2u);
}

TEST_F(drill_rod_appliers, removing_rod_data_marks_the_string_in_the_record_and_in_the_world)
{
    dynamic_object_data& rod = add_rod();
    const std::shared_ptr<vehicle_drill_rod_string> string = rod.drill_rod_data;
    c_server_to_client_event_remove_drill_rod_data event;
    event.value = rod.id;
    EXPECT_TRUE(route(event));
    EXPECT_EQ(rod.drill_rod_data, nullptr);
    EXPECT_EQ(string->destroy, 1);

    // Without a record the world's entry is still marked.
    const std::shared_ptr<vehicle_drill_rod_string> orphan = world.sources.add_drill_rod();
    orphan->string_id = 500;
    event.value = 500;
    EXPECT_TRUE(route(event));
    EXPECT_EQ(orphan->destroy, 1);
}

TEST_F(drill_rod_appliers, an_update_reapplies_the_amount_of_a_rod_record_only)
{
    dynamic_object_data& rod = add_rod();
    dynamic_object_data& other = add_rod(dynamic_object_type_none);
    for (dynamic_object_data* record : {&rod, &other})
    {
        record->drill_segments = 3;
        record->drill_rod_data->rod_count = 1;
        c_server_to_client_event_update_drill_rod_constraints event;
        event.object_id = record->id;
        EXPECT_TRUE(route(event));
    }
    EXPECT_EQ(rod.drill_rod_data->rod_count, 3u);
    EXPECT_EQ(other.drill_rod_data->rod_count, 1u);
}
