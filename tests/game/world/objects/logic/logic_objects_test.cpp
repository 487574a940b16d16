/*
 * Drives the logic nodes of a small tile tick by tick and compares door poses, lamp states, fired
 * targets and property rows with worked-out expectations. The objects in logic_tile refer to each
 * other by id, so ids and options are set first, bind() resolves them, and triggers and updates
 * follow. Many tests update a single node directly, which leaves the others still. The turning
 * test runs the whole tile instead, because the wind is passed in through the tile's update.
 */
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The list takes ownership; the returned pointer is borrowed and lasts only as long as the tile.
// The id has to be in place before binding, which looks targets up by it.
template <class object_t>
object_t* logic_add(mm_queue_owned<object_t>& list, const char* id)
{
    auto* object = new object_t();
    object->id = mm_string(id);
    list.push_back_owned(object);
    return object;
}

// A door (a plain mesh object) between markers "a" at the origin and "b" 10 m up, moved by
// "mover"; a lamp for the lights.
struct logic_tile
{
    // Must stay the first member: the initialisers below add objects to its lists, and members are
    // built in order of declaration.
    c_scene_tile_definition tile;
    c_scene_object_static_mesh* door = logic_add(tile.meshes, "door");
    c_scene_object_perch* a = logic_add(tile.perches, "a");
    c_scene_object_perch* b = logic_add(tile.perches, "b");
    c_scene_object_light_omni* lamp = logic_add(tile.lights_omni, "lamp");
    c_scene_object_logic_two_pos* mover = logic_add(tile.door_logic_nodes, "mover");

    logic_tile()
    {
        math_mat4_f64_translation(b->transform) = mm_vec3_f64{0.0, 10.0, 0.0};
        mover->target_movable = mm_string("door");
        mover->target_a = mm_string("a");
        mover->target_b = mm_string("b");
    }
    // All four arguments are null because these tests need neither a physics scene nor files,
    // sound bank or sound pool; the nodes then work on plain transforms.
    void bind() { tile.bind_logic_targets(nullptr, nullptr, nullptr, nullptr); }
};

} // namespace

// pos_factor climbs from 0 to 1 in float steps of 1/100. That fraction has no exact binary form,
// so 100 steps add up to just under 1 and update 101 finishes the move, landing on exactly 1 and
// so exactly on "b". Lengths of 2 or 4 ticks add up exactly and need no extra update.
TEST(logic_two_pos, a_move_of_100_ticks_ends_exactly_on_the_101st_update_and_ignores_a_second_trigger)
{
    logic_tile t;
    t.bind();
    t.mover->trigger();
    EXPECT_TRUE(t.mover->is_active());
    for (int tick = 1; tick <= 100; ++tick)
    {
        t.mover->update(nullptr);
        ASSERT_LT(t.mover->pos_factor, 1.0f) << "tick " << tick;
        if (tick == 50)
            t.mover->trigger();
    }
    EXPECT_EQ(t.mover->pos_index, 1) << "the trigger during the move was ignored";
    t.mover->update(nullptr);
    EXPECT_EQ(t.mover->pos_factor, 1.0f);
    EXPECT_FALSE(t.mover->is_active());
    EXPECT_EQ(t.door->get_position().y, 10.0);
}

