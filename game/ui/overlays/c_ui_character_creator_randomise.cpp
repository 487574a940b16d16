/*
 * Fills an appearance with random choices, drawing styles from the values the panel's rows offer
 * and colours from the character colour table. The gender is read, not drawn, and decides which of
 * the paired rows are used. Only the appearance passed in changes; the controls keep showing the
 * old one until set_appearance is called with the result.
 */
#include "game/ui/overlays/c_ui_character_creator.h"

#include "engine/foundation/mm_random.h"
#include "game/data/character_colors.h"

namespace
{

// A random option of a row as the appearance stores it; the row's first option for `first`;
// the stored value stays when the row offers nothing.
template <class T>
void draw_option(const c_ui_element_named_dropdown_list<T>* row, int32_t& stored, bool first = false)
{
    if (row == nullptr || row->picker == nullptr || row->picker->values.empty())
        return;
    const mm_queue<T>& values = row->picker->values;
    // The bound is passed as a uint16_t, so the count is capped at 65535; 65536 would wrap to 0.
    const uint32_t count = values.size() < 0xffff ? values.size() : 0xffff;
    const uint32_t index = first ? 0 : math_random_int(0, uint16_t(count));
    stored = int32_t(values.get(index));
}

void draw_color(const mm_queue<mm_color8>& colors, mm_color8& stored)
{
    if (colors.empty())
        return;
    const uint32_t count = colors.size() < 0xffff ? colors.size() : 0xffff;
    stored = colors.get(math_random_int(0, uint16_t(count)));
}

} // namespace

void c_ui_character_creator::randomise_appearance(character_appearance& appearance) const
{
    const bool male = appearance.is_male;
    draw_option(male ? shirt_row_male : shirt_row_female, appearance.chest_style);
    // Even odds of wearing random head items or none of them (each list's first entry).
    const bool bare_head = math_random_int(0, 2) == 0;
    // One draw decides for hat, glasses and mask together, so they are either all drawn at random
    // or all set to their list's first entry. The clothing item below does not depend on it.
    draw_option(male ? hat_row_male : hat_row_female, appearance.hat_mesh, bare_head);
    draw_option(male ? glasses_row_male : glasses_row_female, appearance.glasses_mesh, bare_head);
    draw_option(male ? mask_row_male : mask_row_female, appearance.mask_mesh, bare_head);
    draw_option(male ? clothes_row_male : clothes_row_female, appearance.clothing_mesh);
    draw_option(male ? hair_row_male : hair_row_female, appearance.hair_mesh);
    // For a female appearance the three facial-hair values keep what they held before.
    if (male)
    {
        draw_option(eyebrows_row, appearance.upper_mesh);
        draw_option(moustache_row, appearance.mid_mesh);
        draw_option(beard_row, appearance.lower_mesh);
    }
    draw_option(trousers_row, appearance.leg_style);
    draw_option(shoes_row, appearance.feet_style);

    // Each colour is drawn on its own, so two garments sharing the clothing palette can still
    // differ. An empty palette leaves the stored colour as it was.
    const character_colors& colors = character_colors_get();
    draw_color(colors.hair_colors, appearance.color_mesh_hair);
    draw_color(colors.clothing_colors, appearance.color_mesh_hat);
    draw_color(colors.clothing_colors, appearance.color_glasses);
    draw_color(colors.clothing_colors, appearance.color_mesh_mask);
    draw_color(colors.clothing_colors, appearance.color_mesh_clothing);
    draw_color(colors.clothing_colors, appearance.color_base_top);
    draw_color(colors.clothing_colors, appearance.color_base_legs);
    draw_color(colors.clothing_colors, appearance.color_base_feet);
    draw_color(colors.skin_colors, appearance.color_skin);
    // Comes last, once all the colours above have their new values.
    appearance.update_region_colours();
}
