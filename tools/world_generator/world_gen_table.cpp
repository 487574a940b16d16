/*
 * Reads the text table of tiles into rows, then checks and links the complete set. Files are cut
 * into lines of words that remember their path and line number, which the parsing errors quote. A
 * "tile" line makes a row by itself, while a "cell" line copies the template its group declared
 * earlier. world_gen_link_groups has to run after the last row is added, because it records which
 * neighbouring cells exist.
 */
#include "tools/world_generator/world_gen_table.h"

#include "game/world/tiles/e_tile_type.h"

#include <charconv>
#include <fstream>
#include <map>
#include <set>

namespace world_gen
{

double world_gen_number(const world_gen_line& line, size_t k)
{
    // Word 0 is the keyword, so k = 1 is the first value. The line must have at least one word,
    // since the message quotes it.
    if (k >= line.words.size())
        throw world_gen_error{line.where + ": '" + line.words[0] + "' needs more values"};
    const std::string& w = line.words[k];
    double value = 0.0;
    // from_chars ignores the locale and takes no leading plus, so "+0.5" is refused. The end test
    // refuses "12m", and the finite test is needed because "inf" and "nan" do parse.
    auto result = std::from_chars(w.data(), w.data() + w.size(), value);
    if (result.ec != std::errc() || result.ptr != w.data() + w.size() || !std::isfinite(value) ||
        std::abs(value) > 1.0e6)
        throw world_gen_error{line.where + ": '" + w + "' is not a number"};
    return value;
}

std::vector<world_gen_line> world_gen_read_lines(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw world_gen_error{path + ": cannot be read"};
    std::vector<world_gen_line> lines;
    std::string text;
    for (int number = 1; std::getline(in, text) && number < 100000; ++number)
    {
        // A '#' cuts the line wherever it stands, even inside a word.
        const size_t hash = text.find('#');
        if (hash != std::string::npos)
            text.erase(hash);
        std::istringstream words(text);
        world_gen_line line{path + ":" + std::to_string(number), {}};
        for (std::string w; words >> w;)
            line.words.push_back(w);
        // Dropping empty lines lets callers read words[0] without a test.
        if (!line.words.empty())
            lines.push_back(line);
    }
    return lines;
}

biome world_gen_biome(const world_gen_line& line, const std::string& word)
{
    static const std::map<std::string, biome> names = {
        {"temperate", biome::temperate}, {"arid", biome::arid}, {"arctic", biome::arctic}, {"volcanic", biome::volcanic}};
    auto found = names.find(word);
    if (found == names.end())
        throw world_gen_error{line.where + ": unknown biome '" + word + "'"};
    return found->second;
}

uint32_t world_gen_hash(const std::string& text, uint32_t seed)
{
    // FNV-1a with the seed mixed into its starting value; seed 0 gives the plain hash. Bytes are
    // taken as unsigned, so the result does not depend on the platform's sign of char. Changing
    // this changes every shape seeded from a name.
    uint32_t h = 2166136261u ^ seed;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

// `seed` keeps the caller's value when the table has no "seed" line.
std::vector<world_gen_row> world_gen_read_table(const std::string& folder, uint32_t& seed)
{
    std::vector<world_gen_row> rows;
    std::map<std::string, world_gen_row> groups;
    for (const world_gen_line& l : world_gen_read_lines(folder + "/islands.txt"))
    {
        if (l.words[0] == "seed")
            seed = uint32_t(world_gen_number(l, 1));
        else if (l.words[0] == "tile" && l.words.size() == 9)
        {
            // A tile has exactly nine words with its keyword; any other count falls through to the
            // error at the end of the chain.
            world_gen_row row;
            row.name = row.group = l.words[1];
            row.kind = world_gen_biome(l, l.words[2]);
            row.sea_floor_height = float(world_gen_number(l, 3));
            // Clamped before the cast, because converting a negative double to an unsigned type is
            // undefined. -1 becomes 0, and a fraction is cut off: 2.7 becomes 2.
            row.tile_type = uint32_t(std::clamp(world_gen_number(l, 4), 0.0, double(e_tile_type_count - 1)));
            row.purchasable = world_gen_number(l, 5) != 0.0;
            row.cost = uint32_t(std::clamp(world_gen_number(l, 6), 0.0, 1.0e6));
            row.spacing = std::clamp(world_gen_number(l, 7), 2.0, 50.0);
            row.features = l.words[8];
            rows.push_back(row);
        }
        else if (l.words[0] == "group" && l.words.size() == 6)
        {
            world_gen_row group;
            group.group = l.words[1];
            group.kind = world_gen_biome(l, l.words[2]);
            group.sea_floor_height = float(world_gen_number(l, 3));
            group.spacing = std::clamp(world_gen_number(l, 4), 2.0, 50.0);
            group.features = l.words[5];
            // Declaring a group again replaces the template for later cells; those already read
            // keep their copy.
            groups[group.group] = group;
        }
        else if (l.words[0] == "cell" && l.words.size() == 8)
        {
            auto found = groups.find(l.words[2]);
            if (found == groups.end())
                throw world_gen_error{l.where + ": the group '" + l.words[2] + "' is not declared above"};
            // The copy brings the group's name, biome, sea floor, spacing and features; the lines
            // below fill in what belongs to the cell.
            world_gen_row row = found->second;
            row.name = l.words[1];
            // Out-of-range cells are moved to the edge without an error: 20 becomes 16.
            row.cell_x = int32_t(std::clamp(world_gen_number(l, 3), -16.0, 16.0));
            row.cell_z = int32_t(std::clamp(world_gen_number(l, 4), -16.0, 16.0));
            row.tile_type = uint32_t(std::clamp(world_gen_number(l, 5), 0.0, double(e_tile_type_count - 1)));
            row.purchasable = world_gen_number(l, 6) != 0.0;
            row.cost = uint32_t(std::clamp(world_gen_number(l, 7), 0.0, 1.0e6));
            rows.push_back(row);
        }
        else
            throw world_gen_error{l.where + ": expected 'seed', 'tile', 'group' or 'cell' with their values"};
    }
    return rows;
}

void world_gen_link_groups(std::vector<world_gen_row>& rows)
{
    std::set<std::string> names;
    std::map<std::string, std::set<std::pair<int32_t, int32_t>>> members;
    // Cells are gathered in a pass of their own because a neighbour may come later in the list.
    // Keeping them by group stops equal coordinates in two groups from being taken for neighbours.
    for (const world_gen_row& row : rows)
    {
        if (row.name.empty() || row.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
            throw world_gen_error{"'" + row.name + "': a tile name is lower-case letters, digits and '_'"};
        if (!names.insert(row.name).second)
            throw world_gen_error{"'" + row.name + "' is made twice"};
        members[row.group].insert({row.cell_x, row.cell_z});
    }
    for (world_gen_row& row : rows)
    {
        const auto& cells = members[row.group];
        // Fills a 3 by 3 grid, row by row in z: index 4 is the cell itself and so is set for every
        // row, 5 is its +x neighbour and 7 its +z neighbour.
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx)
                row.group_cells[(dz + 1) * 3 + dx + 1] = cells.count({row.cell_x + dx, row.cell_z + dz}) != 0;
    }
}

} // namespace world_gen
