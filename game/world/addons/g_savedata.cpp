/*
 * Saves and loads a script's g_savedata as a tree of tables whose entries are typed texts. Writing
 * and reading share the same serialise methods, and the document decides the direction. Nesting is
 * limited both ways: writing measures the tree before any output, while reading stops on the way
 * down and then empties the table. Failures come back as false with a message in `error`, which is
 * left alone on success.
 */
#include "game/world/addons/g_savedata.h"

#include <cstdio>
#include <cstring>

namespace
{

const mm_string empty;

void set_depth_error(mm_string& error)
{
    // The text needs at most 54 bytes even with a ten-digit limit, so it fits uncut.
    char text[96];
    std::snprintf(text, sizeof text, "g_savedata nests tables deeper than %u levels", g_savedata_table::max_depth);
    error = mm_string(text);
}

// A text of the script's as a string: the archive cuts what it reads to 4096 bytes, but a
// script's keys and values come back whole (the file's own size bounds them). Cut keys
// that share their first 4096 bytes would come back as one entry.
void serialise_whole_string(mm_document& document, mm_xml_node* node, const char* key, mm_string& text)
{
    document.serialise_string(node, key, text, empty);
    // Only reading from an archive needs the second pass; in the other cases the call above has
    // done the work.
    if (document.archive == nullptr || document.writing != 0 || node == nullptr)
        return;
    if (const auto* attribute = node->first_attribute(key))
    {
        // The length comes from the attribute, not from the string just read. A value of 5000
        // bytes arrives above as 4096, is resized to 5000 and copied again in full.
        const uint32_t size = uint32_t(attribute->value_size());
        text.resize(size);
        if (size != 0)
            std::memcpy(text.data, attribute->value(), size);
    }
}

} // namespace

void g_savedata_value::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_enum(node, "key_type", key_type, g_savedata_key_string);
    document.serialise_enum(node, "type", type, g_savedata_type_number);
    serialise_whole_string(document, node, "name", name);
    serialise_whole_string(document, node, "value", value);
}

void g_savedata_table::serialise(mm_document& document, mm_xml_node* node)
{
    // The root counts as level 1, the same way depth() counts, so both apply one limit.
    serialise_nested(document, node, 1);
}

void g_savedata_table::serialise_nested(mm_document& document, mm_xml_node* node, uint32_t level)
{
    // A table at exactly max_depth is still accepted. Checking before going down keeps a deeply
    // nested file from driving the recursion without bound.
    if (level > max_depth)
    {
        // Marking the source as failed is how the refusal reaches g_savedata_read, since this
        // method returns nothing.
        if (document.stream != nullptr)
            document.stream->fail_to_end();
        if (document.archive != nullptr)
            document.archive->failed = true;
        return;
    }
    document.serialise_enum(node, "key_type", key_type, g_savedata_key_string);
    serialise_whole_string(document, node, "name", name);
    document.serialise_queue(node, "var", "v", values);
    // Each subtable gets its own level through the captured value, so siblings share a level and
    // only nesting raises it.
    document.serialise_queue_with(node, "table", "t", tables,
                                  [level](mm_document& d, g_savedata_table& table, mm_xml_node* n) {
                                      table.serialise_nested(d, n, level + 1);
                                  });
}

uint32_t g_savedata_table::depth() const
{
    // Stops one level past the limit, so a tree of any depth is measured in bounded steps.
    struct walker
    {
        static uint32_t below(const g_savedata_table& table, uint32_t level)
        {
            uint32_t deepest = level;
            // With a limit of 4, a chain of nine tables is followed to level 5 and reported as 5.
            // A table without subtables has depth 1.
            if (level > max_depth)
                return deepest;
            for (const g_savedata_table* sub : table.tables)
            {
                uint32_t d = below(*sub, level + 1);
                if (d > deepest)
                    deepest = d;
                // Past the limit the answer is settled, so the remaining siblings are not walked.
                if (deepest > max_depth)
                    break;
            }
            return deepest;
        }
    };
    return walker::below(*this, 1);
}

bool g_savedata_write(mm_document& document, mm_xml_node* root, g_savedata_table& table, mm_string& error)
{
    // Checked first so that a tree that is too deep leaves the document untouched.
    if (table.depth() > g_savedata_table::max_depth)
    {
        set_depth_error(error);
        return false;
    }
    document.serialise_child(root, "g_savedata", table);
    return true;
}

bool g_savedata_read(mm_document& document, mm_xml_node* root, g_savedata_table& table, mm_string& error)
{
    // Emptied first so that nothing the caller had in the table mixes with what is read.
    table.tables.clear();
    table.values.clear();
    table.key_type = g_savedata_key_string;
    table.name = empty;
    document.serialise_child(root, "g_savedata", table);
    if (!document.failed())
        return true;
    // Must be measured before the clearing below, because the partly read tree is what tells
    // excess depth from other failures.
    const bool too_deep = table.depth() > g_savedata_table::max_depth;
    table.tables.clear();
    table.values.clear();
    if (too_deep)
        set_depth_error(error);
    else
        error = mm_string("g_savedata could not be read whole");
    return false;
}

// Order counts: the same entries in another sequence compare as different. Values are compared as
// texts, so "1" and "1.0" differ even when both are numbers. The size checks come first and keep
// the indexes below within `b`.
bool g_savedata_same(const g_savedata_table& a, const g_savedata_table& b)
{
    if (a.key_type != b.key_type || !a.name.equals(b.name) || a.values.size() != b.values.size() ||
        a.tables.size() != b.tables.size())
        return false;
    for (uint32_t i = 0; i < a.values.size(); ++i)
    {
        const g_savedata_value& x = a.values.get(i);
        const g_savedata_value& y = b.values.get(i);
        if (x.key_type != y.key_type || x.type != y.type || !x.name.equals(y.name) || !x.value.equals(y.value))
            return false;
    }
    for (uint32_t i = 0; i < a.tables.size(); ++i)
        if (!g_savedata_same(*a.tables.get(i), *b.tables.get(i)))
            return false;
    return true;
}
