/*
 * Turns recipe rows into ordered steps, then builds one model file for each row of the character
 * mesh tables, plus a parachute canopy for each gender. The skeleton, body segments and recipes
 * are read once and shared by all the pieces. Each item name is matched to a recipe, the recipe is
 * checked against whether the game still draws the body under that piece, and only then are its
 * surfaces built and saved. Step order matters throughout: a later cover step overrides an earlier
 * one, and the first step marks a recipe as full.
 */
#include "game/data/character_appearance.h"
#include "game/world/characters/character_mesh_tables.h"
#include "tools/rig_generator/rig_tools.h"

#include <fstream>
#include <map>

// The worn pieces: for every row of the character's mesh tables, the recipe its item name
// picks from rigs/outfits/items.txt, built from rigs/outfits/recipes.txt on the gender's own
// skeleton. Pieces re-loft body segments a little larger (so each vertex takes the weights
// of the body surface under it) and add tubes fixed to single bones.

namespace
{

struct outfit_step
{
    // True for both "cover" and "full" rows, which use groups, grow and colour; false for tubes,
    // which use bone, start, end, radius, bulge and colour.
    bool cover = false;
    // cover: the body groups, how much the radii grow, the colour ("keep" = the body's key).
    std::vector<std::string> groups;
    float grow = 0;
    // tube: on a bone from one offset to another, with its half sizes and bulge.
    int bone = -1;
    rig_vec start, end;
    float radius[4] = {};
    float bulge = 0;
    std::string colour;
};

struct outfit_recipe
{
    // Kept in table order, and index k here must stay paired with index k of the recipe's source
    // lines, which outfit_build uses for colours and error places.
    std::vector<outfit_step> steps;
};

// A body segment's group: the head and hands by bone, the rest by their region key.
std::string outfit_group(const rig_skeleton& skeleton, const rig_segment& s)
{
    const std::string& bone = skeleton.bones[size_t(s.bone)].name;
    // The bone is tested before the colour, so a head or hand segment keeps its group whatever
    // region key it carries.
    if (bone == "head" || bone == "neck")
        return "head";
    if (bone.find("hand") != std::string::npos || bone.find("fingers") != std::string::npos)
        return "hands";
    const std::pair<rig_colour, const char*> regions[] = {
        {{255, 255, 255}, "pelvis"}, {{255, 0, 0}, "torso"},  {{0, 255, 255}, "shoulders"}, {{255, 0, 255}, "forearms"},
        {{255, 255, 0}, "thighs"},   {{0, 255, 0}, "shins"},  {{72, 0, 255}, "feet"},
    };
    for (const auto& [colour, name] : regions)
        if (colour.r == s.colour.r && colour.g == s.colour.g && colour.b == s.colour.b)
            return name;
    // No cover row can name this group, so such a segment is picked up only by the "*" of a full
    // step.
    return "other";
}

// Key names, "=rrggbb" for fixed colours, and "print", a fixed colour made from the item's
// name so that each printed shirt looks its own.
rig_colour outfit_colour(const rig_line& line, const std::string& word, const std::string& item)
{
    if (word == "print")
    {
        // An FNV-1a hash rather than std::hash, whose values may differ between libraries, so an
        // item keeps its colour on every build. Each channel lands in 40 to 219, clear of black
        // and white.
        uint32_t h = 2166136261u;
        for (char c : item)
            h = (h ^ uint8_t(c)) * 16777619u;
        return {uint8_t(40 + h % 180), uint8_t(40 + (h >> 8) % 180), uint8_t(40 + (h >> 16) % 180)};
    }
    if (!word.empty() && word[0] == '=')
    {
        uint32_t v = 0;
        auto [end, error] = std::from_chars(word.data() + 1, word.data() + word.size(), v, 16);
        // The length check demands exactly six digits, and the end check catches a parse that
        // stopped early, as in "=12345g". A good word such as "=ff8000" gives 255, 128, 0.
        if (word.size() != 7 || error != std::errc() || end != word.data() + word.size())
            rig_fail(line.where, "not a colour: " + word);
        return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    }
    return rig_region_colour(line, word);
}

// Returns the steps by recipe name and fills lines with the row behind each step. Both are
// appended once per row, so they stay parallel even when rows of different recipes are
// interleaved.
std::map<std::string, outfit_recipe> outfit_read_recipes(const std::filesystem::path& path,
                                                         const rig_skeleton& skeleton,
                                                         std::map<std::string, std::vector<rig_line>>& lines)
{
    std::map<std::string, outfit_recipe> recipes;
    for (const rig_line& line : rig_read_table(path))
    {
        outfit_step step;
        const std::string& op = line.word(1);
        if (op == "cover")
        {
            step.cover = true;
            std::string groups = line.word(2);
            // "torso,shoulders" finds the comma at 5, takes "torso", resumes at 6 and takes the
            // rest. A trailing comma yields an empty name, which the group check below reports.
            for (size_t at = 0; at != std::string::npos;)
            {
                const size_t comma = groups.find(',', at);
                step.groups.push_back(groups.substr(at, comma == std::string::npos ? comma : comma - at));
                at = comma == std::string::npos ? comma : comma + 1;
            }
            for (const std::string& group : step.groups)
                if (group != "head" && group != "hands" && group != "pelvis" && group != "torso" &&
                    group != "shoulders" && group != "forearms" && group != "thighs" && group != "shins" &&
                    group != "feet")
                    rig_fail(line.where, "unknown body group " + group);
            step.grow = line.number(3);
            step.colour = line.word(4);
        }
        else if (op == "tube")
        {
            step.bone = skeleton.find(line.word(2));
            if (step.bone < 0)
                rig_fail(line.where, "unknown bone " + line.word(2));
            step.start = {line.number(3), line.number(4), line.number(5)};
            step.end = {line.number(6), line.number(7), line.number(8)};
            for (size_t k = 0; k < 4; ++k)
                step.radius[k] = line.number(9 + k);
            step.bulge = line.number(13);
            step.colour = line.word(14);
        }
        else if (op != "full")
            rig_fail(line.where, "unknown step " + op);
        outfit_recipe& recipe = recipes[line.word(0)];
        if (op == "full")
        {
            // A full row needs no further words. Since a cover row cannot spell "*", that group
            // list is a reliable mark of a full step for rig_write_outfits.
            step.cover = true;
            step.groups = {"*"};
            step.grow = 0.008f;
            step.colour = "keep";
        }
        recipe.steps.push_back(step);
        lines[line.word(0)].push_back(line);
    }
    return recipes;
}

void outfit_build(const rig_skeleton& skeleton, const std::vector<rig_segment>& body, const outfit_recipe& recipe,
                  const std::vector<rig_line>& lines, const std::string& item, int gender, anim_rig_file& file)
{
    // The last step naming a body segment decides its size and colour.
    std::vector<int> chosen(body.size(), -1);
    // Holds a step index per segment, or -1 for bare ones. With full as step 0 and a torso cover
    // as step 1, torso segments get 1: they are lofted once, with step 1's growth alone and not
    // the sum of both.
    for (size_t k = 0; k < recipe.steps.size(); ++k)
    {
        const outfit_step& step = recipe.steps[k];
        if (!step.cover)
            continue;
        for (size_t s = 0; s < body.size(); ++s)
            for (const std::string& group : step.groups)
                if (group == "*" || group == outfit_group(skeleton, body[s]))
                    chosen[s] = int(k);
    }
    std::vector<rig_vertex> vertices;
    std::vector<uint32_t> indices;
    for (size_t s = 0; s < body.size(); ++s)
    {
        if (chosen[s] < 0)
            continue;
        const outfit_step& step = recipe.steps[size_t(chosen[s])];
        // Work on a copy, because body is shared by every item and growth would otherwise pile up
        // from piece to piece.
        rig_segment grown = body[s];
        for (float& r : grown.radius[gender])
            r += step.grow;
        if (step.colour != "keep")
            grown.colour = outfit_colour(lines[size_t(chosen[s])], step.colour, item);
        rig_loft(skeleton, grown, gender, vertices, indices);
    }
    for (size_t k = 0; k < recipe.steps.size(); ++k)
    {
        const outfit_step& step = recipe.steps[k];
        if (step.cover)
            continue;
        // A tube lofts from its bone along the offset difference, then moves to its start.
        rig_segment tube;
        tube.bone = step.bone;
        tube.tip = step.end - step.start;
        tube.colour = outfit_colour(lines[k], step.colour, item);
        // The loft is told which gender's radii to use, so the one set from the table fills both.
        for (int g = 0; g < 2; ++g)
            for (int r = 0; r < 4; ++r)
                tube.radius[g][r] = step.radius[r];
        tube.bulge = step.bulge;
        // Marks where this tube's vertices begin, so the shift and the weights below leave the
        // body segments and earlier tubes alone.
        const size_t first = vertices.size();
        rig_loft(skeleton, tube, gender, vertices, indices);
        const rig_vec shift = skeleton.model_direction(step.bone, gender, step.start);
        for (size_t v = first; v < vertices.size(); ++v)
        {
            vertices[v].position = vertices[v].position + shift;
            // Fixed to its bone alone: a hat does not bend with the neck.
            vertices[v].bones[0] = vertices[v].bones[1] = step.bone;
            vertices[v].weights[0] = 1.0f;
            vertices[v].weights[1] = 0.0f;
        }
    }
    // Reached, for example, when the cover groups match no segment of the body and there is no
    // tube.
    if (vertices.empty())
        rig_fail(item, "the recipe makes no surface");
    rig_write_vertices(vertices, indices, "piece", file);
}

} // namespace

