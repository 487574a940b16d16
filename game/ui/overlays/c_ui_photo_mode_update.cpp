/*
 * Keeps the photo-mode overlay's labels, key hints and visibilities current and turns its widgets'
 * values into colour grading settings. apply_render_state receives the mode and the screen size,
 * decides what is shown and, if given a record, fills it through get_settings. When the mode
 * switches it also sets hint_dirty, which makes the next update rebuild the hint line. reset puts
 * the controls back to their starting values, and find_control and get_selector_value reach them
 * by caption. The widget pointers are used without null checks, so the controls must be built
 * before these methods run.
 */
#include "game/ui/overlays/c_ui_photo_mode.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/ui_text_layout.h"
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

constexpr float degrees_per_radian = 57.29578f;
constexpr mm_color8 white{255, 255, 255, 255};

// "[" + the key the action is bound to + "]".
mm_string key_of(const char* action_name)
{
    mm_string text("[");
    // An action the bindings do not hold adds nothing, so its hint reads "[]".
    if (const c_input_action* action = input_get_bindings().find_by_name(mm_string(action_name)))
        text.append(action->get_binding_text());
    text.append(mm_string("]"));
    return text;
}

void append(mm_string& text, const char* piece)
{
    text.append(mm_string(piece));
}

// A slider's value label written by the panel, laid out again only when it changed.
void show_value_label(mm_ui_context& ctx, c_ui_element_slider& slider, const mm_string& value)
{
    // A slider without a value label is passed over. One that has a label must have its tooltip
    // too, as both are used below.
    if (slider.value_text == nullptr || slider.value_text->text == value)
        return;
    slider.value_text->text = value;
    slider.value_text->refresh_text(ctx);
    slider.value_tooltip->layout(ctx);
}

void set_slider(mm_ui_context& ctx, c_ui_element_named_slider& row, float value)
{
    // The value goes through the slider's own snapping first, so a starting value that lies
    // between two steps is moved onto one.
    row.slider->set_value(ctx, row.slider->snap_to_step(value));
}

mm_string degrees_label(float radians)
{
    char number[32];
    // Rounded to whole degrees: 1.0472 radians times 57.29578 is 60.0, so "60" is put into the
    // localised text.
    std::snprintf(number, sizeof(number), "%.0f", double(radians * degrees_per_radian));
    return localisation_get_text_insert(1389, mm_string(number));
}

} // namespace

mm_string c_ui_photo_mode::time_of_day_label(float day_fraction)
{
    // Whole minutes, rounded: the slider's step lies just under a minute, so flooring would
    // show every whole hour a minute early. The last minute of the day stands for 1.
    const float t = day_fraction >= 1.0f ? 0.9999f : std::max(day_fraction, 0.0f);
    // Half a day is 0.5 * 1440 = 720 minutes, shown as "12:00". A fraction of 1 arrives as 0.9999,
    // giving 1439.856, which rounds up to 1440; the upper bound brings it back to 1439, so the
    // label ends at "23:59" and never reads "24:00".
    const uint32_t minutes = std::min(uint32_t(std::lround(double(t) * 1440.0)), 1439u);
    char text[16];
    std::snprintf(text, sizeof(text), "%02u:%02u", minutes / 60, minutes % 60);
    return mm_string(text);
}

void c_ui_photo_mode::update(mm_platform& platform, mm_ui_context& ctx)
{
    // The base update comes first, so the labels below show the slider values as that update
    // leaves them.
    mm_ui_element_composite::update(platform, ctx);
    if (hint_dirty)
        refresh_hint_text(ctx);
    show_value_label(ctx, *time_of_day->slider, time_of_day_label(time_of_day->slider->get_value()));
    // The time slider's handle can be used only while the override is on. Its label is written
    // either way.
    time_of_day->slider->handle->set_enabled(ctx, override_time->picker->get_value());
    show_value_label(ctx, *field_of_view->slider, degrees_label(field_of_view->slider->get_value()));
    show_value_label(ctx, *camera_roll->slider, degrees_label(camera_roll->slider->get_value()));
}

