#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

c_microprocessor_component_base* create_microprocessor_node(uint32_t type)
{
    if (type >= microprocessor_node_type_count)
        return nullptr;
    // One case per class of the catalogue's table, added with each node kind; a type whose
    // class is not built yet makes no node, so reading skips it.
    switch (type)
    {
    default:
        return nullptr;
    }
}
