/*
 * Checks how a tree of g_savedata tables is written to XML and binary documents and read back. The
 * main test passes one tree from stage to stage (XML, golden file, table, binary, table), and each
 * stage starts from the result of the one before, so a loss on the way shows in the last text
 * compared. The other tests pin the text of empty and nested tables, the emptying of a table
 * before it is read into, and the refusal of trees nested too deep. The very deep trees are built
 * and freed in loops, so that the test's own code needs no deep stack.
 */
#include "game/world/addons/g_savedata.h"

#include "support/golden_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// The value is given as text whatever its type, so the number 3 is "3" and a bool is "true" or
// "false".
g_savedata_value value_of(int32_t key_type, int32_t type, const char* name, const char* text)
{
    g_savedata_value v;
    v.key_type = key_type;
    v.type = type;
    v.name = mm_string(name);
    v.value = mm_string(text);
    return v;
}

// count = 3, label = "abc", flags = {true, false}: the records the script host makes.
void fill_example(g_savedata_table& root)
{
    root.values.push_back(value_of(g_savedata_key_string, g_savedata_type_number, "count", "3"));
    root.values.push_back(value_of(g_savedata_key_string, g_savedata_type_string, "label", "abc"));
    g_savedata_table* flags = new g_savedata_table;
    flags->name = mm_string("flags");
    flags->values.push_back(value_of(g_savedata_key_number, g_savedata_type_bool, "1", "true"));
    flags->values.push_back(value_of(g_savedata_key_number, g_savedata_type_bool, "2", "false"));
    root.tables.push_back(flags);
}

std::string write_text(g_savedata_table& table, bool indent)
{
    mm_document doc(mm_document_xml, 1);
    mm_string error;
    EXPECT_TRUE(g_savedata_write(doc, doc.archive, table, error));
    mm_string out;
    doc.to_string(out, indent);
    std::string text(out.c_str(), out.length);
    // The compact form is cut just after the declaration. The text must have one: without "?>"
    // find gives npos, and npos + 2 wraps to 1.
    return indent ? text : text.substr(text.find("?>") + 2);
}

// A table nested `levels` deep below the root, built and torn down without recursion.
struct deep_tree
{
    g_savedata_table root;
    explicit deep_tree(int levels)
    {
        g_savedata_table* at = &root;
        for (int i = 0; i < levels; ++i)
        {
            at->tables.push_back(new g_savedata_table);
            // levels counts the tables below the root, so 63 makes 64 tables in all.
            at = at->tables.get(0);
        }
    }
    ~deep_tree()
    {
        // Each child is taken out of its parent before the parent is deleted, so delete meets a
        // table without children and never goes down the chain.
        g_savedata_table* next = root.tables.empty() ? nullptr : root.tables.take_at(0);
        while (next != nullptr)
        {
            g_savedata_table* after = next->tables.empty() ? nullptr : next->tables.take_at(0);
            delete next;
            next = after;
        }
    }
};

} // namespace

TEST(g_savedata, the_example_matches_its_fixture_and_reads_back)
{
    g_savedata_table made;
    fill_example(made);
    const std::string written = write_text(made, true);
    const std::string golden = test_golden("g_savedata.xml", written);
    ASSERT_EQ(written, golden);

    mm_document reader(mm_document_xml, 0);
    ASSERT_TRUE(reader.from_string(mm_string(golden.c_str())));
    g_savedata_table back;
    mm_string error;
    ASSERT_TRUE(g_savedata_read(reader, reader.archive, back, error));
    EXPECT_EQ(write_text(back, true), golden);
    ASSERT_EQ(back.tables.size(), 1u);
    EXPECT_EQ(back.tables.get(0)->values.get(0).key_type, g_savedata_key_number);
    EXPECT_EQ(back.values.get(1).type, g_savedata_type_string);

    // Binary carries the same tree.
    mm_document binary(mm_document_binary, 1);
    // The binary form is handed a null node where XML passes doc.archive. The tree comes from
    // back, not made, so this leg also depends on the XML one.
    ASSERT_TRUE(g_savedata_write(binary, nullptr, back, error));
    mm_byte_buffer bytes;
    binary.to_buffer(bytes);
    mm_document binary_reader(mm_document_binary, 0);
    binary_reader.from_buffer(bytes);
    g_savedata_table from_binary;
    ASSERT_TRUE(g_savedata_read(binary_reader, nullptr, from_binary, error));
    EXPECT_EQ(write_text(from_binary, true), golden);
}

