// Formula evaluation as the logic blocks run it every tick: a compiled program evaluated
// with changing inputs. items_per_second is evaluations per second.
#include "engine/foundation/expression/c_logic_expression.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

// Compiles the text to tokens and reorders them to postfix, the form `evaluate_numeric` is given.
// A formula that can't be converted ends the run, so a broken one is never timed.
c_logic_expression::token_list numeric_program(const char* formula)
{
    c_logic_expression::token_list tokens, program;
    c_logic_expression::compile_numeric(mm_string(formula), tokens, true);
    if (!c_logic_expression::to_postfix_numeric(tokens, program))
        std::abort();
    return program;
}

void run_numeric(benchmark::State& state, const char* formula)
{
    c_logic_expression::token_list program = numeric_program(formula);
    // Fetched once and passed to every evaluation, so the lookup stays outside the timed loop.
    c_logic_expression::context& scratch = logic_expression_numeric_context();
    float x = 0.0f;
    for (auto _ : state)
    {
        float out = 0.0f;
        c_logic_expression::evaluate_numeric(scratch, program, out, x, 2, 3, 4, 5, 6, 7, 8);
        benchmark::DoNotOptimize(out);
        // A new input for each pass, so the result can't be computed once and reused.
        x += 0.001f;
    }
    state.SetItemsProcessed(state.iterations());
}

void numeric_short(benchmark::State& state)
{
    run_numeric(state, "x*y+z");
}

void numeric_functions(benchmark::State& state)
{
    run_numeric(state, "clamp(sin(x)*pi+y^2,-1,1)+max(z,w)*lerp(a,b,0.5)-round(c,0.25)%d+atan2(len(x,y),pi2)");
}

// The on/off counterpart of `run_numeric`, with its own compile, postfix and evaluate calls and
// its own context.
void on_off(benchmark::State& state)
{
    c_logic_expression::token_list tokens, program;
    c_logic_expression::compile_bool(mm_string("!x&y|z^(a&!b)|c&d"), tokens, true);
    if (!c_logic_expression::to_postfix_bool(tokens, program))
        std::abort();
    c_logic_expression::context& scratch = logic_expression_bool_context();
    // Each bit is one of the eight inputs: 5 is binary 101, so the first and third are on. The
    // increment wraps from 255 to 0, so every 256 passes cover all combinations.
    uint8_t inputs = 0;
    for (auto _ : state)
    {
        uint8_t out = 0;
        c_logic_expression::evaluate_bool(scratch, program, out, inputs & 1, (inputs >> 1) & 1, (inputs >> 2) & 1,
                                          (inputs >> 3) & 1, (inputs >> 4) & 1, (inputs >> 5) & 1,
                                          (inputs >> 6) & 1, (inputs >> 7) & 1);
        benchmark::DoNotOptimize(out);
        ++inputs;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(numeric_short);
BENCHMARK(numeric_functions);
BENCHMARK(on_off);
