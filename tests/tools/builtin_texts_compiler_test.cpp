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
    size_t start = table.find("\n" + std::to_string(id) + "\t") + 1;
    return {start, table.find('\n', start)};
}

// The table with the text of one id replaced.
std::string with_text(std::string table, int id, const std::string& text)
{
    auto [start, end] = line_of(table, id);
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
    EXPECT_NE(compiled.find("\"Are you sure you want to begin researching ###?\\n\\nThis will"), std::string::npos);

    struct
    {
        const char* what;
        std::function<std::string()> table;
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
        std::ofstream(broken, std::ios::binary) << c.table();
        std::filesystem::remove(output);
        std::string errors;
        EXPECT_FALSE(test_run_tool(build_path::builtin_texts_compiler, {broken, output}, &errors));
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}
