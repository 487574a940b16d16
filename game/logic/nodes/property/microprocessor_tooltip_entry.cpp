/*
 * Adds at most one node's entry to a tooltip that the caller builds up over many nodes. The string
 * and the count travel together through the calls, and the count decides whether a separator is
 * needed.
 */
#include "game/logic/nodes/property/microprocessor_tooltip_entry.h"

#include "game/logic/nodes/composite/c_microprocessor_component_lua_script.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_output_bool.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_output_number.h"

void microprocessor_append_tooltip_entry(const c_microprocessor_component_base& node, mm_string& tooltip,
                                         uint32_t& entries)
{
    if (node.is_bridge())
        return;
    // The type id selects the cast, which is unchecked, so id and class must stay paired.
    switch (node.get_type())
    {
    case c_microprocessor_component_property_output_bool::type:
        static_cast<const c_microprocessor_component_property_output_bool&>(node).append_tooltip_entry(tooltip,
                                                                                                      entries);
        return;
    case c_microprocessor_component_property_output_number::type:
        static_cast<const c_microprocessor_component_property_output_number&>(node).append_tooltip_entry(tooltip,
                                                                                                        entries);
        return;
    case c_microprocessor_component_lua_script::type:
    {
        const c_microprocessor_lua_script& host = static_cast<const c_microprocessor_component_lua_script&>(node).host;
        // A running script has no entry, and the count stays as it was.
        if (host.status == lua_script_status_running)
            return;
        // The separator goes in front of an entry, so the text never starts or ends with one from
        // here: with entries at 0 the error text stands alone, with 1 it follows a newline.
        if (entries > 0)
            tooltip.push_back('\n');
        tooltip.append(host.error_text);
        ++entries;
        return;
    }
    default:
        return;
    }
}