// Takes the field of view in radians and the time as a fraction of the day, so the two sliders
// start from the caller's current values while the others start from fixed ones. It changes
// widgets only; the grading record follows when get_settings is next called.
void c_ui_photo_mode::reset(float field_of_view_radians, float day_fraction, mm_ui_context& ctx)
{
    tab_selector->set_index(0);
    show_tab(0);
    set_slider(ctx, *field_of_view, field_of_view_radians);
    set_slider(ctx, *camera_roll, 0.0f);
    roll_with_player->picker->set_index(0);
    set_slider(ctx, *time_of_day, day_fraction);
    override_time->picker->set_value(false, true);
    logo->picker->set_index(0);
    logo_color->picker->set_value(0u, true);
    for (c_ui_element_named_selector<unsigned int>* row : {hide_player, border, color_mode, film_grain, vignette})
        row->picker->set_index(0);
    set_slider(ctx, *film_grain_strength, 0.1f);
    set_slider(ctx, *vignette_distance, 0.5f);
    set_slider(ctx, *vignette_strength, 0.5f);
    set_slider(ctx, *contrast, 1.0f);
    // Logo, vignette and film grain have just gone back to index 0, so the rows that refine them
    // are hidden as well. The casts give the list a single element type, which the loop needs
    // because the rows are of different classes.
    for (c_ui_element_composite_ext* row : {static_cast<c_ui_element_composite_ext*>(logo_color),
                                            static_cast<c_ui_element_composite_ext*>(vignette_distance),
                                            static_cast<c_ui_element_composite_ext*>(vignette_strength),
                                            static_cast<c_ui_element_composite_ext*>(film_grain_strength)})
        row->set_visible(false);
    logo_image->set_visible(false);
    // The image's colour is separate from the colour picker's value, so resetting the picker above
    // does not replace this line.
    logo_image->color = white;
    frame_container->set_visible(false);
}

// Copies the current widget values and changes no widget. The strengths and the vignette distance
// are written even when their effect is off, so a reader of the record has to go by the mode
// fields. The remaining fields of the record keep what they held.
void c_ui_photo_mode::get_settings(render_colour_grading& record) const
{
    record.color_mode = int32_t(color_mode->picker->get_value());
    record.color_mode_factor = 1.0f;
    // Only the value 1 counts as on; another selector value gives 0.
    record.has_film_grain = film_grain->picker->get_value() == 1 ? 1 : 0;
    record.grain_strength = film_grain_strength->slider->get_value();
    record.vignette_mode = int32_t(vignette->picker->get_value());
    record.vignette_distance_threshold = vignette_distance->slider->get_value();
    record.vignette_strength = vignette_strength->slider->get_value();
    record.contrast = contrast->slider->get_value();
}

// Builds the complete line first and compares it with the one shown, so the text is laid out again
// only when a key, a translation or the set of hints has changed.
void c_ui_photo_mode::refresh_hint_text(mm_ui_context& ctx)
{
    const char* const gap = "    ";
    mm_string line("[hold RMB] ");
    line.append(localisation_get_text(1253));
    append(line, gap);
    // The four movement keys stand side by side and share one description, for example
    // "[W][A][S][D]" followed by text 1254.
    for (const char* action : {"action_up", "action_left", "action_down", "action_right"})
        line.append(key_of(action));
    append(line, " ");
    line.append(localisation_get_text(1254));
    const struct
    {
        const char* action;
        uint32_t text_id;
    } pieces[] = {{"action_photo_crane_up", 1255},
                  {"action_photo_crane_down", 1256},
                  {"action_photo_reset", 1257},
                  {"action_photo_hide", 1258},
                  {"action_photo_pause", 1259}};
    // The pause hint has to stay last in the table. For a client the loop ends at it, so an entry
    // placed after it would be lost there too.
    for (const auto& piece : pieces)
    {
        // A client cannot pause a world hosted elsewhere.
        if (piece.text_id == 1259 && !network_is_server())
            break;
        append(line, gap);
        line.append(key_of(piece.action));
        append(line, " ");
        line.append(localisation_get_text(piece.text_id));
    }
    if (!(hint_text->text == line))
    {
        hint_text->text = line;
        ui_text_lay_out(ctx, hint_text->layout, hint_text->text,
                        {hint_text->width, hint_text->height, hint_text->text_anchor, hint_text->glyph_scale,
                         hint_text->line_spacing, hint_text->color});
    }
    hint_bar->set_size(ctx, hint_text->layout.measured_width + 0.06f, 0.1f);
    hint_dirty = 0;
}

