// The microcontroller's logic: one tick of a design of 10,000 nodes (every node kind the
// factory makes, each input wired to an earlier node's output of its kind), whose goal is
// under 1 ms; and one call of a script node against a bare lua_pcall of the same function
// in a plain Lua state, and against the same call under a count hook every 100 instructions
// (which makes the interpreter check at every instruction): the node's time limit needed
// that hook before a watchdog thread took the time.
#include "game/logic/c_microprocessor_component_group.h"
#include "game/logic/microprocessor_component_list.h"
#include "engine/foundation/system/mm_clock.h"
#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

constexpr uint32_t design_nodes = 10000;
// The script node's own kind: measured on its own below.
constexpr uint32_t script_node_type = 56;
// How far back an input looks for an output of its kind.
constexpr uint32_t wiring_window = 64;

struct large_design
{
    c_microprocessor_component_group root;

    large_design()
    {
        std::vector<c_microprocessor_component_base*> made;
        for (uint32_t type = 0; made.size() < design_nodes; type = (type + 1) % 64)
        {
            if (type == script_node_type)
                continue;
            c_microprocessor_component_base* node = create_microprocessor_node(type);
            if (node == nullptr)
                continue;
            node->id = uint32_t(made.size()) + 1;
            // Each input takes the nearest earlier output of its data kind, walking back.
            for (c_microprocessor_logic_node_input* input : node->inputs)
            {
                const uint32_t first = made.size() > wiring_window ? uint32_t(made.size()) - wiring_window : 0;
                for (uint32_t i = uint32_t(made.size()); i-- > first && input->component_id == 0;)
                {
                    for (uint32_t j = 0; j < made[i]->outputs.size(); ++j)
                    {
                        if (made[i]->outputs.get(j)->get_data_type() == input->get_data_type())
                        {
                            input->component_id = made[i]->id;
                            input->node_index = j;
                            break;
                        }
                    }
                }
            }
            root.nodes.push_back(node);
            made.push_back(node);
        }
        root.refresh();
        root.initialize_all();
    }
};

void microcontroller_tick(benchmark::State& state)
{
    large_design design;
    for (auto _ : state)
        evaluate_microprocessor_group(design.root, nullptr);
    state.counters["nodes"] = double(design.root.nodes.size());
}
BENCHMARK(microcontroller_tick)->Unit(benchmark::kMicrosecond);

const char* const script_text = "total = 0\n"
                                "function onTick()\n"
                                "  local sum = 0\n"
                                "  for i = 1, 8 do sum = sum + i * 0.5 end\n"
                                "  total = total + sum\n"
                                "end\n";

void script_call(benchmark::State& state)
{
    std::unique_ptr<c_microprocessor_component_base> made(create_microprocessor_node(script_node_type));
    auto& node = static_cast<c_microprocessor_component_lua_script&>(*made);
    node.script = mm_string(script_text);
    node.start_script(nullptr, 0);
    for (auto _ : state)
        node.update(nullptr);
    if (node.host.status != lua_script_status_running)
        state.SkipWithError("the script stopped");
    node.stop_script();
}

void script_call_ours(benchmark::State& state)
{
    script_call(state);
}
BENCHMARK(script_call_ours);

void script_call_hooked_ours(benchmark::State& state)
{
    script_call(state);
}
BENCHMARK(script_call_hooked_ours);

// The count hook read the clock when it ran.
void clock_hook(lua_State*, lua_Debug*)
{
    benchmark::DoNotOptimize(get_time_ns());
}

void bare_call(benchmark::State& state, bool hooked)
{
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    if (luaL_dostring(lua, script_text) != LUA_OK)
        std::abort();
    if (hooked)
        lua_sethook(lua, clock_hook, LUA_MASKCOUNT, c_microprocessor_lua_script::hook_interval);
    for (auto _ : state)
    {
        lua_getglobal(lua, "onTick");
        if (lua_pcall(lua, 0, 0, 0) != LUA_OK)
            std::abort();
    }
    lua_close(lua);
}

void script_call_anchor(benchmark::State& state)
{
    bare_call(state, false);
}
BENCHMARK(script_call_anchor);

void script_call_hooked_anchor(benchmark::State& state)
{
    bare_call(state, true);
}
BENCHMARK(script_call_hooked_anchor);

} // namespace
