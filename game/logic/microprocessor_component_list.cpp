/*
 * Saves and loads a list of mixed component kinds by writing the type number ahead of the fields,
 * so that reading can ask a factory for the right object before its fields arrive. The public
 * function picks the XML or the binary path from the document's format, and the same code path
 * serves both directions through the document's writing flag. Reading gives new components to the
 * list, which owns them. XML can step over an item it cannot make, while binary has to stop there.
 */
#include "game/logic/microprocessor_component_list.h"

#include <memory>

namespace
{

// A type number and the base fields (id and pos) of the smallest component.
constexpr uint32_t min_item_bytes = 4 + 4 + 8;

void serialise_object(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* item,
                      c_microprocessor_component_base& component)
{
    document.serialise_child_with(item, "object", true, [&](mm_document& d, mm_xml_node* node) {
        component.serialise(context, d, node);
    });
}

void serialise_xml(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* parent,
                   const char* list_key, mm_queue_owned<c_microprocessor_component_base>& list,
                   microprocessor_component_factory factory)
{
    mm_xml_archive& archive = *document.archive;
    // Emptied before the element is looked up, so a document without the element reads as an empty
    // list and keeps no earlier components.
    if (!document.writing)
        list.clear();
    mm_xml_node* element = archive.child_element(parent, list_key);
    if (element == nullptr)
        return;
    if (document.writing)
    {
        for (c_microprocessor_component_base* component : list)
        {
            mm_xml_node* item = archive.create_element("c");
            element->append_node(item);
            uint32_t type = component->get_type();
            document.serialise_u32(item, "type", type, 0);
            serialise_object(context, document, item, *component);
        }
        return;
    }
    for (mm_xml_node* item = element->first_node("c"); item != nullptr; item = item->next_sibling("c"))
    {
        // The name match does not look at the node kind, so anything named "c" that is not an
        // element is passed over here.
        if (item->type() != rapidxml::node_element)
            continue;
        // Starts at 0 because type 0 is saved without its attribute.
        uint32_t type = 0;
        document.serialise_u32(item, "type", type, 0);
        // Held by the smart pointer until the list takes it, so leaving early cannot leak the
        // component.
        std::unique_ptr<c_microprocessor_component_base> component(factory != nullptr ? factory(type) : nullptr);
        if (component == nullptr)
            continue;
        serialise_object(context, document, item, *component);
        list.push_back(component.release());
    }
}

void serialise_binary(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* parent,
                      mm_queue_owned<c_microprocessor_component_base>& list, microprocessor_component_factory factory)
{
    mm_stream& stream = *document.stream;
    if (document.writing)
    {
        uint32_t count = list.size();
        // A longer list would not read back: fail rather than write it.
        if (count > microprocessor_max_list_components)
        {
            stream.failed = true;
            return;
        }
        stream.serialise(count);
        for (c_microprocessor_component_base* component : list)
        {
            uint32_t type = component->get_type();
            stream.serialise(type);
            component->serialise(context, document, parent);
        }
        return;
    }
    list.clear();
    uint32_t count = 0;
    // The bytes left are checked before the count is read, so a stream cut short ends as failed
    // and not as an empty list.
    if (stream.remaining < sizeof count)
    {
        stream.fail_to_end();
        return;
    }
    stream.serialise(count);
    // The cap bounds the loop and the byte test rejects counts the data cannot back: a count of 3
    // needs at least 3 * 16 = 48 bytes, so 47 left fails.
    if (count > microprocessor_max_list_components || uint64_t(count) * min_item_bytes > stream.remaining)
    {
        stream.fail_to_end();
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t type = 0;
        if (stream.remaining < sizeof type)
        {
            stream.fail_to_end();
            return;
        }
        stream.serialise(type);
        std::unique_ptr<c_microprocessor_component_base> component(factory != nullptr ? factory(type) : nullptr);
        if (component == nullptr)
        {
            stream.fail_to_end();
            return;
        }
        component->serialise(context, document, parent);
        list.push_back(component.release());
        // The component is already in the list when this is tested, so a failed read leaves the
        // last one there, perhaps partly filled; callers must look at the stream's failed mark.
        if (stream.failed)
            return;
    }
}

} // namespace

const microprocessor_component_factories& microprocessor_standard_factories()
{
    static const microprocessor_component_factories factories{create_microprocessor_node,
                                                              create_microprocessor_bridge};
    return factories;
}

void serialise_microprocessor_component_list(const vehicle_serialise_context& context, mm_document& document,
                                             mm_xml_node* parent, const char* list_key,
                                             mm_queue_owned<c_microprocessor_component_base>& list,
                                             microprocessor_component_factory factory)
{
    // A format whose archive or stream is null matches neither branch and leaves the list as it
    // was.
    if (document.format == mm_document_xml && document.archive != nullptr)
        serialise_xml(context, document, parent, list_key, list, factory);
    else if (document.format == mm_document_binary && document.stream != nullptr)
        serialise_binary(context, document, parent, list, factory);
}
