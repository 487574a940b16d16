/*
 * Runs the graphics settings tab on two copies of the graphics record: edits go into `working`,
 * and apply copies them into the stored record, saves it and tells the platform about a changed
 * window or vsync. Selectors reach take_choice through on_child_click, dropdowns through a
 * callback set in init. Sliders and the vehicle foam selector bypass take_choice, so apply and
 * has_changes read those widgets directly. init has to come first, then populate, which fills the
 * option lists; load_from_settings shows a later state of the records.
 */
#include "game/ui/settings/c_ui_main_menu_settings_view_graphics_tab.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"

#include <cmath>
#include <cstdio>

namespace
{

using graphics = c_persistent_data_graphics;

constexpr float row_height = 0.15f;
constexpr float row_spacing = 0.175f;
constexpr uint32_t disabled_text = 494;
constexpr uint32_t enabled_text = 495;
// Indexed by the stored quality: 0 is Disabled and 4 is Ultra. A dropdown may offer only part of
// the range, but a number keeps the same word in each.
constexpr uint32_t quality_texts[5] = {494, 496, 497, 498, 499};

// Graphics flags the tab shows beside those the record names.
constexpr uint32_t flag_ocean_reflections = 16;
// Persistent flags the tab writes.
constexpr uint32_t persistent_ocean_reflections = 16;
constexpr uint32_t persistent_ocean_foam = 32;
constexpr uint32_t persistent_bloom = 64;

constexpr uint32_t default_fov = 70;

// Reduces a flag to 0 or 1, the two option values add_on_off creates. For flags 48 and bit 16, 48
// & 16 is 16, which neither option holds, so the comparison turns it into 1.
uint32_t bit_value(uint32_t flags, uint32_t bit)
{
    return (flags & bit) != 0 ? 1u : 0u;
}

void set_bit(uint32_t& flags, uint32_t bit, bool on)
{
    flags = on ? (flags | bit) : (flags & ~bit);
}

// Rounds to the nearest whole number, so 69.6 and 70.4 both give 70, and a float just under a
// step, such as 69.9999, does not fall to 69. The cast to unsigned needs a value that is not
// negative, which holds for the slider ranges set in init, the lowest of which starts at 0.
uint32_t slider_integer(const c_ui_element_named_slider& slider)
{
    return uint32_t(std::floor(slider.slider->get_value() + 0.5f));
}

void add_on_off(mm_ui_context& ctx, c_ui_element_named_selector<unsigned int>& selector)
{
    selector.picker->add_option(ctx, 0u, localisation_get_text(disabled_text));
    selector.picker->add_option(ctx, 1u, localisation_get_text(enabled_text));
}

// Options `first` to `last` of Disabled, Low, Medium, High, Ultra.
void add_qualities(mm_ui_context& ctx, c_ui_element_named_dropdown_list<unsigned int>& list, uint32_t first,
                   uint32_t last)
{
    for (uint32_t q = first; q <= last; ++q)
        list.picker->add_option(ctx, q, localisation_get_text(quality_texts[q]));
}

// The format of a slider with a localised unit word: "%.0f " and the word.
mm_string unit_format(uint32_t unit_text)
{
    mm_string format("%.0f ");
    format.append(localisation_get_text(unit_text));
    return format;
}

} // namespace

// Used in both directions: apply copies the working record into the stored one, and
// reset_to_defaults copies back. It works field by field, so a member not listed keeps its old
// value in `to`; a new graphics setting has to be added here, or a choice made in the tab would
// not reach the stored record.
void graphics_copy_settings(c_persistent_data_graphics& to, const c_persistent_data_graphics& from)
{
    to.flags = from.flags;
    to.shadow_quality = from.shadow_quality;
    to.shadow_resolution = from.shadow_resolution;
    to.ssao_quality = from.ssao_quality;
    to.light_volume_quality = from.light_volume_quality;
    to.tree_quality = from.tree_quality;
    to.monitor_quality = from.monitor_quality;
    to.view_distance = from.view_distance;
    to.camera_shake = from.camera_shake;
    to.antialiasing_mode = from.antialiasing_mode;
    to.resolution_x = from.resolution_x;
    to.resolution_y = from.resolution_y;
    to.window_mode = from.window_mode;
    to.color_palette = from.color_palette;
    to.blood_level = from.blood_level;
    to.particles_level = from.particles_level;
}

