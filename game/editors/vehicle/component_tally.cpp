/*
 * Keeps a running count per component definition and one total over all of them. add() goes
 * through find() to reach the entry, so count and total change together.
 */
#include "game/editors/vehicle/component_tally.h"

#include "game/vehicle/definitions/component_definition.h"

void component_tally::add(const component_definition& definition, int32_t n)
{
    const mm_string key = definition.file_name.to_lower();
    entry* found = find(key);
    if (found == nullptr)
    {
        // The unit value is taken once, when the key is first seen; later adds multiply by this
        // stored value, so total stays the wrapped sum of count times unit_value.
        found = &entries.push_back(entry{key, 0, int32_t(definition.value)});
    }
    // Wrapping sums: a value table from a mod file may be anything.
    found->count = int32_t(uint32_t(found->count) + uint32_t(n));
    // For unit value 50 and n = -2 the unsigned product wraps to the bit pattern of -100, so total
    // drops by 100.
    total = int32_t(uint32_t(total) + uint32_t(found->unit_value) * uint32_t(n));
}

void component_tally::clear()
{
    entries.clear();
    total = 0;
}

component_tally::entry* component_tally::find(const mm_string& lower_case_name)
{
    // Dropping const is valid here because this overload runs on a non-const tally.
    return const_cast<entry*>(static_cast<const component_tally&>(*this).find(lower_case_name));
}

const component_tally::entry* component_tally::find(const mm_string& lower_case_name) const
{
    for (uint32_t i = 0; i < entries.size(); ++i)
        if (entries.get(i).name == lower_case_name)
            return &entries.get(i);
    return nullptr;
}
