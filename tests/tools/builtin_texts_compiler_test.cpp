/*
 * Runs the text compiler as a separate tool on files in a temporary folder, then looks at whether
 * it succeeded, what it reported and which C++ source it wrote. Each test first compiles the real
 * input and searches the result for sample entries, which shows that the tool works at all before
 * its refusals are counted. A table of cases then breaks one rule at a time, and each case expects
 * a failed run, a fitting message and no output file. The help page runs pass the text table too,
 * because page elements can name its texts by id.
 */
#include "support/build_paths.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace
{

// The line of an id in the table text: its start and its end (before the LF).
std::pair<size_t, size_t> line_of(const std::string& table, int id)
{
    // The LF before and the TAB after pin the whole id, so 17 finds neither 117 nor 170. The line
    // must exist and must not be the first of the table: a failed find gives npos, and npos + 1
    // wraps to 0, which would name the first line instead.
    size_t start = table.find("\n" + std::to_string(id) + "\t") + 1;
    return {start, table.find('\n', start)};
}

// The table with the text of one id replaced.
std::string with_text(std::string table, int id, const std::string& text)
{
    auto [start, end] = line_of(table, id);
    // The range stops before the LF, so the new text stays a line of its own and later lines keep
    // their numbers. The table came by value, so the caller's copy is whole for the next case.
    return table.replace(start, end - start, std::to_string(id) + "\t" + text);
}

} // namespace

