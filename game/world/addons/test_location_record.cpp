#include "game/world/addons/test_location_record.h"

namespace
{

constexpr const char* list_key = "test_location";

void serialise_ids(mm_document& document, mm_xml_node* node, const char* item_key, mm_queue<uint32_t>& ids)
{
    if (document.format != mm_document_xml || document.writing)
    {
        document.serialise_queue(node, list_key, item_key, ids);
        return;
    }
    // The three lists share their element name, so the first of them would hand every
    // reader the vehicles; each list is found by the items it holds instead.
    if (node == nullptr)
        return;
    for (mm_xml_node* list = node->first_node(list_key); list != nullptr; list = list->next_sibling(list_key))
    {
        if (list->first_node(item_key) == nullptr)
            continue;
        for (mm_xml_node* item = list->first_node(item_key); item != nullptr; item = item->next_sibling(item_key))
        {
            if (item->type() == rapidxml::node_element)
                document.serialise_u32(item, "value", *ids.emplace_back(), 0u);
        }
        return;
    }
}

} // namespace

void test_location_record::serialise(mm_document& document, mm_xml_node* node)
{
    serialise_ids(document, node, "vehicle", vehicles);
    serialise_ids(document, node, "object", objects);
    serialise_ids(document, node, "zone", zones);
}
