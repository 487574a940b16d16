/*
 * Turns a character's look into the list of rig slots to draw, and into the hand tint and clothing
 * glow that go with it. The world and menu lists share the hair rules but treat body and headgear
 * differently: the world list resolves the style value through a table, while the menu list starts
 * from the own hat. Slots are appended to the caller's array in drawing order and the count is
 * returned; entries past the count are left untouched.
 */
#include "game/render/submission/character_parts.h"

#include "engine/foundation/image/mm_color8.h"
#include "game/data/character_appearance.h"

#include <array>
#include <cmath>

namespace
{

using character = c_scene_object_character;

// The built-in headgear rigs by slot (the order the character loads them in).
constexpr int32_t rig_pilot_helmet = 0;
constexpr int32_t rig_headset = 1;
constexpr int32_t rig_helicopter_helmet = 2;

struct style_entry
{
    // The default of -1 makes each code without an entry of its own show nothing.
    int8_t rig = -1;
    // Shown only while nothing else covers the head.
    bool needs_free_head = true;
};

// Built at compile time, so a code outside the table's size would fail to compile instead of
// writing past its end.
constexpr std::array<style_entry, character_style_table_size> style_table = [] {
    std::array<style_entry, character_style_table_size> table{};
    table[0] = {int8_t(character::rig_hat), true};
    table[11] = {int8_t(rig_headset), true};
    table[12] = {int8_t(rig_pilot_helmet), true};
    // The helicopter helmet is worn over anything.
    table[58] = {int8_t(rig_helicopter_helmet), false};
    return table;
}();

// The own hat's rows that are the headset itself (male, female).
constexpr int32_t hat_row_headset_male = 11;
constexpr int32_t hat_row_headset_female = 24;
constexpr int32_t style_headset = 11;

constexpr int32_t outfit_hazmat_male = 11;
constexpr int32_t outfit_hazmat_female = 12;

// Glove colours of the outfits 1 to 12; alpha 0 keeps the skin.
constexpr mm_color8 outfit_gloves[12] = {
    {23, 23, 23, 255}, {0, 0, 0, 255}, {7, 6, 4, 255},  {23, 23, 23, 255}, {0, 0, 0, 255},    {7, 6, 4, 255},
    {0, 0, 0, 0},      {0, 0, 0, 0},   {3, 3, 3, 255},  {3, 3, 3, 255},    {51, 43, 39, 255}, {51, 43, 39, 255},
};

// Hair, eyebrows, moustache and beard after the `n` slots already in `out`, each by its rule.
uint32_t append_hair_rigs(const character_appearance& look, uint32_t (&out)[character::rig_count], uint32_t n)
{
    if (look.is_hair_visible())
        out[n++] = character::rig_hair;
    if (look.is_eyebrows_visible())
        out[n++] = character::rig_eyebrows;
    if (look.is_moustache_visible())
        out[n++] = character::rig_moustache;
    if (look.is_beard_visible())
        out[n++] = character::rig_beard;
    return n;
}

} // namespace

int32_t character_style_rig(int32_t style)
{
    // The sign is tested before the cast, since a negative code would turn into a huge unsigned
    // one.
    if (style < 0 || uint32_t(style) >= character_style_table_size)
        return -1;
    return style_table[uint32_t(style)].rig;
}

uint32_t character_drawn_rigs(const character_appearance* look, uint32_t (&out)[character::rig_count])
{
    uint32_t n = 0;
    if (look == nullptr)
    {
        // This covers a missing look only; with a look, even the body has to pass its own
        // visibility rule.
        out[n++] = character::rig_body;
        return n;
    }
    if (look->is_body_visible())
        out[n++] = character::rig_body;
    if (look->is_clothing_visible())
        out[n++] = character::rig_clothing;
    if (look->is_outfit_visible())
    {
        out[n++] = character::rig_special_outfit;
        // Nested under the outfit's rule, so the gas mask is not added for a hazmat suit that is
        // hidden.
        if (look->special_outfit_mesh == outfit_hazmat_male || look->special_outfit_mesh == outfit_hazmat_female)
            out[n++] = character::rig_gas_mask;
    }
    const int32_t style = look->hat_mesh_override;
    const int32_t style_rig = character_style_rig(style);
    // The rig test comes first, which also proves the style is a valid index. With the hat hidden,
    // style 58 still adds its helmet, while 0, 11 and 12 add nothing.
    if (style_rig >= 0 && (!style_table[uint32_t(style)].needs_free_head || look->is_hat_visible()))
        out[n++] = uint32_t(style_rig);
    n = append_hair_rigs(*look, out, n);
    if (look->is_glasses_visible())
        out[n++] = character::rig_glasses;
    if (look->is_mask_visible())
        out[n++] = character::rig_mask;
    return n;
}

uint32_t character_menu_drawn_rigs(const character_appearance* look, bool hat_loaded,
                                   uint32_t (&out)[character::rig_count])
{
    uint32_t n = 0;
    // Unlike the world list, the body is added here without asking the look.
    out[n++] = character::rig_body;
    if (look == nullptr)
        return n;
    if (look->is_hat_visible())
    {
        out[n++] = character::rig_hat;
        // The hat row counts only once the hat is loaded. Until then row 11 does not hold the
        // headset back, so a style of 11 still shows one.
        const bool hat_is_headset =
            hat_loaded && (look->hat_mesh == hat_row_headset_male || look->hat_mesh == hat_row_headset_female);
        if (look->hat_mesh_override == style_headset && !hat_is_headset)
            out[n++] = uint32_t(rig_headset);
    }
    return append_hair_rigs(*look, out, n);
}

uint32_t character_hand_tint(const character_appearance& look, bool clothing_loaded)
{
    mm_color8 tint = look.color_skin;
    const int32_t outfit = look.special_outfit_mesh;
    // Outfits are numbered from 1 and the table from 0. Outfits 7 and 8 have alpha 0 and keep the
    // skin colour, as does a number outside 1 to 12.
    if (outfit >= 1 && outfit <= 12 && outfit_gloves[outfit - 1].a != 0)
        tint = outfit_gloves[outfit - 1];
    // Runs after the gloves, so a costume colour replaces a glove colour when both apply.
    if (clothing_loaded)
    {
        switch (look.clothing_mesh)
        {
        case 17:
        case 18:
            tint = {159, 166, 122, 255};
            break;
        case 19:
        case 20:
            tint = {0, 0, 0, 255};
            break;
        case 21:
        case 22:
            tint = {247, 247, 247, 255};
            break;
        default:
            break;
        }
    }
    return math_color8_to_u32(tint);
}

float character_clothing_glow(int32_t clothing, bool late_october, double milliseconds, uint32_t phase)
{
    // Tested before the date, so these two glow steadily all year.
    if (clothing == 19 || clothing == 20)
        return 0.5f;
    if ((clothing == 5 || clothing == 13) && late_october)
    {
        // The sine is moved into 0 to 1 and repeats about every 6.3 seconds; each step of phase
        // shifts it by one radian. The fourth power below turns a half-way 0.5 into 0.0625, so the
        // glow stays low for much of the cycle and peaks briefly.
        const double pulse = (std::sin(0.001 * milliseconds + double(phase)) + 1.0) * 0.5;
        return float(pulse * pulse * pulse * pulse);
    }
    return 0.0f;
}
