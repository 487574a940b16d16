/*
 * Checks `serialise_jet_engine_connections` in both directions, since the archive's mode decides
 * whether the same call writes the list or reads it. Writing is compared as exact text, reading by
 * the entries that end up in the list.
 */
#include "game/vehicle/components/jet_engine/jet_engine_connection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Writes the list under a bare root and returns the text from that root on, so anything printed
// before it does not matter to the comparison.
std::string written(mm_queue<jet_engine_connection>& list, const char* key)
{
    mm_xml_archive writer(true);
    mm_xml_node* root = writer.create_element("definition");
    writer.append_node(root);
    serialise_jet_engine_connections(writer, root, key, list);
    mm_string out;
    writer.print(out, false);
    std::string text(out.c_str(), out.length);
    return text.substr(text.find("<definition"));
}

} // namespace

TEST(jet_engine_connections, write_every_entry_and_an_empty_list_element)
{
    mm_queue<jet_engine_connection> none;
    EXPECT_EQ(written(none, "jet_engine_connections_prev"),
              "<definition><jet_engine_connections_prev/></definition>");

    mm_queue<jet_engine_connection> list;
    list.push_back({{1, 0, -2}, {0, 0, 1}});
    // An all-zero entry still gets its element, so the number of entries survives a save; only the
    // zero coordinates are left out.
    list.push_back({{}, {}});
    EXPECT_EQ(written(list, "jet_engine_connections_next"),
              "<definition><jet_engine_connections_next>"
              "<j><pos x=\"1\" z=\"-2\"/><normal z=\"1\"/></j>"
              "<j><pos/><normal/></j>"
              "</jet_engine_connections_next></definition>");
}

TEST(jet_engine_connections, reading_appends_in_document_order_with_zero_defaults)
{
    mm_xml_archive reader(false);
    // The `k` element sits between two valid entries to show that other names are skipped without
    // ending the read.
    ASSERT_TRUE(reader.parse(mm_string("<definition><jet_engine_connections_prev>"
                                       "<j><pos x=\"3\" y=\"4\"/></j>"
                                       "<k><pos x=\"9\"/></k>"
                                       "<j><normal y=\"-1\"/></j>"
                                       "</jet_engine_connections_prev></definition>")));
    mm_xml_node* root = reader.first_node("definition");

    mm_queue<jet_engine_connection> list;
    // An entry already in the list shows that reading does not clear it: 1 kept plus 2 read makes
    // 3.
    list.push_back({{7, 7, 7}, {1, 0, 0}});
    serialise_jet_engine_connections(reader, root, "jet_engine_connections_prev", list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.get(0).pos.x, 7);
    EXPECT_EQ(list.get(1).pos.x, 3);
    EXPECT_EQ(list.get(1).pos.y, 4);
    // The absent normal must read as zero and not repeat the (1, 0, 0) of the entry before it.
    EXPECT_EQ(list.get(1).normal.x, 0);
    EXPECT_EQ(list.get(1).normal.y, 0);
    EXPECT_EQ(list.get(1).normal.z, 0);
    EXPECT_EQ(list.get(2).normal.y, -1);

    // A second read appends again; a missing list element leaves the list as it was.
    serialise_jet_engine_connections(reader, root, "jet_engine_connections_prev", list);
    EXPECT_EQ(list.size(), 5u);
    serialise_jet_engine_connections(reader, root, "jet_engine_connections_next", list);
    EXPECT_EQ(list.size(), 5u);
}
