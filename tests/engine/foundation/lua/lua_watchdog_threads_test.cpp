#include "engine/foundation/lua/c_lua_script.h"
#include "engine/foundation/lua/mm_lua_limits.h"
#include "engine/foundation/system/mm_clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{

const char* const watched_base_functions[] = {"ipairs", "pairs", "tonumber", "tostring", "type", "pcall"};
const uint32_t watched_libraries = lua_library_math | lua_library_table | lua_library_string;
constexpr std::size_t watched_memory_limit = 4u << 20;
// Far above any limit below for a loaded machine under the sanitizers, far below the for
// ever that the runaway scripts run without a limit.
constexpr int64_t stop_margin_ms = 3000;

using watch_clock = std::chrono::steady_clock;

int64_t watched_elapsed_ms(watch_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(watch_clock::now() - since).count();
}

// What the host functions of a watched script share with the test.
struct watched_record
{
    // The state's time hook, as the watchdog sets it.
    lua_Hook time_hook = nullptr;
    int counted = 0;
};

// now() -> get_time_ns
int watched_now(lua_State* state)
{
    lua_pushinteger(state, lua_Integer(get_time_ns()));
    return 1;
}

// deadline() -> the running call's deadline in get_time_ns time, as far as it is known
int watched_deadline(lua_State* state)
{
    lua_pushinteger(state, lua_Integer(lua_limits_deadline_ns(state)));
    return 1;
}

// count() adds one to the record.
int watched_count(lua_State* state)
{
    ++static_cast<watched_record*>(lua_touserdata(state, lua_upvalueindex(1)))->counted;
    return 0;
}

// arm() sets the time hook on the running call, as the watchdog does when it sets it late,
// just after the call that overran had ended.
int watched_arm(lua_State* state)
{
    const auto* record = static_cast<watched_record*>(lua_touserdata(state, lua_upvalueindex(1)));
    lua_sethook(state, record->time_hook, LUA_MASKCOUNT, 1);
    return 0;
}

// disarm() spins for a few microseconds, then removes any hook: a hook the watchdog sets
// meanwhile is mostly lost, as when the owner's thread removes a hook at the moment the
// watchdog sets it.
int watched_disarm(lua_State* state)
{
    const uint64_t until = get_time_ns() + 5000;
    while (get_time_ns() < until)
    {
    }
    lua_sethook(state, nullptr, 0, 0);
    return 0;
}

const char* const watched_source = "function spin() while true do end end\n"
                                   "function spin_calling() local n = 0 while true do n = n + tonumber('1') end end\n"
                                   "function spin_caught() while true do pcall(spin) end end\n"
                                   "function busy(ns) local stop = now() + ns while now() < stop do end end\n"
                                   "function until_deadline(offset) while now() < deadline() + offset do end end\n"
                                   "\n"
                                   "function short() local s = 0 for i = 1, 10 do s = s + i end count() end\n"
                                   "function armed_then(ns) arm() busy(ns) count() end\n"
                                   "function armed_then_spin() arm() spin() end\n"
                                   "function disarming(ns) local stop = now() + ns while now() < stop do disarm() end end\n";

class watched_script : public c_lua_script
{
public:
    watched_record record;

    void register_api() override
    {
        register_function(mm_string("now"), watched_now, &record);
        register_function(mm_string("deadline"), watched_deadline, &record);
        register_function(mm_string("count"), watched_count, &record);
        register_function(mm_string("arm"), watched_arm, &record);
        register_function(mm_string("disarm"), watched_disarm, &record);
    }

    // Opens the state with the functions above and a limit of `limit_ms` per call.
    bool start(uint32_t limit_ms)
    {
        set_time_limit(limit_ms, 100);
        return open(watched_libraries, watched_base_functions, watched_memory_limit) &&
               run(mm_string(watched_source));
    }

    bool call(const char* name) { return call_function(mm_string(name), {}); }

    bool call(const char* name, int64_t argument)
    {
        c_lua_value_list arguments(1);
        arguments[0].kind = lua_value_integer;
        arguments[0].integer = argument;
        return call_function(mm_string(name), arguments);
    }

    std::string last_error() const { return error_log.empty() ? "<none>" : error_log.back().c_str(); }
};

bool is_time_limit_error(const std::string& text)
{
    return text.find("time limit exceeded") != std::string::npos;
}

} // namespace

