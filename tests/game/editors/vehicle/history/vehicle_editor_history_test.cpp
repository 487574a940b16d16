/*
 * Checks that editing steps can be undone and redone without losing anything. The helpers make an
 * edit on the vehicle directly and then push the matching step, so the history records work
 * already done; undo and redo afterwards change the vehicle by themselves. Snapshots hold a
 * component's state as bytes and must be taken at the right moment, before an erase and on both
 * sides of a paint stroke. The tests go through placing, erasing with links, locked components,
 * jointed parts and merged bodies, painting, and clearing the history.
 */
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/framework/create_vehicle_component.h"

#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

using history_snapshot = c_scene_object_construction_info_vehicle_component;

// Keeps the y axis and swaps x and z with one sign turned, which is a quarter turn about y. It
// differs from the identity, so a lost rotation cannot go unnoticed.
constexpr int32_t history_quarter_turn[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};

// The editor entered on an empty area (its new one-block vehicle, body 1), edits made by
// placing through the vehicle and recording the steps as the mouse does.
class vehicle_editor_history : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        vehicle_editor_test::SetUp();
        // Lets the tests place components without unlocking them first; the test for locked
        // components turns this off again after its edits.
        game_settings_get_game_mode_settings().unlock_all_components = true;
        enter(area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}));
    }

    c_scene_vehicle_component_base* place(const char* name, const mm_vec3_s32& voxel, c_scene_vehicle_body* body,
                                          const int32_t* rotation = nullptr)
    {
        const component_definition* definition =
            component_definition_library::find_variant(&scene().components, mm_string(name), 0);
        EXPECT_NE(definition, nullptr) << name;
        if (definition == nullptr)
            return nullptr;
        auto component = create_vehicle_component(*definition, {voxel, body}, body->unique_id);
        // Copied in before the component joins the vehicle, so that it is added in its turned
        // position. Without a rotation it keeps the one it was created with.
        if (rotation != nullptr)
            std::memcpy(component->rotation, rotation, sizeof(component->rotation));
        c_scene_vehicle_component_base* child = nullptr;
        EXPECT_TRUE(vehicle().add_component(scene().components, component.get(), nullptr, child)) << name;
        // The vehicle holds the component from here on, so the smart pointer gives it up. The
        // returned pointer is for looking at it and editing it.
        return component.release();
    }
    c_scene_vehicle_body& first_body() { return *vehicle().bodies.get(0); }
    c_scene_vehicle_component_base* at(const mm_vec3_s32& v) { return vehicle().find_component_at_voxel(v.x, v.y, v.z); }

    // The returned queue owns the snapshots. Each holds the state at the time of the call, so the
    // caller must take them before making the change they are meant to undo.
    mm_queue_owned<history_snapshot> snapshots_of(std::initializer_list<c_scene_vehicle_component_base*> components)
    {
        mm_queue_owned<history_snapshot> out;
        for (c_scene_vehicle_component_base* component : components)
        {
            auto* s = new history_snapshot();
            s->construct_from_component(component, editor->component_document);
            out.push_back_owned(s);
        }
        return out;
    }
    void record_placed(std::initializer_list<c_scene_vehicle_component_base*> components)
    {
        editor->history.push_components_added(snapshots_of(components), editor.get());
    }
    // The erase step: each component taken away through the history's operation, which
    // records its state and links, then the step pushed.
    void erase(std::initializer_list<c_scene_vehicle_component_base*> components)
    {
        // The snapshots are taken while the components still stand. The removal then completes
        // these same records, so pushing them before the loop would record a step without the
        // links.
        mm_queue_owned<history_snapshot> records = snapshots_of(components);
        for (history_snapshot* s : records)
            EXPECT_TRUE(editor->history_remove_component(*s));
        editor->history.push_components_removed(records, editor.get());
    }
    std::vector<uint8_t> state_of(c_scene_vehicle_component_base* component)
    {
        history_snapshot s;
        // Writes through the editor's shared document, so each call changes what that document
        // held last. The bytes are copied out to let two states be compared with ==.
        s.construct_from_component(component, editor->component_document);
        return std::vector<uint8_t>(s.state_bytes.data, s.state_bytes.data + s.state_bytes.size);
    }
    void add_link(const mm_vec3_s32& a, const mm_vec3_s32& b)
    {
        // Puts the link straight into the vehicle's list without telling the components at its
        // ends; refresh_logic_node_connections() does that where a test needs it.
        vehicle_link link;
        link.voxel_pos_0 = a;
        link.voxel_pos_1 = b;
        link.type = logic_node_type_electric;
        vehicle().links.push_back(link);
    }
    // The order of the ends counts: a link from a to b is not found when asked for from b to a.
    bool has_link(const mm_vec3_s32& a, const mm_vec3_s32& b)
    {
        for (const vehicle_link& link : vehicle().links)
            if (std::memcmp(&link.voxel_pos_0, &a, sizeof(a)) == 0 && std::memcmp(&link.voxel_pos_1, &b, sizeof(b)) == 0)
                return true;
        return false;
    }
};

