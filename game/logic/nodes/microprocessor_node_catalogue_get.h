#pragma once

#include "game/logic/microprocessor_node_catalogue.h"

#include <cstdint>

// Node type ids run from 0 to this count less one.
constexpr uint32_t microprocessor_node_type_count = 60;

// The 60 node types, index = type id: names, categories, keywords, descriptions and ports
// in port order. Built on the first call (concurrent first callers wait for it) and kept
// until the process ends; afterwards only the editor writes to it, setting the icons.
microprocessor_node_catalogue& microprocessor_node_catalogue_get();
// A fresh catalogue, built as the first call above builds it: the keywords take the kind
// names of the language current at that moment.
microprocessor_node_catalogue microprocessor_node_catalogue_build();
