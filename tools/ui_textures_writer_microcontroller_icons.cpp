#include "tools/ui_textures_writer_microcontroller_icons.h"

#include <cmath>

namespace
{

// Inset, half the stroke, and the dashes: four a side, each taking 0.6 of its period, the
// first centred on a corner so that the four corners read alike.
constexpr double zone_low = 0.14;
constexpr double zone_high = 0.86;
constexpr double zone_half_stroke = 0.05;
constexpr double zone_dashes_per_side = 4.0;
constexpr double zone_dash_share = 0.6;

// The axis sign's corner, the arrows' reach, half the shaft's width and the heads' size.
constexpr double axes_corner = 0.16;
constexpr double axes_tip = 0.9;
constexpr double axes_half_stroke = 0.045;
constexpr double axes_head_length = 0.2;
constexpr double axes_head_half_width = 0.13;

} // namespace

ui_textures_shapes::shape ui_textures_microcontroller_zone()
{
    using namespace ui_textures_shapes;
    const shape frame = minus(box(zone_low - zone_half_stroke, zone_low - zone_half_stroke,
                                  zone_high + zone_half_stroke, zone_high + zone_half_stroke),
                              box(zone_low + zone_half_stroke, zone_low + zone_half_stroke,
                                  zone_high - zone_half_stroke, zone_high - zone_half_stroke));
    const double period = (zone_high - zone_low) / zone_dashes_per_side;
    return [=](double x, double y) {
        if (!frame(x, y))
            return false;
        // Along the side the point lies on, measured from the side's start.
        const bool on_horizontal = std::abs(y - zone_low) <= zone_half_stroke || std::abs(y - zone_high) <= zone_half_stroke;
        const double along = (on_horizontal ? x : y) - zone_low + period * zone_dash_share * 0.5;
        return std::fmod(along + period, period) < period * zone_dash_share;
    };
}

ui_textures_shapes::shape ui_textures_microcontroller_axes()
{
    using namespace ui_textures_shapes;
    const double shaft_end = axes_tip - axes_head_length * 0.5;
    return any_of({stroke(axes_corner, axes_corner, shaft_end, axes_corner, axes_half_stroke),
                   stroke(axes_corner, axes_corner, axes_corner, shaft_end, axes_half_stroke),
                   triangle(axes_tip - axes_head_length, axes_corner - axes_head_half_width, axes_tip - axes_head_length,
                            axes_corner + axes_head_half_width, axes_tip, axes_corner),
                   triangle(axes_corner - axes_head_half_width, axes_tip - axes_head_length,
                            axes_corner + axes_head_half_width, axes_tip - axes_head_length, axes_corner, axes_tip)});
}
