/*
 * Draws four trim values as two crosshair pads with a moving dot each and a numeric readout per
 * value. set_values stores a report and starts a highlight counter for each value that changed;
 * update then places the dots, rewrites the readouts and counts down. init creates the dots and
 * readouts that update uses unchecked, so it must run first.
 */
#include "game/ui/overlays/c_ui_trim.h"

#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cstdio>

namespace
{

constexpr mm_color8 white{255, 255, 255, 255};
constexpr mm_color8 accent{192, 120, 86, 255};
constexpr mm_color8 light_text{230, 230, 230, 255};
constexpr mm_color8 line_color{82, 81, 79, 255};
constexpr mm_color8 panel_color{22, 22, 20, 235};
constexpr uint32_t centre = 4;
constexpr float readout_width = 0.2f;
constexpr float readout_height = 0.05f;

bool operator!=(mm_color8 a, mm_color8 b)
{
    return a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
}

} // namespace

c_ui_trim::c_ui_trim(float x_offset, float y_offset, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, 0.5f, 0.3f, anchor_kind, mm_color8{})
{
}

void c_ui_trim::init(mm_ui_context& ctx)
{
    add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, 0.9f, 0.3f, centre, panel_color,
                                                      mm_string("main_ui_circle")));
    add_child(ctx, new c_ui_element_text(0.0f, -0.02f, 0.9f, 0.05f, 1, localisation_get_text(1166), 4, accent,
                                         0.0005f, 0.8f, false));
    for (uint32_t pad = 0; pad < 2; ++pad)
    {
        const float px = pad_x[pad];
        const float py = pad_y[pad];
        add_child(ctx, new c_ui_element_rectangle(px, py, 0.09f, 0.0025f, centre, line_color));
        add_child(ctx, new c_ui_element_rectangle(px, py, 0.0025f, 0.09f, centre, line_color));
        add_leaf_child(ctx, new mm_ui_element_image(px, py, 0.25f, centre, white, mm_string("checkbox_empty")));
        dots[pad] = add_child(ctx, new c_ui_element_circle(px, py, 0.025f, centre, white, c_ui_element_circle::style_disc,
                                                           c_ui_element_circle::portion_whole));
        // Beside the pad, x above y.
        for (uint32_t axis = 0; axis < 2; ++axis)
        {
            const float ry = axis == 0 ? py + 0.03f : py - 0.03f;
            // The index follows the order of e_value: pad 1, axis 0 gives 2, which is value_x2.
            // update relies on the same order when it pairs values with dots and readouts.
            readouts[pad * 2 + axis] = add_child(
                ctx, new c_ui_element_text(px + 0.25f, ry, readout_width, readout_height, centre,
                                           mm_string(axis == 0 ? "x: 0.00" : "y: 0.00"), 3, light_text, 0.00035f, 0.7f,
                                           false));
        }
    }
}

void c_ui_trim::set_values(const float (&reported)[value_count])
{
    for (uint32_t i = 0; i < value_count; ++i)
    {
        // An exact comparison, so the smallest change lights the value, while a repeated equal
        // report lets its counter run out. Values start at 0, so a first report of 0 lights
        // nothing.
        if (reported[i] != values[i])
            highlight[i] = highlight_steps;
        values[i] = reported[i];
    }
}

void c_ui_trim::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    for (uint32_t pad = 0; pad < 2; ++pad)
    {
        // Either axis lights the shared dot. The counters are read before the loop below lowers
        // them, so a dot and its readout go dark in the same update.
        const bool lit = highlight[pad * 2] != 0 || highlight[pad * 2 + 1] != 0;
        dots[pad]->color = lit ? accent : white;
        // A value of 0.5 on the first pad gives -0.25 + 0.5 * 0.04 = -0.23.
        dots[pad]->x = pad_x[pad] + values[pad * 2] * dot_travel;
        dots[pad]->y = pad_y[pad] + values[pad * 2 + 1] * dot_travel;
    }
    for (uint32_t i = 0; i < value_count; ++i)
    {
        c_ui_element_text& readout = *readouts[i];
        // The largest finite float has 39 digits before the point; with label, sign, decimals and
        // terminator that is 47 characters, so it fits.
        char text[64];
        std::snprintf(text, sizeof(text), "%s%.2f", i % 2 == 0 ? "x: " : "y: ", double(values[i]));
        const mm_string value(text);
        // Compared as text, so a change from 0.501 to 0.502 lights the readout but leaves "0.50"
        // without a new layout.
        if (!(readout.text == value))
        {
            readout.text = value;
            readout.refresh_text(ctx);
        }
        const mm_color8 color = highlight[i] != 0 ? accent : light_text;
        if (readout.color != color)
        {
            readout.color = color;
            readout.update_color(ctx);
        }
        // Lowered after the colour is chosen, so a counter set to 10 lights exactly ten updates.
        // The test keeps the unsigned counter from wrapping below 0.
        if (highlight[i] != 0)
            --highlight[i];
    }
}
