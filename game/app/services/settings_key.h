#pragma once

#include "engine/foundation/mm_xml_archive.h"

#include <cstdint>
#include <tuple>

// One key of a settings file and the three values its field takes: in a new record, after
// the record's reset, and when a file lacks the key (a value equal to that one is left out
// when writing). A record keeps its keys in one table, a std::tuple of these in file order,
// so that construction, reset and the file read the same values.
template <class record_t, class value_t>
struct c_settings_key
{
    const char* key;
    value_t record_t::*field;
    value_t initial;
    value_t reset;
    value_t absent;
};

// The archive's routine for each type a settings key holds.
inline void settings_key_serialise_value(mm_xml_archive& archive, mm_xml_node* node, const char* key, uint32_t& value,
                                         uint32_t absent)
{
    archive.serialise_u32(node, key, value, absent);
}

inline void settings_key_serialise_value(mm_xml_archive& archive, mm_xml_node* node, const char* key, int32_t& value,
                                         int32_t absent)
{
    archive.serialise_int(node, key, value, absent);
}

// Gives every field of the table its initial value.
template <class record_t, class table_t>
void settings_keys_set_initial(record_t& record, const table_t& keys)
{
    std::apply([&record](const auto&... key) { ((record.*key.field = key.initial), ...); }, keys);
}

// Gives every field of the table its reset value.
template <class record_t, class table_t>
void settings_keys_reset(record_t& record, const table_t& keys)
{
    std::apply([&record](const auto&... key) { ((record.*key.field = key.reset), ...); }, keys);
}

// Reads or writes every key of the table as an attribute of the node, in table order.
template <class record_t, class table_t>
void settings_keys_serialise(mm_xml_archive& archive, mm_xml_node* node, record_t& record, const table_t& keys)
{
    std::apply(
        [&](const auto&... key) {
            (settings_key_serialise_value(archive, node, key.key, record.*key.field, key.absent), ...);
        },
        keys);
}
