/*
 * Builds the general settings tab and moves values between its selectors and the stored settings.
 * init creates the headings and selectors, then populate fills the option lists and loads the
 * settings, so the two have to run in that order before the pickers are read. Values travel as one
 * `values` struct: of_settings and store convert it from and to the application data, current and
 * load_from_settings from and to the selectors. apply goes from selectors to settings to disk,
 * while has_changes compares the selectors with the values kept at the last load.
 */
#include "game/ui/settings/c_ui_main_menu_settings_view_general_tab.h"

#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

// Rows are 0.175 apart and a selector is 0.15 high, which leaves a gap of 0.025 between
// neighbours.
constexpr float selector_height = 0.15f;
constexpr float selector_spacing = 0.175f;

constexpr uint32_t text_show = 526;
constexpr uint32_t text_hide = 527;
constexpr uint32_t text_off = 1156;
constexpr uint32_t text_low = 496;
constexpr uint32_t text_medium = 497;
constexpr uint32_t text_high = 498;

// The palettes in the order the selector lists them.
constexpr e_accessibility_palette_preset palette_order[] = {
    accessibility_palette_classic, accessibility_palette_deuteranopia, accessibility_palette_protanopia,
    accessibility_palette_tritanopia, accessibility_palette_unambiguous};

// T is deduced from both the selector and the value, and the two have to agree. That is why
// callers write 0u for an unsigned selector, 0.0f for a float one and true or false for a bool
// one; a plain 0 for an unsigned selector would not compile.
template <class T>
void add(mm_ui_context& ctx, c_ui_element_named_selector<T>& selector, const T& value, uint32_t text)
{
    selector.picker->add_option(ctx, value, localisation_get_text(text));
}

} // namespace

// Explicit instantiations, which emit these templates' members in this translation unit. The same
// instantiation may be defined only once in the program, so another source file must not repeat
// these lines.
template class c_ui_element_selector<e_accessibility_palette_preset>;
template class c_ui_element_named_selector<e_accessibility_palette_preset>;
template class c_ui_element_named_selector<int>;

c_ui_main_menu_settings_view::general_tab::general_tab(float x_offset, float y_offset, float box_width,
                                                       float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {})
{
    fade.base_y = y_offset;
}

void c_ui_main_menu_settings_view::general_tab::init(mm_ui_context& ctx)
{
    const float w = width;
    // Four equal columns share the width left by three gaps of 0.2. With w = 3.0, c is (3.0 - 0.6)
    // * 0.25 = 0.6, the columns start at 0, 0.8, 1.6 and 2.4, and the last one ends at 3.0.
    const float c = (w - 0.6f) * 0.25f;
    title = add_child(ctx, new c_ui_element_heading(w, localisation_get_text(517), 0.0006f, 0.1f));
    title->y = -0.05f;
    const float y0 = -0.05f - title->height;

    // Addresses of the member pointers, so that the loop can fill them. The position in this array
    // is the column number and has to match heading_texts.
    c_ui_element_heading** headings[4] = {&hud_heading, &accessibility_heading, &physics_heading, &gameplay_heading};
    const uint32_t heading_texts[4] = {518, 2155, 2149, 2151};
    float below[4] = {};
    for (uint32_t i = 0; i < 4; ++i)
    {
        c_ui_element_heading* heading =
            add_child(ctx, new c_ui_element_heading(c, localisation_get_text(heading_texts[i]), 0.0005f, 0.05f));
        heading->x = float(i) * (c + 0.2f);
        heading->y = y0;
        *headings[i] = heading;
        below[i] = y0 - heading->height;
    }
    uint32_t rows[4] = {};
    auto place = [&](uint32_t column, auto* selector) {
        selector->x = float(column) * (c + 0.2f);
        // The post-increment places this selector and moves the column on to its next row: the
        // first lands at below[column], the second 0.175 lower, the third 0.35 lower. The order of
        // the place calls in a column is therefore the order on screen.
        selector->y = below[column] - float(rows[column]++) * selector_spacing;
        return add_child(ctx, selector);
    };
    // type_tag only carries the type, and its value is not used. The calls below pass the member
    // that is about to be assigned, which is still null on the first init, so it must not be
    // dereferenced here.
    auto make = [&](auto* type_tag, uint32_t text) {
        using selector_t = std::remove_pointer_t<decltype(type_tag)>;
        return new selector_t(0.0f, 0.0f, c, selector_height, 0, localisation_get_text(text), 0);
    };
    clock = place(0, make(clock, 520));
    player_names = place(0, make(player_names, 522));
    new_chat_messages = place(0, make(new_chat_messages, 523));
    keybind_hints = place(0, make(keybind_hints, 524));
    tooltip_detail = place(0, make(tooltip_detail, 525));
    color_palette = place(1, make(color_palette, 2153));
    blood_effects = place(1, make(blood_effects, 2154));
    particle_effects = place(1, make(particle_effects, 2346));
    physics_detail = place(2, make(physics_detail, 2150));
    wildlife = place(3, make(wildlife, 474));
    fish_spawn_rate = place(3, make(fish_spawn_rate, 2152));
}

