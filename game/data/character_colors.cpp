/*
 * Keeps the preset colours in constant arrays and copies them into one table that is shared by the
 * whole process. The getter runs construct while it initialises its static, so callers only see a
 * filled table. Entry order matters, since colours are picked by position; inserting a colour in
 * the middle shifts those after it.
 */
#include "game/data/character_colors.h"

namespace
{

constexpr mm_color8 skin[] = {
    {247, 187, 148, 255}, {243, 182, 149, 255}, {224, 162, 117, 255}, {201, 127, 102, 255},
    {172, 105, 82, 255},  {198, 125, 75, 255},  {141, 85, 36, 255},   {62, 33, 42, 255},
};

constexpr mm_color8 hair[] = {
    {254, 219, 151, 255}, {230, 182, 80, 255},  {132, 81, 24, 255},   {99, 43, 26, 255},
    {19, 19, 19, 255},    {80, 80, 78, 255},    {169, 169, 169, 255}, {188, 70, 34, 255},
};

constexpr mm_color8 clothing[] = {
    {255, 255, 255, 255}, {69, 69, 69, 255},   {143, 0, 0, 255},     {255, 127, 39, 255},
    {255, 231, 39, 255},  {0, 158, 29, 255},   {41, 173, 255, 255},  {32, 51, 123, 255},
    {194, 195, 199, 255}, {20, 20, 20, 255},   {255, 0, 43, 255},    {253, 165, 2, 255},
    {0, 226, 50, 255},    {0, 131, 49, 255},   {0, 89, 255, 255},    {36, 60, 85, 255},
};

// With the size given, a seventeenth colour fails to compile, but a missing one compiles and
// leaves the last entry at its default value.
constexpr mm_color8 fixed[character_colors::fixed_color_count] = {
    {237, 216, 36, 255},  {204, 121, 60, 255},  {145, 39, 49, 255},   {59, 66, 104, 255},
    {37, 39, 46, 255},    {120, 100, 67, 255},  {144, 117, 90, 255},  {193, 171, 148, 255},
    {150, 94, 61, 255},   {235, 235, 235, 255}, {186, 212, 255, 255}, {73, 87, 63, 255},
    {253, 105, 57, 255},  {255, 245, 0, 255},   {222, 4, 3, 255},     {5, 54, 177, 255},
};

// The length is deduced from the array, so a preset can be added without updating a count.
template <uint32_t n>
void fill(mm_queue<mm_color8>& list, const mm_color8 (&values)[n])
{
    // Clearing first lets a repeated construct replace the list instead of doubling it.
    list.clear();
    for (const mm_color8& value : values)
        list.push_back(value);
}

} // namespace

void character_colors::construct()
{
    fill(skin_colors, skin);
    fill(hair_colors, hair);
    fill(clothing_colors, clothing);
    for (uint32_t i = 0; i < fixed_color_count; ++i)
        fixed_colors[i] = fixed[i];
}

const character_colors& character_colors_get()
{
    // A function-local static: built once under the language's thread-safe initialisation
    // and destroyed at exit.
    static const character_colors table = [] {
        // Filled through a non-const local, because the static table itself is const.
        character_colors built;
        built.construct();
        return built;
    }();
    return table;
}
