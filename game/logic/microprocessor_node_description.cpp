/*
 * Reads and writes the saved part of a node description and its ports, and appends ports to the
 * lists for descriptions built in code.
 */
#include "game/logic/microprocessor_node_description.h"

void microprocessor_node_port_description::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string empty;
    document.serialise_string(node, "name", name, empty);
    document.serialise_enum(node, "type", type, 0u);
}

void microprocessor_node_description::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string empty;
    // Category, keywords, icon and hidden are not touched here, so reading a document leaves them
    // as they were.
    document.serialise_u32(node, "type", type, 0);
    document.serialise_string(node, "name", name, empty);
    document.serialise_string(node, "desc", description, empty);
    document.serialise_queue(node, "inputs", "i", inputs);
    document.serialise_queue(node, "outputs", "o", outputs);
}

void microprocessor_node_description::add_input(const char* port_name, uint32_t data_type, bool optional)
{
    // The braces fill the port's members in declaration order, so reordering the struct's fields
    // means changing this line and add_output too.
    inputs.push_back(microprocessor_node_port_description{mm_string(port_name), data_type, optional});
}

void microprocessor_node_description::add_output(const char* port_name, uint32_t data_type)
{
    outputs.push_back(microprocessor_node_port_description{mm_string(port_name), data_type, false});
}
