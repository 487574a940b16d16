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
