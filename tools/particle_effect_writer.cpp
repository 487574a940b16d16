// Writes the particle effect definition files into "<rom>/graphics/particles/", one per
// effect type, through the definitions' own serialise routine, so that every file reads
// back to its row. Distances are metres, velocities metres per tick, times seconds.

#include "engine/foundation/serialise/mm_xml_archive.h"
#include "game/world/effects/c_particle_effect_definition.h"
#include "game/world/effects/e_particle_effect_type.h"
#include "tools/tool_output.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
// One effect's look, in the order of the definition's fields.
struct particle_effect_row
{
    // Must equal the row's index in the table, which main checks. It only picks the file name and
    // is not copied into the definition.
    e_particle_effect_type type;
    // The table fills the fields from here on by position. Swapping two neighbouring floats here
    // without swapping their columns still compiles, and puts each value under the other's name.
    float spawn_magnitude;
    // Between 0.85 and 0.995 throughout the table.
    float velocity_damping;
    float wind_factor;
    // Metres per tick. Every row leaves x and z at zero, so any sideways motion in the table comes
    // from the variation or the wind. Ash, at -0.002, is the one row that starts downwards.
    mm_vec3 velocity_base;
    // Also metres per tick. Each row gives x and z the same amount, so the spread favours neither
    // horizontal axis.
    mm_vec3 velocity_variation;
    // Metres per tick per tick. Rows that fall like water or sparks use g, and rising smoke has a
    // small positive y. Taken alone, g uses up the 0.08 upward speed of the sparks in about 30
    // ticks (0.08 / 0.0027). Coal dust sinks at -0.0005, under a fifth of g.
    mm_vec3 velocity_acceleration;
    // Start above end means a particle that shrinks, as fire does from 1.0 to 0.2; smoke goes the
    // other way, as exhaust does from 0.3 to 2.0.
    float scale_start;
    float scale_end;
    // Alpha is 255 in both the start and the end colour of every row, so the colours themselves
    // describe no fade-out.
    mm_color8 color_start;
    mm_color8 color_end;
    // The rows vary either the first component alone, by 10 for blood, or the last one alone, by 4
    // to 12 for smoke and the like; the rest leave it at zero.
    mm_color8 color_variation;
    // Seconds, whereas the velocities above are per tick, so the two cannot be multiplied without
    // the tick rate.
    float lifetime;
    // Seconds either way: fire, at 0.8 with 0.2, spans 0.6 to 1.0. It stays below the lifetime in
    // every row, so the shortest life is still above zero. The strip rows all have zero here.
    float lifetime_variation;
    // Off only for sparks and the flash, the two shortest-lived rows.
    bool is_dissolve;
    // Set for the two exhaust strips and the water jet strip.
    bool is_strip;
    // Both rows that set this are plain white from start to end with no colour variation, so the
    // table gives them no tint of their own.
    bool is_fire;
    // Rows that are not strips hold 1.0 here; the strips use 0.5 for exhaust and 1.5 for the water
    // jet.
    float strip_threshold;
};

// Gravity of one tick, in metres per tick per tick.
constexpr float g = -0.0027f;

