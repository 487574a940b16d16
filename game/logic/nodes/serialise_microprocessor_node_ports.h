#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

class c_microprocessor_component_base;

// A node's ports in list order: each input under "in1", "in2", … and then each
// output under "out1", "out2", … (XML: child elements holding the port's keys,
// dropped when empty; binary: in the same order without names).
void serialise_microprocessor_node_ports(c_microprocessor_component_base& node,
                                         const vehicle_serialise_context& context, mm_document& document,
                                         mm_xml_node* element);
