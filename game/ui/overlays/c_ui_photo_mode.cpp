/*
 * Builds the widget tree of the overlay and fills its selectors. The constructor stores the
 * command codes, and init hands them to the exit button, the tab selector and the rows. init works
 * from the outside in: the frame and logo, the panel with one page per tab, the rows on those
 * pages, the options in the selectors, and the hint line last. The element members are plain
 * pointers into that tree and null until init has run, so nothing may follow them earlier.
 */
#include "game/ui/overlays/c_ui_photo_mode.h"

#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t top_centre = 1;
constexpr uint32_t centre = 4;
constexpr uint32_t bottom_centre = 7;
constexpr mm_color8 panel_color{22, 22, 20, 235};
constexpr mm_color8 separator_color{82, 81, 79, 255};
constexpr mm_color8 light_text{230, 230, 230, 255};
constexpr mm_color8 white{255, 255, 255, 255};
constexpr mm_color8 black{0, 0, 0, 255};
constexpr float row_x = 0.8f;
constexpr float row_width = 0.5f;
constexpr float slider_height = 0.12f;
constexpr float selector_height = 0.15f;
// Rows are 0.175 apart, so a selector 0.15 high leaves a gap of 0.025 to the next row and a slider
// 0.12 high leaves 0.055. The row argument in build_rows indexes this table, so 0 to 3 are the
// valid rows.
constexpr float row_y[4] = {0.05f, -0.125f, -0.3f, -0.475f};
// Pi / 180: the sliders for the camera's angles work in radians and step by one degree.
constexpr float one_degree = 0.017453292f;
constexpr float hint_box_width = 8.0f;

struct option
{
    unsigned int value;
    uint32_t text_id;
};

template <class T>
void add_options(mm_ui_context& ctx, c_ui_element_selector<T>& selector, std::initializer_list<option> options)
{
    // T(entry.value) lets one option type serve both kinds of selector: for a bool selector, 0
    // becomes false and 1 becomes true. Options are added in list order, which need not be the
    // order of their values.
    for (const option& entry : options)
        selector.add_option(ctx, T(entry.value), localisation_get_text(entry.text_id));
}

} // namespace

// The array reference makes the compiler insist on exactly command_count codes. They are copied,
// so the caller's array need not outlive the call.
c_ui_photo_mode::c_ui_photo_mode(const int32_t (&codes)[command_count])
    : mm_ui_element_composite(0.0f, 0.0f, 0.0f, 0.0f, centre, mm_color8{})
{
    for (uint32_t i = 0; i < command_count; ++i)
        command_codes[i] = codes[i];
}

