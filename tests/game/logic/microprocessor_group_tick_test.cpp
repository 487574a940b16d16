/*
 * Checks what a group does in one tick and how the ids in its wiring become links. The tick tests
 * build a root group by hand from bridges and relay nodes, call refresh to resolve the ids and
 * then evaluate; the first two also bind vehicle slots around the evaluation. Bridges pass a value
 * on within the tick, while a link from one node to another takes one tick. The last test
 * evaluates nothing and instead logs the calls that a group hands to its components.
 */
#include "game/logic/c_microprocessor_component_group.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/c_microprocessor_component_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A node that outputs, each tick, what its on/off input latched.
struct relay_node : c_microprocessor_component_base
{
    c_microprocessor_logic_node_input_bool in;
    c_microprocessor_logic_node_output_bool out;

    // Wiring is given as ids alone; the input gets its link when the group is refreshed. The one
    // output answers to index 0, which is also the default of from_index.
    relay_node(uint32_t node_id, uint32_t from_id, uint32_t from_index = 0)
    {
        id = node_id;
        in.component_id = from_id;
        in.node_index = from_index;
        add_input(in);
        add_output(out);
    }
    uint32_t get_type() const override { return 0; }
    // Reads the value already taken into the input, not the source node. That gap is what makes a
    // link between two nodes cost a tick.
    void update(const vehicle_tick_context*) override { out.value = in.value; }
};

// A property node that records the calls made on it into a shared log.
struct logged_node : c_microprocessor_component_base
{
    std::string name;
    mm_string label;
    float number = 0.0f;
    // Borrowed, not owned. The calls below use it unchecked, so the vector must outlive the node;
    // the test declares its log before the group, which is therefore destroyed first.
    std::vector<std::string>* log = nullptr;

    logged_node(const char* n, const char* property_label, float value, std::vector<std::string>* calls)
        : name(n), label(property_label), number(value), log(calls)
    {
    }
    uint32_t get_type() const override { return 34; }
    const mm_string& get_property_label() const override { return label; }
    float get_property_number() const override { return number; }
    mm_string get_property_text() const override { return mm_string(name.c_str()); }
    // True, so that a found node differs from the false that a lookup without a match gives.
    bool get_property_bool() const override { return true; }
    void reset() override { log->push_back("reset " + name); }
    void initialize() override { log->push_back("initialize " + name); }
    void start_script(c_lua_script_property_interface* properties, uint32_t value) override
    {
        log->push_back("start " + name + (properties != nullptr ? " with properties " : " ") + std::to_string(value));
    }
    void stop_script() override { log->push_back("stop " + name); }
};

template <class bridge_t>
bridge_t* bridge(uint32_t id, uint32_t from_id = 0)
{
    bridge_t* b = new bridge_t();
    b->id = id;
    b->in1.component_id = from_id;
    return b;
}

// What the block does around the design's tick: pull the root's inputs from their slots,
// evaluate, push the outputs.
void block_tick(c_microprocessor_component_group& root)
{
    // Only the root's bridges touch slots here; those of nested groups get their values inside the
    // evaluation. Pushing before evaluating would send out the previous tick's result.
    for (c_microprocessor_component_base* b : root.input_bridges)
        b->inputs.get(0)->pull_from_vehicle_slot();
    evaluate_microprocessor_group(root, nullptr);
    for (c_microprocessor_component_base* b : root.output_bridges)
        b->outputs.get(0)->push_to_vehicle_slot();
}

void bind(c_microprocessor_component_group& root, microprocessor_slot_list& slots)
{
    // The input bridges share five running counts, and the output bridges have a second set that
    // starts from zero. refresh must have run before, as the two bridge lists come from it.
    uint32_t in[5] = {};
    uint32_t out[5] = {};
    for (c_microprocessor_component_base* b : root.input_bridges)
        b->inputs.get(0)->bind_vehicle_slot(slots, in[0], in[1], in[2], in[3], in[4]);
    for (c_microprocessor_component_base* b : root.output_bridges)
        b->outputs.get(0)->bind_vehicle_slot(slots, out[0], out[1], out[2], out[3], out[4]);
}

} // namespace