c_ui_main_menu_settings_view::graphics_tab::graphics_tab(float x_offset, float y_offset, float box_width,
                                                         float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {})
{
    fade.base_y = y_offset;
}

void c_ui_main_menu_settings_view::graphics_tab::init(mm_ui_context& ctx)
{
    const float w = width;
    const float c = (w - 0.6f) / 4.0f;
    title = add_child(ctx, new c_ui_element_heading(w, localisation_get_text(463), 0.0006f, 0.0f));
    title->y = -0.05f;
    const float below_title = title->y - title->height;
    // Spans three columns and the two gaps inside them. With w = 3.0, c is 0.6 and the width is
    // 1.8 + 0.4 = 2.2, so the field of view heading at 2.4 follows after one more gap.
    quality_heading = add_child(ctx, new c_ui_element_heading(3.0f * c + 0.4f, localisation_get_text(464), 0.0005f,
                                                              0.0f));
    quality_heading->y = below_title;
    fov_heading = add_child(ctx, new c_ui_element_heading(c, localisation_get_text(484), 0.0005f, 0.0f));
    fov_heading->x = 3.0f * (c + 0.2f);
    fov_heading->y = below_title;
    const float top = below_title - quality_heading->height;

    // Puts a widget into a grid cell and adds it to the tab. Row 0 starts at `top` and each
    // further row is 0.175 lower, so row 5 sits 0.875 below it. Cells are given by hand, so two
    // widgets with the same column and row would overlap.
    auto at = [&](uint32_t column, uint32_t row, auto* widget) {
        widget->x = float(column) * (c + 0.2f);
        widget->y = top - float(row) * row_spacing;
        return add_child(ctx, widget);
    };
    auto selector = [&](uint32_t text) {
        return new c_ui_element_named_selector<unsigned int>(0.0f, 0.0f, c, row_height, 0, localisation_get_text(text),
                                                             0);
    };
    auto dropdown = [&](uint32_t text) {
        return new c_ui_element_named_dropdown_list<unsigned int>(0.0f, 0.0f, c, row_height, 0,
                                                                  localisation_get_text(text), 0);
    };
    auto slider = [&](uint32_t text, float min, float max, float step, const mm_string& format) {
        return new c_ui_element_named_slider(0.0f, 0.0f, c, row_height, 0, localisation_get_text(text), min, max,
                                             step, format);
    };

    window_mode = at(0, 0, new c_ui_element_named_selector<e_window_mode>(0.0f, 0.0f, c, row_height, 0,
                                                                          localisation_get_text(465), 0));
    resolution = at(0, 1, new c_ui_element_named_dropdown_list<window_resolution>(0.0f, 0.0f, c, row_height, 0,
                                                                                  localisation_get_text(466), 0));
    antialiasing = at(0, 2, dropdown(467));
    vsync = at(0, 3, selector(468));
    view_distance = at(0, 4, slider(469, 4000.0f, 20000.0f, 1000.0f, unit_format(470)));
    camera_shake = at(0, 5, slider(2023, 0.0f, 100.0f, 10.0f, mm_string("%.0f%%")));
    motion_blur = at(1, 0, selector(471));
    bloom = at(1, 1, selector(473));
    shadow_quality = at(1, 2, dropdown(475));
    shadow_resolution = at(1, 3, dropdown(476));
    light_volume_quality = at(1, 4, dropdown(477));
    ssao_quality = at(1, 5, dropdown(479));
    vehicle_foam = at(2, 0, selector(480));
    ocean_foam = at(2, 1, selector(481));
    ocean_reflections = at(2, 2, selector(472));
    tree_quality = at(2, 3, dropdown(482));
    monitor_quality = at(2, 4, dropdown(483));
    const mm_string degrees = unit_format(486);
    fov_first_person = at(3, 0, slider(485, 60.0f, 110.0f, 1.0f, degrees));
    fov_first_person_vehicle = at(3, 1, slider(487, 60.0f, 110.0f, 1.0f, degrees));
    fov_third_person = at(3, 2, slider(488, 60.0f, 110.0f, 1.0f, degrees));

    // Dropdowns tell their change through a callback; the selectors' arrows reach
    // on_child_click.
    const struct
    {
        c_ui_element_dropdown_list_base* list;
        e_choice choice;
    } dropdowns[] = {{resolution->picker, choice_resolution},
                     {antialiasing->picker, choice_antialiasing},
                     {shadow_quality->picker, choice_shadow_quality},
                     {shadow_resolution->picker, choice_shadow_resolution},
                     {ssao_quality->picker, choice_ssao_quality},
                     {light_volume_quality->picker, choice_light_volume_quality},
                     {tree_quality->picker, choice_tree_quality},
                     {monitor_quality->picker, choice_monitor_quality}};
    for (const auto& d : dropdowns)
    {
        // The callback gets a single user pointer, so an entry pairs the tab with its choice.
        // `links` is not local to init, which keeps the address valid after the method returns;
        // the `dropdowns` table is gone by then and must not be pointed to. The entry also holds
        // `this`, so the tab must not move to another address while its lists can call back.
        links[d.choice] = {this, d.choice};
        d.list->user_data = &links[d.choice];
        d.list->change_callback = [](mm_ui_context&, void* user) {
            auto* link = static_cast<choice_link*>(user);
            link->tab->take_choice(link->choice);
        };
    }
}

