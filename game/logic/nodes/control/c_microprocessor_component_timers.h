#pragma once

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"
#include "game/logic/nodes/microprocessor_duration_ticks.h"
#include "game/logic/nodes/serialise_microprocessor_node_ports.h"

#include <cstdint>

// What the four timers share: the unit the elapsed time counts in, the enable
// and duration inputs, the one on/off output and the elapsed time. Each timer
// type has a unit enumeration of its own, so that its property row is a
// selector of its own type.
template <uint32_t type_id>
class c_microprocessor_component_timer : public c_microprocessor_component_base
{
public:
    enum e_time_unit : int32_t
    {
        time_unit_seconds = 0,
        time_unit_ticks = 1,
    };

    e_time_unit time_unit = time_unit_seconds;
    // "Timer Enable".
    c_microprocessor_logic_node_input_bool in1;
    // "Duration", in the unit.
    c_microprocessor_logic_node_input_f32 in2;
    c_microprocessor_logic_node_output_bool out1;
    float t = 0.0f;

    c_microprocessor_component_timer()
    {
        add_input(in1);
        add_input(in2);
        add_output(out1);
    }

    uint32_t get_type() const override { return type_id; }
    bool has_properties() const override { return true; }

    // The base keys and the ports, then "u" (design) and "t" (running state).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override
    {
        c_microprocessor_component_base::serialise(context, document, node);
        serialise_microprocessor_node_ports(*this, context, document, node);
        if (context.has(vehicle_serialise_context::flag_structure))
            document.serialise_enum(node, "u", time_unit, time_unit_seconds);
        if (context.has(vehicle_serialise_context::flag_runtime_state))
            document.serialise_float(node, "t", t, 0.0f);
    }

    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override
    {
        c_ui_element_selector<e_time_unit>* units = builder.add_selector(context, mm_string("Units"), &time_unit);
        units->add_option(context, time_unit_seconds, mm_string("Seconds"));
        units->add_option(context, time_unit_ticks, mm_string("Ticks"));
        units->set_value(time_unit, true);
    }

    void describe(microprocessor_describe_rows& rows) override
    {
        rows.push_back(microprocessor_describe_row{mm_string("units"),
                                                   mm_string(time_unit == time_unit_seconds ? "seconds" : "ticks")});
    }

protected:
    // What one enabled tick adds to the elapsed time: 1/60 in seconds, 1 in any
    // other unit.
    float increment() const { return time_unit == time_unit_seconds ? 1.0f / microprocessor_ticks_per_second : 1.0f; }
};

// On delay: on once enabled for the duration, off with the enable.
class c_microprocessor_component_ton final : public c_microprocessor_component_timer<49>
{
public:
    void update(const vehicle_tick_context* context) override;
};

// A pulse as long as the duration from the enable's rising edge, cut short by
// the enable.
class c_microprocessor_component_tof final : public c_microprocessor_component_timer<50>
{
public:
    void update(const vehicle_tick_context* context) override;
};

// On delay whose elapsed time is kept while disabled and cleared by "Reset".
class c_microprocessor_component_rto final : public c_microprocessor_component_timer<51>
{
public:
    // "Reset".
    c_microprocessor_logic_node_input_bool in3;

    c_microprocessor_component_rto() { add_input(in3); }
    void update(const vehicle_tick_context* context) override;
};

// The pulse of the TOF whose elapsed time is kept while disabled and cleared by
// "Reset".
class c_microprocessor_component_rtf final : public c_microprocessor_component_timer<52>
{
public:
    // "Reset".
    c_microprocessor_logic_node_input_bool in3;

    c_microprocessor_component_rtf() { add_input(in3); }
    void update(const vehicle_tick_context* context) override;
};
