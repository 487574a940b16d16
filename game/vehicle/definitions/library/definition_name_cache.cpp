/*
 * Answers variants 0 to 7 from the name's own record, asking the library only the first time each
 * is wanted.
 */
#include "game/vehicle/definitions/library/definition_name_cache.h"

#include "game/vehicle/definitions/library/component_definition_library.h"

#include <string_view>

const component_definition* definition_name_cache::find(const mm_string& name, uint32_t trans_index)
{
    // A variant past the eight is never stored: the library answers it.
    if (trans_index >= variant_count)
        return component_definition_library::find_variant(library, name, trans_index);
    variants& met = names.find_or_add(std::string_view(name.c_str(), name.length)).payload;
    const uint16_t bit = uint16_t(1u << trans_index);
    // The bit, not the pointer, tells whether the library was asked: a stored null is a valid
    // answer and is not looked up again.
    if ((met.known & bit) == 0)
    {
        met.found[trans_index] = component_definition_library::find_variant(library, name, trans_index);
        met.known |= bit;
    }
    return met.found[trans_index];
}
