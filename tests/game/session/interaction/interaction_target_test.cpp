#include "engine/physics/mm_physics_scene.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_interactable_tooltip.h"
#include "game/session/vehicles/vehicle_hit_pick.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/vehicle_raycast_hit.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"

#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

constexpr uint32_t target_vehicle_id = 701;

// The local character at the origin looking along +z (the camera's third column) at a
// vehicle block and a loose object placed on its view ray.
class interaction_target_test : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        load_definitions({"01_block"});
        mm_mat4_f64 at;
        record = world->dynamic_objects.add_object_without_notify(at, dynamic_object_type_character);
        record->state = 4;
        record->instance = new dynamic_object_instance;
        record->instance->character = new c_scene_object_character(record, 0.0, 0.0, 0.0, 0);
        viewer = record->instance->character;
        world->focus_object = record;
        view = viewer->get_view_position(viewer->first_person, true);
    }

    void TearDown() override
    {
        logic->hovered_component = nullptr;
        logic->hovered_object = nullptr;
        world->focus_object = nullptr;
        remove_object();
        // The instance deletes the objects it holds.
        delete record->instance;
        record->instance = nullptr;
        if (ground != nullptr)
            world->physics.destroy_box(ground);
        world->physics.apply_queued_events();
        session_vehicle_test::TearDown();
    }

    // A one-block vehicle whose block's near face lies `distance` metres ahead of the view.
    c_scene_vehicle_component_base* block_ahead(double distance)
    {
        c_scene_vehicle_group* group = spawn(target_vehicle_id, {view.x, view.y, view.z + distance + 0.125},
                                             [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
                                                 place(body, "01_block", {0, 0, 0});
                                             });
        if (group == nullptr)
            return nullptr;
        c_scene_vehicle_body* body = world->vehicles.get_body(target_vehicle_id, 0);
        return body != nullptr ? body->find_component_at_voxel({0, 0, 0}) : nullptr;
    }

    // A loose 0.5 m crate whose near face lies `distance` metres ahead; it has no body.
    c_scene_object_movable* object_ahead(double distance)
    {
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {view.x, view.y, view.z + distance + 0.25};
        object_record = world->dynamic_objects.add_object_without_notify(at, dynamic_object_type_none);
        object_record->state = 4;
        object_record->instance = new dynamic_object_instance;
        object_record->instance->object = new c_scene_object_movable;
        c_scene_object_movable* object = object_record->instance->object;
        object->transform = at;
        object->size = {0.5f, 0.5f, 0.5f};
        object->owner_record = object_record;
        world->dynamic_objects.live_records.push_back(object_record);
        return object;
    }

    void remove_object()
    {
        if (object_record == nullptr)
            return;
        for (uint32_t i = 0; i < world->dynamic_objects.live_records.size(); ++i)
            if (world->dynamic_objects.live_records.get(i) == object_record)
                world->dynamic_objects.live_records.erase(i);
        delete object_record->instance;
        object_record->instance = nullptr;
        object_record = nullptr;
    }

    // A static wall without an owner (as terrain is) whose near face lies `distance` ahead.
    void wall_ahead(double distance)
    {
        ground = world->physics.create_box({view.x, view.y, view.z + distance + 0.05}, {2.0f, 2.0f, 0.05f}, 0.0f, 0,
                                           0, false, false);
        world->physics.apply_queued_events();
    }

    // One tooltip step; the number of events it posted.
    uint32_t step()
    {
        uint32_t posted = 0;
        logic->update_interactable_tooltip(nullptr, events, nullptr, 1, nullptr);
        c_event_logic_to_game* event = nullptr;
        while (events.try_pop(event))
        {
            ++posted;
            delete event;
        }
        return posted;
    }

    dynamic_object_data* record = nullptr;
    dynamic_object_data* object_record = nullptr;
    c_scene_object_character* viewer = nullptr;
    mm_physics_scene_object_box* ground = nullptr;
    mm_vec3_f64 view;
    c_event_logic_to_game_queue events;
};

TEST_F(interaction_target_test, without_a_local_character_or_in_bed_nothing_is_posted)
{
    c_scene_object_movable* object = object_ahead(1.0);
    world->focus_object = nullptr;
    logic->hovered_object = viewer;
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(logic->hovered_object, viewer);

    world->focus_object = record;
    logic->in_bed = 1;
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(logic->hovered_object, nullptr);
    EXPECT_EQ(logic->hovered_component, nullptr);

    logic->in_bed = 0;
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(logic->hovered_object, object);
}

TEST_F(interaction_target_test, the_nearer_of_a_block_and_an_object_wins)
{
    c_scene_vehicle_component_base* block = block_ahead(1.0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(logic->hovered_component, block);
    EXPECT_EQ(logic->hovered_object, nullptr);

    c_scene_object_movable* object = object_ahead(1.5);
    step();
    EXPECT_EQ(logic->hovered_component, block);
    EXPECT_EQ(logic->hovered_object, nullptr);
    remove_object();

    object = object_ahead(0.5);
    step();
    EXPECT_EQ(logic->hovered_component, nullptr);
    EXPECT_EQ(logic->hovered_object, object);
}

TEST_F(interaction_target_test, a_nearer_terrain_hit_drops_the_object_but_keeps_the_block)
{
    object_ahead(2.0);
    wall_ahead(1.5);
    step();
    EXPECT_EQ(logic->hovered_object, nullptr);
    remove_object();

    c_scene_vehicle_component_base* block = block_ahead(2.0);
    ASSERT_NE(block, nullptr);
    step();
    EXPECT_EQ(logic->hovered_component, block);
}

TEST_F(interaction_target_test, blocks_beyond_reach_are_not_targeted)
{
    ASSERT_NE(block_ahead(3.1), nullptr);
    step();
    EXPECT_EQ(logic->hovered_component, nullptr);
}

TEST(vehicle_hit_entry_face, faces_by_the_entered_side_and_face_1_from_inside)
{
    struct row
    {
        mm_vec3_s32 normal;
        float distance;
        int32_t face;
    } rows[] = {
        {{1, 0, 0}, 1.0f, 0}, {{-1, 0, 0}, 1.0f, 1}, {{0, 1, 0}, 1.0f, 2}, {{0, -1, 0}, 1.0f, 3},
        {{0, 0, 1}, 1.0f, 4}, {{0, 0, -1}, 1.0f, 5}, {{0, 1, 0}, 0.0f, 1},
    };
    for (const row& r : rows)
    {
        vehicle_raycast_hit hit;
        hit.normal = r.normal;
        hit.distance = r.distance;
        EXPECT_EQ(vehicle_hit_entry_face(hit), r.face) << r.normal.x << r.normal.y << r.normal.z << r.distance;
    }
}

} // namespace