TEST(logic_two_pos, timing_by_behaviour_and_delays)
{
    struct two_pos_case
    {
        const char* name;
        int32_t behavior;
        bool is_on;
        uint32_t delay, delay_back;
        // Third case, delays 1 and 2: the trigger selects end 1, tick 0 waits, tick 1 moves half
        // way, tick 2 arrives and turns to 0 at once. Ticks 3 and 4 wait, tick 5 moves, tick 6
        // arrives and turns to 1. That gives 1100001, and the next leg adds 110.
        std::vector<int> trigger_ticks;
        // pos_index after each of the first ticks (update after the tick's triggers).
        std::string indices;
    };
    // Duration 2: one tick of waiting per delay, two ticks of moving.
    const two_pos_case cases[] = {
        {"play once, one trigger", 0, false, 0, 0, {0}, "1111111111"},
        {"oscillate: first trigger starts, second stops at the next end", 1, false, 0, 0, {0, 5}, "1001111111"},
        {"oscillate with delays waits at each end", 1, false, 1, 2, {0}, "1100001110"},
        {"on by default oscillates in play-once mode without a trigger", 0, true, 0, 0, {}, "1100110011"},
    };
    // In the last case no trigger picks an end, so the first update is spent on turning from end 0
    // to end 1. The turn back therefore comes on tick 2, where the triggered oscillation has it on
    // tick 1.
    for (const two_pos_case& c : cases)
    {
        logic_tile t;
        t.mover->anim_duration = 2;
        t.mover->behavior = c.behavior;
        t.mover->is_on = c.is_on;
        t.mover->anim_delay = c.delay;
        t.mover->anim_delay_back = c.delay_back;
        t.bind();
        std::string indices;
        for (int tick = 0; tick < 10; ++tick)
        {
            // Triggers come before the tick's update, so one on tick 0 already shows in the first
            // digit.
            for (int at : c.trigger_ticks)
                if (at == tick)
                    t.mover->trigger();
            t.mover->update(nullptr);
            indices += char('0' + t.mover->pos_index);
        }
        EXPECT_EQ(indices, c.indices) << c.name;
    }
}

TEST(logic_two_pos, a_mover_read_without_a_duration_ends_in_one_tick_and_a_triggered_light_follows_the_move)
{
    logic_tile t;
    mm_xml_archive archive(false);
    ASSERT_TRUE(archive.parse(mm_string("<logic target_triggered=\"blink\"/>")));
    // The node has no anim_duration, so the read leaves 0 there. The step must cope with that
    // length: the single update below has to land on exactly 1.
    t.mover->serialise_xml(archive, archive.child_element(&archive, "logic"));
    c_scene_object_logic_light* blink = logic_add(t.tile.light_logic_nodes, "blink");
    blink->target = mm_string("lamp");
    blink->is_on = false;
    // Set after the read, so that a node lacking both keys cannot change them.
    t.mover->target_movable = mm_string("door");
    t.mover->target_b = mm_string("b");
    t.bind();
    EXPECT_EQ(t.mover->anim_duration, 0u);
    // Binding pushes the logic light's own state onto its target, so the lamp is dark before
    // anything is triggered.
    EXPECT_FALSE(t.lamp->is_on);
    t.mover->trigger();
    EXPECT_TRUE(t.lamp->is_on) << "switched on when the move starts";
    t.mover->update(nullptr);
    EXPECT_EQ(t.mover->pos_factor, 1.0f);
    EXPECT_EQ(t.door->get_position().y, 10.0);
    EXPECT_FALSE(t.lamp->is_on) << "switched off at rest";
}

