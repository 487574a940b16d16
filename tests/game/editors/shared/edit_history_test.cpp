/*
 * Runs the edit history on its own, with logging functions in place of the editor's operations.
 * Each push carries the address of the history_log as its context, and undo and redo give it back
 * to those functions, which write down what they were asked to do. The history keeps an extra
 * entry, the twin, behind the last step, and after a push the cursor indexes that twin. Pushing
 * only records: applying the edit is left to the caller, as stroke and the move test do by hand.
 */
#include "game/editors/shared/c_edit_history.h"

#include "game/world/objects/c_scene_object.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using snapshot = c_scene_object_construction_info_vehicle_component;
using merge_record = c_scene_object_construction_info_merge_bodies;
using kind = e_edit_history_entry_kind;

// What the operations saw, and a stand-in for the edited vehicle: a byte per voxel x.
struct history_log
{
    std::vector<std::string> calls;
    std::map<int32_t, uint8_t> states;
};

history_log& log_of(void* context)
{
    return *static_cast<history_log*>(context);
}

// "add 3" for the snapshot at x = 3; merges by their merged body id.
void log_add(void* context, c_scene_object_construction_info& record)
{
    // The cast is unchecked: component entries hold snapshots and merge entries hold
    // merge_records, so a record pushed under the wrong kind would be misread here.
    log_of(context).calls.push_back("add " + std::to_string(static_cast<snapshot&>(record).address.voxel_position.x));
}
void log_remove(void* context, c_scene_object_construction_info& record)
{
    log_of(context).calls.push_back("remove " +
                                    std::to_string(static_cast<snapshot&>(record).address.voxel_position.x));
}
void log_restore(void* context, c_scene_object_construction_info& record)
{
    // Goes into states and not calls, so strokes are judged by the resulting voxels and not by how
    // many records were replayed.
    const snapshot& s = static_cast<snapshot&>(record);
    log_of(context).states[s.address.voxel_position.x] = s.state_bytes.data[0];
}
void log_merge(void* context, c_scene_object_construction_info& record)
{
    log_of(context).calls.push_back("merge " + std::to_string(static_cast<merge_record&>(record).merged_body_id));
}
void log_split(void* context, c_scene_object_construction_info& record)
{
    log_of(context).calls.push_back("split " + std::to_string(static_cast<merge_record&>(record).merged_body_id));
}

class edit_history_alone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Filled by position. Add, remove, merge and split share a signature, so a swapped pair
        // would still compile.
        history.operations = {log_add, log_remove, log_restore, log_merge, log_split};
    }

    // Snapshots at the voxels x, each holding the state byte `state`.
    static mm_queue_owned<snapshot> snapshots(std::initializer_list<int32_t> xs, uint8_t state = 0)
    {
        mm_queue_owned<snapshot> out;
        for (int32_t x : xs)
        {
            auto* s = new snapshot();
            s->address.voxel_position = {x, 0, 0};
            s->state_bytes.resize(1);
            s->state_bytes.data[0] = state;
            out.push_back_owned(s);
        }
        return out;
    }
    void push(kind k, std::initializer_list<int32_t> xs)
    {
        // Any kind but the first two is pushed as a merge, so component states go through stroke
        // instead.
        if (k == kind::components_added)
            history.push_components_added(snapshots(xs), &log);
        else if (k == kind::components_removed)
            history.push_components_removed(snapshots(xs), &log);
        else
        {
            std::vector<uint32_t> ids(xs.begin(), xs.end());
            mm_queue_owned<merge_record> records;
            for (uint32_t id : ids)
                records.push_back_owned(new merge_record(1, id, mm_queue<mm_vec3_s32>()));
            // records dies with this block, so the history has to keep copies for a later undo.
            history.push_bodies_merged(records, &log);
        }
    }
    // A paint stroke: the voxels' states before and after.
    void stroke(std::initializer_list<int32_t> xs, uint8_t before, uint8_t after)
    {
        history.push_component_states(snapshots(xs, before), &log);
        history.append_component_states(snapshots(xs, after), &log);
        for (int32_t x : xs)
            log.states[x] = after;
    }
    std::vector<uint32_t> record_counts() const
    {
        std::vector<uint32_t> out;
        for (const c_edit_history::entry* e : history.entries)
            out.push_back(e->records.size());
        return out;
    }

    c_edit_history history;
    history_log log;
};