TEST(microprocessor_group_tick, a_bridge_pair_passes_a_slot_value_in_the_same_tick)
{
    for (bool nested : {false, true})
    {
        c_microprocessor_component_group root;
        root.bridges.push_back(bridge<c_microprocessor_component_bridge_bool_input>(1));
        if (nested)
        {
            // root input 1 -> nested input 10 -> nested output 11 -> root output 2.
            c_microprocessor_component_group* inner = new c_microprocessor_component_group;
            inner->id = 5;
            // The output goes in ahead of the input that feeds it, so passing within one tick
            // cannot rest on list order.
            inner->bridges.push_back(bridge<c_microprocessor_component_bridge_bool_output>(11, 10));
            inner->bridges.push_back(bridge<c_microprocessor_component_bridge_bool_input>(10, 1));
            root.groups.push_back(inner);
            root.bridges.push_back(bridge<c_microprocessor_component_bridge_bool_output>(2, 11));
        }
        else
        {
            root.bridges.push_back(bridge<c_microprocessor_component_bridge_bool_output>(2, 1));
        }
        root.refresh();
        ASSERT_EQ(root.input_bridges.size(), 1u);
        ASSERT_EQ(root.output_bridges.size(), 1u);

        c_vehicle_logic_slot_input_bool in_slot;
        c_vehicle_logic_slot_output_bool out_slot;
        microprocessor_slot_list slots;
        // The output slot stands first, so binding has to go by slot type and not by position. The
        // list holds pointers to these locals, which outlive the ticks.
        slots.push_back(&out_slot);
        slots.push_back(&in_slot);
        bind(root, slots);

        // The value changes each tick, so one that came a tick late would show: the second tick
        // would still give true instead of false.
        for (bool value : {true, false, true})
        {
            in_slot.set_bool(value);
            block_tick(root);
            EXPECT_EQ(out_slot.value, value) << (nested ? "nested" : "direct");
        }
    }
}

TEST(microprocessor_group_tick, whole_composite_and_audio_values_cross_the_bridges)
{
    c_microprocessor_component_group root;
    root.bridges.push_back(bridge<c_microprocessor_component_bridge_composite_input>(1));
    root.bridges.push_back(bridge<c_microprocessor_component_bridge_composite_output>(2, 1));
    root.bridges.push_back(bridge<c_microprocessor_component_bridge_audio_input>(3));
    root.bridges.push_back(bridge<c_microprocessor_component_bridge_audio_output>(4, 3));
    root.refresh();
    c_vehicle_logic_slot_input_composite composite_in;
    c_vehicle_logic_slot_output_composite composite_out;
    c_vehicle_logic_slot_input_audio audio_in;
    c_vehicle_logic_slot_output_audio audio_out;
    microprocessor_slot_list slots;
    for (c_vehicle_logic_slot* s : std::initializer_list<c_vehicle_logic_slot*>{&audio_out, &composite_in, &audio_in,
                                                                               &composite_out})
        slots.push_back(s);
    bind(root, slots);

    c_vehicle_logic_data_composite value;
    // Sets bits 0, 1, 24, 26, 29 and 31, so losing either end of the word would show. The numbers
    // below run from -0.5 to 30.5, with no zero among them that could pass for an unset value.
    value.bools = 0xA5000003u;
    for (uint32_t i = 0; i < 32; ++i)
        value.values[i] = float(i) - 0.5f;
    composite_in.set_composite(value);
    // The length grows from 32 to 100 between ticks, and the sample checked is the last one, at
    // index 31 and then 99. A size fixed by the first tick would fail on the second.
    for (uint32_t count : {32u, 100u})
    {
        c_vehicle_logic_data_audio samples;
        samples.resize(count);
        samples.samples[count - 1] = 0.25f;
        audio_in.set_audio(samples);
        block_tick(root);
        ASSERT_EQ(audio_out.value().count, count);
        EXPECT_EQ(audio_out.value().samples[count - 1], 0.25f);
    }
    EXPECT_EQ(composite_out.value().bools, value.bools);
    for (uint32_t i = 0; i < 32; ++i)
        EXPECT_EQ(composite_out.value().values[i], value.values[i]) << i;
}

