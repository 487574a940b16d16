/*
 * Lets the game states drive the character creator by command codes instead of by widget. A row
 * code goes through with_row, which finds the matching row, picks the male or female variant where
 * there are two, and runs a callback on its value picker. A colour answer code goes through
 * button_of, which turns it into an index into the panel's colour buttons. Opening the colour
 * picker ties it to one of those buttons; applying or cancelling ends that, and the current colour
 * can be read while the picker is visible.
 */
#include "game/ui/c_game_state_menus_ui.h"

#include "engine/foundation/image/mm_color8.h"
#include "game/ui/overlays/c_ui_character_creator.h"
#include "game/ui/overlays/c_ui_color_button.h"
#include "game/ui/overlays/c_ui_color_picker.h"

namespace
{

// The cast is unchecked: panel must be the element make_character_creator returned.
c_ui_character_creator& creator_of(mm_ui_element& panel)
{
    return static_cast<c_ui_character_creator&>(panel);
}

// Runs `use` on the value picker of the row that queues `code` (the row of the body type
// where the two genders have one each); false when no row queues it.
template <class F>
bool with_row(c_ui_character_creator& c, uint32_t code, bool male, F&& use)
{
    // Generic over the row type, so rows with different picker types share one path. It calls use
    // at most once, and reports false without calling it when the row or its picker was not built.
    const auto on = [&](auto* row) {
        if (row == nullptr || row->picker == nullptr)
            return false;
        use(*row->picker);
        return true;
    };
    const c_ui_character_creator::command_codes& k = c.commands;
    // The codes are stored signed but asked for unsigned, so the stored one is converted before
    // comparing; a stored -1 would match 4294967295.
    const auto is = [code](int32_t own) { return code == uint32_t(own); };
    // The tests run in order and the first match returns, so if two rows were given the same code
    // only the earlier one could be reached. The male flag matters just for rows that come in two
    // variants; for the others it is ignored.
    if (is(k.gender))
        return on(c.gender_row);
    if (is(k.hair))
        return on(male ? c.hair_row_male : c.hair_row_female);
    if (is(k.eyebrows))
        return on(c.eyebrows_row);
    if (is(k.moustache))
        return on(c.moustache_row);
    if (is(k.beard))
        return on(c.beard_row);
    if (is(k.shirt))
        return on(male ? c.shirt_row_male : c.shirt_row_female);
    if (is(k.trousers))
        return on(c.trousers_row);
    if (is(k.shoes))
        return on(c.shoes_row);
    if (is(k.hat))
        return on(male ? c.hat_row_male : c.hat_row_female);
    if (is(k.glasses))
        return on(male ? c.glasses_row_male : c.glasses_row_female);
    if (is(k.mask))
        return on(male ? c.mask_row_male : c.mask_row_female);
    if (is(k.clothes))
        return on(male ? c.clothes_row_male : c.clothes_row_female);
    return false;
}

// The colour button whose picker answers with `answer_code`; the count for none.
c_ui_character_creator::e_color_button button_of(uint32_t answer_code)
{
    for (uint32_t i = 0; i < c_ui_character_creator::color_button_count; ++i)
    {
        const auto button = c_ui_character_creator::e_color_button(i);
        if (uint32_t(c_ui_character_creator::color_apply_code(button)) == answer_code)
            return button;
    }
    // The count is one past the last valid index, so callers must compare against it before using
    // the result to index color_buttons.
    return c_ui_character_creator::color_button_count;
}

} // namespace

mm_ui_element* c_game_state_menus_ui::make_character_creator(mm_ui_context& ctx, mm_ui_element_composite& parent,
                                                             const int32_t (&codes)[27])
{
    // The codes are matched to the fields of command_codes purely by position. Reordering those
    // fields, or the caller's array, would silently tie rows and buttons to the wrong commands.
    const c_ui_character_creator::command_codes k{
        codes[0],  codes[1],  codes[2],  codes[3],  codes[4],  codes[5],  codes[6],  codes[7],  codes[8],
        codes[9],  codes[10], codes[11], codes[12], codes[13], codes[14], codes[15], codes[16], codes[17],
        codes[18], codes[19], codes[20], codes[21], codes[22], codes[23], codes[24], codes[25], codes[26]};
    return parent.add_leaf_child(ctx, new c_ui_character_creator(k));
}

void c_game_state_menus_ui::character_creator_set_appearance(mm_ui_context& ctx, mm_ui_element& panel,
                                                             const character_appearance& appearance)
{
    creator_of(panel).set_appearance(ctx, appearance);
}

bool c_game_state_menus_ui::character_creator_row_value(mm_ui_element& panel, uint32_t code, bool male,
                                                        int32_t& value)
{
    // Tracked apart from with_row's own result, which is true for a row that exists but has an
    // empty list. Such a row has no value to read, so offered stays false and the caller's value
    // is left untouched.
    bool offered = false;
    with_row(creator_of(panel), code, male, [&](const auto& picker) {
        offered = !picker.values.empty();
        if (offered)
            value = int32_t(picker.get_value());
    });
    return offered;
}

