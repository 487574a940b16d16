/*
 * Turns a category number into its label by using it as an index into a table.
 */
#include "game/logic/nodes/e_microprocessor_node_category.h"

mm_string microprocessor_node_category_name(uint32_t category)
{
    // The order must follow the enum's values, since the position is the lookup: 3 gives
    // "composite".
    static constexpr const char* names[] = {"arithmetic", "logical", "control", "composite", "property"};
    // Tested before indexing, because a saved number may lie outside the enum.
    if (category >= sizeof names / sizeof names[0])
        return mm_string("other");
    return mm_string(names[category]);
}
