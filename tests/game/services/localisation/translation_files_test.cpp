/*
 * Takes translation tables through their whole life as files: export, import, damage, refresh and
 * the choice of a language, along with the small XML record beside each table. The fixture puts
 * one component definition in place before start-up and gives helpers to write and read files in a
 * temporary user folder. Imports change the one shared localisation table, and the tests then
 * judge the lookups, the import flags and message, and what the next export writes. A row finds
 * its text by key or, with an empty key, by its English wording, so the rows are built from the
 * table's own English.
 */
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_language_files.h"
#include "game/services/localisation/localisation_tsv.h"

#include "engine/foundation/files/mm_user_paths.h"

#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Exports the table as it is now. Since the export shows every text in both columns, comparing two
// results compares the whole state of the translations.
std::string exported()
{
    mm_string out;
    localisation_export_tsv(out);
    return text_of(out);
}

// A final line break adds no empty line at the end, so the size is the number of rows including
// the header.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Reads the English column of the table itself, which an import leaves alone. It therefore gives
// the same text before and after a translation is applied.
std::string english(uint32_t id)
{
    return localisation_get_table().entries[id].english;
}

// The English text as a table column writes it.
std::string escaped_english(uint32_t id)
{
    std::string text = english(id);
    // A line break is one character and its replacement two, a backslash and an n. The search may
    // resume at the same place, because the replacement contains no line break to find again.
    for (size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', lf))
        text.replace(lf, 1, "\\n");
    return text;
}

// With one component definition, whose texts follow the built-in ones in every table.
class translation_files : public test_localisation
{
protected:
    // The definition must be on disk before the base class starts localisation up, or its texts
    // would be absent from the table. It gives three rows: name, description and an empty short
    // description.
    void SetUp() override
    {
        std::ofstream(definitions() + "/lamp.xml")
            << "<definition name=\"Lamp\"><tooltip_properties description=\"Gives light.\"/></definition>";
        test_localisation::SetUp();
    }

    void put(const std::string& name, const std::string& text)
    {
        // Names may carry folders, as in data/languages/de.tsv, and opening a file for writing
        // does not create them.
        std::filesystem::create_directories(std::filesystem::path(user.file(name)).parent_path());
        // Binary mode keeps line ends and invalid bytes exactly as the test wrote them.
        std::ofstream(user.file(name), std::ios::binary) << text;
    }
    std::string get(const std::string& name)
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(user.file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void import(const std::string& name) { localisation_import_tsv(files, mm_string(name.c_str()), mm_file_root_user_data); }
    const c_localisation_table& table() { return localisation_get_table(); }
};

} // namespace

TEST_F(translation_files, the_export_after_start_up_lists_every_text_with_equal_columns)
{
    std::vector<std::string> lines = lines_of(exported());
    // One header, the built-in texts and the three rows of the lamp.
    ASSERT_EQ(lines.size(), 1u + builtin_text_count + 3);
    EXPECT_EQ(lines[0], "id\tdescription\ten\tlocal");
    EXPECT_EQ(lines[1], "\t\tNew Game\tNew Game");
    EXPECT_EQ(lines[1 + 442],
              "\t\tAre you sure you want to begin researching ###?\\n\\nThis will spend some of your Research Points "
              "and cannot be cancelled.\tAre you sure you want to begin researching ###?\\n\\nThis will spend some "
              "of your Research Points and cannot be cancelled.");
    EXPECT_EQ(lines[1 + 1883], "\t\t\t");
    EXPECT_EQ(lines[2401], "def_lamp_name\t\tLamp\tLamp");
    EXPECT_EQ(lines[2402], "def_lamp_desc\t\tGives light.\tGives light.");
    EXPECT_EQ(lines[2403], "def_lamp_s_desc\t\t\t");
    // Starts at 1 because the header's last two columns, en and local, differ by design.
    for (size_t i = 1; i < lines.size(); ++i)
    {
        // Finds the last two columns from the right. In "\t\tNew Game\tNew Game" the TABs are at
        // 0, 1 and 10: local is 10, en is 1, and both pieces are the eight characters of the name.
        size_t local = lines[i].rfind('\t');
        size_t en = lines[i].rfind('\t', local - 1);
        EXPECT_EQ(lines[i].substr(en + 1, local - en - 1), lines[i].substr(local + 1)) << i;
    }
}

TEST_F(translation_files, export_import_export_gives_the_same_bytes)
{
    const std::string english_table = exported();
    put("data/languages/en.tsv", english_table);
    import("data/languages/en.tsv");
    EXPECT_FALSE(table().import_failed) << text_of(table().import_message);
    EXPECT_EQ(exported(), english_table);

    // A complete translation: every text given another wording, a line break kept escaped.
    std::string translated;
    // Puts an accented letter and a space before each local text. The header is left as it is,
    // recognised by translated still being empty, and so are the built-in rows without any text,
    // which a complete translation leaves empty.
    for (const std::string& line : lines_of(english_table))
    {
        size_t local = line.rfind('\t');
        bool empty_text = line == "\t\t\t";
        translated += line.substr(0, local + 1) + (empty_text || translated.empty() ? "" : "\xc3\xa9 ") +
                      line.substr(local + 1) + "\n";
    }
    put("data/languages/fr.tsv", translated);
    import("data/languages/fr.tsv");
    EXPECT_FALSE(table().import_failed) << text_of(table().import_message);
    EXPECT_EQ(exported(), translated);
    // Five bytes, not five characters: the accented letter takes two in UTF-8, then come the
    // space, A and r.
    EXPECT_EQ(text_of(localisation_get_text(442)).substr(0, 5), "\xc3\xa9 Ar");
    // The file holds the line break as a backslash and an n; the import must turn it into a real
    // one for display.
    EXPECT_NE(text_of(localisation_get_text(442)).find("###?\n\nThis"), std::string::npos);
    EXPECT_EQ(text_of(localisation_translate_text(mm_string("def_lamp_name"))), "\xc3\xa9 Lamp");
    // The applied texts' characters: the line break of the texts that have one, and the accent.
    ASSERT_EQ(table().character_set.size(), 97u);
    EXPECT_EQ(table().character_set.get(0), uint32_t('\n'));
    EXPECT_EQ(table().character_set.get(96), 0xE9u);
}

TEST_F(translation_files, damaged_tables_import_what_they_can)
{
    const std::string header = "id\tdescription\ten\tlocal\n";
    // A row with empty id and description, so it is matched by its English text alone.
    auto row = [](uint32_t id, const std::string& local) { return "\t\t" + escaped_english(id) + "\t" + local + "\n"; };
    // The header followed by rows for ids 0 to count - 1, translated as T0, T1 and so on.
    auto rows = [&](uint32_t count) {
        std::string text = header;
        for (uint32_t id = 0; id < count; ++id)
            text += row(id, "T" + std::to_string(id));
        return text;
    };
    const std::string not_found = "<0>Translation not found for: <1>";

    // File and check are functions, so each runs inside the loop at its turn: the file just before
    // its import, the check just after it.
    struct
    {
        const char* what;
        std::function<std::string()> file;
        bool failed;
        std::string message;
        std::function<void()> check;
    } cases[] = {
        {"bad UTF-8 in line 100: lines 2 to 99 stay applied, no completeness message",
         [&] { return rows(98) + "\t\t" + english(98) + "\tbad \xff byte\n" + row(99, "T99"); }, true,
         "<0>TSV file not valid UTF-8 encoding",
         [&] {
             EXPECT_EQ(text_of(localisation_get_text(97)), "T97");
             EXPECT_EQ(text_of(localisation_get_text(98)), english(98));
             EXPECT_EQ(text_of(localisation_get_text(99)), english(99));
             EXPECT_TRUE(table().import_incomplete);
         }},
        {"an encoded UTF-16 surrogate is malformed too",
         [&] { return header + "\t\t" + english(0) + "\t\xed\xa0\x80\n"; }, true, "<0>TSV file not valid UTF-8 encoding",
         [&] { EXPECT_TRUE(table().import_incomplete); }},
        {"CR LF line ends keep the CR in the local text",
         [&] { return "id\tdescription\ten\tlocal\r\n\t\t" + english(0) + "\tNeu\r\n\t\t" + english(1) + "\tWarte\r\n"; },
         true, not_found + english(2),
         [&] {
             EXPECT_EQ(text_of(localisation_get_text(0)), "Neu\r");
             EXPECT_EQ(text_of(localisation_get_text(1)), "Warte\r");
             // Failed and incomplete are separate: this file was read to its end, it merely lacks
             // texts. Id 2 is the first one without a row, so the message names it.
             EXPECT_FALSE(table().import_incomplete);
         }},
        {"an empty local column skips the row and names the first missing text",
         [&] { return header + row(0, "Neu") + "\t\t" + english(1) + "\n" + row(2, "Zwei"); }, true,
         not_found + english(1),
         [&] {
             // The row of id 1 ends after its English column. It is passed over on its own, and
             // the row of id 2 behind it is still applied.
             EXPECT_EQ(text_of(localisation_get_text(1)), english(1));
             EXPECT_EQ(text_of(localisation_get_text(2)), "Zwei");
         }},
        {"a missing definition text is named by its key",
         [&] {
             // With every built-in text and the lamp's name translated, the first gap lies among
             // the definition texts.
             std::string text = rows(builtin_text_count);
             return text + "def_lamp_name\t\tLamp\tLampe\n";
         },
         true, not_found + "def_lamp_desc", [] {}},
        {"TABs in the local text are kept",
         [&] { return header + row(0, "a\tb\t\tc"); }, true, not_found + english(1),
         [&] { EXPECT_EQ(text_of(localisation_get_text(0)), "a\tb\t\tc"); }},
        {"a table with more rows than allowed stops at the limit",
         [&] {
             std::string text = header;
             // Three times the limit, 196608 rows, none of which matches a text.
             for (uint32_t i = 0; i < 3 * localisation_tsv_max_rows; ++i)
                 text += "\t\tnot a text " + std::to_string(i) + "\tx\n";
             return text;
         },
         true, "<0>TSV file has more than 65536 rows",
         [&] {
             EXPECT_TRUE(table().import_incomplete);
             // Each row up to the limit is kept as unmatched, which also shows that the header
             // does not count towards the 65536.
             EXPECT_EQ(table().unmatched_rows.size(), localisation_tsv_max_rows);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        put("t.tsv", c.file());
        import("t.tsv");
        EXPECT_EQ(table().import_failed, c.failed);
        EXPECT_EQ(text_of(table().import_message), c.message);
        c.check();
        // Back to English after each case, so that no applied text reaches the next one.
        localisation_reset_to_builtin(files);
    }
}

TEST_F(translation_files, rows_that_match_nothing_come_back_at_the_end_of_the_next_export)
{
    // The header line is skipped whatever it says: this one has the shape of a row for id 0, yet
    // "Lost" must not be applied.
    put("t.tsv", "first line is always the header\t\t" + english(0) + "\tLost\n"
                 "\t\tNo such text\tKein Text\n"
                 "def_gone_name\tan old key\tGone\\nText\tWeg\n"
                 "\t\t" + english(3) + "\t### Spieler verbunden\n");
    import("t.tsv");
    EXPECT_EQ(text_of(localisation_get_text(0)), english(0));
    EXPECT_EQ(text_of(localisation_get_text(3)), "### Spieler verbunden");
    ASSERT_EQ(table().unmatched_rows.size(), 2u);
    // Unmatched rows are stored with real line breaks, and the export escapes them again. That is
    // why the tail below can equal the bytes of the input.
    EXPECT_EQ(text_of(table().unmatched_rows.get(1).english), "Gone\nText");
    const std::string text = exported();
    const std::string tail = "\t\tNo such text\tKein Text\ndef_gone_name\tan old key\tGone\\nText\tWeg\n";
    ASSERT_GT(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The lines before them: the built-in rows and the definition rows, as always.
    EXPECT_EQ(lines_of(text).size(), 1u + builtin_text_count + 3 + 2);
}

TEST_F(translation_files, a_table_that_cannot_be_read_leaves_english)
{
    // The last letter is outside the starting character set, so the size check further down also
    // shows that a failed import takes it out again.
    put("data/languages/de.tsv", "id\tdescription\ten\tlocal\n\t\t" + english(0) + "\tNeues Spiel\xc3\xa4\n");
    import("data/languages/de.tsv");
    ASSERT_EQ(text_of(localisation_get_text(0)), "Neues Spiel\xc3\xa4");

    // A folder where the table should be; then a file above the size limit (sparse, so the
    // test writes nothing) that must be refused before it is read.
    std::filesystem::create_directories(user.file("folder.tsv"));
    std::ofstream(user.file("huge.tsv")).close();
    // One byte over the limit is enough, which tests the boundary itself.
    ASSERT_EQ(::truncate(user.file("huge.tsv").c_str(), off_t(localisation_tsv_max_bytes) + 1), 0);
    // The good table is imported again in each round. A failing import then has a translation to
    // undo, and English cannot simply be left over from the round before.
    for (const char* name : {"folder.tsv", "huge.tsv", "missing.tsv"})
    {
        SCOPED_TRACE(name);
        import("data/languages/de.tsv");
        import(name);
        EXPECT_TRUE(table().import_failed);
        EXPECT_TRUE(table().import_incomplete);
        EXPECT_EQ(text_of(localisation_get_text(0)), "New Game");
        EXPECT_EQ(table().character_set.size(), 95u);
    }
}

TEST_F(translation_files, the_language_record_is_a_meta_element)
{
    c_language_info english_record;
    localisation_save_language_info(english_record, files, mm_string("data/languages/en.xml"));
    // A record with its default values writes no attributes, only the bare element.
    EXPECT_EQ(get("data/languages/en.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<meta/>\n\n");
    c_language_info back;
    back.name.assign_c_string("changed");
    EXPECT_TRUE(localisation_load_language_info(back, files, mm_string("data/languages/en.xml"), mm_file_root_user_data));
    // An attribute missing from "meta" resets the field to its default: "changed" becomes
    // "English" instead of staying.
    EXPECT_EQ(text_of(back.name), "English");
    EXPECT_EQ(text_of(back.author), "");
    EXPECT_EQ(back.workshop_upload_id, 0u);

    c_language_info mine;
    mine.name.assign_c_string("deutsch");
    mine.author.assign_c_string("Ada");
    // Larger than 4294967295, so an id squeezed through 32 bits on its way would come back
    // different.
    mine.workshop_upload_id = 123456789012ull;
    localisation_save_language_info(mine, files, mm_string("de.xml"));
    c_language_info read;
    EXPECT_TRUE(localisation_load_language_info(read, files, mm_string("de.xml"), mm_file_root_user_data));
    EXPECT_EQ(text_of(read.name), "deutsch");
    EXPECT_EQ(text_of(read.author), "Ada");
    EXPECT_EQ(read.workshop_upload_id, 123456789012ull);

    // Not XML, or XML without "meta": read, record untouched. Missing: not read.
    put("junk.xml", "not xml");
    put("other.xml", "<other name=\"x\"/>");
    for (const char* name : {"junk.xml", "other.xml"})
    {
        // True tells only that the file could be read, not that it held a record. The name still
        // there is the one loaded from de.xml above.
        EXPECT_TRUE(localisation_load_language_info(read, files, mm_string(name), mm_file_root_user_data)) << name;
        EXPECT_EQ(text_of(read.name), "deutsch") << name;
    }
    EXPECT_FALSE(localisation_load_language_info(read, files, mm_string("none.xml"), mm_file_root_user_data));
}

TEST_F(translation_files, a_new_translation_needs_a_plain_file_name)
{
    EXPECT_TRUE(localisation_create_translation(files, mm_string("My Language")));
    // The given name is lowered and loses its space to become the file name. The new table is the
    // plain export, ready to be filled in.
    EXPECT_EQ(get("data/languages/mylanguage.tsv"), exported());
    c_language_info info;
    ASSERT_TRUE(localisation_load_language_info(info, files, mm_string("data/languages/mylanguage.xml"),
                                                mm_file_root_user_data));
    EXPECT_EQ(text_of(info.name), "mylanguage");

    // Names of nothing but dots and spaces are refused, and so is either kind of slash, so a name
    // cannot lead out of the languages folder. " . . " is in the list because dropping its spaces
    // would leave "..".
    for (const char* name : {"", "   ", ".", "..", " . . ", "a/b", "..\\x", "../up"})
    {
        EXPECT_FALSE(localisation_create_translation(files, mm_string(name))) << name;
    }
    size_t made = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(user.path()))
        made += entry.is_regular_file();
    // The table and the record of the one accepted name; the refused ones must leave no file
    // behind.
    EXPECT_EQ(made, 2u);
}

TEST_F(translation_files, the_settings_refresh_writes_back_only_tables_it_applied_whole)
{
    c_language_info record;
    record.name.assign_c_string("deutsch");
    localisation_save_language_info(record, files, mm_string("data/languages/de.xml"));
    localisation_save_language_info(record, files, mm_string("data/languages/cut.xml"));

    // An old table with a single row: brought up to date with a row for every text.
    put("data/languages/de.tsv", "id\tdescription\ten\tlocal\n\t\t" + english(0) + "\tNeues Spiel\n");
    c_language_info info;
    ASSERT_TRUE(localisation_refresh_translation(files, mm_string("de"), info));
    EXPECT_EQ(text_of(info.name), "deutsch");
    // A single row leaves texts missing, so the import counts as failed. It did reach the end of
    // the file, though, and that is what allows the table to be written back.
    EXPECT_TRUE(table().import_failed);
    EXPECT_EQ(lines_of(get("data/languages/de.tsv")).size(), 1u + builtin_text_count + 3);
    EXPECT_EQ(lines_of(get("data/languages/de.tsv"))[1], "\t\tNew Game\tNeues Spiel");

    // A table whose import stopped on a bad row keeps every row the translator wrote.
    const std::string cut = "id\tdescription\ten\tlocal\n\t\t" + english(0) + "\tbad \xc3\n\t\t" + english(1) + "\tWarte\n";
    put("data/languages/cut.tsv", cut);
    ASSERT_TRUE(localisation_refresh_translation(files, mm_string("cut"), info));
    EXPECT_TRUE(table().import_incomplete);
    EXPECT_EQ(get("data/languages/cut.tsv"), cut);

    EXPECT_FALSE(localisation_refresh_translation(files, mm_string("absent"), info));
}

TEST_F(translation_files, loading_a_language_falls_back_to_english)
{
    put("data/languages/de.tsv", "id\tdescription\ten\tlocal\n\t\t" + english(0) + "\tNeues Spiel\n");
    // The path is given without an ending; the loader finds de.tsv from it.
    localisation_load_language(files, mm_string("data/languages/de"), mm_file_root_user_data);
    EXPECT_EQ(text_of(localisation_get_text(0)), "Neues Spiel");
    localisation_load_language(files, mm_string(""), mm_file_root_user_data);
    EXPECT_EQ(text_of(localisation_get_text(0)), "New Game");
    localisation_load_language(files, mm_string("data/languages/de"), mm_file_root_user_data);
    // There is no table for fr. German was loaded just before, so English here comes from the
    // fallback and not from an earlier state.
    localisation_load_language(files, mm_string("data/languages/fr"), mm_file_root_user_data);
    EXPECT_EQ(text_of(localisation_get_text(0)), "New Game");
    // Unlike a direct import of a missing file, falling back to English is not reported as a
    // failed import.
    EXPECT_FALSE(table().import_failed);

    // A workshop translation is read by its path as given.
    const std::string workshop = user.file("item/language");
    put("item/language.tsv", "id\tdescription\ten\tlocal\n\t\t" + english(0) + "\tNouvelle partie\n");
    // The absolute root takes the full path as it is, again without the ending, and reaches the
    // file just written through the user folder.
    localisation_load_language(files, mm_string(workshop.c_str()), mm_file_root_absolute);
    EXPECT_EQ(text_of(localisation_get_text(0)), "Nouvelle partie");
}