void c_ui_main_menu_settings_view::general_tab::update(mm_platform& platform, mm_ui_context& ctx)
{
    fade.step(*this);
    set_alpha(ctx, fade.last_alpha);
    c_ui_element_composite_ext::update(platform, ctx);
}

// The widgets are listed by hand, and their pointers are null until init has set them. A widget
// added to the tab has to join one of these lists, or this method will not pass the alpha on to
// it.
void c_ui_main_menu_settings_view::general_tab::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    const uint8_t alpha = fade.combine(value);
    for (c_ui_element_composite_ext* part : {static_cast<c_ui_element_composite_ext*>(title), 
                                             static_cast<c_ui_element_composite_ext*>(hud_heading),
                                             static_cast<c_ui_element_composite_ext*>(accessibility_heading),
                                             static_cast<c_ui_element_composite_ext*>(physics_heading),
                                             static_cast<c_ui_element_composite_ext*>(gameplay_heading)})
        part->set_alpha(ctx, alpha);
    c_ui_element_composite_ext* selectors[] = {clock,         player_names,    new_chat_messages, keybind_hints,
                                               tooltip_detail, color_palette,  blood_effects,     particle_effects,
                                               physics_detail, wildlife,       fish_spawn_rate};
    for (c_ui_element_composite_ext* selector : selectors)
        selector->set_alpha(ctx, alpha);
}

void c_ui_main_menu_settings_view::general_tab::populate(mm_ui_context& ctx, c_application_data& data)
{
    for (c_ui_element_named_selector<bool>* flag : {clock, player_names, keybind_hints})
    {
        add(ctx, *flag, true, text_show);
        add(ctx, *flag, false, text_hide);
    }
    // The setting says whether chat is hidden, so "Show" stores false.
    add(ctx, *new_chat_messages, false, text_show);
    add(ctx, *new_chat_messages, true, text_hide);
    add(ctx, *tooltip_detail, 0u, text_off);
    add(ctx, *tooltip_detail, 1u, 1911);
    add(ctx, *tooltip_detail, 2u, 1910);
    for (e_accessibility_palette_preset palette : palette_order)
        color_palette->picker->add_option(ctx, palette, color_palettes_get_name(palette));
    // Blood counts downwards: 0 is High and 2 is Off, the reverse of fish_spawn_rate below, where
    // 0 is Off and 3 is High. These numbers are what gets stored, so renumbering them would change
    // the meaning of settings already saved.
    add(ctx, *blood_effects, 0, text_high);
    add(ctx, *blood_effects, 1, text_low);
    add(ctx, *blood_effects, 2, text_off);
    add(ctx, *particle_effects, 0, 2347);
    add(ctx, *particle_effects, 1, 2348);
    add(ctx, *physics_detail, 0.0f, 2156);
    add(ctx, *physics_detail, 60.0f, text_low);
    add(ctx, *physics_detail, 120.0f, text_medium);
    add(ctx, *physics_detail, 180.0f, text_high);
    add(ctx, *wildlife, false, 494);
    add(ctx, *wildlife, true, 495);
    add(ctx, *fish_spawn_rate, 0u, text_off);
    add(ctx, *fish_spawn_rate, 1u, text_low);
    add(ctx, *fish_spawn_rate, 2u, text_medium);
    add(ctx, *fish_spawn_rate, 3u, text_high);
    // Loading comes last because a picker needs its options before it can move to one.
    load_from_settings(data);
}