TEST_F(vehicle_editor_history, placement_steps_undo_and_redo_and_a_new_step_drops_the_undone_one)
{
    c_scene_vehicle_component_base* first = place("01_block", {1, 0, 0}, &first_body());
    record_placed({first});
    // The history starts with one entry at cursor 0, so the first recorded step makes two entries
    // and moves the cursor to 1.
    EXPECT_EQ(editor->history.entries.size(), 2u);
    EXPECT_EQ(editor->history.cursor, 1u);

    // Undo with a far autosave brings it within 300 frames; a near one stays.
    editor->autosave_frames = 7;
    editor->undo();
    EXPECT_EQ(at({1, 0, 0}), nullptr);
    // Undo works as a lower bound on this counter: 7 is raised to 300, while the 1000 set below is
    // left alone.
    EXPECT_EQ(editor->autosave_frames, 300u);
    editor->autosave_frames = 1000;
    // The cursor is already back at the first entry, so there is no step to take back and the
    // vehicle keeps its starting block.
    editor->undo();
    EXPECT_EQ(editor->autosave_frames, 1000u);
    EXPECT_EQ(component_count(), 1u);

    // A new step on a body of its own: the undone placement cannot come back.
    c_scene_vehicle_body* own = vehicle().add_body(40);
    c_scene_vehicle_component_base* second = place("01_block", {3, 0, 0}, own);
    record_placed({second});
    // Two entries, not three: the start and the new step. The undone placement was dropped when
    // the new step was pushed, so the redo below finds nothing ahead of the cursor.
    ASSERT_EQ(editor->history.entries.size(), 2u);
    editor->redo();
    EXPECT_EQ(at({1, 0, 0}), nullptr);

    // Undone, its body goes with it; redone, a body of the recorded id holds it again.
    editor->undo();
    // The block was the one component of body 40, and the body goes when it is empty. Redo has to
    // make a body with the same id, or the recorded step would have nowhere to put the block.
    EXPECT_EQ(vehicle().find_body_by_id(40), nullptr);
    EXPECT_EQ(vehicle().bodies.size(), 1u);
    editor->redo();
    c_scene_vehicle_body* again = vehicle().find_body_by_id(40);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(at({3, 0, 0}), nullptr);
    EXPECT_EQ(at({3, 0, 0})->body, again);
    EXPECT_EQ(at({3, 0, 0})->body_id, 40u);
    EXPECT_EQ(editor->vehicle_cost, editor->component_costs.total);
}