TEST(logic_light, flashing_and_flicker_rhythms)
{
    struct light_case
    {
        const char* name;
        bool is_on;
        // The first phase lasts one tick longer than flash_on: 3/2 gives 3 + 1 ticks lit and 2
        // dark, a period of 6. With is_on false the same rhythm is inverted to 4 dark and 2 lit.
        uint32_t flicker, flash_on, flash_off;
        bool trigger_first;
        // Lamp state after each of the first ticks.
        std::string shown;
    };
    const light_case cases[] = {
        {"flash 3/2 shows on for 4 ticks, off for 2", true, 0, 3, 2, false, "1111001111001111"},
        {"flash while off is inverted", false, 0, 3, 2, false, "0000110000110000"},
        {"flicker 1 switches on at once", false, 1, 0, 0, true, "1111111111111111"},
        {"flicker 0 switches on at once", false, 0, 0, 0, true, "1111111111111111"},
    };
    for (const light_case& c : cases)
    {
        logic_tile t;
        c_scene_object_logic_light* blink = logic_add(t.tile.light_logic_nodes, "blink");
        blink->target = mm_string("lamp");
        blink->is_on = c.is_on;
        // Keeps the two flicker cases, whose durations add up to 0, from flashing; 3 + 2 = 5 turns
        // it on.
        blink->is_flashing = c.flash_on + c.flash_off > 0;
        blink->flicker_duration = c.flicker;
        blink->flash_on_duration = c.flash_on;
        blink->flash_off_duration = c.flash_off;
        t.bind();
        if (c.trigger_first)
        {
            blink->trigger();
            // The trigger itself has to light the lamp, before any update has run.
            EXPECT_TRUE(t.lamp->is_on) << c.name;
        }
        std::string shown;
        for (int tick = 0; tick < 16; ++tick)
        {
            blink->update(nullptr);
            shown += t.lamp->is_on ? '1' : '0';
        }
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

TEST(logic_light, switching_on_again_does_nothing_and_a_target_that_is_no_light_only_changes_the_state)
{
    logic_tile t;
    c_scene_object_logic_light* blink = logic_add(t.tile.light_logic_nodes, "blink");
    blink->target = mm_string("lamp");
    blink->flicker_duration = 50;
    t.bind();
    blink->set_active(true);
    EXPECT_EQ(blink->flicker_counter, 0u) << "already on: no flicker started";
    blink->set_active(false);
    EXPECT_FALSE(t.lamp->is_on);
    blink->set_active(true);
    // Only the change from off to on loads the counter from flicker_duration.
    EXPECT_EQ(blink->flicker_counter, 50u);

    // A mesh is no light, so binding again drops the lamp and puts nothing in its place. The
    // trigger below still flips the node's own state, while the lamp keeps the one it had.
    blink->target = mm_string("door");
    t.bind();
    blink->trigger();
    EXPECT_FALSE(blink->is_on);
    EXPECT_TRUE(t.lamp->is_on) << "the lamp is no longer the target";
}

TEST(logic_multi_switch, delay_cooldown_and_slot_order)
{
    // Delay 3: the trigger on tick 0 starts the wait, updates 0 to 2 count it down and update 3
    // fires; a restart by the triggers on ticks 1 and 2 would make it later. Cooldown 4: the
    // trigger on tick 2 is dropped, not stored, so the next firing needs the trigger on tick 6.
    struct switch_case
    {
        const char* name;
        uint32_t delay, cooldown;
        std::vector<int> trigger_ticks;
        // Ticks (0-based) on which the targets fired.
        std::vector<int> fired;
    };
    const switch_case cases[] = {
        {"no delay fires on the next update, again later", 0, 0, {0, 3}, {0, 3}},
        {"delay 3 ignores triggers while waiting and fires once", 3, 0, {0, 1, 2}, {3}},
        {"cooldown 4 loses a trigger", 0, 4, {0, 2, 6}, {0, 6}},
    };
    for (const switch_case& c : cases)
    {
        logic_tile t;
        c_scene_object_logic_multi_switch* hub = logic_add(t.tile.hangar_door_logic_nodes, "hub");
        c_scene_object_logic_audio* horn = logic_add(t.tile.audio_logic_nodes, "horn");
        // The horn serves as the detector: a trigger loads play_counter from play_duration, and
        // since nothing updates the horn here, the counter stays set until the loop clears it. A
        // length of 0 would leave no trace.
        horn->play_duration = 1;
        // Slots 0 to 3 stay empty and have to be passed over.
        hub->target_ids[4] = mm_string("horn");
        hub->trigger_on_delay = c.delay;
        hub->cooldown_time = c.cooldown;
        t.bind();
        std::vector<int> fired;
        for (int tick = 0; tick < 10; ++tick)
        {
            for (int at : c.trigger_ticks)
                if (at == tick)
                    hub->trigger();
            hub->update(nullptr);
            if (horn->play_counter != 0)
            {
                fired.push_back(tick);
                horn->play_counter = 0;
            }
        }
        EXPECT_EQ(fired, c.fired) << c.name;
    }
}

namespace
{

// Records the calls that reach it, in order, into a shared log.
class logic_probe : public c_scene_object_perch
{
public:
    // Borrowed, and used without a null check, so it must be set before any call can reach the
    // probe.
    std::string* log = nullptr;
    char name = '?';
    void trigger() override { *log += std::string("T") + name; }
    void release() override { *log += std::string("R") + name; }
};

} // namespace

TEST(logic_multi_switch, slots_fire_in_order_and_a_release_after_a_press_goes_first)
{
    logic_tile t;
    std::string log;
    logic_probe* two = new logic_probe();
    two->id = mm_string("two");
    two->log = &log;
    two->name = '2';
    t.tile.perches.push_back_owned(two);
    logic_probe* five = new logic_probe();
    five->id = mm_string("five");
    five->log = &log;
    five->name = '5';
    t.tile.perches.push_back_owned(five);
    c_scene_object_logic_multi_switch* hub = logic_add(t.tile.hangar_door_logic_nodes, "hub");
    // The slots are filled out of order and slot 3 names no object: firing has to follow the slot
    // index, and an id that resolves to nothing is skipped.
    hub->target_ids[5] = mm_string("five");
    hub->target_ids[2] = mm_string("two");
    hub->target_ids[3] = mm_string("missing");
    hub->cooldown_time = 2;
    t.bind();
    hub->trigger();
    // The press is held until the update, so both releases stand in the log ahead of both
    // triggers.
    hub->release();
    hub->update(nullptr);
    EXPECT_EQ(log, "R2R5T2T5");
    hub->release();
    EXPECT_EQ(log, "R2R5T2T5") << "a release while cooling down is not passed on";
}

TEST(logic_multi_switch, switches_naming_each_other_return_without_recursing)
{
    logic_tile t;
    c_scene_object_logic_multi_switch* first = logic_add(t.tile.hangar_door_logic_nodes, "first");
    c_scene_object_logic_multi_switch* second = logic_add(t.tile.hangar_door_logic_nodes, "second");
    // Each switch leads back to the other, so release, set_active and is_active must stop on
    // meeting a switch they are already inside. The mover sits one slot after the cycle, so the
    // stop may end that branch only, and it must be lifted afterwards or the second is_active()
    // would miss the moving mover.
    first->target_ids[0] = mm_string("second");
    second->target_ids[0] = mm_string("first");
    second->target_ids[1] = mm_string("mover");
    t.bind();
    first->release();
    first->set_active(true);
    EXPECT_FALSE(first->is_active());
    t.mover->trigger();
    EXPECT_TRUE(first->is_active()) << "the moving mover behind the cycle still answers";
}

TEST(logic_rotation, turns_about_world_y_on_top_of_its_start_and_wraps_its_angles)
{
    logic_tile t;
    c_scene_object_logic_rotation* fan = logic_add(t.tile.rotation_logic_nodes, "fan");
    fan->target = mm_string("door");
    fan->is_on = true;
    fan->delta_rotation = {0.0f, 0.01f, 0.0f};
    // Without this the mover would place the same door between its own markers during the tile
    // update.
    t.mover->target_movable = mm_string();
    mm_mat3 tilted;
    math_mat3_rotation_x(tilted, 0.5f);
    t.door->set_rotation(nullptr, tilted);
    math_mat4_f64_translation(t.door->transform) = mm_vec3_f64{3.0, 4.0, 5.0};
    t.bind();
    t.tile.update(nullptr, mm_vec2{});
    mm_mat3 turn;
    math_mat3_rotation_y(turn, 0.01f);
    // The turn stands on the left because it is about the world's y axis; the reverse product
    // would turn the door about its own tilted axis.
    const mm_mat3 expected = math_mat3_mul(turn, tilted);
    // Both matrices are stored by column, the transform with four values to a column and mm_mat3
    // with three.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            EXPECT_FLOAT_EQ(float(t.door->transform.m[column * 4 + row]), expected.m[column * 3 + row]);
    EXPECT_EQ(t.door->get_position().z, 5.0) << "turned about its own position";

    // Scaled by the wind: none, none at all.
    fan->is_use_wind_speed = true;
    const mm_vec3 before = fan->angles;
    t.tile.update(nullptr, mm_vec2{});
    EXPECT_EQ(fan->angles.y, before.y);
    t.tile.update(nullptr, mm_vec2{30.0f, 40.0f});
    // The wind (30, 40) has length 50, and the step is scaled by 50 / 60: 0.01 becomes about
    // 0.00833.
    EXPECT_FLOAT_EQ(fan->angles.y, before.y + 0.01f * (50.0f / 60.0f));

    struct wrap_case
    {
        float delta;
        float wrapped;
    };
    // One full turn is removed or added and the sign is kept: 6.3 becomes about 0.017, and -7
    // becomes about -0.717 rather than 5.566.
    for (const wrap_case& c : {wrap_case{6.3f, 6.3f - 6.2831855f}, wrap_case{-7.0f, -7.0f + 6.2831855f}})
    {
        fan->is_use_wind_speed = false;
        // Cleared, and the wind scaling turned off, so that the result depends on this delta
        // alone.
        fan->angles = {};
        fan->delta_rotation = {c.delta, 0.0f, 0.0f};
        fan->update(nullptr);
        EXPECT_FLOAT_EQ(fan->angles.x, c.wrapped);
    }
}

TEST(logic_rotation, without_a_target_nothing_moves_not_even_its_children)
{
    logic_tile t;
    c_scene_object_logic_rotation* fan = logic_add(t.tile.rotation_logic_nodes, "fan");
    fan->target = mm_string("nothing");
    fan->is_on = true;
    fan->delta_rotation = {0.1f, 0.0f, 0.0f};
    t.door->parent_id = mm_string("fan");
    t.door->attach_to_parent(nullptr, nullptr, &t.tile);
    // Moved only after the door was attached: an update that carried the children along would take
    // the door to x = 1.
    math_mat4_f64_translation(fan->transform) = mm_vec3_f64{1.0, 0.0, 0.0};
    t.bind();
    fan->update(nullptr);
    EXPECT_EQ(t.door->get_position().x, 0.0);
    EXPECT_EQ(fan->angles.x, 0.0f);
}

TEST(logic_rows, the_movers_rows_follow_the_base_rows_and_store_ids_lower_cased)
{
    logic_tile t;
    c_properties_element_container rows;
    t.mover->populate_properties(rows);
    // Rows 0 to 6 come from the base, so the mover's nine run from 7 to 15 and the fixed indices
    // below depend on that order.
    ASSERT_EQ(rows.rows.size(), 7u + 9u);
    auto* target_a = dynamic_cast<c_properties_element_string*>(rows.rows.get(7));
    ASSERT_NE(target_a, nullptr);
    // An edit goes through the row's callback, which gets the row's user_data back and stores the
    // id in lower case.
    target_a->callback(target_a->user_data, mm_string("Door_A"));
    EXPECT_EQ(t.mover->target_a, mm_string("door_a"));
    auto* behavior = dynamic_cast<c_properties_element_mode*>(rows.rows.get(13));
    ASSERT_NE(behavior, nullptr);
    ASSERT_EQ(behavior->options.size(), 2u);
    EXPECT_EQ(behavior->options.get(1).name, mm_string("play oscillate"));
    behavior->setter(behavior->user_data, 1);
    EXPECT_EQ(t.mover->behavior, 1);

    c_properties_element_container switch_rows;
    c_scene_object_logic_multi_switch* hub = logic_add(t.tile.hangar_door_logic_nodes, "hub");
    hub->populate_properties(switch_rows);
    auto* last = dynamic_cast<c_properties_element_string*>(switch_rows.rows.get(switch_rows.rows.size() - 1));
    ASSERT_NE(last, nullptr);
    last->callback(last->user_data, mm_string("GATE"));
    EXPECT_EQ(hub->target_ids[7], mm_string("gate")) << "\"target id 8\" is slot 7";
}
