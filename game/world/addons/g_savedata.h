#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// A script's saved data as plain records: one table record per Lua table, one value record
// per entry that is not a table.

constexpr int32_t g_savedata_key_number = 0;
constexpr int32_t g_savedata_key_string = 2;
constexpr int32_t g_savedata_type_number = 0;
constexpr int32_t g_savedata_type_string = 2;
constexpr int32_t g_savedata_type_bool = 3;

struct g_savedata_value
{
    // key_type and type 4 bytes each, two empty texts 2 each.
    static constexpr uint32_t min_binary_size = 12;

    int32_t key_type = g_savedata_key_string;
    int32_t type = g_savedata_type_number;
    // The key as text.
    mm_string name;
    // The value as text: a number as the script engine prints it, a string as it is,
    // "true" or "false".
    mm_string value;

    // "key_type" (default 2), "type" (default 0), "name", "value"; both texts read whole,
    // past the archive's 4096 bytes.
    void serialise(mm_document& document, mm_xml_node* node);
};

struct g_savedata_table
{
    // Deeper tables are refused when writing and when reading: a script could not load
    // back what it saved, and a crafted file must not exhaust the stack.
    static constexpr uint32_t max_depth = 64;
    // key_type 4, an empty name 2, two empty list counts 2 each.
    static constexpr uint32_t min_binary_size = 10;

    mm_queue_owned<g_savedata_table> tables;
    mm_queue<g_savedata_value> values;
    int32_t key_type = g_savedata_key_string;
    // The key under which this table sits in its parent; empty for the root.
    mm_string name;

    // "key_type" (default 2), "name" (read whole), the values "var"/"v", the sub-tables "table"/"t"
    // (both lists written even when empty). A table below max_depth levels of sub-tables
    // is not moved and fails the document.
    void serialise(mm_document& document, mm_xml_node* node);
    void serialise_nested(mm_document& document, mm_xml_node* node, uint32_t depth);

    // Levels of tables, counting this one, up to max_depth + 1.
    uint32_t depth() const;
};

// Writes the tree as "g_savedata" under the document's root. False, with nothing written
// and `error` set, when it nests deeper than g_savedata_table::max_depth.
bool g_savedata_write(mm_document& document, mm_xml_node* root, g_savedata_table& table, mm_string& error);

// Reads "g_savedata" from under the root into an emptied table; a missing element gives
// an empty table. False, with the table emptied and `error` set, when the data nests too
// deep or could not be read whole.
bool g_savedata_read(mm_document& document, mm_xml_node* root, g_savedata_table& table, mm_string& error);

// The trees hold the same records in the same order. Both must be at most
// g_savedata_table::max_depth deep, as what g_savedata_write and g_savedata_read accept is.
bool g_savedata_same(const g_savedata_table& a, const g_savedata_table& b);