// clang-format off
const particle_effect_row particle_effect_rows[] = {
    // type                                spawn damp   wind   base                 variation               acceleration     scale        start colour          end colour            variation     life  ±     dissolve strip fire threshold
    {particle_effect_fire,                   1.0f, 0.98f, 0.02f, {0, 0.03f, 0},     {0.01f, 0.01f, 0.01f},  {0, 0.0005f, 0},  1.0f, 0.2f,  {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 0},  0.8f, 0.2f, true,  false, true,  1.0f},
    {particle_effect_flare,                  1.0f, 0.99f, 0.05f, {0, 0.02f, 0},     {0.01f, 0.005f, 0.01f}, {0, 0, 0},        0.5f, 1.5f,  {255, 120, 80, 255},  {120, 60, 50, 255},   {0, 0, 0, 10}, 1.5f, 0.3f, true,  false, false, 1.0f},
    {particle_effect_exhaust,                1.0f, 0.97f, 0.05f, {0, 0.02f, 0},     {0.01f, 0.01f, 0.01f},  {0, 0.0002f, 0},  0.3f, 2.0f,  {90, 90, 90, 255},    {160, 160, 160, 255}, {0, 0, 0, 10}, 2.0f, 0.5f, true,  false, false, 1.0f},
    {particle_effect_exhaust_damage_1,       1.0f, 0.97f, 0.05f, {0, 0.02f, 0},     {0.01f, 0.01f, 0.01f},  {0, 0.0002f, 0},  0.5f, 3.0f,  {40, 40, 40, 255},    {90, 90, 90, 255},    {0, 0, 0, 10}, 3.0f, 0.5f, true,  false, false, 1.0f},
    {particle_effect_exhaust_strip,          1.0f, 0.97f, 0.05f, {0, 0.01f, 0},     {0.005f, 0.005f, 0.005f}, {0, 0.0002f, 0}, 0.2f, 1.5f,  {90, 90, 90, 255},    {160, 160, 160, 255}, {0, 0, 0, 0},  1.5f, 0.0f, true,  true,  false, 0.5f},
    {particle_effect_exhaust_damage_1_strip, 1.0f, 0.97f, 0.05f, {0, 0.01f, 0},     {0.005f, 0.005f, 0.005f}, {0, 0.0002f, 0}, 0.3f, 2.0f,  {40, 40, 40, 255},    {90, 90, 90, 255},    {0, 0, 0, 0},  2.0f, 0.0f, true,  true,  false, 0.5f},
    {particle_effect_tyre_smoke,             1.0f, 0.95f, 0.05f, {0, 0.01f, 0},     {0.02f, 0.005f, 0.02f}, {0, 0.0001f, 0},  0.5f, 3.0f,  {200, 200, 200, 255}, {230, 230, 230, 255}, {0, 0, 0, 10}, 2.0f, 0.5f, true,  false, false, 1.0f},
    {particle_effect_shark_blood,            1.0f, 0.95f, 0.0f,  {0, 0.005f, 0},    {0.01f, 0.01f, 0.01f},  {0, 0, 0},        1.0f, 4.0f,  {150, 10, 10, 255},   {90, 5, 5, 255},      {10, 0, 0, 0}, 4.0f, 1.0f, true,  false, false, 1.0f},
    {particle_effect_player_blood,           1.0f, 0.99f, 0.0f,  {0, 0.03f, 0},     {0.02f, 0.02f, 0.02f},  {0, g, 0},        0.1f, 0.05f, {160, 10, 10, 255},   {100, 5, 5, 255},     {10, 0, 0, 0}, 0.6f, 0.1f, true,  false, false, 1.0f},
    {particle_effect_player_blood_splash,    2.0f, 0.99f, 0.0f,  {0, 0.05f, 0},     {0.04f, 0.03f, 0.04f},  {0, g, 0},        0.15f, 0.1f, {170, 15, 15, 255},   {100, 5, 5, 255},     {10, 0, 0, 0}, 0.5f, 0.1f, true,  false, false, 1.0f},
    {particle_effect_player_blood_splash_underwater, 1.0f, 0.9f, 0.0f, {0, 0.01f, 0}, {0.02f, 0.02f, 0.02f}, {0, 0, 0},        0.3f, 1.5f,  {140, 10, 10, 255},   {80, 5, 5, 255},      {10, 0, 0, 0}, 2.0f, 0.5f, true,  false, false, 1.0f},
    {particle_effect_vehicle_impact_smoke,   1.0f, 0.93f, 0.04f, {0, 0.02f, 0},     {0.05f, 0.03f, 0.05f},  {0, 0.0002f, 0},  0.5f, 3.0f,  {110, 110, 110, 255}, {170, 170, 170, 255}, {0, 0, 0, 10}, 1.5f, 0.4f, true,  false, false, 1.0f},
    {particle_effect_vehicle_damage,         1.0f, 0.97f, 0.06f, {0, 0.03f, 0},     {0.01f, 0.01f, 0.01f},  {0, 0.0003f, 0},  0.5f, 4.0f,  {50, 50, 50, 255},    {110, 110, 110, 255}, {0, 0, 0, 10}, 3.0f, 0.7f, true,  false, false, 1.0f},
    {particle_effect_sparks,                 1.0f, 0.99f, 0.0f,  {0, 0.08f, 0},     {0.08f, 0.06f, 0.08f},  {0, g, 0},        0.08f, 0.02f, {255, 230, 150, 255}, {255, 120, 30, 255},  {0, 0, 0, 0},  0.4f, 0.15f, false, false, false, 1.0f},
    {particle_effect_explosion,              3.0f, 0.9f,  0.02f, {0, 0.05f, 0},     {0.15f, 0.1f, 0.15f},   {0, 0.0003f, 0},  1.0f, 4.0f,  {255, 180, 80, 255},  {60, 50, 40, 255},    {0, 0, 0, 10}, 1.2f, 0.3f, true,  false, false, 1.0f},
    {particle_effect_door_spray,             1.0f, 0.99f, 0.01f, {0, 0.05f, 0},     {0.03f, 0.03f, 0.03f},  {0, g, 0},        0.2f, 0.6f,  {230, 240, 255, 255}, {200, 220, 240, 255}, {0, 0, 0, 0},  1.0f, 0.2f, true,  false, false, 1.0f},
    {particle_effect_darkness,               1.0f, 0.98f, 0.02f, {0, 0.002f, 0},    {0.003f, 0.002f, 0.003f}, {0, 0, 0},      2.0f, 6.0f,  {10, 10, 15, 255},    {20, 20, 25, 255},    {0, 0, 0, 4},  5.0f, 1.0f, true,  false, false, 1.0f},
    {particle_effect_water_jet_strip,        1.0f, 0.995f, 0.0f, {0, 0, 0},         {0.01f, 0.01f, 0.01f},  {0, g, 0},        0.3f, 1.0f,  {230, 240, 255, 255}, {210, 225, 245, 255}, {0, 0, 0, 0},  1.5f, 0.0f, true,  true,  false, 1.5f},
    {particle_effect_main_explosion,         4.0f, 0.9f,  0.01f, {0, 0.1f, 0},      {0.3f, 0.2f, 0.3f},     {0, 0.0005f, 0},  3.0f, 10.0f, {255, 200, 120, 255}, {80, 60, 40, 255},    {0, 0, 0, 10}, 1.5f, 0.3f, true,  false, false, 1.0f},
    {particle_effect_main_explosion_smoke,   1.0f, 0.97f, 0.04f, {0, 0.04f, 0},     {0.1f, 0.05f, 0.1f},    {0, 0.0005f, 0},  4.0f, 14.0f, {70, 70, 70, 255},    {130, 130, 130, 255}, {0, 0, 0, 12}, 6.0f, 1.5f, true,  false, false, 1.0f},
    {particle_effect_main_explosion_splash,  2.0f, 0.995f, 0.01f, {0, 0.3f, 0},     {0.15f, 0.1f, 0.15f},   {0, g, 0},        2.0f, 5.0f,  {240, 248, 255, 255}, {210, 225, 240, 255}, {0, 0, 0, 0},  2.0f, 0.4f, true,  false, false, 1.0f},
    {particle_effect_main_explosion_smoke_plume, 1.0f, 0.99f, 0.03f, {0, 0.08f, 0}, {0.02f, 0.02f, 0.02f},  {0, 0.0003f, 0},  5.0f, 16.0f, {60, 60, 60, 255},    {140, 140, 140, 255}, {0, 0, 0, 12}, 8.0f, 2.0f, true,  false, false, 1.0f},
    {particle_effect_main_explosion_fire_plume, 1.0f, 0.98f, 0.01f, {0, 0.12f, 0},  {0.03f, 0.03f, 0.03f},  {0, 0, 0},        4.0f, 1.0f,  {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 0},  1.5f, 0.3f, true,  false, true,  1.0f},
    {particle_effect_flare_launch,           1.0f, 0.96f, 0.05f, {0, 0.01f, 0},     {0.01f, 0.01f, 0.01f},  {0, 0, 0},        0.3f, 1.5f,  {255, 220, 180, 255}, {200, 200, 200, 255}, {0, 0, 0, 8},  1.5f, 0.3f, true,  false, false, 1.0f},
    {particle_effect_weapon_muzzle_blast,    3.0f, 0.85f, 0.0f,  {0, 0.06f, 0},     {0.03f, 0.03f, 0.03f},  {0, 0, 0},        0.5f, 1.5f,  {255, 220, 150, 255}, {120, 100, 80, 255},  {0, 0, 0, 10}, 0.25f, 0.05f, true, false, false, 1.0f},
    {particle_effect_splash,                 1.0f, 0.99f, 0.01f, {0, 0.08f, 0},     {0.05f, 0.04f, 0.05f},  {0, g, 0},        0.3f, 1.0f,  {240, 248, 255, 255}, {210, 225, 240, 255}, {0, 0, 0, 0},  1.2f, 0.3f, true,  false, false, 1.0f},
    {particle_effect_steam,                  1.0f, 0.96f, 0.05f, {0, 0.03f, 0},     {0.01f, 0.01f, 0.01f},  {0, 0.0002f, 0},  0.3f, 2.5f,  {230, 230, 230, 255}, {250, 250, 250, 255}, {0, 0, 0, 6},  2.0f, 0.5f, true,  false, false, 1.0f},
    {particle_effect_coal_dust,              1.0f, 0.96f, 0.05f, {0, 0.01f, 0},     {0.02f, 0.01f, 0.02f},  {0, -0.0005f, 0}, 0.3f, 1.5f,  {40, 38, 35, 255},    {80, 78, 75, 255},    {0, 0, 0, 8},  2.0f, 0.5f, true,  false, false, 1.0f},
    {particle_effect_vehicle_impact_splash,  1.0f, 0.99f, 0.01f, {0, 0.12f, 0},     {0.08f, 0.05f, 0.08f},  {0, g, 0},        0.5f, 1.5f,  {240, 248, 255, 255}, {210, 225, 240, 255}, {0, 0, 0, 0},  1.5f, 0.3f, true,  false, false, 1.0f},
    {particle_effect_flash,                  2.0f, 0.9f,  0.0f,  {0, 0.02f, 0},     {0.05f, 0.05f, 0.05f},  {0, g, 0},        1.5f, 0.5f,  {255, 255, 230, 255}, {255, 200, 120, 255}, {0, 0, 0, 0},  0.15f, 0.05f, false, false, false, 1.0f},
    {particle_effect_ash,                    1.0f, 0.99f, 0.08f, {0, -0.002f, 0},   {0.005f, 0.002f, 0.005f}, {0, 0, 0},      0.1f, 0.2f,  {120, 115, 110, 255}, {160, 155, 150, 255}, {0, 0, 0, 10}, 6.0f, 2.0f, true,  false, false, 1.0f},
    {particle_effect_volcanic_ash_lite,      1.0f, 0.99f, 0.06f, {0, 0.01f, 0},     {0.01f, 0.005f, 0.01f}, {0, 0, 0},        1.0f, 5.0f,  {100, 95, 90, 255},   {140, 135, 130, 255}, {0, 0, 0, 10}, 6.0f, 1.5f, true,  false, false, 1.0f},
    {particle_effect_volcanic_smoke,         1.0f, 0.99f, 0.04f, {0, 0.05f, 0},     {0.02f, 0.02f, 0.02f},  {0, 0.0002f, 0},  5.0f, 20.0f, {60, 58, 55, 255},    {120, 118, 115, 255}, {0, 0, 0, 12}, 10.0f, 2.0f, true, false, false, 1.0f},
    {particle_effect_volcanic_steam,         1.0f, 0.98f, 0.05f, {0, 0.04f, 0},     {0.02f, 0.01f, 0.02f},  {0, 0.0001f, 0},  3.0f, 12.0f, {220, 220, 220, 255}, {245, 245, 245, 255}, {0, 0, 0, 6},  5.0f, 1.0f, true,  false, false, 1.0f},
    {particle_effect_lava_splash,            1.0f, 0.995f, 0.0f, {0, 0.15f, 0},     {0.1f, 0.06f, 0.1f},    {0, g, 0},        0.6f, 0.3f,  {255, 140, 40, 255},  {90, 30, 10, 255},    {0, 0, 0, 10}, 2.0f, 0.4f, true,  false, false, 1.0f},
    {particle_effect_lava_splash_small,      1.0f, 0.995f, 0.0f, {0, 0.08f, 0},     {0.05f, 0.04f, 0.05f},  {0, g, 0},        0.3f, 0.15f, {255, 140, 40, 255},  {90, 30, 10, 255},    {0, 0, 0, 10}, 1.2f, 0.3f, true,  false, false, 1.0f},
    {particle_effect_big_splash,             2.0f, 0.99f, 0.01f, {0, 0.25f, 0},     {0.12f, 0.08f, 0.12f},  {0, g, 0},        2.0f, 5.0f,  {240, 248, 255, 255}, {210, 225, 240, 255}, {0, 0, 0, 0},  2.5f, 0.5f, true,  false, false, 1.0f},
};
// clang-format on
static_assert(sizeof(particle_effect_rows) / sizeof(particle_effect_rows[0]) == particle_effect_count);

