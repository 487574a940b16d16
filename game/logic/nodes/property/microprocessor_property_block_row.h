#pragma once

class c_microprocessor_component_base;
class c_ui_properties_builder;
class mm_ui_context;

// Adds the row through which the placed block's panel edits a property input node's value,
// bound to the node itself. False, with nothing added, for other nodes and for a dropdown
// without items.
bool microprocessor_add_property_block_row(c_microprocessor_component_base& node, mm_ui_context& context,
                                           c_ui_properties_builder& builder);
