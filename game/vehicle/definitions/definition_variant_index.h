#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class component_definition;

// The eight variants load_definition made under each file name, the first time it met the
// name: a vehicle file names one block per entry, and its reader asks once per name. One
// flat table, so a look-up reads one slot and the name's bytes instead of walking a bucket
// chain of nodes and strings spread over the heap. The definitions are not owned.
class definition_variant_index
{
public:
    static constexpr uint32_t variant_count = 8;

    // Keeps the variants of a name not yet indexed; a name indexed already keeps its own.
    void add(std::string_view name, component_definition* const (&variants)[variant_count]);
    // The variant indexed under exactly that name (case and length included); null for a
    // name never added or a variant past the eight.
    component_definition* find(std::string_view name, uint32_t variant) const;
    uint32_t size() const { return count; }

private:
    struct slot
    {
        uint64_t hash = 0;
        uint32_t name_offset = 0;
        uint32_t name_length = 0;
        component_definition* variants[variant_count] = {};
    };

    // The slot holding the name, or the empty slot where it would go.
    std::size_t probe(std::string_view name, uint64_t hash) const;
    void grow();

    // Open addressing on the name's hash, at most half full; a used slot has a variant 0.
    std::vector<slot> slots;
    std::string names;
    uint32_t count = 0;
};