TEST(g_savedata, empty_missing_and_nested_tables)
{
    g_savedata_table empty;
    // A table without content still writes both of its lists, as empty elements.
    EXPECT_EQ(write_text(empty, false), "<g_savedata><var/><table/></g_savedata>");

    g_savedata_table three;
    three.tables.push_back(new g_savedata_table);
    three.tables.get(0)->tables.push_back(new g_savedata_table);
    three.tables.get(0)->tables.get(0)->tables.push_back(new g_savedata_table);
    EXPECT_NE(write_text(three, false).find("<t><var/><table><t><var/><table><t><var/><table/></t></table></t>"),
              std::string::npos);

    mm_document reader(mm_document_xml, 0);
    ASSERT_TRUE(reader.from_string(mm_string("<other/>")));
    g_savedata_table read;
    // A leftover value goes in first: a document without the element must leave the table empty,
    // and reading it still counts as success.
    read.values.push_back(g_savedata_value{});
    mm_string error;
    EXPECT_TRUE(g_savedata_read(reader, reader.archive, read, error));
    EXPECT_TRUE(read.values.empty());
}

TEST(g_savedata, nesting_past_the_limit_is_refused_both_ways)
{
    mm_string error;
    {
        deep_tree deep(10000);
        mm_document writer(mm_document_xml, 1);
        EXPECT_FALSE(g_savedata_write(writer, writer.archive, deep.root, error));
        EXPECT_NE(std::string(error.c_str()).find("deeper than 64"), std::string::npos) << error.c_str();
        // A refused write leaves no root element behind, so no half-written tree can be taken for
        // a whole one.
        EXPECT_EQ(writer.archive->first_node("g_savedata"), nullptr);
    }
    {
        // The deepest that still goes: 64 levels, the root counted.
        deep_tree deepest(63);
        mm_document writer(mm_document_xml, 1);
        EXPECT_TRUE(g_savedata_write(writer, writer.archive, deepest.root, error));
    }

    struct case_t
    {
        int levels;
        bool parses;
    };
    // At 100 levels the XML itself parses and the table reader has to refuse it; at 10000 the
    // parser already fails, and reading the document must fail too. Either way nothing is left in
    // the table and an error is given.
    for (const case_t c : {case_t{100, true}, case_t{10000, false}})
    {
        std::string xml = "<g_savedata>";
        for (int i = 0; i < c.levels; ++i)
            xml += "<table><t>";
        for (int i = 0; i < c.levels; ++i)
            xml += "</t></table>";
        xml += "</g_savedata>";
        mm_document reader(mm_document_xml, 0);
        EXPECT_EQ(reader.from_string(mm_string(xml.c_str())), c.parses) << c.levels;
        g_savedata_table read;
        error = mm_string("");
        EXPECT_FALSE(g_savedata_read(reader, reader.archive, read, error)) << c.levels;
        EXPECT_TRUE(read.tables.empty()) << c.levels;
        EXPECT_FALSE(error.empty()) << c.levels;
    }

    // Binary: each level is a table with no values and one sub-table.
    std::string bytes;
    // The length 10 is passed because the literal holds zero bytes; without it the string would
    // end at the first one.
    for (int i = 0; i < 10000; ++i)
        bytes += std::string("\x02\0\0\0\0\0\0\0\x01\0", 10);
    mm_byte_buffer buffer;
    buffer.resize(uint32_t(bytes.size()));
    std::memcpy(buffer.data, bytes.data(), bytes.size());
    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(buffer);
    g_savedata_table read;
    EXPECT_FALSE(g_savedata_read(reader, nullptr, read, error));
    EXPECT_NE(std::string(error.c_str()).find("deeper"), std::string::npos);
}