TEST(microprocessor_group_tick, each_link_between_nodes_costs_one_tick_in_any_order)
{
    // input 1 -> A (3) -> B (4) -> output 2, and C (5) wired to itself.
    for (bool b_first : {false, true})
    {
        c_microprocessor_component_group root;
        relay_node* a = new relay_node(3, 1);
        relay_node* b = new relay_node(4, 3);
        // Both orders must give the same result. If A updated before B took its input, B would see
        // A's new value and the delay would vanish in one of the two orders.
        if (b_first)
        {
            root.nodes.push_back(b);
            root.nodes.push_back(a);
        }
        else
        {
            root.nodes.push_back(a);
            root.nodes.push_back(b);
        }
        relay_node* self = new relay_node(5, 5);
        root.nodes.push_back(self);
        auto* in = bridge<c_microprocessor_component_bridge_bool_input>(1);
        auto* out = bridge<c_microprocessor_component_bridge_bool_output>(2, 4);
        root.bridges.push_back(in);
        root.bridges.push_back(out);
        root.refresh();
        ASSERT_EQ(self->in.get_link(), &self->out);

        std::vector<bool> seen_a, seen_out;
        const bool inputs[] = {true, false, false, true, true};
        for (bool value : inputs)
        {
            in->in1.value = value;
            evaluate_microprocessor_group(root, nullptr);
            seen_a.push_back(a->out.value);
            seen_out.push_back(out->out1.value);
        }
        // The first node sees the input in its tick; the output comes one tick later.
        EXPECT_EQ(seen_a, (std::vector<bool>{true, false, false, true, true}));
        // B starts off and repeats A one tick late: A gives 1 0 0 1 1, so B gives 0 1 0 0 1, and
        // bridge 2 passes B on in the same tick. The bridges at both ends add no delay.
        EXPECT_EQ(seen_out, (std::vector<bool>{false, true, false, false, true}));

        // A node wired to itself sees its own output of the tick before.
        self->out.value = true;
        // Nothing else drives this node, so the true set by hand must come round through its own
        // link.
        evaluate_microprocessor_group(root, nullptr);
        EXPECT_TRUE(self->out.value);
    }
}

TEST(microprocessor_group_tick, a_disabled_input_keeps_its_stored_value)
{
    c_microprocessor_component_group root;
    relay_node* node = new relay_node(3, 1);
    root.nodes.push_back(node);
    auto* in = bridge<c_microprocessor_component_bridge_bool_input>(1);
    root.bridges.push_back(in);

    mm_document doc(mm_document_xml, 0);
    ASSERT_TRUE(doc.from_string(mm_string("<p component_id=\"1\" disabled=\"true\" v=\"true\"/>")));
    vehicle_serialise_context context;
    context.flags = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
    // Loads the link id, the disabled mark and the stored value straight into the input. This
    // comes before refresh, which works from the component_id read here.
    node->in.serialise(context, doc, doc.archive->first_node("p"));
    root.refresh();
    // The input is linked although it is disabled, so the kept value below is owed to the mark and
    // not to a missing link.
    ASSERT_NE(node->in.get_link(), nullptr);
    for (int tick = 0; tick < 3; ++tick)
    {
        in->in1.value = false;
        evaluate_microprocessor_group(root, nullptr);
        EXPECT_TRUE(node->in.value);
        EXPECT_TRUE(node->out.value);
    }
}