void rig_write_outfits(const std::filesystem::path& rigs, const std::filesystem::path& meshes)
{
    const rig_skeleton skeleton = rig_read_skeleton(rigs / "skeleton.txt");
    const std::vector<rig_segment> body = rig_read_body(rigs / "body.txt", skeleton);
    std::map<std::string, std::vector<rig_line>> recipe_lines;
    const std::map<std::string, outfit_recipe> recipes =
        outfit_read_recipes(rigs / "outfits" / "recipes.txt", skeleton, recipe_lines);
    // "table:part-of-name recipe", the first match wins.
    const std::vector<rig_line> items = rig_read_table(rigs / "outfits" / "items.txt");
    // Indexed by table number, so the order must follow character_mesh_table. A table added there
    // needs its name here too, since a missing entry would be a null pointer in the comparison
    // below.
    const char* tables[character_mesh_table_count] = {"eyewear", "mask", "hat", "hair", "eyebrows",
                                                      "moustache", "beard", "clothing", "outfit"};

    auto write = [&](const std::string& recipe_name, const std::string& item, const rig_line* line) {
        auto found = recipes.find(recipe_name);
        if (found == recipes.end())
            rig_fail(line != nullptr ? line->where : item, "unknown recipe " + recipe_name);
        // Only a leading "female_" selects gender 1; any other name is built on the skeleton of
        // gender 0.
        const int gender = item.rfind("female_", 0) == 0 ? 1 : 0;
        anim_rig_file file;
        rig_write_bones(skeleton, gender, file);
        outfit_build(skeleton, body, found->second, recipe_lines[recipe_name], item, gender, file);
        rig_save(file, meshes / ("survivor_" + item + ".anim"));
    };

    for (uint32_t t = 0; t < character_mesh_table_count; ++t)
    {
        const character_mesh_table table = character_mesh_table(t);
        // Rows count from 1 up to and including the table's size.
        for (uint32_t row = 1; row <= character_mesh_table_size(table); ++row)
        {
            const std::string item = character_mesh_table_item(table, int32_t(row));
            const rig_line* match = nullptr;
            for (const rig_line& line : items)
            {
                const std::string& key = line.word(0);
                const size_t colon = key.find(':');
                if (colon == std::string::npos)
                    rig_fail(line.where, "expected table:name");
                // The name part may sit anywhere in the item, so "male_" also matches "female_"
                // items, and nothing after the colon matches the whole table. Narrow rows must
                // therefore stand above broad ones.
                if (key.substr(0, colon) == tables[t] && item.find(key.substr(colon + 1)) != std::string::npos)
                {
                    match = &line;
                    break;
                }
            }
            if (match == nullptr)
                rig_fail(item, "no recipe in items.txt");
            std::string recipe = match->word(1);
            // Clothing the body is not drawn under covers all of it; so does every outfit
            // but the backpacks and open vests.
            character_appearance look;
            if (table == character_mesh_table_clothing)
                look.clothing_mesh = int32_t(row);
            if (table == character_mesh_table_special_outfit)
                look.special_outfit_mesh = int32_t(row);
            const bool full =
                (table == character_mesh_table_clothing || table == character_mesh_table_special_outfit) &&
                !look.is_body_visible();
            auto found = recipes.find(recipe);
            // front() is valid because the reader adds a step to every recipe it creates. An
            // unknown recipe counts as not full here and is reported by write if it gets that far.
            const bool recipe_full =
                found != recipes.end() && found->second.steps.front().groups == std::vector<std::string>{"*"};
            // Both directions matter: a partial piece over an undrawn body would leave gaps, and a
            // full one over a drawn body would cover it twice.
            if (full != recipe_full)
                rig_fail(match->where, item + (full ? " covers the body: its recipe must start with full"
                                                    : " leaves the body drawn: its recipe must not be full"));
            write(recipe, item, match);
        }
    }
    // The canopies come from no mesh table, so their recipe is named directly and an error can
    // cite only the item.
    for (const char* gender : {"male", "female"})
        write("canopy", std::string(gender) + "_parachute_canopy", nullptr);
    // Written last, after the loops have gone through all the pieces.
    std::ofstream(meshes / "survivor_outfits.stamp") << "written\n";
}
