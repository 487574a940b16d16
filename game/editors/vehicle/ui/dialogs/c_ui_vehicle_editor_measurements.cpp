#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_measurements.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_c_locale.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"

namespace
{

constexpr float metres_per_voxel = 0.25f;
constexpr mm_color8 panel_color{0x16, 0x16, 0x14, 0xeb};
// The markers "<0>" to "<3>": faint white for the separators, then red, green and blue.
constexpr mm_color8 marker_colors[4] = {
    {0xff, 0xff, 0xff, 0x64}, {0xb2, 0x21, 0x21, 0xff}, {0x21, 0xb2, 0x21, 0xff}, {0x21, 0x62, 0xb2, 0xff}};

// The length of a signed size; the most negative size has no positive twin in 32 bits.
uint32_t magnitude(int32_t v)
{
    return v < 0 ? 0u - uint32_t(v) : uint32_t(v);
}

} // namespace

mm_string format_measurement(const char* prefix, uint32_t n)
{
    char buffer[64];
    mm_c_snprintf(buffer, sizeof buffer, "%s%u (%.2fm)", prefix, n, double(n) * metres_per_voxel);
    return mm_string(buffer);
}

void c_ui_vehicle_editor_measurements::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    label = add_child(ctx, new c_ui_element_text_icon(0.0f, 0.0f, width, height, 0, mm_string("resize"), mm_string(),
                                                      0, panel_color, marker_colors[0], 0.00035f, 0.7f, 4));
    // Style 0 is the label's own colour, put back at each layout.
    label->label->color = marker_colors[0];
    for (uint32_t i = 0; i < 4; ++i)
        label->label->layout.set_style(i, marker_colors[i], false);
    set_shown(false, true);
}

void c_ui_vehicle_editor_measurements::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    label->set_alpha(ctx, value);
}

void c_ui_vehicle_editor_measurements::set_size(mm_ui_context& ctx, int32_t x, int32_t y, int32_t z)
{
    const mm_string separator(" <0>x ");
    mm_string text = format_measurement("<1>", magnitude(x));
    text.append(separator);
    text.append(format_measurement("<2>", magnitude(y)));
    text.append(separator);
    text.append(format_measurement("<3>", magnitude(z)));
    label->set_text(ctx, text);
}
