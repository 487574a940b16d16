/*
 * Builds the character creator's panel and keeps its widgets in step with a given appearance. init
 * creates the widgets first, then fills their options and palettes, because the filling goes
 * through the stored pointers. After that set_appearance pushes values one way, from the
 * appearance into rows and colour buttons, while choices made by the player leave as the command
 * codes handed to the constructor. Rows for the two genders overlap and are switched by
 * visibility, as are the pages.
 */
#include "game/ui/overlays/c_ui_character_creator.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/data/character_colors.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/overlays/appearance_option_lists.h"
#include "game/ui/overlays/c_ui_color_button.h"
#include "game/ui/overlays/c_ui_color_picker.h"

namespace
{

const mm_color8 panel_color = math_color8_from_u32(0xeb141616);
const mm_color8 separator_color = math_color8_from_u32(0xff4f5152);

// Rows and their colour buttons stand in these lines of a page; a button sits a little
// lower than its row.
constexpr float row_y[] = {0.45f, 0.275f, 0.1f, -0.075f};
constexpr float button_drop = 0.045f;

// The line indexes row_y directly, so it must be 0 to 3. The page takes the new row as a child,
// and the returned pointer is kept so that later calls can fill, select or hide it.
template <class T>
c_ui_element_named_dropdown_list<T>* add_row(mm_ui_context& ctx, c_ui_element_composite_ext* page, uint32_t line,
                                             uint32_t text_id, int32_t code)
{
    return page->add_child(ctx, new c_ui_element_named_dropdown_list<T>(-1.25f, row_y[line], 0.5f, 0.15f, 1,
                                                                        localisation_get_text(text_id),
                                                                        uint32_t(code)));
}

c_ui_color_button* add_color_button(mm_ui_context& ctx, c_ui_element_composite_ext* page, uint32_t line,
                                    uint32_t text_id, int32_t code)
{
    auto* button = new c_ui_color_button(-0.9f, row_y[line] - button_drop, 0.14f, 0.14f, 1, mm_color8{});
    // The button starts out white and gets its real colour when set_appearance runs. Like add_row,
    // this needs a line from 0 to 3.
    button->color = 0xffffffff;
    button->label = localisation_get_text(text_id);
    button->command = uint32_t(code);
    return page->add_child(ctx, button);
}

// Appends one option per entry in table order, so the row and its picker must already exist. The
// season flags are read during this call, so a season that starts later does not change a row
// already filled. With the hat table, Beanie is added as value 1 for male and 14 for female.
template <class T>
void fill_row(mm_ui_context& ctx, c_ui_element_named_dropdown_list<T>* row, e_appearance_row kind, bool male)
{
    for (const appearance_option_entry& e : appearance_options_build(kind, male, game_settings_get_season_flags))
        row->picker->add_option(ctx, T(e.value), localisation_get_text(e.text_id));
}

// A value the appearance stores, as the row's type; a negative one (nothing chosen) is a
// number no row offers.
template <class T>
void select_value(mm_ui_context& ctx, c_ui_element_named_dropdown_list<T>* row, int32_t value)
{
    // The null checks let set_appearance run before init without effect on the rows. A stored -1
    // passes through uint32_t as 4294967295 on its way to T.
    if (row != nullptr && row->picker != nullptr)
        row->picker->set_value(ctx, T(uint32_t(value)));
}

// The palette box takes packed 32-bit colours, so each entry is converted; the queue's order
// becomes the order in which they are added.
void fill_palette(mm_ui_context& ctx, c_ui_color_picker::paint_box* box, const mm_queue<mm_color8>& colors)
{
    for (const mm_color8& c : colors)
        box->add_palette_color(ctx, math_color8_to_u32(c));
}

} // namespace

// Creates no widgets, so the widget pointers are of use only after init. The codes are needed by
// then, as init hands them to the widgets it makes.
c_ui_character_creator::c_ui_character_creator(const command_codes& codes)
    : c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, 4, mm_color8{}), commands(codes)
{
}

