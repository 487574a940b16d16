/*
 * Keeps each name's variants in an open-addressed table with linear probing. add and find share
 * probe, which stops at the name's slot or at the first empty one; add fills an empty slot, and
 * find reads null from it.
 */
#include "game/vehicle/definitions/definition_variant_index.h"

#include "game/vehicle/definitions/definition_name_hash.h"

#include <algorithm>
#include <cstring>

namespace
{

bool used(const component_definition* const (&variants)[definition_variant_index::variant_count])
{
    return variants[0] != nullptr;
}

} // namespace

void definition_variant_index::add(std::string_view name, component_definition* const (&variants)[variant_count])
{
    // A slot is told used by its variant 0, so a table without one cannot be kept.
    if (variants[0] == nullptr)
        return;
    // Growing comes before probing, since it moves the slots. With 1024 slots, 512 names fit and
    // the next add doubles the table.
    if ((count + 1) * 2 > slots.size())
        grow();
    const uint64_t hash = definition_name_hash(name);
    slot& found = slots[probe(name, hash)];
    if (used(found.variants))
        return;
    found.hash = hash;
    found.name_offset = uint32_t(names.size());
    found.name_length = uint32_t(name.size());
    names.append(name);
    std::copy(std::begin(variants), std::end(variants), found.variants);
    ++count;
}

component_definition* definition_variant_index::find(std::string_view name, uint32_t variant) const
{
    // Before the first add there are no slots, and the mask in probe would wrap round.
    if (count == 0 || variant >= variant_count)
        return nullptr;
    // An empty slot holds only null variants, so an unknown name needs no check of its own.
    return slots[probe(name, definition_name_hash(name))].variants[variant];
}

std::size_t definition_variant_index::probe(std::string_view name, uint64_t hash) const
{
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
    {
        const slot& at = slots[i];
        if (!used(at.variants))
            return i;
        if (at.hash == hash && at.name_length == name.size() &&
            std::memcmp(names.data() + at.name_offset, name.data(), name.size()) == 0)
            return i;
    }
}

void definition_variant_index::grow()
{
    std::vector<slot> old_slots = std::move(slots);
    const std::size_t size = old_slots.empty() ? 1024 : old_slots.size() * 2;
    slots.assign(size, slot{});
    const std::size_t mask = size - 1;
    for (const slot& old : old_slots)
    {
        if (!used(old.variants))
            continue;
        // Offsets into names stay valid, as only the slots are rebuilt.
        std::size_t i = old.hash & mask;
        while (used(slots[i].variants))
            i = (i + 1) & mask;
        slots[i] = old;
    }
}
