/*
 * Names the sections, rows and cells of the profiler table, giving each its fixed number. Code
 * that times a step refers to it by these numbers, as the logic tick does with row 0 and cell 0
 * for the music, so renumbering here means changing the timing code too.
 */
#include "game/app/game/session_profiler_layout.h"

#include "engine/foundation/text/mm_string.h"
#include "engine/platform/mm_profiler_table.h"

#include <cstdint>

namespace
{
// A name's place in this list is its section number, so inserting one in the middle shifts those
// after it.
const char* const section_names[] = {"General",    "Update",   "Logic",     "[G] Build", "[G] Swap",
                                     "[G] Res'rc", "[G] Cull", "[G] Scene", "[G] UI",    "UI"};

struct logic_cell_name
{
    // The number is stored explicitly because list order differs from cell order: 30 to 41 are
    // listed before 21 to 29.
    uint32_t cell;
    const char* name;
};

// In the order they are named: the session's steps, the world tick's, then the session
// tick's later steps.
const logic_cell_name logic_cell_names[] = {
    {0, "Music"},     {1, "Net"},        {2, "Event"},     {3, "Msg"},       {4, "Req"},        {5, "StC"},
    {6, "Async"},     {7, "State"},      {8, "G.Veh"},     {9, "Tile"},      {10, "V.State"},   {11, "WOM"},
    {12, "Coal"},     {13, "Peers"},     {14, "Save"},     {15, "Scripts"},  {16, "PhyJoin"},   {17, "PhyEvent"},
    {18, "PhyCopy"},  {19, "PhyEnd"},    {20, "Chars"},    {30, "s.Veh"},    {31, "s.Audio"},   {32, "s.Tiles"},
    {33, "s.Env"},    {34, "s.Rain"},    {35, "s.Life"},   {36, "s.Ocean"},  {37, "s.Explo"},   {38, "s.Objs"},
    {39, "s.Env.D"},  {40, "s.Mission"}, {41, "s.V.Env"},  {21, "Phys"},     {22, "Photo"},     {23, "Map"},
    {24, "Trees"},    {25, "Explo"},     {26, "Chars2"},   {27, "Audio2"},   {28, "General"},   {29, "Render"},
};

// One more than the highest cell number, 41; a new cell 42 needs this raised to 43.
constexpr uint32_t logic_cell_count = 42;
}

void session_profiler_layout(mm_profiler_table& table)
{
    constexpr uint32_t section_count = sizeof(section_names) / sizeof(section_names[0]);
    profiler_sections_reset(table, section_count);
    for (uint32_t i = 0; i < section_count; ++i)
        profiler_sections_set_name(table, i, mm_string(section_names[i]));

    table.set_row_count(3);
    // Each row is given its cell count before its cells are named.
    table.set_row(0, logic_cell_count, mm_string("Logic"));
    for (const logic_cell_name& entry : logic_cell_names)
        table.set_cell_name(0, entry.cell, mm_string(entry.name));
    table.set_row(1, 1, mm_string("Physics"));
    table.set_cell_name(1, 0, mm_string("General"));
    table.set_row(2, 1, mm_string("Ocean"));
    table.set_cell_name(2, 0, mm_string("General"));
}
