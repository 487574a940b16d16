/*
 * Runs Lua script nodes inside microprocessor designs and checks their outputs, their failures,
 * the video chain, http and storage. start_scripts runs a script's top level once, then each
 * evaluate_microprocessor_group passes values along the wires and calls onTick of the scripts that
 * are still running. The host's status carries the result from one step to the next: once it holds
 * an error, later ticks leave the outputs as they were. A node needs its script and its place in
 * the design before start_scripts, and stop_scripts ends the run.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/logic/c_microprocessor_component_group.h"
#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"
#include "game/vehicle/framework/tick/vehicle_tick_context.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

namespace
{

using clock_type = std::chrono::steady_clock;

// A script node started in a design of its own.
struct started_node
{
    c_microprocessor_component_group design;
    // Handed over to the design through push_back_owned, so it is not deleted here and is valid
    // only as long as the design is.
    c_microprocessor_component_lua_script* node = new c_microprocessor_component_lua_script;

    explicit started_node(const char* source)
    {
        // An id other than 0, which is what a node without an id has.
        node->id = 1;
        node->script = mm_string(source);
        design.nodes.push_back_owned(node);
        design.refresh();
        // This runs the script's top level, so the source has to be set by now. The second
        // argument is the vehicle id that video entries later carry.
        design.start_scripts(&design, 77);
    }
    ~started_node() { design.stop_scripts(); }

    // A null context is enough for plain ticks. Only the http test passes one, for the user's
    // setting.
    void tick(const vehicle_tick_context* context = nullptr) { evaluate_microprocessor_group(design, context); }
};

} // namespace

TEST(microprocessor_lua_script_node, scripts_start_tick_and_keep_what_they_wrote)
{
    started_node empty("");
    // An empty script has no onTick, and that is no error: it counts as running and its outputs
    // stay at zero.
    EXPECT_EQ(empty.node->host.status, uint32_t(lua_script_status_running));
    empty.tick();
    EXPECT_EQ(empty.node->out1.value.bools, 0u);
    for (float v : empty.node->out1.value.values)
        EXPECT_EQ(v, 0.0f);

    // Written once, read from the data input, and the property lookup of the design.
    started_node once("function onTick()\n"
                      "  if not done then done = true output.setNumber(1, 7) end\n"
                      "  output.setNumber(2, input.getNumber(1) + property.getNumber('missing'))\n"
                      "end");
    // Nothing is wired to this input, so the value set by hand is still there on all three ticks.
    once.node->in1.value.values[0] = 4.0f;
    for (int i = 0; i < 3; ++i)
        once.tick();
    EXPECT_EQ(once.node->host.status, uint32_t(lua_script_status_running)) << once.node->host.error_text.c_str();
    // Channel 1 is written on the first tick only, so the 7 after three ticks shows that outputs
    // are kept between calls. Channel 2 is 4 + 0, as a property that is not found reads as 0.
    EXPECT_EQ(once.node->out1.value.values[0], 7.0f);
    EXPECT_EQ(once.node->out1.value.values[1], 4.0f);
}

TEST(microprocessor_lua_script_node, a_failing_start_never_ticks)
{
    // Scripts have no `error`: calling it fails the same way.
    started_node failed("function onTick() output.setNumber(1, 5) end\nerror('broken at start')");
    // The source is valid Lua and fails only while its top level runs, but that too is reported as
    // a compile error. The 2 in the message is the script line of the failing call.
    EXPECT_EQ(failed.node->host.status, uint32_t(lua_script_status_compile_error));
    EXPECT_EQ(text_of(failed.node->host.error_text), "2: attempt to call a nil value (global 'error')");
    failed.tick();
    EXPECT_EQ(failed.node->out1.value.values[0], 0.0f);
    // Starting again keeps the failure.
    failed.design.start_scripts(&failed.design, 77);
    failed.tick();
    EXPECT_EQ(failed.node->host.status, uint32_t(lua_script_status_compile_error));
    EXPECT_EQ(failed.node->out1.value.values[0], 0.0f);
}

TEST(microprocessor_lua_script_node, an_endless_tick_stops_after_the_time_limit_and_is_not_called_again)
{
    started_node endless("n = 0\nfunction onTick()\n  n = n + 1 output.setNumber(1, n)\n  while true do end\nend");
    // Keeps whatever the forced stop prints out of the test's own output.
    testing::internal::CaptureStderr();
    const auto start = clock_type::now();
    endless.tick();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - start).count();
    testing::internal::GetCapturedStderr();
    // The cast to milliseconds rounds down, so 1000 here means that a full second has passed.
    EXPECT_GE(took, 1000);
    // Far above the limit for a loaded machine, far below the for ever the loop runs.
    EXPECT_LT(took, 10000);
    EXPECT_EQ(endless.node->host.status, uint32_t(lua_script_status_tick_error));
    EXPECT_NE(text_of(endless.node->host.error_text)
                  .find("max execution time exceeded (1000ms). stopped at line 4"),
              std::string::npos)
        << endless.node->host.error_text.c_str();
    endless.tick();
    // The script writes n before it enters the loop, so the first tick leaves 1. A second call
    // would have written 2.
    EXPECT_EQ(endless.node->out1.value.values[0], 1.0f);

    // A table grown without end fails the call at the memory cap, with no abort.
    started_node greedy("t = {}\nfunction onTick()\n  while true do t[#t + 1] = {} end\nend");
    testing::internal::CaptureStderr();
    greedy.tick();
    testing::internal::GetCapturedStderr();
    // Only the end of the run and the presence of a message are checked, not which error it was.
    EXPECT_NE(greedy.node->host.status, uint32_t(lua_script_status_running));
    EXPECT_FALSE(greedy.node->host.error_text.empty());
}

TEST(microprocessor_lua_script_node, video_passes_with_each_script_added_once)
{
    // Two nodes in a row: the second's video output lists both, the first's first.
    c_microprocessor_component_group design;
    auto* first = new c_microprocessor_component_lua_script;
    auto* second = new c_microprocessor_component_lua_script;
    first->id = 1;
    second->id = 2;
    // Wires the second node's video input to the node with id 1. Output index 1 is out2, the video
    // output, as indices count from 0.
    second->in2.component_id = 1;
    second->in2.node_index = 1;
    design.nodes.push_back_owned(first);
    design.nodes.push_back_owned(second);
    // The wires name nodes by id and output index, so the design is refreshed after each change to
    // them and before the next evaluation.
    design.refresh();
    design.start_scripts(&design, 9);
    // Evaluated twice so that the first node's list reaches the second one whichever of them is
    // updated first.
    evaluate_microprocessor_group(design, nullptr);
    evaluate_microprocessor_group(design, nullptr);
    const c_vehicle_logic_data_video& out = second->out2.value;
    ASSERT_EQ(out.script_count, 2u);
    EXPECT_EQ(out.scripts[0].script, &first->host);
    EXPECT_EQ(out.scripts[1].script, &second->host);
    EXPECT_EQ(out.scripts[0].vehicle_id, 9u);
    EXPECT_EQ(out.feedback_loop, 0u);

    // A loop back into the node's own input sets the flag once the signal comes back.
    first->in2.component_id = 2;
    // The second node's output already lists both scripts, so one more evaluation brings the first
    // node a list with its own host in it.
    first->in2.node_index = 1;
    design.refresh();
    evaluate_microprocessor_group(design, nullptr);
    EXPECT_EQ(first->out2.value.feedback_loop, 1u);
    // Still two: the first node finds its script in the incoming list and raises the flag instead
    // of adding it again.
    EXPECT_EQ(first->out2.value.script_count, 2u);
    design.stop_scripts();

    // A full chain takes no 33rd entry.
    c_microprocessor_component_lua_script node;
    c_microprocessor_lua_script others[c_vehicle_logic_data_video::max_scripts];
    // Fills the input with max_scripts foreign entries, 32 of them, which leaves no room for the
    // node's own.
    for (c_microprocessor_lua_script& other : others)
        node.in2.value.append_script(1, &other);
    // Called directly, as this node belongs to no design and its input was filled by hand.
    node.update(nullptr);
    EXPECT_EQ(node.out2.value.script_count, c_vehicle_logic_data_video::max_scripts);
    // A full list raises the same flag as a real loop, although the node's own script is not in
    // it.
    EXPECT_EQ(node.out2.value.feedback_loop, 1u);
}

TEST(microprocessor_lua_script_node, http_runs_every_tick_under_the_user_setting)
{
    started_node failing("function onTick()\n"
                         "  if not sent then sent = true async.httpGet(80, '/r') end\n"
                         "  error('stops here')\n"
                         "end\n"
                         "function httpReply(port, url, body) got = body end");
    vehicle_tick_context context;
    // This state is shared beyond the test, so it is closed again right after the tick, ahead of
    // the checks, and does not leak into other tests.
    network_set_session_is_open(true);
    // Without the setting the request is refused without a socket, after the tick failed.
    failing.tick(&context);
    network_set_session_is_open(false);
    EXPECT_EQ(failing.node->host.status, uint32_t(lua_script_status_tick_error));
    EXPECT_FALSE(failing.node->host.http_allowed_in_multiplayer);
    // The script asked for a page before it failed, so an empty list shows that the request was
    // dropped rather than left waiting.
    EXPECT_TRUE(failing.node->host.running_requests.empty());

    context.script_http_in_multiplayer = true;
    // The script is already in its error state and onTick is not called. That the host still takes
    // over the new setting shows that the http step runs regardless.
    failing.tick(&context);
    EXPECT_TRUE(failing.node->host.http_allowed_in_multiplayer);
}

TEST(microprocessor_lua_script_node, the_script_is_stored_and_nothing_of_its_run)
{
    c_microprocessor_component_lua_script node;
    node.script = mm_string("function onTick() end");
    // An error status that must not show up in the stored text or in the node read back from it.
    node.host.status = lua_script_status_tick_error;
    vehicle_serialise_context context;
    context.flags = vehicle_serialise_context::flag_structure;
    // The second argument sets the direction: 1 for writing, 0 for reading. The same serialise
    // call serves both.
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child_with(doc.archive, "c", false,
                             [&](mm_document& d, mm_xml_node* n) { node.serialise(context, d, n); });
    mm_string out;
    doc.to_string(out, false);
    // The whole element is compared, so any further attribute, such as the status, would make this
    // fail.
    EXPECT_NE(text_of(out).find("<c script=\"function onTick() end\"/>"), std::string::npos) << out.c_str();

    c_microprocessor_component_lua_script read;
    mm_document in(mm_document_xml, 0);
    ASSERT_TRUE(in.from_string(out));
    in.serialise_child_with(in.archive, "c", false,
                            [&](mm_document& d, mm_xml_node* n) { read.serialise(context, d, n); });
    EXPECT_EQ(text_of(read.script), "function onTick() end");
    // The error was not stored, so the node keeps the status it was made with.
    EXPECT_EQ(read.host.status, uint32_t(lua_script_status_running));
}

// The script editor takes up to 4096 bytes: a script that long, with every character XML
// must escape, line ends and tabs, comes back byte for byte from either stored form.
TEST(microprocessor_lua_script_node, a_script_as_long_as_the_editor_takes_is_stored_whole)
{
    std::string source;
    // Each piece is 56 bytes, so the loop stops after 74 of them at 4144. The cut to 4095 falls
    // after "if a < ", not inside the two-byte character, and the line end added last makes
    // exactly 4096. Ending on a line end also shows that trailing white space is kept.
    while (source.size() < 4096)
        source += "if a < b and c > d then s = \"q\" .. 'r' & t end -- \xc3\xa9\n\t\r\n";
    source.resize(4096 - 1);
    source += "\n";
    c_microprocessor_component_lua_script node;
    node.script = mm_string(source.c_str());
    vehicle_serialise_context context;
    context.flags = vehicle_serialise_context::flag_structure;
    for (const int32_t format : {mm_document_xml, mm_document_binary})
    {
        SCOPED_TRACE(format);
        mm_document out(format, 1);
        out.serialise_child_with(out.archive, "c", false,
                                 [&](mm_document& d, mm_xml_node* n) { node.serialise(context, d, n); });
        mm_byte_buffer bytes;
        // The document is turned into bytes before failed() is asked, so an error in that step is
        // caught as well.
        out.to_buffer(bytes);
        EXPECT_FALSE(out.failed());
        c_microprocessor_component_lua_script read;
        mm_document in(format, 0);
        ASSERT_TRUE(in.from_buffer(bytes));
        in.serialise_child_with(in.archive, "c", false,
                                [&](mm_document& d, mm_xml_node* n) { read.serialise(context, d, n); });
        EXPECT_FALSE(in.failed());
        // Compared as whole strings, so a script cut short fails as surely as a changed byte.
        EXPECT_EQ(text_of(read.script), source);
    }
}