// The game's own table compiles; every rule breach in it fails the build with its line.
TEST(builtin_texts_compiler, checks_the_table)
{
    test_temp_folder folder;
    const std::string table = test_read_file(build_path::builtin_texts);
    const std::string output = folder.file("texts.cpp");
    ASSERT_TRUE(test_run_tool(build_path::builtin_texts_compiler, {build_path::builtin_texts, output}));
    const std::string compiled = test_read_file(output);
    EXPECT_NE(compiled.find("    \"New Game\",\n"), std::string::npos);
    // A line break stays two characters, a backslash and an n, in the written literal; the doubled
    // backslashes are this test's own escaping.
    EXPECT_NE(compiled.find("\"Are you sure you want to begin researching ###?\\n\\nThis will"), std::string::npos);

    struct
    {
        const char* what;
        // Called when its case runs, on the unbroken table captured by reference, so no breach
        // carries over to the next case. The appended lines count on the table ending in an LF.
        // The missing id's line is erased with its LF (e - s + 1), or an empty line would stay
        // behind.
        std::function<std::string()> table;
        // Limits are tried one step past their end: id 2400 against 2399, and 1812 bytes against
        // 1811.
        const char* message;
    } cases[] = {
        {"a missing id", [&] { auto [s, e] = line_of(table, 17); return std::string(table).erase(s, e - s + 1); },
         "id 17 is missing"},
        {"an id twice", [&] { return table + "17\tAgain\n"; }, "id 17 appears twice"},
        {"an id out of range", [&] { return table + "2400\tBeyond\n"; }, "an id from 0 to 2399"},
        {"a leading zero", [&] { return table + "017\tAgain\n"; }, "an id from 0 to 2399"},
        {"no TAB after the id", [&] { return table + "17 Again\n"; }, "an id from 0 to 2399"},
        {"a TAB in a text", [&] { return with_text(table, 17, "LOAD\tMULTIPLAYER"); }, "holds a TAB"},
        {"a CR at a line end", [&] { return with_text(table, 17, "LOAD MULTIPLAYER GAME\r"); }, "holds a CR"},
        {"a byte beyond ASCII", [&] { return with_text(table, 17, "CHARG\xc3\x89"); }, "not printable ASCII"},
        {"a lone backslash", [&] { return with_text(table, 17, "a\\tb"); }, "backslash must be followed by n"},
        {"a text too long", [&] { return with_text(table, 17, std::string(1812, 'x')); }, "longer than 1811"},
        {"an empty text that should not be", [&] { return with_text(table, 17, ""); }, "only the empty"},
        {"an empty slot with a text", [&] { return with_text(table, 1883, "Hint"); }, "id 1883 must be empty"},
        {"a mark where none belongs", [&] { return with_text(table, 17, "### GAME"); }, "must hold 0"},
        {"one mark where two belong", [&] { return with_text(table, 972, "### is already bound"); }, "must hold 2"},
        {"a marked text without its mark", [&] { return with_text(table, 5, "Someone joined"); }, "must hold 1"},
        {"an unknown action", [&] { return with_text(table, 1888, "[$[action_missions]] Zoom in"); },
         "\"action_missions\" is not an input action"},
        {"a reference outside brackets", [&] { return with_text(table, 1888, "$[action_equipment_use]] Zoom in"); },
         "[$[name]]"},
        {"an unclosed reference", [&] { return with_text(table, 1888, "[$[action_equipment_use] Zoom in"); },
         "[$[name]]"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string broken = folder.file("broken.txt");
        // The unnamed stream closes at the end of this statement, so the tool finds the full text
        // on disk. Binary mode keeps each LF as it is; a platform that turns it into CR LF would
        // otherwise trip the CR rule in every case.
        std::ofstream(broken, std::ios::binary) << c.table();
        // The good run above left its output here, and the last check of the loop would find that
        // file even if this run wrote nothing.
        std::filesystem::remove(output);
        std::string errors;
        EXPECT_FALSE(test_run_tool(build_path::builtin_texts_compiler, {broken, output}, &errors));
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

// The help pages compile with the table; a breach of their rules fails the run, naming the
// line, and writes neither output.
TEST(builtin_texts_compiler, checks_the_help_pages)
{
    test_temp_folder folder;
    const std::string output = folder.file("texts.cpp");
    const std::string help_output = folder.file("help.cpp");
    ASSERT_TRUE(test_run_tool(build_path::builtin_texts_compiler,
                              {build_path::builtin_texts, output, build_path::script_help_pages, help_output}));
    const std::string compiled = test_read_file(help_output);
    // An element is written as its kind, text id, literal and height. A heading by id has an empty
    // literal and no height; the gap below has -1 in place of an id and only its height set.
    EXPECT_NE(compiled.find("{script_help_heading, 1708, \"\", 0.0f}"), std::string::npos);
    EXPECT_NE(compiled.find("{script_help_gap, -1, \"\", 0.05f}"), std::string::npos);
    EXPECT_NE(compiled.find("async.httpGet(80, \\\"/set_light_mode?index=1&mode=3\\\")\\n"), std::string::npos)
        << "escaped quotes and line breaks stay in the literal";
    EXPECT_NE(compiled.find("{\"microprocessor\", page_0, "), std::string::npos);
    EXPECT_NE(compiled.find("const char* const script_help_addon_script = \"-- g_savedata"), std::string::npos);

    // A list is written as one code block: its header, a title line per group, a line per
    // value with its note after the comma; it ends at the next line of another kind.
    const std::string listed = folder.file("listed.txt");
    // Value 7 comes twice, first with a note and then without, so a repeated number is accepted.
    // The gap ends the first list, while the second runs to the end of the file.
    std::ofstream(listed, std::ios::binary)
        << "page\t\tp\nlist\t\tKIND\nvalue\t0\tnone\ngroup\t\tMore\nvalue\t7\tfar\t(not \\\"here\\\")\n"
           "value\t7\tfar\ngap\t\t0.05\nlist\t\tLAST\nvalue\t1\tone\n";
    ASSERT_TRUE(test_run_tool(build_path::builtin_texts_compiler, {build_path::builtin_texts, output, listed, help_output}));
    const std::string lists = test_read_file(help_output);
    // The gap must follow directly after the closed code block, which shows that the list is
    // written before the line that ended it.
    EXPECT_NE(lists.find("{script_help_code, -1, \"\\n\\tKIND |\\n\\t0 = none,\\nMore\\n\\t7 = far, (not \\\"here\\\")\\n"
                         "\\t7 = far,\\n\", 0.0f},\n    {script_help_gap"),
              std::string::npos)
        << lists;
    EXPECT_NE(lists.find("{script_help_code, -1, \"\\n\\tLAST |\\n\\t1 = one,\\n\", 0.0f},\n};"), std::string::npos)
        << "a list closes at the end of the file";
    EXPECT_NE(lists.find("script_help_addon_script = \"\";"), std::string::npos) << "a file without one has none";

    const std::string head = "page\t\tmicroprocessor\n";
    struct
    {
        const char* what;
        std::string pages;
        const char* message;
    } cases[] = {
        {"no page", "heading\t1708\t\n", ":1: an element must follow a page line"},
        {"an unknown kind", head + "title\t1708\t\n", ":2: \"title\" is not a kind"},
        {"one field", head + "heading 1708\n", "the kind, a TAB, the id, a TAB and the literal"},
        {"an id and a literal", head + "text\t1709\tHello\n", "a text has an id or a literal"},
        {"neither id nor literal", head + "heading\t\t\n", "a heading has an id or a literal"},
        {"an id without text", head + "text\t1883\t\n", "id 1883 has no text"},
        {"an id out of range", head + "text\t2400\t\n", "an id must be from 0 to 2399"},
        {"a code block with an id", head + "code\t1709\tx = 1\n", "a code block has a literal and no id"},
        {"a code block too long", head + "code\t\t" + std::string(4097, 'x') + "\n", "longer than 4096"},
        {"a gap without a height", head + "gap\t\t\n", "a gap has a height"},
        {"a gap too high", head + "gap\t\t1.5\n", "a gap has a height"},
        {"a gap that is not a number", head + "gap\t\t0.0x5\n", "a gap has a height"},
        {"an unknown escape", head + "code\t\ta\\qb\n", "followed by n, t or a double quote"},
        {"a byte beyond ASCII", head + "code\t\t\xc3\xa9\n", "not printable ASCII"},
        {"a page twice", head + head, "page \"microprocessor\" appears twice"},
        {"nothing", "# only a comment\n", "holds no page"},
        {"a value outside a list", head + "value\t1\tone\n", ":2: a value must follow a list line"},
        {"a value after a list's end", head + "list\t\tK\nvalue\t1\tone\ngap\t\t0.05\nvalue\t2\ttwo\n",
         ":5: a value must follow a list line"},
        {"a value without a number", head + "list\t\tK\nvalue\t\tone\n", "a value's number is decimal digits"},
        {"a value without a name", head + "list\t\tK\nvalue\t1\t\tnote\n", "a value has a name"},
        {"a group outside a list", head + "group\t\tItems\n", "a group must stand in a list"},
        {"a list without values", head + "list\t\tK\ngroup\t\tItems\ngap\t\t0.05\n", ":2: a list holds no value"},
        {"a list too long", head + "list\t\tK\n" + [] {
             // Each value becomes a TAB, its number, " = name," and an LF, which is 10 bytes and
             // the digits. The 400 values give 10 * 11 + 90 * 12 + 300 * 13 = 5090 bytes, past the
             // 4096 allowed, though no single line is long.
             std::string values;
             for (int i = 0; i < 400; ++i)
                 values += "value\t" + std::to_string(i) + "\tname\n";
             return values;
         }(), ":2: the list's code block is longer than 4096 bytes"},
        {"two addon scripts", head + "addon_script\t\tx = 1\naddon_script\t\tx = 2\n", ":3: the addon script appears twice"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string broken = folder.file("broken_pages.txt");
        std::ofstream(broken, std::ios::binary) << c.pages;
        // Both files are cleared, because the text table is valid in these cases and its output
        // must be held back as well when only the pages are wrong.
        std::filesystem::remove(output);
        std::filesystem::remove(help_output);
        std::string errors;
        EXPECT_FALSE(test_run_tool(build_path::builtin_texts_compiler,
                                   {build_path::builtin_texts, output, broken, help_output}, &errors));
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_FALSE(std::filesystem::exists(output));
        EXPECT_FALSE(std::filesystem::exists(help_output));
    }
}
