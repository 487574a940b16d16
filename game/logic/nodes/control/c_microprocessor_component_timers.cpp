/*
 * Advances four timers by one step per tick, each holding its elapsed time in t and comparing it
 * with the duration in in2. The first two drop t as soon as the enable goes off; the other two
 * keep it until in3 clears it. All four cap t at the duration once it is reached, so it does not
 * go on growing while the enable is held.
 */
#include "game/logic/nodes/control/c_microprocessor_component_timers.h"

// A duration that is NaN fails every ">=", so such a timer never completes.

void c_microprocessor_component_ton::update(const vehicle_tick_context*)
{
    if (!in1.value)
    {
        out1.value = false;
        t = 0.0f;
        return;
    }
    t += increment();
    if (t >= in2.value)
    {
        // With a duration of 3 ticks, t runs 1, 2, 3 and the output comes on in the third enabled
        // tick. Below the duration the output is left as it was, so raising the duration of a
        // finished timer does not switch it off.
        out1.value = true;
        t = in2.value;
    }
}

void c_microprocessor_component_tof::update(const vehicle_tick_context*)
{
    if (!in1.value)
    {
        t = 0.0f;
        out1.value = false;
        return;
    }
    out1.value = true;
    t += increment();
    if (t >= in2.value)
    {
        // The tick that reaches the duration already switches off: a duration of 3 ticks gives on,
        // on, off. Capping t here, instead of clearing it, stops the pulse from starting again
        // while the enable stays on.
        t = in2.value;
        out1.value = false;
    }
}

void c_microprocessor_component_rto::update(const vehicle_tick_context*)
{
    out1.value = false;
    if (in1.value)
    {
        t += increment();
        if (t >= in2.value)
        {
            out1.value = true;
            t = in2.value;
        }
    }
    // Comes after the comparison, so a tick that both completes and resets still outputs on; the
    // cleared time counts from the next tick.
    if (in3.value)
        t = 0.0f;
}

void c_microprocessor_component_rtf::update(const vehicle_tick_context*)
{
    out1.value = false;
    if (in1.value)
    {
        out1.value = true;
        t += increment();
        if (t >= in2.value)
        {
            t = in2.value;
            out1.value = false;
        }
    }
    // With in1 and in3 both held, t starts from 0 in each tick, so the pulse stays on for any
    // duration longer than one increment.
    if (in3.value)
        t = 0.0f;
}