TEST(lua_watchdog, runaway_calls_stop_past_their_limit_with_the_error_and_legal_ones_run_to_their_end)
{
    struct row
    {
        uint32_t limit_ms;
        const char* function;
        const char* error; // its line in the script
    };
    const row rows[] = {
        {1, "spin", "1: time limit exceeded"},
        {30, "spin", "1: time limit exceeded"},
        {30, "spin_calling", "2: time limit exceeded"},
        // The error cannot be caught and run past.
        {30, "spin_caught", "3: time limit exceeded"},
        {200, "spin", "1: time limit exceeded"},
    };
    for (const row& r : rows)
    {
        watched_script script;
        ASSERT_TRUE(script.start(r.limit_ms)) << script.last_error();
        const auto start = watch_clock::now();
        EXPECT_FALSE(script.call(r.function)) << r.function;
        const int64_t took = watched_elapsed_ms(start);
        EXPECT_EQ(script.last_error(), r.error) << r.function << " at " << r.limit_ms << " ms";
        EXPECT_GE(took, int64_t(r.limit_ms)) << r.function;
        EXPECT_LT(took, int64_t(r.limit_ms) + stop_margin_ms) << r.function;
        // The next call has its own time (a limit long enough that a loaded machine does not
        // hold up so short a call past it).
        if (r.limit_ms >= 30)
        {
            EXPECT_TRUE(script.call("short")) << script.last_error();
        }
    }

    // A call that takes a fifth of its limit is not stopped, nor are many that together take
    // longer than one limit.
    watched_script legal;
    ASSERT_TRUE(legal.start(1000));
    EXPECT_TRUE(legal.call("busy", 200 * 1000000ll)) << legal.last_error();
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(legal.call("busy", 10 * 1000000ll)) << i << ": " << legal.last_error();
}

TEST(lua_watchdog, a_hook_set_after_its_call_ended_leaves_the_next_call_unharmed)
{
    watched_script script;
    ASSERT_TRUE(script.start(50));
    // The hook a stopped call leaves set is the one the watchdog sets.
    ASSERT_FALSE(script.call("spin"));
    script.record.time_hook = lua_gethook(script.state);
    ASSERT_NE(script.record.time_hook, nullptr);

    // Set again at the start of a call within its time, it goes at the next instruction,
    // and the limit still holds for the rest of that call.
    EXPECT_TRUE(script.call("armed_then", 1000000)) << script.last_error();
    EXPECT_EQ(script.record.counted, 1);
    EXPECT_FALSE(script.call("armed_then_spin"));
    EXPECT_EQ(script.last_error(), "1: time limit exceeded");

    // Removed by the owner's thread at the moment the watchdog sets it, the hook is set again.
    const auto start = watch_clock::now();
    EXPECT_FALSE(script.call("disarming", (stop_margin_ms + 2000) * 1000000ll));
    EXPECT_LT(watched_elapsed_ms(start), 50 + stop_margin_ms);
    EXPECT_TRUE(is_time_limit_error(script.last_error())) << script.last_error();

    // Calls that end just before or after their deadline, each followed by a short call:
    // those may be stopped (on a loaded machine, those that end before it too), the short
    // calls never are.
    script.record.counted = 0;
    const int rounds = 120;
    for (int i = 0; i < rounds; ++i)
    {
        const int64_t offset_ns = int64_t(i % 30 - 10) * 10000;
        if (!script.call("until_deadline", offset_ns))
        {
            ASSERT_TRUE(is_time_limit_error(script.last_error())) << script.last_error();
        }
        ASSERT_TRUE(script.call("short")) << i << ": " << script.last_error();
    }
    EXPECT_EQ(script.record.counted, rounds);
}

TEST(lua_watchdog, scripts_on_several_threads_are_watched_at_once_and_may_close_while_watched)
{
    constexpr int threads = 4;
    constexpr int states_per_thread = 4;
    std::atomic<int> failures{0};
    std::vector<std::string> first_failure(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
    {
        running.emplace_back([t, &failures, &first_failure] {
            auto fail = [&](const std::string& what) {
                failures.fetch_add(1);
                if (first_failure[t].empty())
                    first_failure[t] = what;
            };
            for (int s = 0; s < states_per_thread; ++s)
            {
                watched_script script;
                // Long enough that a loaded machine does not hold up a short call past it.
                const uint32_t limit_ms = 60 + 20 * uint32_t(t);
                if (!script.start(limit_ms))
                {
                    fail("start: " + script.last_error());
                    continue;
                }
                for (int i = 0; i < 6; ++i)
                {
                    script.call("until_deadline", int64_t(i % 5 - 2) * 20000);
                    if (!script.call("short"))
                        fail("short: " + script.last_error());
                }
                const auto start = watch_clock::now();
                if (script.call("spin") || !is_time_limit_error(script.last_error()))
                    fail("spin: " + script.last_error());
                if (watched_elapsed_ms(start) >= int64_t(limit_ms) + stop_margin_ms)
                    fail("spin ran on");
                // Closed (by the destructor) just as its last call reaches its deadline.
                script.call("until_deadline", int64_t(s % 3) * 10000);
            }
        });
    }
    for (std::thread& thread : running)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    for (const std::string& text : first_failure)
        EXPECT_TRUE(text.empty()) << text;
}
