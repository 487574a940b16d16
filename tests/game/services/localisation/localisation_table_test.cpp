/*
 * Checks the in-memory side of localisation: looking up texts by id and by key, filling in marks,
 * collecting texts from definition files and extending the character set. The fixture supplies a
 * started table and a definitions folder; the tests write XML files there, collect them and read
 * the table back. All of them work on the one table that localisation_get_table() returns, so a
 * change made through it shows in the next lookup.
 */
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_definition_texts.h"
#include "game/services/localisation/localisation_tsv.h"

#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace
{

class localisation_table : public test_localisation
{
protected:
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before a test collects it.
    void put_definition(const std::string& name, const std::string& xml)
    {
        std::ofstream(definitions() + "/" + name, std::ios::binary) << xml;
    }
    // Turns the collected list into a map, which makes the comparison independent of the order in
    // which the files were read.
    std::map<std::string, std::string> collected() const
    {
        std::map<std::string, std::string> texts;
        for (const c_localisation_definition_text& t : localisation_get_table().definition_texts)
        {
            // emplace reports false for a key already in the map, so a key collected twice fails
            // here instead of vanishing in the map.
            EXPECT_TRUE(texts.emplace(text_of(t.key), text_of(t.english)).second) << text_of(t.key);
            // Straight after collecting, the translation starts as a copy of the English text.
            EXPECT_EQ(text_of(t.english), text_of(t.translation));
        }
        return texts;
    }
};

} // namespace

TEST_F(localisation_table, lookups_give_the_built_in_texts_and_fill_their_marks)
{
    EXPECT_EQ(text_of(localisation_get_text(0)), "New Game");
    EXPECT_EQ(text_of(localisation_get_text(583)), "Internet");
    EXPECT_EQ(text_of(localisation_get_text(1883)), "");
    // Ids outside the table read nothing beyond it.
    EXPECT_EQ(text_of(localisation_get_text(builtin_text_count)), "");
    // The largest id guards against a range check that adds to the id and wraps round.
    EXPECT_EQ(text_of(localisation_get_text(UINT32_MAX)), "");

    const mm_string ann("Ann");
    EXPECT_EQ(text_of(localisation_get_text_insert(5, ann)), "Ann has joined the game");
    EXPECT_EQ(text_of(localisation_get_text_insert(0, ann)), "New Game");
    EXPECT_EQ(text_of(localisation_get_text_insert_pair(972, mm_string("Jump"), mm_string("Space"))),
              "Jump is already bound to [Space]");
    // The second value fills the mark that the first brought in; the text's own second mark
    // stays.
    EXPECT_EQ(text_of(localisation_get_text_insert_pair(972, mm_string("A ### B"), mm_string("x"))),
              "A x B is already bound to [###]");
    // This text has one mark, which the first value uses up; the second value is dropped without a
    // trace.
    EXPECT_EQ(text_of(localisation_get_text_insert_pair(5, mm_string("Ann"), mm_string("x"))),
              "Ann has joined the game");
    EXPECT_EQ(text_of(localisation_get_text_insert_pair(0, ann, ann)), "New Game");

    // A translation wins over the English text; an empty one falls back to it.
    localisation_get_table().entries[0].translation.assign_c_string("Neues Spiel");
    EXPECT_EQ(text_of(localisation_get_text(0)), "Neues Spiel");
    localisation_get_table().entries[0].translation = mm_string();
    EXPECT_EQ(text_of(localisation_get_text(0)), "New Game");
}

TEST_F(localisation_table, definition_files_give_their_keys)
{
    put_definition("hull_block.xml",
                   "<?xml version=\"1.0\"?>\n"
                   "<definition name=\"Hull &amp; Block\">\n"
                   "  <tooltip_properties description=\"A block.\" short_description=\"Block\"/>\n"
                   "  <logic_nodes>\n"
                   "    <logic_node label=\"On\" description=\"Switches it.\"/>\n"
                   "    <logic_node label=\"Level\"/>\n"
                   "  </logic_nodes>\n"
                   "</definition>\n");
    // An element without its attributes still gives both tooltip keys with empty texts, while a
    // missing name attribute gives no name key at all.
    put_definition("bare.xml", "<definition><tooltip_properties/></definition>");
    put_definition("nameless.xml", "<definition/>");
    // This file and the next two add nothing: one is cut off, one has another root element, and
    // one lacks the .xml ending although its content is well formed.
    put_definition("broken.xml", "<definition name=\"x\"");
    put_definition("other_root.xml", "<component name=\"x\"/>");
    put_definition("no_extension", "<definition name=\"x\"/>");
    localisation_collect_definition_texts(files);

    // The file name without its ending forms the key, and nodes are numbered from 0 in document
    // order. &amp; arrives decoded, and the second node's missing description becomes an empty
    // text under its own key.
    const std::map<std::string, std::string> expected = {
        {"def_hull_block_name", "Hull & Block"},
        {"def_hull_block_desc", "A block."},
        {"def_hull_block_s_desc", "Block"},
        {"def_hull_block_node_0_label", "On"},
        {"def_hull_block_node_0_desc", "Switches it."},
        {"def_hull_block_node_1_label", "Level"},
        {"def_hull_block_node_1_desc", ""},
        {"def_bare_desc", ""},
        {"def_bare_s_desc", ""},
    };
    EXPECT_EQ(collected(), expected);
    EXPECT_EQ(text_of(localisation_translate_text(mm_string("def_hull_block_name"))), "Hull & Block");
    EXPECT_EQ(text_of(localisation_translate_text(mm_string("def_bare_s_desc"))), "");
    // An unknown key comes back as its own text, unlike a known key with an empty text, which
    // gives an empty string.
    EXPECT_EQ(text_of(localisation_translate_text(mm_string("def_unknown_name"))), "def_unknown_name");

    // Collecting again starts afresh.
    std::filesystem::remove(definitions() + "/hull_block.xml");
    localisation_collect_definition_texts(files);
    // The two left are the tooltip texts of bare.xml; the seven of hull_block.xml must be gone
    // with their file.
    EXPECT_EQ(collected().size(), 2u);
}

TEST_F(localisation_table, a_translated_definition_text_wins_and_the_first_key_counts)
{
    localisation_add_definition_text(mm_string("def_a_name"), mm_string("First"));
    // Adding a key again is allowed and does not replace the first text, which the lookup keeps
    // finding.
    localisation_add_definition_text(mm_string("def_a_name"), mm_string("Second"));
    EXPECT_EQ(text_of(localisation_translate_text(mm_string("def_a_name"))), "First");
    localisation_get_table().definition_texts.get(0).translation.assign_c_string("Erste");
    EXPECT_EQ(text_of(localisation_translate_text(mm_string("def_a_name"))), "Erste");
    // An empty translation counts as none, so the English text shows again.
    localisation_get_table().definition_texts.get(0).translation = mm_string();
    EXPECT_EQ(text_of(localisation_translate_text(mm_string("def_a_name"))), "First");
}

TEST_F(localisation_table, a_sequence_cut_off_by_the_end_adds_the_replacement_character)
{
    // A reference to the live set, so the size checked after the call below is the new one.
    const mm_queue<uint32_t>& set = localisation_get_table().character_set;
    ASSERT_EQ(set.size(), 95u);
    // A lead byte announcing three bytes with one continuation byte left.
    localisation_add_characters(mm_string("b\xe2\x82"));
    // The letter b is in the set already, so the cut-off sequence accounts for the single new
    // entry, placed last at index 95.
    ASSERT_EQ(set.size(), 96u);
    EXPECT_EQ(set.get(95), 0xFFFDu);
}