// Copies every field but the type. A field added to the row has to be copied here as well: the
// read-back check in main compares two texts that both descend from this definition, so it cannot
// notice a value that never got into it.
c_particle_effect_definition particle_effect_definition_of(const particle_effect_row& r)
{
    c_particle_effect_definition d;
    d.spawn_magnitude = r.spawn_magnitude;
    d.velocity_damping = r.velocity_damping;
    d.wind_factor = r.wind_factor;
    d.velocity_base = r.velocity_base;
    d.velocity_variation = r.velocity_variation;
    d.velocity_acceleration = r.velocity_acceleration;
    d.scale_start = r.scale_start;
    d.scale_end = r.scale_end;
    d.color_start = r.color_start;
    d.color_end = r.color_end;
    d.color_variation = r.color_variation;
    d.lifetime = r.lifetime;
    d.lifetime_variation = r.lifetime_variation;
    d.is_dissolve = r.is_dissolve;
    d.is_strip = r.is_strip;
    d.is_fire = r.is_fire;
    d.strip_threshold = r.strip_threshold;
    return d;
}

// Takes the definition by non-const reference because serialise is one routine for both directions
// and may assign to the object it is given.
std::string particle_effect_written(c_particle_effect_definition& definition)
{
    mm_xml_archive archive(true);
    // The archive is passed as its own parent, which puts the definition's element at the top of
    // the document. The lambda carries the definition in by reference, and is used only during
    // this call.
    archive.serialise_child_with(&archive, c_particle_effect_definition::root_name, false,
                                 [&definition](mm_xml_archive& a, mm_xml_node* node) { definition.serialise(a, node); });
    mm_string text;
    archive.print(text, true);
    // Copies by stored length into a std::string, so the result outlives the local mm_string.
    return std::string(text.c_str(), text.length);
}

