#include "game/services/input/c_input_bindings.h"
#include "game/services/input/input_binding_names.h"

#include "support/build_paths.h"
#include "support/document_text.h"
#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// README.md's "Controls" table is what a player reads before the game's own controls screen:
// it must show the default bindings, or it misleads. Each row is category, action, keyboard
// and mouse, gamepad, named as the controls screen names them (the category in any letter
// case: the screen shows it in capitals), in the screen's order; an empty category cell
// repeats the one above. "—" stands for unassigned.

namespace
{

struct readme_row
{
    size_t line = 0;
    std::string category;
    std::string action;
    std::string keyboard;
    std::string gamepad;
};

std::string readme_lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

std::string readme_trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The rows of the first table under the "## Controls" heading; `found` tells whether there
// was one.
std::vector<readme_row> read_controls_table(const std::string& path, bool& found)
{
    std::ifstream in(path);
    std::vector<readme_row> rows;
    std::string line;
    size_t number = 0;
    bool in_section = false;
    bool in_table = false;
    std::string category;
    found = false;
    while (std::getline(in, line))
    {
        ++number;
        if (line.rfind("## ", 0) == 0)
        {
            if (in_section)
                break;
            in_section = line == "## Controls";
            continue;
        }
        if (!in_section)
            continue;
        if (line.empty() || line[0] != '|')
        {
            if (in_table)
                break;
            continue;
        }
        in_table = true;
        found = true;
        std::vector<std::string> cells;
        std::istringstream parts(line.substr(1));
        std::string cell;
        while (std::getline(parts, cell, '|'))
            cells.push_back(readme_trimmed(cell));
        // The heading and its rule.
        if (cells.empty() || cells[0] == "Category" || cells[0].rfind("---", 0) == 0)
            continue;
        cells.resize(4);
        if (!cells[0].empty())
            category = cells[0];
        rows.push_back({number, category, cells[1], cells[2], cells[3]});
    }
    return rows;
}

// A key or mouse-button name as the README sets it: in code quotes, doubled round a name that
// holds a backquote itself.
std::string readme_quoted(const std::string& name)
{
    if (name == "unassigned")
        return "—";
    return name.find('`') != std::string::npos ? "`` " + name + " ``" : "`" + name + "`";
}

struct readme_expected_row
{
    std::string category;
    std::string keyboard;
    std::string gamepad;
    // The action's place on the controls screen: by category, then in the bindings' order.
    uint32_t place = 0;
};

} // namespace

class readme_controls : public test_localisation
{
};

TEST_F(readme_controls, the_table_shows_every_default_binding_of_the_controls_screen)
{
    bool found = false;
    const std::vector<readme_row> rows = read_controls_table(build_path::readme, found);
    ASSERT_TRUE(found) << build_path::readme << " has no table under \"## Controls\"";

    c_input_bindings bindings;
    const std::string hotas = readme_lower(text_of(input_category_name(input_category_hotas)));
    // Category (in lower case) and action as the controls screen names them, to what it shows
    // for each; and the table the defaults give, for a README that has drifted.
    std::map<std::pair<std::string, std::string>, readme_expected_row> expected;
    std::string table = "| Category | Action | Keyboard, mouse | Gamepad |\n| --- | --- | --- | --- |\n";
    for (uint32_t category = 0; category < input_category_count; ++category)
    {
        const std::string category_name = text_of(input_category_name(category));
        bool first = true;
        for (uint32_t i = 0; i < input_action_count; ++i)
        {
            const c_input_action& action = bindings.actions[i];
            if (action.category != category)
                continue;
            const std::string gamepad = text_of(action.get_gamepad_text());
            const readme_expected_row row{category_name, readme_quoted(text_of(action.get_keyboard_text())),
                                   gamepad == "unassigned" ? "—" : gamepad, category * input_action_count + i};
            const std::string name = text_of(action.display_text);
            EXPECT_TRUE(expected.emplace(std::pair(readme_lower(category_name), name), row).second)
                << "two actions of " << category_name << " are called " << name;
            // Unassigned HOTAS hotkeys are summed up below the table.
            if (readme_lower(category_name) == hotas && row.keyboard == "—" && row.gamepad == "—")
                continue;
            table += "| " + (first ? category_name : std::string()) + " | " + name + " | " + row.keyboard + " | " +
                     row.gamepad + " |\n";
            first = false;
        }
    }

    std::map<std::pair<std::string, std::string>, size_t> listed;
    uint32_t last_place = 0;
    for (const readme_row& row : rows)
    {
        const std::string where = "README.md line " + std::to_string(row.line) + " (" + row.category + " / " +
                                  row.action + ")";
        const auto at = expected.find({readme_lower(row.category), row.action});
        if (at == expected.end())
        {
            ADD_FAILURE() << where << " names no action of that category";
            continue;
        }
        EXPECT_TRUE(listed.emplace(at->first, row.line).second) << where << " lists the action twice";
        EXPECT_EQ(row.keyboard, at->second.keyboard) << where << ": keyboard and mouse";
        EXPECT_EQ(row.gamepad, at->second.gamepad) << where << ": gamepad";
        EXPECT_GE(at->second.place, last_place) << where << " is out of the controls screen's order";
        last_place = at->second.place;
    }
    for (const auto& [names, row] : expected)
    {
        const bool bound = row.keyboard != "—" || row.gamepad != "—";
        if (listed.count(names) == 0 && (bound || names.first != hotas))
            ADD_FAILURE() << "README.md's controls table has no row for " << row.category << " / " << names.second
                          << " (" << row.keyboard << ", " << row.gamepad << ")";
    }
    if (HasFailure())
        std::printf("The defaults give this table:\n%s", table.c_str());
}