TEST(microprocessor_group_tick, wiring_is_found_only_where_a_group_can_see)
{
    c_microprocessor_component_group root;
    relay_node* two_outputs_wanted = new relay_node(3, 1, 1); // bridge 1 has only output 0
    relay_node* from_nested = new relay_node(4, 11);          // the nested output bridge
    relay_node* into_nested_node = new relay_node(6, 12);     // a node inside the nested group
    relay_node* unknown = new relay_node(7, 99);
    root.nodes.push_back(two_outputs_wanted);
    root.nodes.push_back(from_nested);
    root.nodes.push_back(into_nested_node);
    root.nodes.push_back(unknown);
    root.bridges.push_back(bridge<c_microprocessor_component_bridge_bool_input>(1));
    // A number bridge under an id a bool input asks for: another data kind.
    root.bridges.push_back(bridge<c_microprocessor_component_bridge_f32_input>(8));
    // Id 8 exists and has an output 0, but it carries a number, so a match of id and index is not
    // enough for a link.
    relay_node* wrong_kind = new relay_node(9, 8);
    root.nodes.push_back(wrong_kind);

    c_microprocessor_component_group* inner = new c_microprocessor_component_group;
    inner->nodes.push_back(new relay_node(12, 10));
    // An input bridge of a nested group looks in the parent: id 3 is the root's relay. Node 12
    // beside it looks inside its own group and finds 10.
    auto* inner_in = bridge<c_microprocessor_component_bridge_bool_input>(10, 3);
    auto* inner_out = bridge<c_microprocessor_component_bridge_bool_output>(11, 12);
    // An inner input bridge wired to an id only the inner group has stays unwired.
    auto* inner_in_local = bridge<c_microprocessor_component_bridge_bool_input>(13, 12);
    inner->bridges.push_back(inner_in);
    inner->bridges.push_back(inner_out);
    inner->bridges.push_back(inner_in_local);
    root.groups.push_back(inner);
    root.refresh();

    EXPECT_EQ(two_outputs_wanted->in.get_link(), nullptr);
    EXPECT_EQ(from_nested->in.get_link(), &inner_out->out1);
    EXPECT_EQ(into_nested_node->in.get_link(), nullptr);
    EXPECT_EQ(unknown->in.get_link(), nullptr);
    EXPECT_EQ(wrong_kind->in.get_link(), nullptr);
    EXPECT_EQ(inner_in->in1.get_link(), &two_outputs_wanted->out);
    EXPECT_EQ(inner_out->in1.get_link(), &static_cast<relay_node*>(inner->nodes.get(0))->out);
    EXPECT_EQ(inner_in_local->in1.get_link(), nullptr);
    // Both input bridges are listed, the unwired 13 too, since the lists go by direction and not
    // by link. Refreshing the root also filled the nested group's lists.
    EXPECT_EQ(inner->input_bridges.size(), 2u);
    EXPECT_EQ(inner->output_bridges.size(), 1u);

    // A refresh after the wiring changed clears the old link first.
    from_nested->in.component_id = 0;
    root.refresh();
    EXPECT_EQ(from_nested->in.get_link(), nullptr);
}

TEST(microprocessor_group_tick, property_lookup_and_calls_to_every_component)
{
    std::vector<std::string> log;
    c_microprocessor_component_group root;
    // An empty label must not match an empty query: if it did, the first lookup would give 5 and
    // not 0.
    root.nodes.push_back(new logged_node("unnamed", "", 5.0f, &log));
    root.nodes.push_back(new logged_node("speed", "speed", 2.0f, &log));
    // Placed among the bridges, which lookups do not search: hidden gives 0 and not 9. The calls
    // to all components still reach it.
    root.bridges.push_back(new logged_node("bridge", "hidden", 9.0f, &log));
    c_microprocessor_component_group* inner = new c_microprocessor_component_group;
    // Same label as a node in the root. The root's own nodes come first, so speed gives 2 and not
    // 3, while depth is found by going down into this group.
    inner->nodes.push_back(new logged_node("inner speed", "speed", 3.0f, &log));
    inner->nodes.push_back(new logged_node("depth", "depth", 4.0f, &log));
    root.groups.push_back(inner);

    EXPECT_EQ(root.get_property_number(mm_string("")), 0.0f);
    EXPECT_EQ(root.find_node_by_property_label(mm_string("")), nullptr);
    EXPECT_EQ(root.get_property_number(mm_string("speed")), 2.0f);
    EXPECT_EQ(root.get_property_number(mm_string("depth")), 4.0f);
    EXPECT_EQ(std::string(root.get_property_text(mm_string("depth")).c_str()), "depth");
    EXPECT_TRUE(root.get_property_bool(mm_string("depth")));
    EXPECT_EQ(root.get_property_number(mm_string("hidden")), 0.0f);
    // Labels are matched with case. A miss gives an empty text, just as a missing number gives 0
    // and a missing bool false.
    EXPECT_EQ(std::string(root.get_property_text(mm_string("Speed")).c_str()), "");
    EXPECT_FALSE(root.get_property_bool(mm_string("missing")));

    root.reset_all();
    // The root also serves as the property interface, and 42 reaches each component unchanged. The
    // expected order is the root's nodes, its bridges, then the nested group.
    root.start_scripts(&root, 42);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "reset unnamed", "reset speed", "reset bridge", "reset inner speed", "reset depth",
                       "start unnamed with properties 42", "start speed with properties 42",
                       "start bridge with properties 42", "start inner speed with properties 42",
                       "start depth with properties 42"}));
    log.clear();
    root.initialize_all();
    root.stop_scripts();
    // Five components with two calls each; the log was cleared, so the resets and starts do not
    // count.
    EXPECT_EQ(log.size(), 10u);
    EXPECT_EQ(log.front(), "initialize unnamed");
    EXPECT_EQ(log.back(), "stop depth");
}