// The sender is compared with the selectors that edit `working`. Vehicle foam is left out because
// apply writes its flag to the persistent record straight from the picker. A sender that is not in
// the table changes nothing here and still goes on to the base class.
void c_ui_main_menu_settings_view::graphics_tab::on_child_click(mm_ui_context& ctx,
                                                                c_ui_element_composite_ext* sender, uint32_t arg)
{
    const struct
    {
        c_ui_element_composite_ext* widget;
        e_choice choice;
    } selectors[] = {{window_mode, choice_window_mode},   {vsync, choice_vsync},
                     {motion_blur, choice_motion_blur},   {ocean_foam, choice_ocean_foam},
                     {ocean_reflections, choice_ocean_reflections}, {bloom, choice_bloom}};
    for (const auto& s : selectors)
        if (sender == s.widget)
            take_choice(s.choice);
    c_ui_element_composite_ext::on_child_click(ctx, sender, arg);
}

// Copies one widget's value into `working` and nothing else. The stored record, the files and the
// window stay as they are until apply, which is what lets has_changes find the difference.
void c_ui_main_menu_settings_view::graphics_tab::take_choice(e_choice choice)
{
    graphics& g = working;
    switch (choice)
    {
    case choice_window_mode: g.window_mode = window_mode->picker->get_value(); break;
    case choice_resolution:
        // The list is empty when populate was given no resolutions; there is then no size to read,
        // and `working` keeps the one it has.
        if (resolution->picker->option_count() > 0)
        {
            const window_resolution r = resolution->picker->get_value();
            g.resolution_x = r.width;
            g.resolution_y = r.height;
        }
        break;
    case choice_antialiasing: g.antialiasing_mode = int32_t(antialiasing->picker->get_value()); break;
    case choice_vsync: set_bit(g.flags, graphics::flag_vsync, vsync->picker->get_value() == 1); break;
    case choice_motion_blur: set_bit(g.flags, graphics::flag_velocity, motion_blur->picker->get_value() == 1); break;
    case choice_ocean_foam: set_bit(g.flags, graphics::flag_ocean_foam, ocean_foam->picker->get_value() == 1); break;
    case choice_ocean_reflections:
        set_bit(g.flags, flag_ocean_reflections, ocean_reflections->picker->get_value() == 1);
        break;
    case choice_bloom: set_bit(g.flags, graphics::flag_bloom, bloom->picker->get_value() == 1); break;
    case choice_shadow_quality: g.shadow_quality = int32_t(shadow_quality->picker->get_value()); break;
    case choice_shadow_resolution: g.shadow_resolution = int32_t(shadow_resolution->picker->get_value()); break;
    case choice_ssao_quality: g.ssao_quality = int32_t(ssao_quality->picker->get_value()); break;
    case choice_light_volume_quality:
        g.light_volume_quality = int32_t(light_volume_quality->picker->get_value());
        break;
    case choice_tree_quality: g.tree_quality = int32_t(tree_quality->picker->get_value()); break;
    case choice_monitor_quality: g.monitor_quality = int32_t(monitor_quality->picker->get_value()); break;
    // Not a setting. Listing it instead of a default lets a compiler warn when a new choice has no
    // case.
    case choice_count: break;
    }
}

