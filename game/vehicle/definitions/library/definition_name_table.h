#pragma once

#include "game/vehicle/definitions/library/definition_name_hash.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Definition file names to a payload each, matched exactly on their bytes. One flat vector
// of slots with open addressing on definition_name_hash, at most half full so that a probe
// always ends at an empty slot; the names' bytes are kept together in one string. A
// look-up reads one slot and the name's bytes instead of walking nodes spread over the
// heap. Slots move when the table grows: a payload reference lasts until the next add.
template <typename Payload, std::size_t first_size>
class definition_name_table
{
    static_assert(first_size >= 2 && (first_size & (first_size - 1)) == 0, "a power of two");

public:
    struct found_or_added
    {
        Payload& payload;
        bool added;
    };

    const Payload* find(std::string_view name) const
    {
        if (count == 0)
            return nullptr;
        const slot& at = slots[probe(name, definition_name_hash(name))];
        return at.used() ? &at.payload : nullptr;
    }

    // A name not in the table yet gets a value-initialised payload.
    found_or_added find_or_add(std::string_view name)
    {
        if ((count + 1) * 2 > slots.size())
            grow();
        const uint64_t hash = definition_name_hash(name);
        slot& at = slots[probe(name, hash)];
        if (at.used())
            return {at.payload, false};
        at.hash = hash;
        at.name_offset = uint32_t(names.size());
        at.name_length = uint32_t(name.size());
        names.append(name);
        ++count;
        return {at.payload, true};
    }

    uint32_t size() const { return count; }

private:
    static constexpr uint32_t no_name = UINT32_MAX;

    struct slot
    {
        uint64_t hash = 0;
        uint32_t name_offset = 0;
        uint32_t name_length = no_name; // no_name: the slot is empty
        Payload payload{};

        bool used() const { return name_length != no_name; }
    };

    // The slot holding the name, or the empty slot where it would go.
    std::size_t probe(std::string_view name, uint64_t hash) const
    {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask)
        {
            const slot& at = slots[i];
            if (!at.used())
                return i;
            if (at.hash == hash && at.name_length == name.size() &&
                std::memcmp(names.data() + at.name_offset, name.data(), name.size()) == 0)
                return i;
        }
    }

    void grow()
    {
        std::vector<slot> old_slots = std::move(slots);
        const std::size_t size = old_slots.empty() ? first_size : old_slots.size() * 2;
        slots.assign(size, slot{});
        const std::size_t mask = size - 1;
        for (const slot& old : old_slots)
        {
            if (!old.used())
                continue;
            std::size_t i = old.hash & mask;
            while (slots[i].used())
                i = (i + 1) & mask;
            slots[i] = old;
        }
    }

    std::vector<slot> slots;
    std::string names;
    uint32_t count = 0;
};