TEST_F(vehicle_editor_history, an_erased_rotated_component_comes_back_whole_with_its_links)
{
    c_scene_vehicle_component_base* turned = place("button_push", {0, 1, 0}, &first_body(), history_quarter_turn);
    c_scene_vehicle_component_base* right = place("button_push", {2, 1, 0}, &first_body());
    c_scene_vehicle_component_base* left = place("button_push", {-2, 1, 0}, &first_body());
    turned->set_color({10, 20, 30, 255});
    // Wired at both ends of one link and the far end of the other.
    add_link({0, 1, 0}, {2, 1, 0});
    add_link({-2, 1, 0}, {0, 1, 0});
    editor->refresh_logic_node_connections();
    ASSERT_FALSE(turned->has_error());
    // Taken after colour, rotation and links are set, so that comparing bytes later covers the
    // colour as well.
    const std::vector<uint8_t> before = state_of(turned);

    // The panel lets go of the component it shows, and only of that one.
    editor->properties_builder.subject = turned;
    erase({turned});
    EXPECT_EQ(editor->properties_builder.subject, nullptr);
    EXPECT_EQ(at({0, 1, 0}), nullptr);
    EXPECT_TRUE(vehicle().links.empty());
    // Each outer button had a single link, to the erased one. With it gone they are unconnected,
    // which counts as an error for this component.
    EXPECT_TRUE(right->has_error());
    EXPECT_TRUE(left->has_error());

    editor->undo();
    c_scene_vehicle_component_base* back = at({0, 1, 0});
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::memcmp(back->rotation, history_quarter_turn, sizeof(history_quarter_turn)), 0);
    EXPECT_EQ(state_of(back), before);
    EXPECT_EQ(vehicle().links.size(), 2u);
    EXPECT_TRUE(has_link({0, 1, 0}, {2, 1, 0}));
    EXPECT_TRUE(has_link({-2, 1, 0}, {0, 1, 0}));
    for (c_scene_vehicle_component_base* end : {back, right, left})
        EXPECT_FALSE(end->has_error());

    // The panel now shows a button that the redo does not remove, so its subject has to survive
    // the step.
    editor->properties_builder.subject = right;
    editor->redo();
    EXPECT_EQ(editor->properties_builder.subject, right);
    EXPECT_EQ(at({0, 1, 0}), nullptr);
    EXPECT_TRUE(vehicle().links.empty());
    // Every step tells the ends of every link again; counted once each, erased again they
    // are unlinked.
    EXPECT_TRUE(right->has_error());
    EXPECT_TRUE(left->has_error());

    // A state larger than what the document held last is read whole: the document's last
    // use was a plain block, the recorded button came through a document of its own.
    right->set_color({1, 2, 3, 255});
    // A document apart from the editor's own is used for these snapshots. state_of() would write
    // the larger button state through the shared document and spoil the small last use set up
    // below.
    mm_document own(mm_document_binary, 1);
    history_snapshot block;
    block.construct_from_component(vehicle().bodies.get(0)->components.get(0), own);
    editor->component_document.from_buffer(block.state_bytes);
    const uint32_t last_use = editor->component_document.buffer.size;
    history_snapshot recorded;
    recorded.construct_from_component(right, own);
    // The case depends on this: if the button's state were no larger than the block's, reading it
    // back would prove nothing about the size.
    ASSERT_GT(recorded.state_bytes.size, last_use);
    const std::vector<uint8_t> right_before(recorded.state_bytes.data,
                                            recorded.state_bytes.data + recorded.state_bytes.size);
    // Changes the live component after the snapshot, so equal bytes at the end can come from the
    // restore alone.
    right->set_color({200, 100, 50, 255});
    editor->history_restore_component_state(recorded);
    EXPECT_EQ(state_of(right), right_before);
}