void c_ui_main_menu_settings_view::graphics_tab::update(mm_platform& platform, mm_ui_context& ctx)
{
    fade.step(*this);
    set_alpha(ctx, fade.last_alpha);
    follow_shadow_quality(ctx);
    c_ui_element_composite_ext::update(platform, ctx);
}

void c_ui_main_menu_settings_view::graphics_tab::follow_shadow_quality(mm_ui_context& ctx)
{
    const bool shadows = shadow_quality->picker->get_value() != 0;
    c_ui_element_dropdown_list_base* list = shadow_resolution->picker;
    // The toggle is called only while the list is open, so that here it closes it. This comes
    // before the button is disabled, so the list is not left open with no usable button.
    if (!shadows && list->is_open())
        c_ui_element_dropdown_list_base::toggle_list(ctx, list);
    if (list->button != nullptr && bool(list->button->enabled) != shadows)
        list->button->set_enabled(ctx, shadows);
}

void c_ui_main_menu_settings_view::graphics_tab::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    const uint8_t alpha = fade.combine(value);
    // These are null until init has run, so update and set_alpha must wait for it. A new widget
    // has to be added here as well, or this loop will not give it the tab's alpha.
    c_ui_element_composite_ext* parts[] = {title,           quality_heading,   fov_heading,
                                           window_mode,     resolution,        antialiasing,
                                           vsync,           shadow_quality,    shadow_resolution,
                                           ssao_quality,    light_volume_quality, motion_blur,
                                           vehicle_foam,    ocean_foam,        ocean_reflections,
                                           bloom,           tree_quality,      monitor_quality,
                                           fov_first_person, fov_first_person_vehicle, fov_third_person,
                                           view_distance,   camera_shake};
    for (c_ui_element_composite_ext* part : parts)
        part->set_alpha(ctx, alpha);
}