// The text read back into a fresh definition and written again.
std::string particle_effect_rewritten(const std::string& text)
{
    // The flag is false for reading here and true for writing above; the same serialise call
    // follows it.
    mm_xml_archive archive(false);
    c_particle_effect_definition read;
    // If the text does not parse, or has no root element of the expected name, the definition
    // keeps its default values and those are written instead. There is no separate error result:
    // main sees the failure as a text that differs from the row's.
    if (archive.parse(mm_string(text.c_str())))
    {
        if (mm_xml_node* root = archive.first_node(c_particle_effect_definition::root_name))
            read.serialise(archive, root);
    }
    return particle_effect_written(read);
}
} // namespace

// Returns 2 for a wrong argument count, 1 when a row fails and 0 when all files are written. Rows
// are handled one by one and the first failure stops the run, so a failure at row 5 leaves the
// files of rows 0 to 4 already written.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: particle_effect_writer rom_folder\n");
        return 2;
    }
    // The definition's folder has to be a relative path, since joining an absolute one would
    // discard the rom folder given on the command line.
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / c_particle_effect_definition::folder;
    // Creates missing parent folders too and accepts a folder that already exists, so the tool can
    // be run again over its own output. This overload reports failure by throwing, hence no result
    // to test.
    std::filesystem::create_directories(folder);
    for (uint32_t i = 0; i < particle_effect_count; ++i)
    {
        const particle_effect_row& r = particle_effect_rows[i];
        // The static_assert on the table proves only the number of rows. This proves their order:
        // with the first two rows swapped the count would still match, but the run would stop at
        // row 0 before writing anything.
        if (r.type != i)
        {
            std::fprintf(stderr, "particle_effect_writer: row %u is not in the effect order\n", i);
            return 1;
        }
        // A named, non-const copy, because particle_effect_written needs an object it can modify.
        c_particle_effect_definition definition = particle_effect_definition_of(r);
        // A fresh output for each row, so no bytes carry over from the file before.
        tool_output out;
        out.bytes = particle_effect_written(definition);
        const std::string name = particle_effect_file_name(r.type);
        // Compared before saving, so a file that fails never reaches the disk. The comparison is
        // of text, not of floats: a value such as 0.995, which a float cannot hold exactly, passes
        // as long as reading and printing it again gives the same characters.
        if (particle_effect_rewritten(out.bytes) != out.bytes)
        {
            std::fprintf(stderr, "particle_effect_writer: %s does not read back to its row\n", name.c_str());
            return 1;
        }
        if (!out.save((folder / name).string()))
        {
            std::fprintf(stderr, "particle_effect_writer: cannot write %s\n", (folder / name).string().c_str());
            return 1;
        }
    }
    return 0;
}
