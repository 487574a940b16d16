#pragma once

#include "game/vehicle/definitions/library/definition_name_table.h"

#include <cstdint>
#include <string_view>

class component_definition;

// The eight variants load_definition made under each file name, the first time it met the
// name: a vehicle file names one block per entry, and its reader asks once per name. The
// definitions are not owned.
class definition_variant_index
{
public:
    static constexpr uint32_t variant_count = 8;

    // Keeps the variants of a name not yet indexed; a name indexed already keeps its own.
    void add(std::string_view name, component_definition* const (&variants)[variant_count]);
    // The variant indexed under exactly that name (case and length included); null for a
    // name never added or a variant past the eight.
    component_definition* find(std::string_view name, uint32_t variant) const;
    uint32_t size() const { return names.size(); }

private:
    struct variants
    {
        component_definition* at[variant_count] = {};
    };

    definition_name_table<variants, 1024> names;
};