// Adds the options and shows the values already in `working`, which have to be there beforehand;
// from `data` it takes only the fields of view. It does not clear the lists first, so it is meant
// to run once after init.
void c_ui_main_menu_settings_view::graphics_tab::populate(mm_ui_context& ctx,
                                                          const mm_queue<window_resolution>& resolutions,
                                                          uint32_t selected, c_application_data& data)
{
    const graphics& g = working;
    window_mode->picker->add_option(ctx, window_mode_windowed, localisation_get_text(489));
    window_mode->picker->add_option(ctx, window_mode_fullscreen, localisation_get_text(490));
    window_mode->picker->set_value(e_window_mode(g.window_mode), true);

    for (const window_resolution& r : resolutions)
    {
        // Two 32-bit numbers need at most 10 digits each, so with " x " and the final zero a label
        // takes no more than 24 bytes.
        char label[48];
        std::snprintf(label, sizeof label, "%u x %u", r.width, r.height);
        resolution->picker->add_option(ctx, r, mm_string(label));
    }
    if (selected < resolutions.size())
        resolution->picker->select_index(ctx, selected);

    antialiasing->picker->add_option(ctx, 0u, localisation_get_text(491));
    antialiasing->picker->add_option(ctx, 1u, localisation_get_text(492));
    antialiasing->picker->add_option(ctx, 2u, localisation_get_text(493));
    // The options 0, 1 and 2 are added in that order, so value and index are the same here. A
    // negative mode is skipped, as the cast would turn -1 into 4294967295.
    if (g.antialiasing_mode >= 0)
        antialiasing->picker->select_index(ctx, uint32_t(g.antialiasing_mode));

    add_on_off(ctx, *vsync);
    vsync->picker->set_value(bit_value(g.flags, graphics::flag_vsync), true);
    settings_slider_show(ctx, *view_distance, float(g.view_distance));
    settings_slider_show(ctx, *camera_shake, float(g.camera_shake));
    add_on_off(ctx, *motion_blur);
    motion_blur->picker->set_value(bit_value(g.flags, graphics::flag_velocity), true);

    add_qualities(ctx, *shadow_quality, 0, 4);
    shadow_quality->picker->set_value(ctx, uint32_t(g.shadow_quality));
    // There is no Disabled here: shadows are switched off through shadow quality, which does offer
    // 0. As this list starts at 1, Low has the value 1 but the index 0, so it is set by value and
    // not with select_index.
    add_qualities(ctx, *shadow_resolution, 1, 4);
    shadow_resolution->picker->set_value(ctx, uint32_t(g.shadow_resolution));
    add_qualities(ctx, *ssao_quality, 0, 4);
    ssao_quality->picker->set_value(ctx, uint32_t(g.ssao_quality));
    add_qualities(ctx, *light_volume_quality, 0, 4);
    light_volume_quality->picker->set_value(ctx, uint32_t(g.light_volume_quality));

    add_on_off(ctx, *vehicle_foam);
    vehicle_foam->picker->set_value(bit_value(g.flags, c_persistent_data::flag_vehicle_foam), true);
    add_on_off(ctx, *ocean_foam);
    ocean_foam->picker->set_value(bit_value(g.flags, graphics::flag_ocean_foam), true);
    add_on_off(ctx, *ocean_reflections);
    ocean_reflections->picker->set_value(bit_value(g.flags, flag_ocean_reflections), true);
    add_on_off(ctx, *bloom);
    bloom->picker->set_value(bit_value(g.flags, graphics::flag_bloom), true);

    add_qualities(ctx, *tree_quality, 1, 3);
    tree_quality->picker->set_value(ctx, uint32_t(g.tree_quality));
    add_qualities(ctx, *monitor_quality, 1, 3);
    monitor_quality->picker->set_value(ctx, uint32_t(g.monitor_quality));

    const c_persistent_data& p = data.persistent;
    settings_slider_show(ctx, *fov_first_person, float(p.fov_first_person));
    settings_slider_show(ctx, *fov_first_person_vehicle, float(p.fov_first_person_vehicle));
    settings_slider_show(ctx, *fov_third_person, float(p.fov_third_person));
    // The sliders do not write to a record until apply, so has_changes needs these as its point of
    // comparison.
    saved_fov_first_person = p.fov_first_person;
    saved_fov_first_person_vehicle = p.fov_first_person_vehicle;
    saved_fov_third_person = p.fov_third_person;
}