// Meant to run once: a second call would add another set of children and overwrite the pointers to
// the first.
void c_ui_character_creator::init(mm_ui_context& ctx)
{
    // Carries the panel, the icon buttons, the page selector and the pages. The colour picker is
    // added to this element instead, so it does not depend on root.
    root = add_child(ctx, new c_ui_element_composite_ext(0.3f, 0.0f, 0.0f, 0.0f, 3, mm_color8{}));
    color_picker = add_child(ctx, new c_ui_color_picker(-0.42f, 0.8f, uint32_t(commands.color_picker)));
    color_picker->set_visible(false);
    background = root->add_child(ctx, new c_ui_element_rounded_rectangle(-1.2f, 0.8f, 0.9f, 1.35f, 1, panel_color,
                                                                         mm_string("main_ui_circle")));

    // The four buttons stand 0.16 apart and are 0.14 across, which leaves 0.02 between neighbours;
    // a larger size needs new x values below.
    const auto icon_button = [&](const char* sprite, uint32_t text_id, float x, int32_t code) {
        return root->add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 1, x, -0.35f, mm_string(sprite),
                                                                     localisation_get_text(text_id), 0, uint32_t(code),
                                                                     0.42f, 0.14f));
    };
    exit_button = icon_button("action_cross", 1032, -1.44f, commands.exit);
    reset_button = icon_button("undo", 557, -1.28f, commands.reset);
    randomise_button = icon_button("orbit", 1033, -1.12f, commands.randomise);
    complete_button = icon_button("action_tick", 1034, -0.96f, commands.complete);

    page_selector = root->add_child(
        ctx, new c_ui_element_selector<unsigned int>(-1.2f, 0.75f, 0.6f, 0.15f, 1, uint32_t(commands.page_selector)));
    root->add_child(ctx, new c_ui_element_rectangle(-1.2f, 0.53f, 0.8f, 0.0025f, 1, separator_color));
    // Looping by reference stores each new page in the array itself. The pages all share one
    // origin and would draw over each other, so show_selected_page later leaves at most one
    // visible. They must exist before the rows below are added.
    for (c_ui_element_composite_ext*& page : pages)
        page = root->add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, 4, mm_color8{}));

    // Rows of the two genders of one kind share their place; set_appearance shows one.
    c_ui_element_composite_ext* page = pages[0];
    gender_row = page->add_child(ctx, new c_ui_element_named_selector<unsigned int>(
                                          -1.25f, row_y[0], 0.5f, 0.15f, 1, localisation_get_text(1035),
                                          uint32_t(commands.gender)));
    color_buttons[color_button_skin] = add_color_button(ctx, page, 0, 1036, commands.skin_color);

    page = pages[1];
    // Both hair rows send the same command, so the code alone does not tell which gender's row was
    // used.
    hair_row_male = add_row<e_hair_mesh>(ctx, page, 0, 1037, commands.hair);
    hair_row_female = add_row<e_hair_mesh>(ctx, page, 0, 1037, commands.hair);
    color_buttons[color_button_hair] = add_color_button(ctx, page, 0, 1038, commands.hair_color);
    // The three face rows have no female twin, because their option tables hold no female values.
    eyebrows_row = add_row<e_face_upper_mesh>(ctx, page, 1, 1039, commands.eyebrows);
    moustache_row = add_row<e_face_mid_mesh>(ctx, page, 2, 1040, commands.moustache);
    beard_row = add_row<e_face_lower_mesh>(ctx, page, 3, 1041, commands.beard);

    page = pages[2];
    shirt_row_male = add_row<e_shirt_style>(ctx, page, 0, 1042, commands.shirt);
    shirt_row_female = add_row<e_shirt_style>(ctx, page, 0, 1042, commands.shirt);
    color_buttons[color_button_shirt] = add_color_button(ctx, page, 0, 1043, commands.shirt_color);
    // One row serves both genders, as the trouser and shoe tables give the same value in both
    // columns.
    trousers_row = add_row<e_trouser_style>(ctx, page, 1, 1044, commands.trousers);
    color_buttons[color_button_trousers] = add_color_button(ctx, page, 1, 1045, commands.trouser_color);
    shoes_row = add_row<e_shoe_style>(ctx, page, 2, 1046, commands.shoes);
    color_buttons[color_button_shoes] = add_color_button(ctx, page, 2, 1047, commands.shoe_color);

    page = pages[3];
    hat_row_male = add_row<e_hat_mesh>(ctx, page, 0, 1048, commands.hat);
    hat_row_female = add_row<e_hat_mesh>(ctx, page, 0, 1048, commands.hat);
    color_buttons[color_button_hat] = add_color_button(ctx, page, 0, 1049, commands.hat_color);
    glasses_row_male = add_row<e_glasses_mesh>(ctx, page, 1, 1050, commands.glasses);
    glasses_row_female = add_row<e_glasses_mesh>(ctx, page, 1, 1050, commands.glasses);
    color_buttons[color_button_glasses] = add_color_button(ctx, page, 1, 1051, commands.glasses_color);
    mask_row_male = add_row<e_mask_mesh>(ctx, page, 2, 1052, commands.mask);
    mask_row_female = add_row<e_mask_mesh>(ctx, page, 2, 1052, commands.mask);
    color_buttons[color_button_mask] = add_color_button(ctx, page, 2, 1053, commands.mask_color);
    clothes_row_male = add_row<e_clothing_mesh>(ctx, page, 3, 1054, commands.clothes);
    clothes_row_female = add_row<e_clothing_mesh>(ctx, page, 3, 1054, commands.clothes);
    color_buttons[color_button_clothing] = add_color_button(ctx, page, 3, 1055, commands.clothing_color);

    // Label ids run on from 1056, so page 3 uses 1059. A fifth page would take 1060, which already
    // labels a gender option below.
    for (uint32_t i = 0; i < page_count; ++i)
        page_selector->add_option(ctx, i, localisation_get_text(1056 + i));
    // The numbers must agree with set_appearance, which selects 1 for male and 0 for female.
    gender_row->picker->add_option(ctx, 1u, localisation_get_text(1060));
    gender_row->picker->add_option(ctx, 0u, localisation_get_text(1061));
    fill_row(ctx, hair_row_male, appearance_row_hair, true);
    fill_row(ctx, hair_row_female, appearance_row_hair, false);
    // Passing false for eyebrows, moustache or beard would leave the row empty, since
    // appearance_options_build skips negative values.
    fill_row(ctx, eyebrows_row, appearance_row_eyebrows, true);
    fill_row(ctx, moustache_row, appearance_row_moustache, true);
    fill_row(ctx, beard_row, appearance_row_beard, true);
    fill_row(ctx, shirt_row_male, appearance_row_shirt, true);
    fill_row(ctx, shirt_row_female, appearance_row_shirt, false);
    // Filling with the male column is enough for trousers and shoes: Shorts is 0 in both columns,
    // Trousers 1 and High Waist 2.
    fill_row(ctx, trousers_row, appearance_row_trousers, true);
    fill_row(ctx, shoes_row, appearance_row_shoes, true);
    fill_row(ctx, hat_row_male, appearance_row_hat, true);
    fill_row(ctx, hat_row_female, appearance_row_hat, false);
    fill_row(ctx, glasses_row_male, appearance_row_glasses, true);
    fill_row(ctx, glasses_row_female, appearance_row_glasses, false);
    fill_row(ctx, mask_row_male, appearance_row_mask, true);
    fill_row(ctx, mask_row_female, appearance_row_mask, false);
    fill_row(ctx, clothes_row_male, appearance_row_clothes, true);
    fill_row(ctx, clothes_row_female, appearance_row_clothes, false);

    // Runs after the page options are added, so the selector has its choices before its value is
    // read.
    show_selected_page();

    const character_colors& colors = character_colors_get();
    // The box numbers do not follow the order of these calls: skin goes to box 1, hair to 2 and
    // clothing to 3. Swapping them would offer the wrong presets for a colour.
    fill_palette(ctx, color_picker->preset_box_2, colors.hair_colors);
    fill_palette(ctx, color_picker->preset_box_1, colors.skin_colors);
    fill_palette(ctx, color_picker->preset_box_3, colors.clothing_colors);
}

