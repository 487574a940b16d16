/*
 * Looks up the names in turn without stopping at the first hit, so that each of the count entries
 * of found is written, null included.
 */
#include "game/vehicle/definitions/component_sound_lookup.h"

#include "game/vehicle/definitions/component_definition.h"

bool find_component_sounds(const component_definition* definition, const char* const* names, std::size_t count,
                           const c_sfx_definition** found)
{
    bool any = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        found[i] = definition != nullptr ? definition->find_sfx_definition(mm_string(names[i])) : nullptr;
        any = any || found[i] != nullptr;
    }
    return any;
}