// `working` is read but not refreshed here, so it must already hold the values to show; `data`
// supplies vehicle foam and the fields of view.
void c_ui_main_menu_settings_view::graphics_tab::load_from_settings(c_application_data& data, mm_ui_context& ctx)
{
    const graphics& g = working;
    window_mode->picker->set_value(e_window_mode(g.window_mode), true);
    // A size the monitor does not list shows the last one, while the copy keeps the stored
    // size until the player picks one.
    c_ui_element_dropdown_list<window_resolution>& sizes = *resolution->picker;
    if (sizes.option_count() > 0)
        sizes.select_index(ctx, sizes.option_count() - 1);
    // This has to follow the select_index above: a listed size replaces the last entry, while the
    // opposite order would end on the last entry each time. With 1280 x 720 and 1920 x 1080
    // listed, a stored 1280 x 720 shows as such, and 1600 x 900 shows as 1920 x 1080.
    sizes.set_value(ctx, window_resolution{g.resolution_x, g.resolution_y});

    vsync->picker->set_value(bit_value(g.flags, graphics::flag_vsync), true);
    settings_slider_show(ctx, *view_distance, float(g.view_distance));
    settings_slider_show(ctx, *camera_shake, float(g.camera_shake));
    motion_blur->picker->set_value(bit_value(g.flags, graphics::flag_velocity), true);
    if (g.antialiasing_mode >= 0)
        antialiasing->picker->select_index(ctx, uint32_t(g.antialiasing_mode));
    shadow_quality->picker->set_value(ctx, uint32_t(g.shadow_quality));
    shadow_resolution->picker->set_value(ctx, uint32_t(g.shadow_resolution));
    light_volume_quality->picker->set_value(ctx, uint32_t(g.light_volume_quality));
    tree_quality->picker->set_value(ctx, uint32_t(g.tree_quality));
    monitor_quality->picker->set_value(ctx, uint32_t(g.monitor_quality));
    ssao_quality->picker->set_value(ctx, uint32_t(g.ssao_quality));
    follow_shadow_quality(ctx);

    const c_persistent_data& p = data.persistent;
    vehicle_foam->picker->set_value(bit_value(p.flags, c_persistent_data::flag_vehicle_foam), true);
    settings_slider_show(ctx, *fov_first_person, float(p.fov_first_person));
    settings_slider_show(ctx, *fov_first_person_vehicle, float(p.fov_first_person_vehicle));
    settings_slider_show(ctx, *fov_third_person, float(p.fov_third_person));

    saved_view_distance = g.view_distance;
    saved_camera_shake = g.camera_shake;
    saved_fov_first_person = p.fov_first_person;
    saved_fov_first_person_vehicle = p.fov_first_person_vehicle;
    saved_fov_third_person = p.fov_third_person;
}

bool c_ui_main_menu_settings_view::graphics_tab::apply(mm_platform& platform, c_application_data& data)
{
    graphics& stored = data.graphics;
    // The old values are read before graphics_copy_settings overwrites them; afterwards there
    // would be nothing to compare with.
    const bool old_vsync = (stored.flags & graphics::flag_vsync) != 0;
    const uint32_t old_width = stored.resolution_x;
    const uint32_t old_height = stored.resolution_y;
    const int32_t old_mode = stored.window_mode;

    // The sliders do not go through take_choice, so their values enter `working` here, before the
    // copy to the stored record.
    working.view_distance = slider_integer(*view_distance);
    working.camera_shake = slider_integer(*camera_shake);
    graphics_copy_settings(stored, working);
    const bool graphics_saved = stored.save(platform.file_system);

    // The window is touched only when its mode or size differs, so changing, say, tree quality
    // does not reset it.
    if (stored.window_mode != old_mode || stored.resolution_x != old_width || stored.resolution_y != old_height)
        platform.set_window_mode(stored.window_mode, int32_t(stored.resolution_x), int32_t(stored.resolution_y));
    const bool new_vsync = (stored.flags & graphics::flag_vsync) != 0;
    if (new_vsync != old_vsync)
        platform.set_swap_interval(new_vsync ? 1 : 0);

    c_persistent_data& p = data.persistent;
    // Vehicle foam is written only to this record, while ocean foam, reflections and bloom go here
    // as well as into the graphics flags.
    set_bit(p.flags, c_persistent_data::flag_vehicle_foam, vehicle_foam->picker->get_value() == 1);
    set_bit(p.flags, persistent_ocean_foam, ocean_foam->picker->get_value() == 1);
    set_bit(p.flags, persistent_ocean_reflections, ocean_reflections->picker->get_value() == 1);
    set_bit(p.flags, persistent_bloom, bloom->picker->get_value() == 1);
    p.fov_first_person = slider_integer(*fov_first_person);
    p.fov_first_person_vehicle = slider_integer(*fov_first_person_vehicle);
    p.fov_third_person = slider_integer(*fov_third_person);
    // The graphics save has already run, and its failure does not stop this one; the result is
    // true only if both succeeded.
    const bool persistent_saved = p.save(platform.file_system);
    return graphics_saved && persistent_saved;
}

