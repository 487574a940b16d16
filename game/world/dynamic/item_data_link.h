#pragma once

class component_definition_library;

// Points every item kind's storage_definition at the loaded block definition its id_name
// names (letter case ignored), or null. Runs at every world start, once the definitions are
// loaded and before any world runs, since the table is read without locks afterwards.
void item_data_link_definitions(const component_definition_library& library);
// Clears every item kind's storage_definition that points into `library`, before the
// library goes with its world.
void item_data_unlink_definitions(const component_definition_library& library);
