#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/c_microprocessor_component_lua_script.h"
#include "game/logic/nodes/c_microprocessor_component_property_number.h"
#include "game/logic/nodes/c_microprocessor_component_property_output_bool.h"
#include "game/logic/nodes/c_microprocessor_component_property_output_number.h"
#include "game/logic/nodes/c_microprocessor_component_property_selector.h"
#include "game/logic/nodes/c_microprocessor_component_property_slider.h"
#include "game/logic/nodes/c_microprocessor_component_property_text.h"
#include "game/logic/nodes/c_microprocessor_component_property_toggle.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

c_microprocessor_component_base* create_microprocessor_node(uint32_t type)
{
    if (type >= microprocessor_node_type_count)
        return nullptr;
    // One case per class of the catalogue's table, added with each node kind; a type whose
    // class is not built yet makes no node, so reading skips it.
    switch (type)
    {
    case 19:
        return new c_microprocessor_component_property_slider;
    case 20:
        return new c_microprocessor_component_property_selector;
    case 33:
        return new c_microprocessor_component_property_toggle;
    case 34:
        return new c_microprocessor_component_property_number;
    case 43:
        return new c_microprocessor_component_property_output_number;
    case 44:
        return new c_microprocessor_component_property_output_bool;
    case 56:
        return new c_microprocessor_component_lua_script;
    case 58:
        return new c_microprocessor_component_property_text;
    default:
        return nullptr;
    }
}