void c_game_state_menus_ui::character_creator_row_options(mm_ui_element& panel, uint32_t code, bool male,
                                                          mm_queue<int32_t>& options)
{
    // Options are appended in the picker's order and the queue is not cleared first, so a caller
    // wanting only this row's options must pass an empty one. An unknown code appends nothing.
    with_row(creator_of(panel), code, male, [&](const auto& picker) {
        for (uint32_t i = 0; i < picker.values.size(); ++i)
            options.push_back(int32_t(picker.values.get(i)));
    });
}

uint32_t c_game_state_menus_ui::character_creator_page(mm_ui_element& panel)
{
    const c_ui_character_creator& c = creator_of(panel);
    // A panel without a page selector reports page 0.
    return c.page_selector != nullptr ? c.page_selector->get_value() : 0u;
}

void c_game_state_menus_ui::character_creator_show_page(mm_ui_context&, mm_ui_element& panel, uint32_t page)
{
    c_ui_character_creator& c = creator_of(panel);
    // The selector is set only when it differs from the requested page, but the page is shown
    // again either way, so a repeated request for the current page still refreshes what is
    // visible.
    if (c.page_selector != nullptr && c.page_selector->get_value() != page)
        c.page_selector->set_value(page, true);
    c.show_selected_page();
}

void c_game_state_menus_ui::character_creator_set_colour(mm_ui_context&, mm_ui_element& panel, uint32_t answer_code,
                                                         mm_color8 colour)
{
    c_ui_character_creator& c = creator_of(panel);
    const auto button = button_of(answer_code);
    // The range test has to come first: for an unknown code button equals the count, and indexing
    // with it would read past the buttons.
    if (button < c_ui_character_creator::color_button_count && c.color_buttons[button] != nullptr)
        c.color_buttons[button]->set_color(math_color8_to_u32(colour));
}

void c_game_state_menus_ui::character_creator_open_picker(mm_ui_context& ctx, mm_ui_element& panel,
                                                          uint32_t answer_code, mm_color8 colour, bool skin_palette)
{
    c_ui_character_creator& c = creator_of(panel);
    const auto button = button_of(answer_code);
    // Both conditions are checked before anything changes, so an unknown answer code or a missing
    // picker leaves the panel exactly as it was.
    if (button >= c_ui_character_creator::color_button_count || c.color_picker == nullptr)
        return;
    c.open_color_picker(ctx, button, math_color8_to_u32(colour));
    // The caller names the palette; the skin button asks for the skin tones alone.
    const uint32_t mask =
        skin_palette ? c_ui_color_picker::section_preset_1 : ~c_ui_color_picker::section_preset_1;
    // The two masks are complements: the skin palette selects the one section_preset_1 bit, and
    // any other colour selects all bits except that one. Sections are laid out again only when the
    // mask differs from the last opening, and the field is stored first because set_sections is
    // not given the mask as an argument.
    if (c.color_picker->section_mask != mask)
    {
        c.color_picker->section_mask = mask;
        c.color_picker->set_sections(ctx);
    }
}

void c_game_state_menus_ui::character_creator_close_picker(mm_ui_context& ctx, mm_ui_element& panel)
{
    creator_of(panel).cancel_color_picker(ctx);
}

bool c_game_state_menus_ui::character_creator_apply_picker(mm_ui_context& ctx, mm_ui_element& panel,
                                                           mm_color8& colour)
{
    c_ui_character_creator& c = creator_of(panel);
    if (c.color_picker == nullptr)
        return false;
    // The colour comes from the value apply_color_picker returns, packed in one word. On the false
    // path above, colour keeps whatever the caller had in it.
    colour = math_color8_from_u32(c.apply_color_picker(ctx));
    return true;
}

bool c_game_state_menus_ui::character_creator_picker_colour(mm_ui_element& panel, mm_color8& colour)
{
    const c_ui_character_creator& c = creator_of(panel);
    // A hidden picker still holds a current_color, so visibility is tested to keep a stale colour
    // from being reported as a live one.
    if (c.color_picker == nullptr || c.color_picker->visible == 0)
        return false;
    colour = math_color8_from_u32(c.color_picker->current_color);
    return true;
}

bool c_game_state_menus_ui::character_creator_is_over_scroll_area(mm_ui_element& panel, const mm_platform_cursor&)
{
    // Only an open option list scrolls, and while open it takes the pointer wherever it is.
    bool open = false;
    c_ui_character_creator& c = creator_of(panel);
    // The body type is not passed in, so both variants of each row are asked: 11 codes twice, 22
    // lookups. Rows shared by both are visited twice, which is harmless because the results are
    // only OR-ed together.
    for (bool male : {true, false})
        for (int32_t code : {c.commands.hair, c.commands.eyebrows, c.commands.moustache, c.commands.beard,
                             c.commands.shirt, c.commands.trousers, c.commands.shoes, c.commands.hat,
                             c.commands.glasses, c.commands.mask, c.commands.clothes})
            with_row(c, uint32_t(code), male, [&](const auto& picker) {
                // Picker types without an is_open method compile to an empty callback here and so
                // count as closed. Without this test, one such type would stop the whole loop from
                // compiling.
                if constexpr (requires { picker.is_open(); })
                    open = open || picker.is_open();
            });
    return open;
}