TEST_F(edit_history_alone, a_step_is_an_entry_and_its_twin_and_a_new_step_drops_what_was_undone)
{
    EXPECT_FALSE(history.undo());
    EXPECT_FALSE(history.redo());

    mm_queue_owned<snapshot> given = snapshots({4, 5});
    history.push_components_added(given, &log);
    ASSERT_EQ(history.entries.size(), 2u);
    EXPECT_EQ(history.cursor, 1u);
    EXPECT_FALSE(history.can_redo());
    EXPECT_FALSE(history.redo());
    // Each entry holds copies of its own; the caller's snapshots stay the caller's.
    EXPECT_EQ(given.size(), 2u);
    for (const c_edit_history::entry* e : history.entries)
    {
        EXPECT_EQ(e->kind, kind::components_added);
        EXPECT_EQ(e->context, &log);
        ASSERT_EQ(e->records.size(), 2u);
        EXPECT_NE(e->records.get(0), given.get(0));
    }
    // The twin's copies are separate from the step's as well, so either entry can be dropped
    // alone.
    EXPECT_NE(history.entries.get(0)->records.get(1), history.entries.get(1)->records.get(1));

    push(kind::components_removed, {6});
    // The new step takes the place of the old twin and brings its own, so two steps make three
    // entries and not four.
    EXPECT_EQ(history.entries.size(), 3u);
    EXPECT_EQ(history.cursor, 2u);
    EXPECT_TRUE(history.undo());
    EXPECT_TRUE(history.undo());
    EXPECT_FALSE(history.undo());
    EXPECT_TRUE(history.can_redo());

    // Both steps undone; a new one leaves only itself and its twin.
    push(kind::bodies_merged, {9});
    ASSERT_EQ(history.entries.size(), 2u);
    EXPECT_EQ(history.cursor, 1u);
    EXPECT_EQ(history.entries.get(0)->kind, kind::bodies_merged);
    EXPECT_FALSE(history.redo());

    history.clear();
    EXPECT_TRUE(history.entries.empty());
    EXPECT_EQ(history.cursor, 0u);
}

TEST_F(edit_history_alone, each_kind_replays_its_operation_for_every_record_in_order)
{
    struct kind_case
    {
        kind pushed;
        std::vector<std::string> undone;
        std::vector<std::string> redone;
    };
    // Undo uses the opposite operation but keeps the records in push order: 1 before 2 both ways.
    const kind_case cases[] = {
        {kind::components_added, {"remove 1", "remove 2"}, {"add 1", "add 2"}},
        {kind::components_removed, {"add 1", "add 2"}, {"remove 1", "remove 2"}},
        {kind::bodies_merged, {"split 1", "split 2"}, {"merge 1", "merge 2"}},
    };
    for (const kind_case& c : cases)
    {
        SCOPED_TRACE(int(c.pushed));
        history.clear();
        push(c.pushed, {1, 2});
        log.calls.clear();
        EXPECT_TRUE(history.undo());
        EXPECT_EQ(log.calls, c.undone);
        log.calls.clear();
        EXPECT_TRUE(history.redo());
        EXPECT_EQ(log.calls, c.redone);
        // The twin is never a step of its own.
        log.calls.clear();
        EXPECT_FALSE(history.redo());
        EXPECT_TRUE(log.calls.empty());
    }
}