void c_ui_photo_mode::init(mm_ui_context& ctx)
{
    // The frame: white strips first, so the black bars draw over them.
    frame_container = static_cast<mm_ui_element_composite*>(
        add_leaf_child(ctx, new mm_ui_element_composite(0.0f, 0.0f, -1.0f, -1.0f, centre, mm_color8{})));
    // Starting geometry in e_side order: top, left, right, bottom. place_bar overwrites the
    // position and size of each part it shows, so these numbers hold only until set_screen_size
    // places that part.
    const struct
    {
        float y, width, height;
    } strips[4] = {{0.0f, 2.0f, 0.4f}, {0.0f, 0.4f, 2.0f}, {0.0f, 0.4f, 2.0f}, {0.0f, 2.0f, 0.4f}},
      bars[4] = {{-0.4f, 2.0f, 0.4f}, {0.0f, 0.4f, 2.0f}, {-0.4f, 0.4f, 2.0f}, {0.0f, 2.0f, 0.4f}};
    for (uint32_t side = 0; side < 4; ++side)
        white_strips[side] = static_cast<mm_ui_element_graphic*>(frame_container->add_leaf_child(
            ctx, new mm_ui_element_graphic(0.0f, strips[side].y, strips[side].width, strips[side].height, centre,
                                           white)));
    for (uint32_t side = 0; side < 4; ++side)
        black_bars[side] = static_cast<mm_ui_element_graphic*>(frame_container->add_leaf_child(
            ctx, new mm_ui_element_graphic(0.0f, bars[side].y, bars[side].width, bars[side].height, centre, black)));
    frame_container->set_visible(false);

    logo_image = static_cast<mm_ui_element_image*>(
        add_leaf_child(ctx, new mm_ui_element_image(0.0f, 0.0f, 0.3f, centre, white, mm_string("logo"))));
    logo_image->set_visible(false);

    // The panel with its exit button, background, tab selector, separator and pages.
    panel = static_cast<mm_ui_element_composite*>(
        add_leaf_child(ctx, new mm_ui_element_composite(0.0f, 0.0f, 0.0f, 0.0f, centre, mm_color8{})));
    exit_button = static_cast<c_ui_element_point_button*>(panel->add_leaf_child(
        ctx, ui_make_icon_button_with_tooltip(ctx, top_centre, 1.08f, 0.95f, mm_string("action_cross"),
                                              localisation_get_text(1032), 1, uint32_t(command_codes[command_exit]),
                                              0.42f, 0.14f)));
    exit_button->navigable = 0;
    panel->add_leaf_child(ctx, new c_ui_element_rounded_rectangle(row_x, 0.4f, 0.7f, 1.1f, top_centre, panel_color,
                                                                  mm_string("main_ui_circle")));
    tab_selector = static_cast<c_ui_element_selector<unsigned int>*>(panel->add_leaf_child(
        ctx, new c_ui_element_selector<unsigned int>(row_x, 0.35f, 0.6f, 0.15f, top_centre,
                                                     uint32_t(command_codes[command_tab]))));
    auto* separator = static_cast<c_ui_element_rectangle*>(
        panel->add_leaf_child(ctx, new c_ui_element_rectangle(row_x, 0.17f, 0.6f, 0.0025f, top_centre, separator_color)));
    separator->set_alpha(ctx, 255);
    // The reference to the pointer is what stores each new page in tab_pages. The pages share one
    // position, so their rows overlap and show_tab has to leave only one visible.
    for (mm_ui_element_composite*& page : tab_pages)
        page = static_cast<mm_ui_element_composite*>(
            panel->add_leaf_child(ctx, new mm_ui_element_composite(0.0f, 0.0f, 0.0f, 0.0f, centre, mm_color8{})));

    // The order matters: build_rows puts its controls on the pages made above, and build_options
    // follows the selector pointers that build_rows sets.
    build_rows(ctx);
    build_options(ctx);

    // The hint line along the bottom.
    hint_container = static_cast<mm_ui_element_composite*>(
        add_leaf_child(ctx, new mm_ui_element_composite(0.0f, 0.0f, 2.0f, 2.0f, centre, mm_color8{})));
    hint_bar = static_cast<c_ui_element_rounded_rectangle*>(hint_container->add_leaf_child(
        ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, 2.06f, 0.1f, bottom_centre, panel_color,
                                                mm_string("main_ui_circle"))));
    // One line: its box is wider than any screen, so it never wraps, and the bar fits it.
    hint_text = static_cast<mm_ui_element_text*>(hint_container->add_leaf_child(
        ctx, new mm_ui_element_text(0.0f, 0.02f, hint_box_width, 0.06f, bottom_centre, light_text, mm_string(), bottom_centre,
                                    0.0005f, 1.0f)));

    // Comes last, when the text and its bar both exist.
    refresh_hint_text(ctx);
}