// Some names differ between the two sides: tooltip_detail is hud_pinned_data_labels, and
// physics_detail is physics_timestep. store has to mirror this field by field, or a value would be
// read from one setting and written to another.
c_ui_main_menu_settings_view::general_tab::values
c_ui_main_menu_settings_view::general_tab::of_settings(const c_application_data& data)
{
    const c_persistent_data& p = data.persistent;
    const c_persistent_data_graphics& g = data.graphics;
    values v;
    v.clock = p.hud_pinned_clock;
    v.player_names = p.hud_pinned_player_names;
    v.hide_chat = p.hud_pinned_hide_chat;
    v.keybind_hints = p.hud_pinned_keybind_hints;
    v.tooltip_detail = p.hud_pinned_data_labels;
    v.palette = e_accessibility_palette_preset(g.color_palette);
    v.blood = g.blood_level;
    v.particles = g.particles_level;
    v.physics_detail = p.physics_timestep;
    v.wildlife = p.wildlife;
    v.fish_spawn_rate = p.fish_spawn_rate;
    return v;
}

void c_ui_main_menu_settings_view::general_tab::store(const values& v, c_application_data& data)
{
    c_persistent_data& p = data.persistent;
    c_persistent_data_graphics& g = data.graphics;
    p.hud_pinned_clock = v.clock;
    p.hud_pinned_player_names = v.player_names;
    p.hud_pinned_hide_chat = v.hide_chat;
    p.hud_pinned_keybind_hints = v.keybind_hints;
    p.hud_pinned_data_labels = v.tooltip_detail;
    g.color_palette = v.palette;
    g.blood_level = v.blood;
    g.particles_level = v.particles;
    p.physics_timestep = v.physics_detail;
    p.wildlife = v.wildlife;
    p.fish_spawn_rate = v.fish_spawn_rate;
}

c_ui_main_menu_settings_view::general_tab::values c_ui_main_menu_settings_view::general_tab::current() const
{
    values v;
    v.clock = clock->picker->get_value();
    v.player_names = player_names->picker->get_value();
    v.hide_chat = new_chat_messages->picker->get_value();
    v.keybind_hints = keybind_hints->picker->get_value();
    v.tooltip_detail = tooltip_detail->picker->get_value();
    v.palette = color_palette->picker->get_value();
    v.blood = blood_effects->picker->get_value();
    v.particles = particle_effects->picker->get_value();
    v.physics_detail = physics_detail->picker->get_value();
    v.wildlife = wildlife->picker->get_value();
    v.fish_spawn_rate = fish_spawn_rate->picker->get_value();
    return v;
}

void c_ui_main_menu_settings_view::general_tab::load_from_settings(c_application_data& data)
{
    const values v = of_settings(data);
    clock->picker->set_value(v.clock, true);
    player_names->picker->set_value(v.player_names, true);
    new_chat_messages->picker->set_value(v.hide_chat, true);
    keybind_hints->picker->set_value(v.keybind_hints, true);
    tooltip_detail->picker->set_value(v.tooltip_detail, true);
    color_palette->picker->set_value(v.palette, true);
    blood_effects->picker->set_value(v.blood, true);
    particle_effects->picker->set_value(v.particles, true);
    physics_detail->picker->set_value(v.physics_detail, true);
    wildlife->picker->set_value(v.wildlife, true);
    fish_spawn_rate->picker->set_value(v.fish_spawn_rate, true);
    saved_values = v;
}

bool c_ui_main_menu_settings_view::general_tab::apply(mm_platform& platform, c_application_data& data)
{
    const values v = current();
    store(v, data);
    color_palettes_select(v.palette);
    // Both results go into variables before they are combined. Joining the two calls directly with
    // && would skip the graphics file whenever the first save failed.
    const bool persistent_saved = data.persistent.save(platform.file_system);
    const bool graphics_saved = data.graphics.save(platform.file_system);
    return persistent_saved && graphics_saved;
}

bool c_ui_main_menu_settings_view::general_tab::has_changes() const
{
    // Physics detail is compared as the floats it holds, so a stored 90 that no option
    // shows counts as a change.
    return !(current() == saved_values);
}