TEST_F(vehicle_editor_history, a_locked_component_stays_out_but_its_links_go_back)
{
    c_scene_vehicle_component_base* button = place("button_push", {0, 1, 0}, &first_body());
    place("button_push", {2, 1, 0}, &first_body());
    add_link({0, 1, 0}, {2, 1, 0});
    erase({button});
    // Read after the erase, so an equal cost after the undo means that the component left out was
    // not charged for.
    const int32_t cost = editor->vehicle_cost;

    game_settings_get_game_mode_settings().unlock_all_components = false;
    // Both settings are needed, since the fixture's general unlock would otherwise let the button
    // back in.
    set_unlocked("button_push", 0);
    editor->undo();
    EXPECT_EQ(at({0, 1, 0}), nullptr);
    EXPECT_TRUE(has_link({0, 1, 0}, {2, 1, 0}));
    EXPECT_EQ(editor->vehicle_cost, cost);
}

TEST_F(vehicle_editor_history, a_jointed_part_rejoins_its_sub_body_and_a_merge_undone_splits_what_it_moved)
{
    c_scene_vehicle_component_base* pivot = place("multibody_pivot_a", {0, 2, 0}, &first_body());
    c_scene_vehicle_component_base* child = pivot->as_multibody()->child;
    ASSERT_NE(child, nullptr);
    c_scene_vehicle_body* sub_body = child->body;
    const uint32_t sub_id = sub_body->unique_id;
    // A second block on the sub-body keeps that body alive when the pivot and its child are
    // erased. Undo then has to join the existing body again instead of making a new one.
    place("01_block", {0, 6, 0}, sub_body);
    const uint32_t bodies = vehicle().bodies.size();

    erase({pivot});
    ASSERT_EQ(vehicle().find_body_by_id(sub_id), sub_body);
    EXPECT_EQ(sub_body->components.size(), 1u);
    editor->undo();
    ASSERT_NE(at({0, 2, 0}), nullptr);
    ASSERT_NE(at({0, 2, 0})->as_multibody(), nullptr);
    c_scene_vehicle_component_base* rejoined = at({0, 2, 0})->as_multibody()->child;
    ASSERT_NE(rejoined, nullptr);
    EXPECT_EQ(rejoined->body, sub_body);
    EXPECT_EQ(rejoined->body_id, sub_id);
    // The block that stayed and the child that came back. The body count in the next check rules
    // out a duplicate body.
    EXPECT_EQ(sub_body->components.size(), 2u);
    EXPECT_EQ(vehicle().bodies.size(), bodies);

    // A separate body of two blocks merged into the first; a block added to the first after.
    c_scene_vehicle_body* other = vehicle().add_body(60);
    place("01_block", {3, 0, 0}, other);
    place("01_block", {4, 0, 0}, other);
    // These voxels tell undo which blocks belong to body 60. Going by the body alone would not do,
    // since after the merge its blocks share one with the rest.
    mm_queue<mm_vec3_s32> moved;
    moved.push_back({3, 0, 0});
    moved.push_back({4, 0, 0});
    mm_queue_owned<c_scene_object_construction_info_merge_bodies> merges;
    merges.push_back_owned(new c_scene_object_construction_info_merge_bodies(first_body().unique_id, 60, moved));
    // The merge is carried out first and then recorded, like the other edits; pushing the step
    // does not perform it.
    editor->history_merge_bodies(*merges.get(0));
    editor->history.push_bodies_merged(merges, editor.get());
    EXPECT_EQ(vehicle().find_body_by_id(60), nullptr);
    EXPECT_EQ(at({3, 0, 0})->body, &first_body());
    // Added to the joined body after the merge and absent from the recorded voxels, so the undo
    // must leave it where it is although it lies right beside them.
    place("01_block", {2, 0, 0}, &first_body());

    editor->undo();
    c_scene_vehicle_body* split = vehicle().find_body_by_id(60);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->components.size(), 2u);
    for (const mm_vec3_s32& v : {mm_vec3_s32{3, 0, 0}, mm_vec3_s32{4, 0, 0}})
    {
        EXPECT_EQ(at(v)->body, split);
        EXPECT_EQ(at(v)->body_id, 60u);
    }
    EXPECT_EQ(at({2, 0, 0})->body, &first_body());
    EXPECT_EQ(at({0, 0, 0})->body, &first_body());
    editor->redo();
    EXPECT_EQ(vehicle().find_body_by_id(60), nullptr);
    EXPECT_EQ(at({4, 0, 0})->body, &first_body());

    // A record naming a body that is gone changes nothing.
    const uint32_t count = vehicle().bodies.size();
    // The voxels are valid and 99 is the id of no body. It is tried in both positions, as the body
    // to be merged in and as the one to receive it.
    editor->history_merge_bodies(c_scene_object_construction_info_merge_bodies(first_body().unique_id, 99, moved));
    editor->history_merge_bodies(c_scene_object_construction_info_merge_bodies(99, first_body().unique_id, moved));
    EXPECT_EQ(vehicle().bodies.size(), count);
    EXPECT_EQ(at({4, 0, 0})->body, &first_body());
}

