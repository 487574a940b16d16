/*
 * Extends the basic tool tooltip with a two-row colour legend and a caption. init lets the base
 * build its rows, carries on down the same layout cursor, layout_y, and takes the final height
 * from where the cursor ends. update counts steps and, when a kind's time is up, moves logic_kind
 * on and repaints the dots and labels that init made. set_alpha hands the value to the basic parts
 * and then to the legend.
 */
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tool_tooltip.h"

#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_text.h"
#include "game/editors/vehicle/ui/toolbars/vehicle_editor_ui_colors.h"
#include "game/services/settings/color_palettes.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace
{

// The dot sits centred in its row: 0.015 above it, 0.045 of dot and 0.015 below add up to
// label_height, 0.075. Changing one of these means adjusting the others.
constexpr float dot_diameter = 0.045f;
constexpr float dot_inset = 0.015f;
constexpr float label_indent = 0.09f;
constexpr float label_height = 0.075f;
// Inclusive: the legend wraps to 0 after showing kind 8.
constexpr uint32_t last_kind = 8;

bool is_skipped_kind(uint32_t kind)
{
    return kind == 2 || kind == 3;
}

mm_string legend_label(uint32_t kind, const char* direction)
{
    mm_string text = logic_kind_get_name(int32_t(kind)).to_upper();
    text.append(mm_string(" "));
    text.append(mm_string(direction));
    return text;
}

} // namespace

void c_ui_vehicle_editor_logic_tool_tooltip::init(mm_ui_context& ctx)
{
    using namespace vehicle_editor_ui_colors;
    c_ui_vehicle_editor_basic_tool_tooltip::init(ctx);
    continue_rows();

    // A dot of the kind's colour beside a grey label, on the current row.
    const mm_color8 kind_color = math_color8_from_u32(logic_kind_get_color(int32_t(logic_kind)));
    const auto legend_row = [&](uint32_t dot_style, const char* label) {
        c_ui_element_circle* dot = add_child(ctx, new c_ui_element_circle(layout_x + dot_inset, layout_y - dot_inset,
                                                                          dot_diameter, 0, kind_color, dot_style,
                                                                          c_ui_element_circle::portion_whole));
        c_ui_element_text* text = add_child(ctx, new c_ui_element_text(layout_x + label_indent, layout_y,
                                                                       layout_width - 0.075f, label_height, 0,
                                                                       mm_string(label), 3, grey, 0.0005f, 0.8f, false));
        return std::pair{dot, text};
    };
    std::tie(output_dot, output_label) = legend_row(c_ui_element_circle::style_disc, "LOGIC OUTPUT");
    layout_y -= label_height;
    std::tie(input_dot, input_label) = legend_row(c_ui_element_circle::style_ring, "LOGIC INPUT");
    // Steps 0.1 rather than label_height, which leaves an extra gap of 0.025 between the second
    // legend row and the caption.
    layout_y -= 0.1f;

    caption_text = add_child(
        ctx, new c_ui_element_text(layout_x, layout_y, layout_width, label_height, 0,
                                   mm_string("Connect outputs to one or more inputs. Drag over an existing "
                                             "connection to remove it."),
                                   0, light_text, 0.0005f, 0.8f, true));
    layout_y -= caption_text->height + margin;
    // layout_y grows more negative with each row, so its absolute value is the full height, basic
    // rows included.
    height = std::fabs(layout_y);
}

void c_ui_vehicle_editor_logic_tool_tooltip::update(mm_platform& platform, mm_ui_context& ctx)
{
    // Counts calls, not time, so the legend's pace follows the update rate. The 121st call makes
    // the change and restarts the count.
    if (++step_counter >= steps_per_kind)
    {
        step_counter = 0;
        // Steps at least once, then on past the skipped kinds: from 1 it passes 2 and 3 and stops
        // at 4, and from 8 it wraps to 0. It ends because 0 is not a skipped kind.
        do
            logic_kind = logic_kind >= last_kind ? 0 : logic_kind + 1;
        while (is_skipped_kind(logic_kind));

        const mm_color8 kind_color = math_color8_from_u32(logic_kind_get_color(int32_t(logic_kind)));
        output_dot->color = kind_color;
        input_dot->color = kind_color;
        const mm_color8 light = math_color8_from_u32(color_palettes_light_text_color());
        // The labels start out grey with the fixed texts from init and take the light colour and
        // the kind's name from the first change on.
        ui_vehicle_editor_set_text(ctx, *output_label, legend_label(logic_kind, "OUTPUT"), light);
        ui_vehicle_editor_set_text(ctx, *input_label, legend_label(logic_kind, "INPUT"), light);
    }
    c_ui_vehicle_editor_basic_tool_tooltip::update(platform, ctx);
}

void c_ui_vehicle_editor_logic_tool_tooltip::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_vehicle_editor_basic_tool_tooltip::set_alpha(ctx, value);
    for (c_ui_element_composite_ext* part :
         {static_cast<c_ui_element_composite_ext*>(output_dot), static_cast<c_ui_element_composite_ext*>(input_dot),
          static_cast<c_ui_element_composite_ext*>(output_label), static_cast<c_ui_element_composite_ext*>(input_label),
          static_cast<c_ui_element_composite_ext*>(caption_text)})
        if (part != nullptr)
            part->set_alpha(ctx, value);
}
