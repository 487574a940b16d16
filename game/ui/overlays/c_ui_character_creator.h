#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_selector.h"
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "game/data/character_appearance.h"
#include "game/ui/overlays/appearance_dropdown_lists.h"

#include <cstdint>

class c_ui_color_button;
class c_ui_color_picker;
class c_ui_element_point_button;
class c_ui_element_rounded_rectangle;

// The character-editor's panel: gender, skin, hair and facial hair, base clothes and extra
// items, each with its colour, on four pages, plus Exit, Reset, Randomise and Complete. It
// holds no game logic: every control pushes its UI command and the character-editor state
// reads the control back, changes the appearance and shows it again with set_appearance.
// The colour buttons' picker is built here, hidden, with the three palettes of the
// character colour table. Main thread only.
class c_ui_character_creator : public c_ui_element_composite_ext
{
public:
    // The UI commands of the controls, in member order, with the character editor's values.
    struct command_codes
    {
        int32_t gender = 8;
        int32_t hair = 9;
        int32_t eyebrows = 10;
        int32_t moustache = 11;
        int32_t beard = 12;
        int32_t shirt = 13;
        int32_t trousers = 14;
        int32_t shoes = 15;
        int32_t hat = 16;
        int32_t glasses = 18;
        int32_t mask = 19;
        int32_t clothes = 17;
        int32_t skin_color = 29;
        int32_t hair_color = 30;
        int32_t shirt_color = 31;
        int32_t trouser_color = 32;
        int32_t shoe_color = 33;
        int32_t hat_color = 35;
        int32_t glasses_color = 36;
        int32_t mask_color = 37;
        int32_t clothing_color = 34;
        // The picker's Cancel.
        int32_t color_picker = 5;
        int32_t exit = 1;
        int32_t complete = 2;
        int32_t reset = 3;
        int32_t randomise = 4;
        int32_t page_selector = 6;
    };

    // The colour buttons, in member order.
    enum e_color_button : uint32_t
    {
        color_button_skin,
        color_button_hair,
        color_button_shirt,
        color_button_trousers,
        color_button_shoes,
        color_button_hat,
        color_button_glasses,
        color_button_mask,
        color_button_clothing,
        color_button_count,
    };
    static constexpr uint32_t page_count = 4;

    c_ui_color_picker* color_picker = nullptr;
    c_ui_element_composite_ext* root = nullptr;
    c_ui_element_rounded_rectangle* background = nullptr;
    // "Character", "Hair", "Base Clothes", "Extra Clothes".
    c_ui_element_composite_ext* pages[page_count] = {};
    c_ui_element_selector<unsigned int>* page_selector = nullptr;
    c_ui_element_point_button* complete_button = nullptr;
    c_ui_element_point_button* exit_button = nullptr;
    c_ui_element_point_button* reset_button = nullptr;
    c_ui_element_point_button* randomise_button = nullptr;
    // 1 male, 0 female.
    c_ui_element_named_selector<unsigned int>* gender_row = nullptr;
    c_ui_element_named_dropdown_list<e_hair_mesh>* hair_row_male = nullptr;
    c_ui_element_named_dropdown_list<e_hair_mesh>* hair_row_female = nullptr;
    // The facial-hair rows are male only.
    c_ui_element_named_dropdown_list<e_face_upper_mesh>* eyebrows_row = nullptr;
    c_ui_element_named_dropdown_list<e_face_mid_mesh>* moustache_row = nullptr;
    c_ui_element_named_dropdown_list<e_face_lower_mesh>* beard_row = nullptr;
    c_ui_element_named_dropdown_list<e_shirt_style>* shirt_row_male = nullptr;
    c_ui_element_named_dropdown_list<e_shirt_style>* shirt_row_female = nullptr;
    // Trousers and shoes are one row for both genders.
    c_ui_element_named_dropdown_list<e_trouser_style>* trousers_row = nullptr;
    c_ui_element_named_dropdown_list<e_shoe_style>* shoes_row = nullptr;
    c_ui_element_named_dropdown_list<e_hat_mesh>* hat_row_male = nullptr;
    c_ui_element_named_dropdown_list<e_hat_mesh>* hat_row_female = nullptr;
    c_ui_element_named_dropdown_list<e_glasses_mesh>* glasses_row_male = nullptr;
    c_ui_element_named_dropdown_list<e_glasses_mesh>* glasses_row_female = nullptr;
    c_ui_element_named_dropdown_list<e_mask_mesh>* mask_row_male = nullptr;
    c_ui_element_named_dropdown_list<e_mask_mesh>* mask_row_female = nullptr;
    c_ui_element_named_dropdown_list<e_clothing_mesh>* clothes_row_male = nullptr;
    c_ui_element_named_dropdown_list<e_clothing_mesh>* clothes_row_female = nullptr;
    c_ui_color_button* color_buttons[color_button_count] = {};
    command_codes commands;
    // The appearance last given to set_appearance.
    character_appearance shown_appearance;

    // An empty box at the centre of its parent, without background.
    explicit c_ui_character_creator(const command_codes& codes);

    // Builds the panel once, when the owner adds it.
    void init(mm_ui_context& ctx) override;

    // Shows an appearance in every control: the gender, the values each row offers (others
    // leave the row as it was), the rows of the gender and the colours.
    void set_appearance(mm_ui_context& ctx, const character_appearance& appearance);
    // No colour button is marked as being edited.
    void deselect_color_buttons(mm_ui_context& ctx);
    // Shows exactly the page the page selector holds.
    void show_selected_page();

    // The picker's part of the character editor's colour editing. Opening for a colour
    // button: the picker shows, pushes the button's Apply code (20 to 28) on Apply, starts
    // from the present colour (also the replaced one), shows the sections for that colour
    // (only the skin tones for the skin, everything else for the others), and only that
    // button is marked.
    void open_color_picker(mm_ui_context& ctx, e_color_button button, uint32_t present_colour);
    // Apply: hides the picker, records the colour among the recent ones, unmarks the buttons
    // and gives the picked colour.
    uint32_t apply_color_picker(mm_ui_context& ctx);
    // Cancel: hides the picker, unmarks the buttons and gives the colour it replaced.
    uint32_t cancel_color_picker(mm_ui_context& ctx);
    // The Apply code of a colour button.
    static int32_t color_apply_code(e_color_button button);
};
