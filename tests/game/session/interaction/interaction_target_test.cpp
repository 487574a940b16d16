/*
 * Runs the session's tooltip step against a small world and checks what it picks as the block or
 * object in the local player's view. The fixture builds a local character and keeps its eye
 * position in view, and the helpers place blocks, crates, walls and characters at a distance from
 * that point. A test calls step(), which makes the choice once and drains the posted events, then
 * reads hovered_component, hovered_object and the kept tooltip. The last test needs no world and
 * checks how a raycast hit maps to a face number.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_interactable_tooltip.h"
#include "game/session/vehicles/vehicle_hit_pick.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/vehicle/group/vehicle_raycast_hit.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/ropes/c_scene_ropes.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"

#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

constexpr uint32_t target_vehicle_id = 701;

// The local character at the origin looking along +z (the camera's third column) at a
// vehicle block and a loose object placed on its view ray.
class interaction_target_test : public session_vehicle_test
{
protected:
    // Puts the local character together by hand: a record, its instance and the character in it.
    // The base class runs first because world and logic come from it, and view is read last
    // because it is the eye position of the finished character.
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

    // Undoes SetUp so that no pointer to a dead object stays behind: first the targets and the
    // focus, then the crate and the viewer's instance, and the records after them.
    void TearDown() override
    {
        logic->hovered_component = nullptr;
        logic->hovered_object = nullptr;
        world->focus_object = nullptr;
        remove_object();
        // The instance deletes the objects it holds.
        delete record->instance;
        record->instance = nullptr;
        world->dynamic_objects.destroy_all(&resources, world->physics, &world->radios);
        if (ground != nullptr)
            world->physics.destroy_box(ground);
        world->physics.apply_queued_events();
        session_vehicle_test::TearDown();
    }

    // A one-block vehicle whose block's near face lies `distance` metres ahead of the view.
    c_scene_vehicle_component_base* block_ahead(double distance)
    {
        // The added 0.125 m is half a voxel. For a distance of 1.0 the vehicle is placed 1.125 m
        // ahead and the near face of its block lies at 1.0 m.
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
        // object_record remembers one crate, so a test that wants a second one calls remove_object
        // first.
        object_record = world->dynamic_objects.add_object_without_notify(at, dynamic_object_type_none);
        object_record->state = 4;
        object_record->instance = new dynamic_object_instance;
        object_record->instance->object = new c_scene_object_movable;
        c_scene_object_movable* object = object_record->instance->object;
        object->transform = at;
        object->size = {0.5f, 0.5f, 0.5f};
        object->owner_record = object_record;
        // Entered by hand, as this crate does not go through make_live; remove_object takes the
        // entry out again.
        world->dynamic_objects.live_records.push_back(object_record);
        return object;
    }

    // Does nothing when there is no crate, so TearDown can call it after a test that has already
    // done so. The crate goes with its instance, while the record is only taken off the live list.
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
        // The box is given by its centre and half its size: wall_ahead(1.5) has its centre at 1.55
        // m and, being 0.1 m thick, its near face at 1.5 m.
        ground = world->physics.create_box({view.x, view.y, view.z + distance + 0.05}, {2.0f, 2.0f, 0.05f}, 0.0f, 0,
                                           0, false, false);
        world->physics.apply_queued_events();
    }

    // The loaded tile under the viewer, whose objects the tests add.
    c_scene_tile_definition& tile_here()
    {
        // Made on the first call; later calls return the same definition, so a loop can clear and
        // refill its lists.
        if (tile == nullptr)
        {
            const mm_vec2_s32 at = tile_cell_of(view.x, view.z);
            tile = world->tile_layout.create_cell(at.x, at.y);
            tile->tile = std::make_unique<c_world_tile>(at.x, at.y);
            tile->state = tile_live;
        }
        return tile->tile->definition;
    }

    // A live character `distance` metres ahead at eye height, in the world's physics.
    c_scene_object_character* character_ahead(double distance)
    {
        // Goes through make_live, unlike the hand-built viewer, and needs the queued physics
        // events applied before a ray can meet it. The result is null when the character did not
        // become live, so callers assert on it.
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {view.x, view.y, view.z + distance};
        dynamic_object_data* other = world->dynamic_objects.add_object_without_notify(at, dynamic_object_type_character);
        other->char_type = 1;
        world->dynamic_objects.make_live(other, world->object_instantiation_context(&files, &resources, nullptr));
        world->physics.apply_queued_events();
        c_scene_object* live = world->dynamic_objects.find_live_object(other->id);
        return live != nullptr ? live->as_character() : nullptr;
    }

    // One tooltip step; the number of events it posted.
    uint32_t step()
    {
        // Counts events of every kind, not just tooltips, so 0 means that the step stayed silent.
        uint32_t posted = 0;
        logic->update_interactable_tooltip(nullptr, events, nullptr, 1, nullptr);
        c_event_logic_to_game* event = nullptr;
        while (events.try_pop(event))
        {
            ++posted;
            // Without a tooltip the two kept values stay as they were, so a test that reads them
            // relies on the step having posted one.
            if (auto* tooltip = dynamic_cast<c_event_logic_to_game_update_interactable_tooltip*>(event))
            {
                // A std::string must not be built from a null pointer, so a text without
                // characters becomes an empty string.
                shown_text = tooltip->data.text.c_str() != nullptr ? tooltip->data.text.c_str() : "";
                shown_interactable = tooltip->data.interactable;
            }
            // The next pop deletes the record handed over before; the last one goes here.
        }
        delete event;
        return posted;
    }

    mm_file_system files;
    c_pseudo_data_tile* tile = nullptr;
    dynamic_object_data* record = nullptr;
    dynamic_object_data* object_record = nullptr;
    c_scene_object_character* viewer = nullptr;
    mm_physics_scene_object_box* ground = nullptr;
    // The point from which the helpers measure; a test that moves the focus to another character
    // has to read it again.
    mm_vec3_f64 view;
    c_event_logic_to_game_queue events;
    // What the last step's tooltip said.
    std::string shown_text;
    uint8_t shown_interactable = 0;
};

TEST_F(interaction_target_test, without_a_local_character_or_in_bed_nothing_is_posted)
{
    // Within reach throughout the test, so the silence of the first two steps comes from the
    // player's state and not from an empty view.
    c_scene_object_movable* object = object_ahead(1.0);
    world->focus_object = nullptr;
    // A marker: without a local character the step must leave the targets untouched, whereas in
    // bed it clears them.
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

    // Behind the block on the same ray, with near faces at 1.0 and 1.5 m, so the block stays
    // chosen.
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

    // The wall still stands at 1.5 m and the block lies 0.5 m behind it, yet it is chosen: the
    // terrain hit counts against objects and not against blocks.
    c_scene_vehicle_component_base* block = block_ahead(2.0);
    ASSERT_NE(block, nullptr);
    step();
    EXPECT_EQ(logic->hovered_component, block);
}

TEST_F(interaction_target_test, blocks_beyond_reach_are_not_targeted)
{
    // Asserted so that a failed spawn cannot pass for a block out of reach. The terrain test still
    // gets a block at 2.0 m, so the limit lies between 2.0 and 3.1 m.
    ASSERT_NE(block_ahead(3.1), nullptr);
    step();
    EXPECT_EQ(logic->hovered_component, nullptr);
}

TEST_F(interaction_target_test, an_object_exactly_as_far_as_the_block_does_not_take_it)
{
    // Each later candidate must be strictly nearer than what is chosen.
    c_scene_vehicle_component_base* block = block_ahead(1.0);
    ASSERT_NE(block, nullptr);
    // The centres differ, 1.125 m for the block and 1.25 m for the crate, but both near faces lie
    // at 1.0 m. If equal distances were enough, the crate would replace the block.
    object_ahead(1.0);
    step();
    EXPECT_EQ(logic->hovered_component, block);
    EXPECT_EQ(logic->hovered_object, nullptr);
}

TEST_F(interaction_target_test, a_ladder_is_climbed_only_from_its_standing_box)
{
    c_scene_tile_definition& definition = tile_here();
    // Facing the viewer, so its standing box lies between the two. Looking up it from the
    // box, its rungs are more than 1 m away.
    const struct
    {
        double ahead;
        bool look_up;
        bool targeted;
    } cases[] = {{0.9, false, true}, {1.1, false, false}, {0.9, true, false}};
    for (const auto& c : cases)
    {
        logic->camera_rotation = mm_mat3{};
        if (c.look_up)
        {
            // Tilts the view up by 45 degrees, with column 1 as the up axis and column 2 as the
            // view axis. To a ladder 0.9 m ahead the tilted ray runs 0.9 / 0.7071, about 1.27 m,
            // while the level ray needs 0.9 m.
            math_mat3_column(logic->camera_rotation, 1) = {0.0f, 0.70710678f, -0.70710678f};
            math_mat3_column(logic->camera_rotation, 2) = {0.0f, 0.70710678f, 0.70710678f};
        }
        definition.ladders.clear();
        auto* ladder = new c_scene_object_ladder;
        ladder->height = 3.0f;
        // Turning both signs makes a half turn about y, so the ladder faces back towards the
        // viewer; one sign alone would mirror it.
        ladder->transform.m[0] = -1.0;
        ladder->transform.m[10] = -1.0;
        math_mat4_f64_translation(ladder->transform) = {view.x, view.y - 1.0, view.z + c.ahead};
        definition.ladders.push_back_owned(ladder);
        // Reset after the old ladder has left the list: a new one may get the same address, and a
        // stale pointer would then look like a hit.
        logic->hovered_object = nullptr;
        step();
        EXPECT_EQ(logic->hovered_object == ladder, c.targeted) << c.ahead << (c.look_up ? " looking up" : "");
    }
    logic->camera_rotation = mm_mat3{};
}

TEST_F(interaction_target_test, development_only_and_purchased_interactables_are_passed_over)
{
    c_scene_tile_definition& definition = tile_here();
    const struct
    {
        const char* what;
        uint32_t use_case;
        bool purchased;
        bool targeted;
    } cases[] = {
        {"always", c_scene_object_interactable::use_case_always, false, true},
        {"development only", c_scene_object_interactable::use_case_development_only, false, false},
        {"purchased", c_scene_object_interactable::use_case_always, true, false},
    };
    // Size and place are the same in each case, so the first row proves that the interactable can
    // be reached, and each of the others differs from it in one property.
    for (const auto& c : cases)
    {
        definition.interactables.clear();
        auto* use = new c_scene_object_interactable;
        use->set_size(0.5f, 0.5f, 0.5f);
        math_mat4_f64_translation(use->transform) = {view.x, view.y, view.z + 1.25};
        use->use_case = c.use_case;
        use->is_purchased = c.purchased;
        definition.interactables.push_back_owned(use);
        logic->hovered_object = nullptr;
        step();
        EXPECT_EQ(logic->hovered_object == use, c.targeted) << c.what;
    }
}

TEST_F(interaction_target_test, the_character_the_viewer_carries_is_passed_over_for_the_one_behind)
{
    // Both stand on the view ray. The first step picks the nearer one, which shows that it is the
    // carrying that lets the far one through later.
    c_scene_object_character* near = character_ahead(1.0);
    c_scene_object_character* far = character_ahead(2.2);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    step();
    EXPECT_EQ(logic->hovered_object, near);
    viewer->attachment_state = character_attachment_carrying_character;
    viewer->carried = near;
    step();
    EXPECT_EQ(logic->hovered_object, far);
    // Undone before TearDown deletes the viewer, so that it does not go while it still points at
    // the other character.
    viewer->attachment_state = character_attachment_none;
    viewer->carried = nullptr;
}

// The eye lies inside the viewer's own capsule: the viewer is never its own target, and the
// character before it still is.
TEST_F(interaction_target_test, the_viewer_is_not_its_own_target)
{
    // Distance 0 puts this character where the fixture's viewer has its eyes; it then takes over
    // as the focus.
    c_scene_object_character* self = character_ahead(0.0);
    ASSERT_NE(self, nullptr);
    world->focus_object = self->owner_record;
    // Read again because the eyes of the new focus character may be elsewhere, and
    // character_ahead(1.5) below measures from view.
    view = self->get_view_position(self->first_person, true);
    step();
    EXPECT_EQ(logic->hovered_object, nullptr);
    c_scene_object_character* ahead = character_ahead(1.5);
    ASSERT_NE(ahead, nullptr);
    step();
    EXPECT_EQ(logic->hovered_object, ahead);
}

// A vehicle sent out from a workbench shows the way back to it while it stands within 250 m of
// the workbench's grid across the ground, here where spawning is off and the way is refused.
TEST_F(interaction_target_test, a_vehicle_offers_its_workbench_only_within_250_m_of_the_grid)
{
    localisation_register_builtin_texts(files);
    localisation_reset_to_builtin(files);
    // A copy and not a reference, because the settings are shared and are put back from it at the
    // end.
    const game_settings::game_mode kept = game_settings_get_game_mode_settings();
    game_settings_get_game_mode_settings().vehicle_spawning = false;
    c_scene_vehicle_component_base* block = block_ahead(1.0);
    ASSERT_NE(block, nullptr);
    c_vehicle_local_container_entry* entry = world->vehicles.find_entry(target_vehicle_id);
    ASSERT_NE(entry, nullptr);
    c_scene_object_edit_grid* grid = tile_here().add_edit_area(view);
    entry->edit_grid_id = grid->id;
    // Stays at view while the rows move the grid, so what decides between them is the distance to
    // the grid's own transform.
    entry->edit_grid_position = view;
    entry->map_mode = 1;
    entry->is_editable = 1;
    const mm_vec3_f64 vehicle_at = math_mat4_f64_translation(entry->group->transform);
    const std::string refused = localisation_get_text(1834).c_str();
    // An empty text would be found in any string, and the search below would then succeed in each
    // row.
    ASSERT_FALSE(refused.empty());
    // The grid's offset from the vehicle across the ground; its height does not count.
    const struct
    {
        double dx, dz;
        // The limit itself is outside: 249.9 counts and 250.0 does not. On the diagonal 176² +
        // 176² is 61952, under 250² = 62500, and 177² + 177² is 62658, over it.
        bool offered;
    } rows[] = {{249.0, 0.0, true}, {0.0, -249.9, true}, {176.0, 176.0, true},
                {250.0, 0.0, false}, {0.0, 251.0, false}, {177.0, 177.0, false}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.dx << ", " << r.dz);
        // Moves the grid and leaves the vehicle in front of the viewer, so the block stays in
        // reach. The 400 m of height would put each row past 250 m if it counted.
        math_mat4_f64_translation(grid->transform) = {vehicle_at.x - r.dx, vehicle_at.y + 400.0, vehicle_at.z - r.dz};
        logic->hovered_component = nullptr;
        step();
        EXPECT_EQ(logic->hovered_component, block);
        EXPECT_EQ(shown_text.find(refused) != std::string::npos, r.offered) << shown_text;
        EXPECT_EQ(shown_interactable, r.offered ? 0 : 1);
    }
    game_settings_get_game_mode_settings() = kept;
}

// A rope between two vehicles' hooks comes off in the hand only while its ends are less than
// 40 m apart; a longer one says it cannot be taken.
TEST_F(interaction_target_test, a_rope_hook_offers_its_rope_back_only_under_40_m)
{
    localisation_register_builtin_texts(files);
    localisation_reset_to_builtin(files);
    load_definitions({"rope_hook"});
    const std::string too_long = localisation_get_text(2157).c_str();
    ASSERT_FALSE(too_long.empty());
    struct span_row
    {
        double span;
        bool too_long;
    } rows[] = {{39.5, false}, {40.5, true}};
    // Raised before use, so the rows get the vehicle pairs 721 and 722, then 723 and 724.
    uint32_t id = 720;
    for (const span_row& r : rows)
    {
        SCOPED_TRACE(r.span);
        // Spawns a hook with its near face 1.0 m ahead, moved sideways by x. With x = 0 it lies on
        // the view ray; the far hook is about 40 m to the side, so the near one is the target.
        const auto hooked = [&](uint32_t vehicle_id, double x) {
            spawn(vehicle_id, {view.x + x, view.y, view.z + 1.125},
                  [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) { place(body, "rope_hook", {0, 0, 0}); });
            c_scene_vehicle_body* body = world->vehicles.get_body(vehicle_id, 0);
            return body != nullptr
                       ? dynamic_cast<c_scene_vehicle_component_rope_hook*>(body->find_component_at_voxel({0, 0, 0}))
                       : nullptr;
        };
        const uint32_t near_id = ++id;
        const uint32_t far_id = ++id;
        c_scene_vehicle_component_rope_hook* near = hooked(near_id, 0.0);
        c_scene_vehicle_component_rope_hook* far = hooked(far_id, r.span);
        ASSERT_TRUE(near != nullptr && far != nullptr);
        c_scene_vehicle_group* near_group = world->vehicles.find_entry(near_id)->group.get();
        c_scene_vehicle_group* far_group = world->vehicles.find_entry(far_id)->group.get();
        ASSERT_NE(world->ropes.add_vehicle_rope(resources, world->physics, near_group, near, far_group, far,
                                                rope_kind_rope, 100.0f, true),
                  nullptr);
        world->physics.apply_queued_events();
        step();
        EXPECT_EQ(logic->hovered_component, near);
        EXPECT_EQ(shown_text.find(too_long) != std::string::npos, r.too_long) << shown_text;
        // Not interactable in either row, so it is the text that tells them apart.
        EXPECT_EQ(shown_interactable, 0);
        // The ropes go before the vehicles whose hooks they hang on. Deleting shortens the list,
        // so the first entry is taken until none is left.
        while (!world->ropes.active_ropes.empty())
            world->ropes.delete_rope(resources, world->physics, world->ropes.active_ropes.get(0));
        // The next row spawns at the same place, so the old near hook must not stay on the view
        // ray.
        for (const uint32_t gone : {near_id, far_id})
            remove_vehicle(gone);
    }
}

TEST(vehicle_hit_entry_face, faces_by_the_entered_side_and_face_1_from_inside)
{
    struct row
    {
        mm_vec3_s32 normal;
        float distance;
        // Each axis has two numbers, the even one for the positive normal: x gives 0 and 1, y 2
        // and 3, z 4 and 5. At distance 0 the ray starts inside and the normal is not used: the
        // last row has +y, which would be face 2, and yields 1.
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
