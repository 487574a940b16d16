#pragma once

#include "engine/foundation/expression/c_logic_expression.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node_kinds.h"
#include "game/logic/nodes/serialise_microprocessor_node_ports.h"

#include <cstdint>
#include <type_traits>

// What the five function nodes share: inputs named x, y, z, w, a, b, c, d in
// port order, one output, and the formula as typed with its compiled program.
// The program is built only by initialize, when the design starts, so an edit
// takes effect at the next start; a formula that does not compile or fails its
// trial run leaves the node invalid, and an invalid node never writes its
// output.
template <uint32_t type_id, class input_t, class output_t, uint32_t input_count>
class c_microprocessor_component_function_base : public c_microprocessor_component_base
{
public:
    static_assert(input_count >= 1 && input_count <= 8);
    // float for the numeric formulas, bool for the on/off ones.
    using value_t = decltype(output_t::value);
    static constexpr bool numeric = std::is_same_v<value_t, float>;

    input_t in[input_count];
    output_t out1;
    c_logic_expression::token_list program;
    bool valid = false;
    mm_string expression;

    c_microprocessor_component_function_base()
    {
        for (input_t& port : in)
            add_input(port);
        add_output(out1);
    }

    uint32_t get_type() const override { return type_id; }
    bool has_properties() const override { return true; }

    // The ports, then "e" (design).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override
    {
        c_microprocessor_component_base::serialise(context, document, node);
        serialise_microprocessor_node_ports(*this, context, document, node);
        if (context.has(vehicle_serialise_context::flag_structure))
            document.serialise_string(node, "e", expression, mm_string());
    }

    // Compiles the formula (lowered, then characters outside the formula alphabet
    // dropped), tries it with every variable 0 or off, and when both pass
    // evaluates it once into the output. The stored text keeps its letter case.
    void initialize() override
    {
        program.clear();
        c_logic_expression::token_list tokens;
        // The filter keeps only lower-case letters, so "X" is lowered first rather than lost.
        const mm_string lowered = expression.to_lower();
        if constexpr (numeric)
        {
            c_logic_expression::compile_numeric(lowered, tokens, true);
            valid = c_logic_expression::to_postfix_numeric(tokens, program);
        }
        else
        {
            c_logic_expression::compile_bool(lowered, tokens, true);
            valid = c_logic_expression::to_postfix_bool(tokens, program);
        }
        if (valid)
        {
            const value_t zeros[8] = {};
            value_t trial{};
            valid = evaluate(zeros, trial);
        }
        if (valid)
        {
            value_t first[8] = {};
            first_values(first);
            evaluate(first, out1.value);
        }
    }

    // Evaluates every tick.
    void update(const vehicle_tick_context*) override
    {
        if (!valid)
            return;
        value_t values[8] = {};
        current_values(values);
        evaluate(values, out1.value);
    }

    void populate_properties(mm_ui_context& context, c_ui_properties_builder& builder) override
    {
        if constexpr (numeric)
            builder.add_function_panel(context, input_count, &expression);
        else
            builder.add_function_bool_panel(context, input_count, &expression);
    }

    void describe(microprocessor_describe_rows& rows) override
    {
        rows.push_back(microprocessor_describe_row{mm_string("expression"), expression});
    }

protected:
    // The inputs' latched values; variables beyond the inputs stay 0 or off.
    void current_values(value_t (&values)[8]) const
    {
        for (uint32_t i = 0; i < input_count; ++i)
            values[i] = in[i].value;
    }

    // The values of the evaluation made by initialize.
    virtual void first_values(value_t (&values)[8]) const { current_values(values); }

    // The program run on the values into `out`, which a failure leaves 0 or off.
    bool evaluate(const value_t (&v)[8], value_t& out) const
    {
        if constexpr (numeric)
        {
            return c_logic_expression::evaluate_numeric(logic_expression_numeric_context(), program, out, v[0], v[1],
                                                        v[2], v[3], v[4], v[5], v[6], v[7]);
        }
        else
        {
            uint8_t result = 0;
            const bool ok = c_logic_expression::evaluate_bool(logic_expression_bool_context(), program, result, v[0],
                                                              v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
            out = result != 0;
            return ok;
        }
    }
};
