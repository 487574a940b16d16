#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Rebuilds the localisation table's definition texts from the component definition files
// in "rom/data/definitions/", in listing order. For a file named N + extension it adds
//   "def_" + N + "_name"                       the attribute "name" of "definition";
//   "def_" + N + "_desc", "def_" + N + "_s_desc"  "description" and "short_description" of
//                                               its "tooltip_properties" (empty when missing);
//   "def_" + N + "_node_" + i + "_label" / "_desc"  "label" and "description" of its i-th
//                                               "logic_nodes/logic_node" (i from 0).
// A file that cannot be read or is not well-formed XML adds nothing.
void localisation_collect_definition_texts(mm_file_system& file_system);

// The key of a logic node's text: "def_" + definition name + "_node_" + index (decimal) +
// suffix ("_label" or "_desc").
mm_string localisation_definition_node_key(const mm_string& definition_name, uint32_t node_index, const char* suffix);