void c_ui_photo_mode::build_rows(mm_ui_context& ctx)
{
    const auto slider = [&](uint32_t tab, uint32_t row, uint32_t text_id, float min, float max, float step,
                            const char* format) {
        auto* element = static_cast<c_ui_element_named_slider*>(tab_pages[tab]->add_leaf_child(
            ctx, new c_ui_element_named_slider(row_x, row_y[row], row_width, slider_height, top_centre,
                                               localisation_get_text(text_id), min, max, step, mm_string(format))));
        return element;
    };
    // The first argument's type is the selector's value type.
    const auto selector = [&](auto value_type, uint32_t tab, uint32_t row, uint32_t text_id, uint32_t command) {
        using T = decltype(value_type);
        // A command outside the array gives code 0 instead of a read past the end of
        // command_codes; no_command relies on this.
        const uint32_t code = command < command_count ? uint32_t(command_codes[command]) : 0;
        return static_cast<c_ui_element_named_selector<T>*>(tab_pages[tab]->add_leaf_child(
            ctx, new c_ui_element_named_selector<T>(row_x, row_y[row], row_width, selector_height, top_centre,
                                                    localisation_get_text(text_id), code)));
    };
    constexpr uint32_t no_command = command_count;

    // The range is 30 to 90 degrees in radians, so 60 steps of one degree; camera_roll below runs
    // from -30 to 30.
    field_of_view = slider(tab_camera, 0, 1216, 0.5235988f, 1.5707964f, one_degree, "%f");
    // bool{} and 0u carry only a type: it selects T, and the result must match the member's
    // declared selector type to compile.
    roll_with_player = selector(bool{}, tab_camera, 1, 1217, command_roll_with_player);
    camera_roll = slider(tab_camera, 2, 1218, -0.5235988f, 0.5235988f, one_degree, "%f");
    hide_player = selector(0u, tab_camera, 3, 1219, command_hide_player);
    contrast = slider(tab_colorise, 0, 1220, 0.5f, 1.5f, 0.1f, "%1.1f");
    color_mode = selector(0u, tab_colorise, 1, 1221, command_color_mode);
    // The one row selector without a command, so its code is 0.
    override_time = selector(bool{}, tab_time_of_day, 0, 1135, no_command);
    // The value is a fraction of a day and the step is 1/1440, one minute: 0.5 is noon, 720 steps
    // from 0.
    time_of_day = slider(tab_time_of_day, 1, 1222, 0.0f, 1.0f, 0.000694444f, "%.2f");
    border = selector(0u, tab_border, 0, 1223, command_border);
    logo = selector(0u, tab_border, 1, 1224, command_logo);
    logo_color = selector(0u, tab_border, 2, 1225, command_logo_color);
    vignette = selector(0u, tab_vignette, 0, 1226, command_vignette);
    vignette_distance = slider(tab_vignette, 1, 1227, 0.0f, 1.0f, 0.05f, "%1.2f");
    vignette_strength = slider(tab_vignette, 2, 1228, 0.0f, 1.0f, 0.05f, "%1.2f");
    film_grain = selector(0u, tab_film_grain, 0, 1229, command_film_grain);
    film_grain_strength = slider(tab_film_grain, 1, 1230, 0.0f, 0.2f, 0.01f, "%1.2f");
    // These rows start hidden. Row positions are fixed here, so hiding one leaves a gap and moves
    // no other row.
    for (c_ui_element_composite_ext* row : {static_cast<c_ui_element_composite_ext*>(logo_color),
                                            static_cast<c_ui_element_composite_ext*>(vignette_distance),
                                            static_cast<c_ui_element_composite_ext*>(vignette_strength),
                                            static_cast<c_ui_element_composite_ext*>(film_grain_strength)})
        row->set_visible(false);
    // These three show their value as the panel writes it.
    for (c_ui_element_named_slider* written : {field_of_view, camera_roll, time_of_day})
        written->slider->label_frozen = 1;
}

void c_ui_photo_mode::build_options(mm_ui_context& ctx)
{
    // The values match e_tab, so a picked value can go straight to show_tab; a change to that enum
    // has to be repeated here.
    add_options(ctx, *tab_selector, {{0, 843}, {1, 1231}, {2, 1222}, {3, 1223}, {4, 1226}, {5, 1229}});
    add_options(ctx, *roll_with_player->picker, {{0, 1156}, {1, 1157}});
    add_options(ctx, *hide_player->picker, {{0, 1156}, {1, 1157}});
    add_options(ctx, *override_time->picker, {{0, 1156}, {1, 1157}});
    add_options(ctx, *film_grain->picker, {{0, 1156}, {1, 1157}});
    add_options(ctx, *logo->picker, {{0, 491}, {1, 1232}, {2, 1233}, {3, 1234}, {4, 1235}, {5, 1236}, {6, 1237}});
    add_options(ctx, *logo_color->picker, {{0, 1238}, {1, 1239}, {2, 1240}, {3, 1241}, {4, 1030}});
    // The values are those of e_border, which set_screen_size switches on: picking the entry with
    // text 1240 yields 5 and black bars on all four sides.
    add_options(ctx, *border->picker, {{0, 491}, {1, 1242}, {2, 1243}, {3, 1244}, {4, 1238}, {5, 1240}});
    // Grey/Green comes last in both lists, whatever its value.
    add_options(ctx, *color_mode->picker,
                {{0, 491}, {1, 1245}, {2, 1246}, {4, 1247}, {5, 1028}, {6, 1248}, {7, 1249}, {8, 1250}, {3, 1251}});
    // Value 6 is last, so position and value part ways after 5: the entry at index 6 has value 7
    // and the one at index 11 has value 6. The values are not those of color_mode either: text
    // 1245 is 1 there and 4 here.
    add_options(ctx, *vignette->picker,
                {{0, 1156},
                 {1, 1240},
                 {2, 1238},
                 {3, 1252},
                 {4, 1245},
                 {5, 1246},
                 {7, 1247},
                 {8, 1028},
                 {9, 1248},
                 {10, 1249},
                 {11, 1250},
                 {6, 1251}});
}