TEST_F(vehicle_editor_history, two_paint_strokes_undone_and_redone_end_in_the_second_strokes_colours)
{
    c_scene_vehicle_component_base* a = place("01_block", {1, 0, 0}, &first_body());
    c_scene_vehicle_component_base* b = place("01_block", {2, 0, 0}, &first_body());
    const mm_color8 white = a->color_base;
    const mm_color8 red{255, 0, 0, 255};
    const mm_color8 blue{0, 0, 255, 255};
    // A stroke: the states before, the paint, the states after.
    const auto stroke = [&](std::initializer_list<c_scene_vehicle_component_base*> painted, mm_color8 colour) {
        // Opens a step with the states before the paint; append_component_states() then adds the
        // states after it to that same step. Two strokes thus give three entries, counting the
        // start.
        editor->history.push_component_states(snapshots_of(painted), editor.get());
        for (c_scene_vehicle_component_base* component : painted)
            component->set_color(colour);
        editor->history.append_component_states(snapshots_of(painted), editor.get());
    };
    stroke({a, b}, red);
    stroke({b}, blue);
    ASSERT_EQ(editor->history.entries.size(), 3u);

    // Reads through the original pointers, which stay good because paint steps restore the state
    // of components in place.
    const auto colours = [&] { return std::vector<uint32_t>{math_color8_to_u32(a->color_base), math_color8_to_u32(b->color_base)}; };
    editor->undo();
    // Undoing the blue stroke takes b back to red, not white: its state before that stroke already
    // held the first one. The second undo returns both to the starting colour.
    EXPECT_EQ(colours(), (std::vector<uint32_t>{math_color8_to_u32(red), math_color8_to_u32(red)}));
    editor->undo();
    EXPECT_EQ(colours(), (std::vector<uint32_t>{math_color8_to_u32(white), math_color8_to_u32(white)}));
    editor->redo();
    editor->redo();
    EXPECT_EQ(colours(), (std::vector<uint32_t>{math_color8_to_u32(red), math_color8_to_u32(blue)}));
}

TEST_F(vehicle_editor_history, leaving_and_resetting_forget_the_history)
{
    record_placed({place("01_block", {1, 0, 0}, &first_body())});
    leave();
    EXPECT_TRUE(editor->history.entries.empty());

    // The component is still on the vehicle after leaving, so it can be recorded again. This gives
    // the reset below a history that is not empty.
    record_placed({at({1, 0, 0})});
    editor->placement_list.push_back(vehicle_editor_placement_entry{{{1, 0, 0}, &first_body()}, nullptr});
    editor->reset_editing_state();
    // The reset has to clear the history, placements and costs together; entries left behind would
    // refer to a vehicle that is no longer being edited.
    EXPECT_TRUE(editor->history.entries.empty());
    EXPECT_EQ(editor->history.cursor, 0u);
    EXPECT_TRUE(editor->placement_list.empty());
    EXPECT_TRUE(editor->component_costs.entries.empty());
    EXPECT_EQ(editor->vehicle_cost, 0);
}

} // namespace