// Copies the appearance, then refreshes every row, the rows' visibility and the colour buttons
// from it. Missing widgets are skipped, so a call before init only records the appearance; init
// does not apply it afterwards, and the call has to be repeated.
void c_ui_character_creator::set_appearance(mm_ui_context& ctx, const character_appearance& appearance)
{
    shown_appearance.assign(appearance);
    const bool male = appearance.is_male;
    if (gender_row != nullptr && gender_row->picker != nullptr)
        gender_row->picker->set_value(male ? 1u : 0u, true);

    // Both genders' rows receive the same number, although it may belong to only one list. Hat 14
    // is the female Beanie and no male entry, so the male row gets a value it does not offer, but
    // that row is hidden for a female appearance.
    select_value(ctx, hair_row_male, appearance.hair_mesh);
    select_value(ctx, hair_row_female, appearance.hair_mesh);
    select_value(ctx, eyebrows_row, appearance.upper_mesh);
    select_value(ctx, moustache_row, appearance.mid_mesh);
    select_value(ctx, beard_row, appearance.lower_mesh);
    select_value(ctx, hat_row_male, appearance.hat_mesh);
    select_value(ctx, hat_row_female, appearance.hat_mesh);
    select_value(ctx, glasses_row_male, appearance.glasses_mesh);
    select_value(ctx, glasses_row_female, appearance.glasses_mesh);
    select_value(ctx, mask_row_male, appearance.mask_mesh);
    select_value(ctx, mask_row_female, appearance.mask_mesh);
    select_value(ctx, clothes_row_male, appearance.clothing_mesh);
    select_value(ctx, clothes_row_female, appearance.clothing_mesh);
    select_value(ctx, shirt_row_male, appearance.chest_style);
    select_value(ctx, shirt_row_female, appearance.chest_style);
    select_value(ctx, trousers_row, appearance.leg_style);
    select_value(ctx, shoes_row, appearance.feet_style);

    // Gender, trousers and shoes are left out because they stay visible for both genders.
    c_ui_element_composite_ext* const male_rows[] = {hair_row_male, eyebrows_row,     moustache_row,
                                                     beard_row,     shirt_row_male,   hat_row_male,
                                                     glasses_row_male, mask_row_male, clothes_row_male};
    c_ui_element_composite_ext* const female_rows[] = {hair_row_female,    shirt_row_female, hat_row_female,
                                                       glasses_row_female, mask_row_female,  clothes_row_female};
    for (c_ui_element_composite_ext* row : male_rows)
        if (row != nullptr)
            row->set_visible(male);
    for (c_ui_element_composite_ext* row : female_rows)
        if (row != nullptr)
            row->set_visible(!male);

    // The position in this array selects the button, so the order must match the color_button_
    // constants. Two entries swapped would show, say, the hat's colour on the glasses button.
    const mm_color8 shown[color_button_count] = {
        appearance.color_skin,       appearance.color_mesh_hair, appearance.color_base_top,
        appearance.color_base_legs,  appearance.color_base_feet, appearance.color_mesh_hat,
        appearance.color_glasses,    appearance.color_mesh_mask, appearance.color_mesh_clothing};
    for (uint32_t i = 0; i < color_button_count; ++i)
        if (color_buttons[i] != nullptr)
            color_buttons[i]->set_color(math_color8_to_u32(shown[i]));
}

// Clears every button rather than the last one chosen, so the caller need not know which was
// selected.
void c_ui_character_creator::deselect_color_buttons(mm_ui_context& ctx)
{
    for (c_ui_color_button* button : color_buttons)
        if (button != nullptr)
            button->set_selected(ctx, false);
}

// Has to be called again after the selector's value changes, as it only reads the value at that
// moment. Without a selector it falls back to page 0, and a value of page_count or more hides all
// pages.
void c_ui_character_creator::show_selected_page()
{
    const unsigned int selected = page_selector != nullptr ? page_selector->get_value() : 0u;
    for (uint32_t i = 0; i < page_count; ++i)
        if (pages[i] != nullptr)
            pages[i]->set_visible(i == selected);
}
