#pragma once

// The world generator's table: one row per tile, its feature lines, and the helpers that
// read and make them. Feature lines come from the hand-made files in tools/world/ and from
// the families that write whole groups of tiles in code; both speak the same commands.

#include "tools/world_generator/world_height_field.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace world_gen
{

// A feature line: where it came from (for errors), the command and its words.
struct world_gen_line
{
    std::string where;
    std::vector<std::string> words;
};

struct world_gen_error
{
    std::string message;
};

struct world_gen_row
{
    std::string name;
    // The group's name (the tile's own for a single tile) and the tile's cell in it.
    std::string group;
    int32_t cell_x = 0, cell_z = 0;
    biome kind = biome::temperate;
    float sea_floor_height = -6.0f;
    uint32_t tile_type = 0;
    bool purchasable = false;
    uint32_t cost = 0;
    double spacing = 8.0;
    // Whether the tile rises above the sea; a tile without land writes no terrain.
    bool has_land = true;
    // Land that stays under the sea (reefs, wrecks) is not an island.
    bool is_island = true;
    // When set, the ground under the tile is also drawn as a lava height picture of this
    // name (see world_gen_tile::write_height_picture).
    std::string lava_picture;
    // Which of the 3 x 3 cells around the tile belong to its group (see terrain_shape).
    bool group_cells[9] = {false, false, false, false, true, false, false, false, false};
    // The hand-made feature file ("-" for none), read in the group's coordinates.
    std::string features;
    // Lines in the group's coordinates shared by every cell of the group (landforms and
    // whatever stands on them), then lines of this tile alone in its own coordinates.
    std::vector<world_gen_line> group_lines;
    std::vector<world_gen_line> tile_lines;
};

// Builds feature lines in code: lines("prop", "pier", 10.0, 20.0, 90.0).
class world_gen_lines
{
public:
    explicit world_gen_lines(std::vector<world_gen_line>& out, std::string where) : m_out(out), m_where(std::move(where))
    {
    }

    template <class... words_t>
    void operator()(const char* command, const words_t&... words)
    {
        world_gen_line line{m_where, {command}};
        (line.words.push_back(word(words)), ...);
        m_out.push_back(std::move(line));
    }

private:
    std::vector<world_gen_line>& m_out;
    std::string m_where;

    static std::string word(const std::string& w) { return w; }
    static std::string word(const char* w) { return w; }
    template <class number_t>
    static std::string word(number_t value)
    {
        std::ostringstream out;
        out.precision(10);
        out << double(value);
        return out.str();
    }
};

// A number word of a line; throws naming the line when it is not one.
double world_gen_number(const world_gen_line& line, size_t k);
// The non-empty lines of a file, comments ('#' to the end) removed.
std::vector<world_gen_line> world_gen_read_lines(const std::string& path);
biome world_gen_biome(const world_gen_line& line, const std::string& word);
uint32_t world_gen_hash(const std::string& text, uint32_t seed);

// A small generator of our own, so what is scattered falls alike on every machine.
struct world_gen_random
{
    uint64_t state;
    double next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return double(state >> 11) * (1.0 / 9007199254740992.0);
    }
    double range(double a, double b) { return a + (b - a) * next(); }
};

// The rows of "islands.txt" (its seed into `seed`); hand-made groups get their members.
std::vector<world_gen_row> world_gen_read_table(const std::string& folder, uint32_t& seed);

// Marks, for every row, which cells around it belong to its group.
void world_gen_link_groups(std::vector<world_gen_row>& rows);

} // namespace world_gen
