#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class mm_resource_target;

// One port of a node type or of a group seen as a node: its label and data kind.
struct microprocessor_node_port_description
{
    // An empty name's count 2 bytes, the type 4.
    static constexpr uint32_t min_binary_size = 6;

    mm_string name;
    // An e_logic_node_type value.
    uint32_t type = 0;
    // Whether the port's use depends on a setting of the node; never saved.
    bool optional = false;

    // "name" (default empty), then "type" (default 0).
    void serialise(mm_document& document, mm_xml_node* node);
};

// What a node type is, or what a node group shows of itself. Only the type, the texts and
// the port lists are saved; the rest serves the editor's catalogue.
struct microprocessor_node_description
{
    uint32_t type = 0;
    uint32_t category = 0;
    mm_queue<mm_string> keywords;
    mm_string name;
    mm_string description;
    mm_queue<microprocessor_node_port_description> inputs;
    mm_queue<microprocessor_node_port_description> outputs;
    // The editor's picture of the node type; not owned, null until the editor makes it.
    mm_resource_target* icon = nullptr;
    // Left out of the editor's node chooser; loads and runs like any other type.
    bool hidden = false;

    void add_input(const char* port_name, uint32_t data_type, bool optional);
    // Never optional.
    void add_output(const char* port_name, uint32_t data_type);

    // "type", "name", "desc", then the lists "inputs"/"i" and "outputs"/"o".
    void serialise(mm_document& document, mm_xml_node* node);
};
