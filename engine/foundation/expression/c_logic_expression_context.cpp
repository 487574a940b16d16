/*
 * Keeps the contexts as function-local thread_local objects, so a returned reference lasts only as
 * long as its thread.
 */
#include "engine/foundation/expression/c_logic_expression.h"

c_logic_expression::context& logic_expression_numeric_context()
{
    thread_local c_logic_expression::context numeric;
    return numeric;
}

c_logic_expression::context& logic_expression_bool_context()
{
    thread_local c_logic_expression::context on_off;
    return on_off;
}
