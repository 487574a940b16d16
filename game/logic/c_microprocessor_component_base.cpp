#include "game/logic/c_microprocessor_component_base.h"

void c_microprocessor_component_base::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                mm_xml_node* node)
{
    if (!context.has(vehicle_serialise_context::flag_structure))
        return;
    document.serialise_u32(node, "id", id, 0);
    document.serialise_vec2(node, "pos", pos, mm_vec2{});
}
