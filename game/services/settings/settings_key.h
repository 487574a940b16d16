#pragma once

#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/text/mm_string.h"

#include <cmath>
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

// A child element among a record's keys, so that the table keeps the file's whole order.
// Its routine reads or writes the element `key` of the node; a missing element reads
// nothing. Construction and reset leave what it holds to the record.
template <class record_t>
struct c_settings_element
{
    const char* key;
    void (*serialise)(mm_xml_archive& archive, mm_xml_node* node, const char* key, record_t& record);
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

inline void settings_key_serialise_value(mm_xml_archive& archive, mm_xml_node* node, const char* key, bool& value,
                                         bool absent)
{
    archive.serialise_bool(node, key, value, absent);
}

// A value that is no finite number ("nan", "inf") reads as an absent key: no setting means
// either, and such a value would spread through everything computed from it.
inline void settings_key_serialise_value(mm_xml_archive& archive, mm_xml_node* node, const char* key, float& value,
                                         float absent)
{
    archive.serialise_float(node, key, value, absent);
    if (!archive.writing && !std::isfinite(value))
        value = absent;
}

inline void settings_key_serialise_value(mm_xml_archive& archive, mm_xml_node* node, const char* key,
                                         mm_string& value, const mm_string& absent)
{
    archive.serialise_string(node, key, value, absent);
}

template <class record_t, class value_t>
void settings_key_set_initial(record_t& record, const c_settings_key<record_t, value_t>& key)
{
    record.*key.field = key.initial;
}

template <class record_t>
void settings_key_set_initial(record_t&, const c_settings_element<record_t>&)
{
}

template <class record_t, class value_t>
void settings_key_reset(record_t& record, const c_settings_key<record_t, value_t>& key)
{
    record.*key.field = key.reset;
}

template <class record_t>
void settings_key_reset(record_t&, const c_settings_element<record_t>&)
{
}

template <class record_t, class value_t>
void settings_key_serialise(mm_xml_archive& archive, mm_xml_node* node, record_t& record,
                            const c_settings_key<record_t, value_t>& key)
{
    settings_key_serialise_value(archive, node, key.key, record.*key.field, key.absent);
}

template <class record_t>
void settings_key_serialise(mm_xml_archive& archive, mm_xml_node* node, record_t& record,
                            const c_settings_element<record_t>& element)
{
    element.serialise(archive, node, element.key, record);
}

// Gives every field of the table its initial value.
template <class record_t, class table_t>
void settings_keys_set_initial(record_t& record, const table_t& keys)
{
    std::apply([&record](const auto&... key) { (settings_key_set_initial(record, key), ...); }, keys);
}

// Gives every field of the table its reset value.
template <class record_t, class table_t>
void settings_keys_reset(record_t& record, const table_t& keys)
{
    std::apply([&record](const auto&... key) { (settings_key_reset(record, key), ...); }, keys);
}

// Reads or writes every key of the table as an attribute of the node, and every element as
// its child, in table order.
template <class record_t, class table_t>
void settings_keys_serialise(mm_xml_archive& archive, mm_xml_node* node, record_t& record, const table_t& keys)
{
    std::apply([&](const auto&... key) { (settings_key_serialise(archive, node, record, key), ...); }, keys);
}
