#pragma once

#include "engine/foundation/text/mm_string.h"

// The property lookup of a microcontroller, by the label of its property nodes. A label
// that no property node has, the empty label included, gives 0, "" and false.
class c_lua_script_property_interface
{
public:
    virtual ~c_lua_script_property_interface() = default;

    virtual float get_property_number(const mm_string& label) = 0;
    virtual mm_string get_property_text(const mm_string& label) = 0;
    virtual bool get_property_bool(const mm_string& label) = 0;
};
