#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

void c_scene_vehicle_component_extended_base::get_slot_tooltip(mm_string& out) const
{
    out = mm_string();
    slots.append_tooltip_lines(out);
}

void c_scene_vehicle_component_extended_base::shrink_port_lists()
{
    port_storage.shrink_to_fit();
}

void c_scene_vehicle_component_extended_base::fill_port_lists()
{
    port_storage.begin_fill();
    register_slots();
    build_couplings();
    shrink_port_lists();
}

void c_scene_vehicle_component_extended_base::serialise(const vehicle_serialise_context& context,
                                                        mm_document& document, mm_xml_node* node)
{
    c_scene_vehicle_component_dynamic_base::serialise(context, document, node);
    if (!context.has(vehicle_serialise_context::flag_structure))
        return;
    if (!document.writing)
        fill_port_lists();

    if (document.format == mm_document_xml)
    {
        mm_xml_archive* archive = document.xml_archive();
        if (archive == nullptr || node == nullptr)
            return;
        if (document.writing)
        {
            // Every port keeps its element, empty or not: ports pair with them by position.
            if (slots.logic.empty())
                return;
            mm_xml_node* list = archive->child_element(node, "logic_slots");
            for (uint32_t i = 0; i < slots.logic.size(); ++i)
                slots.logic.get(i)->serialise(context, document, archive->child_element(list, "slot"));
            return;
        }
        // Saved ports and the block's ports pair up in order as far as both go; each is read
        // from the archive itself, as the document would.
        mm_xml_node* list = archive->child_element(node, "logic_slots");
        mm_xml_node* slot = list != nullptr ? archive->child_element(list, "slot") : nullptr;
        for (uint32_t i = 0; i < slots.logic.size() && slot != nullptr; ++i)
        {
            slots.logic.get(i)->serialise_xml(context, *archive, slot);
            slot = mm_xml_archive::next_element(slot, "slot");
        }
        return;
    }

    mm_stream* stream = document.stream;
    if (stream == nullptr)
        return;
    uint32_t count = slots.logic.size();
    stream->serialise(count);
    if (stream->failed)
        return;
    // Extra ports' bytes cannot be skipped by size, so they cannot be passed over.
    if (!document.writing && count > slots.logic.size())
    {
        stream->fail_to_end();
        return;
    }
    for (uint32_t i = 0; i < count && !stream->failed; ++i)
        slots.logic.get(i)->serialise(context, document, node);
}
