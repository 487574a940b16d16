/*
 * Computes quotient, absolute value and remainder, with one shared divisor test for divide and
 * modulo.
 */
#include "game/logic/nodes/arithmetic/c_microprocessor_component_arithmetic.h"

#include <cmath>

namespace
{

// False for NaN as well.
bool can_divide_by(float divisor)
{
    // Strictly greater: -0.5 passes, while 0 and the limit itself do not.
    return std::fabs(divisor) > microprocessor_min_divisor;
}

} // namespace

void c_microprocessor_component_divide::update(const vehicle_tick_context*)
{
    const bool divides = can_divide_by(in2.value);
    out1.value = divides ? in1.value / in2.value : 0.0f;
    out2.value = !divides;
}

void c_microprocessor_component_divide::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                  mm_xml_node* node)
{
    microprocessor_arithmetic_2::serialise(context, document, node);
    // out2 is declared by divide and not by its base, so it is serialised here, after the base's
    // data.
    serialise_microprocessor_port(context, document, node, "out2", out2);
}

void c_microprocessor_component_abs::update(const vehicle_tick_context*)
{
    out1.value = std::fabs(in1.value);
}

void c_microprocessor_component_modulo::update(const vehicle_tick_context*)
{
    // fmod keeps the dividend's sign: -7 and 3 give -1.
    out1.value = can_divide_by(in2.value) ? float(std::fmod(double(in1.value), double(in2.value))) : 0.0f;
}
