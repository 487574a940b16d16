/*
 * Picks the panel row for a property node by its type id and hands the work to that class's own
 * add_block_row. The result tells the caller whether a row was added.
 */
#include "game/logic/nodes/property/microprocessor_property_block_row.h"

#include "game/logic/nodes/property/c_microprocessor_component_property_number.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_selector.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_slider.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_text.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_toggle.h"

bool microprocessor_add_property_block_row(c_microprocessor_component_base& node, mm_ui_context& context,
                                           c_ui_properties_builder& builder)
{
    // Tested before the type id, so a bridge gets no row whatever its type.
    if (node.is_bridge())
        return false;
    // The id is the only proof of the concrete class: static_cast checks nothing at run time, so
    // each case must cast to the class whose id it names.
    switch (node.get_type())
    {
    case c_microprocessor_component_property_slider::type:
        static_cast<c_microprocessor_component_property_slider&>(node).add_block_row(context, builder);
        return true;
    case c_microprocessor_component_property_selector::type:
    {
        auto& dropdown = static_cast<c_microprocessor_component_property_selector&>(node);
        // Checked before the builder is touched, so a false result means that nothing was added.
        if (dropdown.items.empty())
            return false;
        dropdown.add_block_row(context, builder);
        return true;
    }
    case c_microprocessor_component_property_toggle::type:
        static_cast<c_microprocessor_component_property_toggle&>(node).add_block_row(context, builder);
        return true;
    case c_microprocessor_component_property_number::type:
        static_cast<c_microprocessor_component_property_number&>(node).add_block_row(context, builder);
        return true;
    case c_microprocessor_component_property_text::type:
        static_cast<c_microprocessor_component_property_text&>(node).add_block_row(context, builder);
        return true;
    default:
        return false;
    }
}