bool c_ui_main_menu_settings_view::graphics_tab::reset_to_defaults(mm_platform& platform, c_application_data& data)
{
    graphics& stored = data.graphics;
    const uint32_t old_width = stored.resolution_x;
    const uint32_t old_height = stored.resolution_y;
    const int32_t old_mode = stored.window_mode;

    // The defaults are worked out with the current video mode and may change the window's size or
    // mode, which is why the old ones are noted above for the test below.
    stored.reset_to_defaults(platform.get_current_video_mode());
    // With `working` equal to the stored record again, the first test in has_changes finds no
    // difference. The widgets are not touched here; load_from_settings shows the new values.
    graphics_copy_settings(working, stored);
    const bool saved = stored.save(platform.file_system);
    if (stored.window_mode != old_mode || stored.resolution_x != old_width || stored.resolution_y != old_height)
        platform.set_window_mode(stored.window_mode, int32_t(stored.resolution_x), int32_t(stored.resolution_y));

    c_persistent_data& p = data.persistent;
    p.fov_first_person = default_fov;
    p.fov_first_person_vehicle = default_fov;
    p.fov_third_person = default_fov;
    return saved;
}

bool c_ui_main_menu_settings_view::graphics_tab::has_changes(const c_application_data& data) const
{
    const graphics& w = working;
    const graphics& s = data.graphics;
    // Palette, blood and particles are not compared, since the general tab edits those. Vsync,
    // motion blur, ocean foam, reflections and bloom are covered together by `flags`.
    if (w.ssao_quality != s.ssao_quality || w.shadow_quality != s.shadow_quality ||
        w.shadow_resolution != s.shadow_resolution || w.antialiasing_mode != s.antialiasing_mode ||
        w.view_distance != s.view_distance || w.camera_shake != s.camera_shake || w.flags != s.flags ||
        w.resolution_x != s.resolution_x || w.resolution_y != s.resolution_y || w.window_mode != s.window_mode ||
        w.light_volume_quality != s.light_volume_quality || w.tree_quality != s.tree_quality ||
        w.monitor_quality != s.monitor_quality)
        return true;
    // take_choice does not handle vehicle foam, so the picker itself is compared. bit_value gives
    // 0 or 1, like the options.
    if (vehicle_foam->picker->get_value() != bit_value(data.persistent.flags, c_persistent_data::flag_vehicle_foam))
        return true;
    // A moved slider leaves `working` as it was until apply. With 8000 stored and the slider at
    // 9000, both records still say 8000 and pass the test above, and only 9000 against the saved
    // 8000 shows the change.
    if (slider_integer(*view_distance) != saved_view_distance || slider_integer(*camera_shake) != saved_camera_shake)
        return true;
    return slider_integer(*fov_first_person) != saved_fov_first_person ||
           slider_integer(*fov_first_person_vehicle) != saved_fov_first_person_vehicle ||
           slider_integer(*fov_third_person) != saved_fov_third_person;
}
