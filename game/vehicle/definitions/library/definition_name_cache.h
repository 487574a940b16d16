#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/vehicle/definitions/library/definition_name_table.h"

#include <cstdint>

class component_definition;
class component_definition_library;

// The library's definitions by file name and variant, looked up once per name for the
// reader of one vehicle file: a large vehicle names a few hundred definitions thousands of
// times over, and the library's table of every variant misses the cache at each look-up.
// It answers exactly what find_variant answers; the library must not change while it is
// in use.
class definition_name_cache
{
public:
    explicit definition_name_cache(const component_definition_library* library) : library(library) {}

    const component_definition* find(const mm_string& name, uint32_t trans_index);

private:
    static constexpr uint32_t variant_count = 8;

    // The variants asked for so far under a name met in the file, misses included.
    struct variants
    {
        uint16_t known = 0; // bit v: found[v] holds find_variant's answer for variant v
        const component_definition* found[variant_count] = {};
    };

    const component_definition_library* library;
    definition_name_table<variants, 256> names;
};
