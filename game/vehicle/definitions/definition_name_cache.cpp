/*
 * Remembers the library's answer for each name and variant in an open-addressed table. find takes
 * the name's entry from find_entry, which adds one if needed, and asks the library only while the
 * variant's bit in known is unset. Entries refer to their text by offset, since names may move its
 * buffer as it grows.
 */
#include "game/vehicle/definitions/definition_name_cache.h"

#include "game/vehicle/definitions/component_definition_library.h"
#include "game/vehicle/definitions/definition_name_hash.h"

#include <cstring>
#include <string_view>

const component_definition* definition_name_cache::find(const mm_string& name, uint32_t trans_index)
{
    // A variant past the eight is never stored: the library answers it.
    if (trans_index >= variant_count)
        return component_definition_library::find_variant(library, name, trans_index);
    entry& found = find_entry(name);
    const uint16_t bit = uint16_t(1u << trans_index);
    // A null answer is kept too; the bit tells it from a variant not asked for yet.
    if ((found.known & bit) == 0)
    {
        found.found[trans_index] = component_definition_library::find_variant(library, name, trans_index);
        found.known |= bit;
    }
    return found.found[trans_index];
}

definition_name_cache::entry& definition_name_cache::find_entry(const mm_string& name)
{
    // At most half full, so a probe always ends at an empty slot.
    if ((count + 1) * 2 > slots.size())
        grow();
    const std::string_view wanted(name.c_str(), name.length);
    const uint64_t hash = definition_name_hash(wanted);
    // Masking works as a modulo because the size is a power of two: 256, then doubled.
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
    {
        entry& slot = slots[i];
        if (!slot.used)
        {
            slot.used = true;
            slot.hash = hash;
            slot.name_offset = uint32_t(names.size());
            slot.name_length = uint32_t(wanted.size());
            names.append(wanted);
            ++count;
            return slot;
        }
        if (slot.hash == hash && slot.name_length == wanted.size() &&
            std::memcmp(names.data() + slot.name_offset, wanted.data(), wanted.size()) == 0)
            return slot;
    }
}

void definition_name_cache::grow()
{
    std::vector<entry> old_slots = std::move(slots);
    const std::size_t size = old_slots.empty() ? 256 : old_slots.size() * 2;
    slots.assign(size, entry{});
    const std::size_t mask = size - 1;
    for (std::size_t k = 0; k < old_slots.size(); ++k)
    {
        if (!old_slots[k].used)
            continue;
        // The stored hash places the entry again without reading its name, and names are distinct,
        // so the first free slot will do.
        std::size_t i = old_slots[k].hash & mask;
        while (slots[i].used)
            i = (i + 1) & mask;
        slots[i] = old_slots[k];
    }
}