// The visibility set here lasts until the next apply_render_state, which decides it again from the
// mode and the logo selector. Anchor and offsets stay as given.
void c_ui_photo_mode::set_logo(bool shown, uint32_t anchor_kind, float x_offset, float y_offset)
{
    logo_image->set_visible(shown);
    logo_image->anchor = anchor_kind;
    logo_image->x = x_offset;
    logo_image->y = y_offset;
}

void c_ui_photo_mode::set_logo_color(mm_color8 color)
{
    logo_image->color = color;
}

// Finds a control by its exact caption and returns null when none matches. The captions are fixed
// literals and not localised texts, so a lookup works the same in each language. The table is
// built on each call because it holds this object's own pointers.
c_ui_element_composite_ext* c_ui_photo_mode::find_control(const mm_string& caption) const
{
    const struct
    {
        const char* caption;
        c_ui_element_composite_ext* control;
    } controls[] = {{"", tab_selector},
                    {"Field of View", field_of_view},
                    {"Roll With Player", roll_with_player},
                    {"Camera Roll", camera_roll},
                    {"Hide Player", hide_player},
                    {"Contrast", contrast},
                    {"Color Mode", color_mode},
                    {"Override Time", override_time},
                    {"Time of Day", time_of_day},
                    {"Border", border},
                    {"Logo", logo},
                    {"Logo Color", logo_color},
                    {"Vignette", vignette},
                    {"Vignette Distance", vignette_distance},
                    {"Vignette Strength", vignette_strength},
                    {"Film Grain", film_grain},
                    {"Film Grain Strength", film_grain_strength}};
    for (const auto& entry : controls)
        if (caption.equals_c_string(entry.caption))
            return entry.control;
    return nullptr;
}

// Returns 0 for an unknown caption and for a slider, which cannot be told apart from a selector
// standing at 0. Asking for "Camera Roll" gives 0 whatever the roll is.
int32_t c_ui_photo_mode::get_selector_value(const mm_string& caption) const
{
    const c_ui_element_composite_ext* control = find_control(caption);
    if (control == nullptr)
        return 0;
    if (control == tab_selector)
        return int32_t(tab_selector->get_value());
    // find_control returns the common base type, so comparing the pointer is what establishes the
    // real class before the cast. A new yes/no row has to be added here, and a new numeric one to
    // the list below.
    if (control == roll_with_player || control == override_time)
        return static_cast<const c_ui_element_named_selector<bool>*>(control)->picker->get_value() ? 1 : 0;
    for (const c_ui_element_named_selector<unsigned int>* row :
         {hide_player, logo, logo_color, border, color_mode, film_grain, vignette})
        if (control == row)
            return int32_t(row->picker->get_value());
    return 0;
}

void c_ui_photo_mode::apply_render_state(mm_ui_context& ctx, bool photo_mode_on, bool ui_hidden, float ui_width,
                                         float ui_height, render_colour_grading* record)
{
    // Compared with the state of the previous call, so the hints are rebuilt on entering and on
    // leaving photo mode. The stored state must be replaced only after this test.
    if (photo_mode_on != (last_active != 0))
        hint_dirty = 1;
    last_active = photo_mode_on ? 1 : 0;
    // The frame is laid out before the visibilities: laying it out shows it, which must not
    // happen outside photo mode.
    if (ui_width != width || ui_height != height)
        set_screen_size(ui_width, ui_height, ctx);
    panel->set_visible(photo_mode_on && !ui_hidden);
    // The key hints name photo mode's keys: outside it they would sit over the game's own
    // screen (and a benchmark's picture).
    hint_container->set_visible(photo_mode_on && !ui_hidden);
    // The logo and the frame ignore ui_hidden: they belong to the picture and stay when the panel
    // and hints are hidden for the shot.
    logo_image->set_visible(photo_mode_on && logo->picker->get_value() != 0);
    frame_container->set_visible(photo_mode_on && border->picker->get_value() != 0);
    // Outside photo mode the record is left untouched, and a null record is accepted.
    if (photo_mode_on && record != nullptr)
        get_settings(*record);
}