TEST_F(edit_history_alone, consecutive_state_steps_share_entries_and_replay_to_the_last_states)
{
    stroke({1, 2}, 0, 10);
    stroke({2, 3}, 10, 20);
    // The middle entry holds four records: voxels 1 and 2 at 10 from after the first stroke, then
    // 2 and 3 at 10 from before the second. The outer entries hold 1 and 2 at 0, and 2 and 3 at
    // 20.
    EXPECT_EQ(record_counts(), (std::vector<uint32_t>{2, 4, 2}));
    EXPECT_EQ(history.cursor, 2u);

    using states = std::map<int32_t, uint8_t>;
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(log.states, (states{{1, 10}, {2, 10}, {3, 10}}));
    ASSERT_TRUE(history.undo());
    // The first entry has no record of voxel 3, so that one stays at 10.
    EXPECT_EQ(log.states, (states{{1, 0}, {2, 0}, {3, 10}}));
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(log.states, (states{{1, 10}, {2, 10}, {3, 10}}));
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(log.states, (states{{1, 10}, {2, 20}, {3, 20}}));
    EXPECT_FALSE(history.redo());

    // A stroke over an undone one joins its entry and drops what followed; one after a step
    // of another kind starts entries of its own.
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.undo());
    stroke({5}, 0, 50);
    // With the cursor at 0, the state 0 of voxel 5 joins the two records of the first entry, and
    // the twin is rebuilt with its single state of 50.
    EXPECT_EQ(record_counts(), (std::vector<uint32_t>{3, 1}));
    EXPECT_EQ(history.cursor, 1u);
    push(kind::components_added, {7});
    stroke({7}, 0, 70);
    // The add takes the twin's place at index 1; the stroke after it opens index 2 for the state
    // before and index 3 for the state after.
    EXPECT_EQ(record_counts(), (std::vector<uint32_t>{3, 1, 1, 1}));
    EXPECT_EQ(history.entries.get(1)->kind, kind::components_added);
    EXPECT_EQ(history.entries.get(2)->kind, kind::component_states);
    EXPECT_EQ(history.cursor, 3u);
}

// "x 10 1": the object's x, the transform's x, the record's numeric id; then the object
// moves there.
void log_transform(void* context, c_scene_object* object,
                   const mm_mat4_f64& transform, c_scene_object_construction_info& record)
{
    // Logged before the object moves, so the first number is where it stood. m[12] holds the x of
    // the translation here.
    log_of(context).calls.push_back(std::to_string(int(object->transform.m[12])) + " " +
                                    std::to_string(int(transform.m[12])) + " " + std::to_string(record.numeric_id));
    object->transform.m[12] = transform.m[12];
}

TEST_F(edit_history_alone, a_move_undoes_to_its_transform_before_and_redoes_to_its_own_transform_after)
{
    // Two moves: A from 10 to 20, then B from 30 to 40. B's push drops A's twin, so redoing
    // A must not read the entry that follows it (B's step).
    c_scene_object a;
    c_scene_object b;
    auto move = [&](c_scene_object& object, uint32_t numeric_id, double from, double to) {
        mm_queue_owned<c_scene_object_construction_info> records;
        auto* record = new c_scene_object_construction_info();
        record->numeric_id = numeric_id;
        records.push_back_owned(record);
        // The order matters: the history takes the transform as it stands at each call, so x has
        // to be from during push_transform and to during append_transform.
        object.transform.m[12] = from;
        history.push_transform(object, records, log_transform, &log);
        object.transform.m[12] = to;
        history.append_transform(object, records, log_transform, &log);
    };
    move(a, 1, 10.0, 20.0);
    move(b, 2, 30.0, 40.0);
    EXPECT_EQ(record_counts(), (std::vector<uint32_t>{1, 1, 1}));

    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.undo());
    EXPECT_FALSE(history.undo());
    ASSERT_TRUE(history.redo());
    ASSERT_TRUE(history.redo());
    EXPECT_FALSE(history.redo());
    // A's redo reads "10 20 1": it goes to A's own 20, although the entry after it starts from B's
    // 30.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"40 30 2", "20 10 1", "10 20 1", "30 40 2"}));
}

} // namespace
