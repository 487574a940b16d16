/*
 * Draws the microcontroller editor's pictograms as shapes, functions that answer whether a point
 * of the cell is filled. The helpers combine strokes, boxes, discs, rings, arcs and triangles:
 * any_of joins parts and minus cuts one out of another, which is how the hollow outlines arise.
 * The zone and axes signs are called directly, while the node pictograms stay private and are
 * reached through a table of names and drawing functions. Nothing is drawn until a caller runs an
 * entry's function and samples the shape it returns. The only lasting object is that table, built
 * once and constant afterwards.
 */
#include "tools/ui_textures_writer_microcontroller_icons.h"

#include <cmath>

namespace
{

// Inset, half the stroke, and the dashes: four a side, each taking 0.6 of its period, the
// first centred on a corner so that the four corners read alike.
constexpr double zone_low = 0.14;
constexpr double zone_high = 0.86;
// Must stay below half a dash (0.054 with the values here), or the dash centred on a corner no
// longer covers the whole corner square.
constexpr double zone_half_stroke = 0.05;
// Has to be a whole number: only then does the far corner lie full periods from the near one and
// get a centred dash too.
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
    // 0.72 / 4 = 0.18 for a period, of which 0.6, or 0.108, is dash and 0.072 is gap.
    const double period = (zone_high - zone_low) / zone_dashes_per_side;
    return [=](double x, double y) {
        // Everything off the outline leaves here, so the dash test below can assume a point on one
        // of the four sides.
        if (!frame(x, y))
            return false;
        // Along the side the point lies on, measured from the side's start.
        const bool on_horizontal = std::abs(y - zone_low) <= zone_half_stroke || std::abs(y - zone_high) <= zone_half_stroke;
        // Half a dash is added so that the corner falls in the middle of one: x = 0.14 gives 0.054
        // of 0.108, and x = 0.86 gives 0.774, which is four periods and again 0.054. The first gap
        // runs from 0.194 to 0.266.
        const double along = (on_horizontal ? x : y) - zone_low + period * zone_dash_share * 0.5;
        // fmod keeps the sign of its first argument, so a period is added to keep the sum positive
        // before the outer edge of the corner. At x = 0.09 the margin without it is just 0.004,
        // which a thicker stroke would use up.
        return std::fmod(along + period, period) < period * zone_dash_share;
    };
}

ui_textures_shapes::shape ui_textures_microcontroller_axes()
{
    using namespace ui_textures_shapes;
    // The shaft stops halfway into the head, at 0.8. It overlaps the head's base at 0.7, so no
    // seam shows, and the head is still 0.065 half-wide there, enough to cover the 0.045 shaft.
    const double shaft_end = axes_tip - axes_head_length * 0.5;
    return any_of({stroke(axes_corner, axes_corner, shaft_end, axes_corner, axes_half_stroke),
                   stroke(axes_corner, axes_corner, axes_corner, shaft_end, axes_half_stroke),
                   triangle(axes_tip - axes_head_length, axes_corner - axes_head_half_width, axes_tip - axes_head_length,
                            axes_corner + axes_head_half_width, axes_tip, axes_corner),
                   triangle(axes_corner - axes_head_half_width, axes_tip - axes_head_length,
                            axes_corner + axes_head_half_width, axes_tip - axes_head_length, axes_corner, axes_tip)});
}

namespace
{
using namespace ui_textures_shapes;

// Half-width of the main strokes; wires and finer marks take a fraction of it, so changing it
// rescales many of the node pictograms at once.
constexpr double line = 0.045;

// The AND body: a flat back and a round front, pointing along +x.
shape and_body()
{
    // Box and disc are joined before the cut, inside and outside alike; hollowing each separately
    // would leave part of the disc's wall inside the body. The disc's radius equals half the box's
    // height, so they meet smoothly, and the wall is 0.08 throughout.
    return any_of({minus(any_of({box(0.22, 0.26, 0.5, 0.74), disc(0.5, 0.5, 0.24)}),
                         any_of({box(0.3, 0.34, 0.5, 0.66), disc(0.5, 0.5, 0.16)})),
                   stroke(0.08, 0.4, 0.22, 0.4, line * 0.7), stroke(0.08, 0.6, 0.22, 0.6, line * 0.7),
                   stroke(0.74, 0.5, 0.9, 0.5, line * 0.7)});
}
// The OR body: a curved-in back and a pointed front, drawn as an outline.
bool or_region(double x, double y, double inset)
{
    // `inset` shrinks the region from all sides. At 0.26 or more nothing remains, which the test
    // on `half` below catches; the division before it is harmless in floating point.
    const double half = 0.26 - inset;
    const double u = (y - 0.5) / half;
    // Also keeps the square root below from getting a negative argument.
    if (half <= 0.0 || std::abs(u) >= 1.0)
        return false;
    // Both edges are curves over u, the height scaled to -1..1. At mid-height the back bulges in
    // to 0.3 and the front reaches 0.74; with an inset of 0.06 they are 0.36 and 0.68, a wall of
    // 0.06. Near the inset region's top and bottom the back passes the front, and the row is
    // simply empty.
    const double back = 0.2 + 0.1 * (1.0 - u * u) + inset;
    const double front = 0.2 + (0.54 - inset) * std::sqrt(1.0 - u * u);
    return x >= back && x <= front;
}
shape or_body()
{
    // The outline is the full region less its inset copy. The input wires run to 0.3 because the
    // back is curved: at y = 0.4 its wall spans about 0.285 to 0.335, so they end inside it.
    return any_of({[](double x, double y) { return or_region(x, y, 0.0) && !or_region(x, y, 0.06); },
                   stroke(0.06, 0.4, 0.3, 0.4, line * 0.7), stroke(0.06, 0.6, 0.3, 0.6, line * 0.7),
                   stroke(0.74, 0.5, 0.9, 0.5, line * 0.7)});
}
// Sits just past x = 0.7, where buffer_body has its tip. The AND and OR bodies end at 0.74, so the
// table shifts them left by 0.04 for their negated forms; move the bubble and those shifts must
// follow.
shape bubble()
{
    return ring(0.79, 0.5, 0.06, 0.03);
}
// The output wire starts at 0.84, not at the tip at 0.7, leaving room for the bubble that the
// table adds.
shape buffer_body()
{
    return any_of({minus(triangle(0.24, 0.24, 0.24, 0.76, 0.7, 0.5), triangle(0.3, 0.34, 0.3, 0.66, 0.6, 0.5)),
                   stroke(0.08, 0.5, 0.24, 0.5, line * 0.7), stroke(0.84, 0.5, 0.94, 0.5, line * 0.7)});
}
shape plus()
{
    return any_of({stroke(0.5, 0.24, 0.5, 0.76, line), stroke(0.24, 0.5, 0.76, 0.5, line)});
}
shape minus_sign()
{
    return stroke(0.24, 0.5, 0.76, 0.5, line);
}
shape times()
{
    return any_of({stroke(0.3, 0.3, 0.7, 0.7, line), stroke(0.3, 0.7, 0.7, 0.3, line)});
}
shape divide()
{
    return any_of({stroke(0.24, 0.5, 0.76, 0.5, line), disc(0.5, 0.7, 0.06), disc(0.5, 0.3, 0.06)});
}
shape function_fx()
{
    // The hook's arc ends at (0.26, 0.64), exactly where the stem starts. The two brackets are
    // arcs centred on each other's side: the left one is drawn about x = 0.58 and reaches 0.34,
    // the right one about 0.42 and reaches 0.66.
    return any_of({arc(0.36, 0.64, 0.1, 0.04, 0.0, M_PI), stroke(0.26, 0.64, 0.26, 0.24, 0.035),
                   stroke(0.18, 0.46, 0.36, 0.46, 0.03), arc(0.58, 0.44, 0.24, 0.035, 2.4, 3.9),
                   arc(0.42, 0.44, 0.24, 0.035, -0.75, 0.75), stroke(0.46, 0.32, 0.62, 0.56, 0.03),
                   stroke(0.46, 0.56, 0.62, 0.32, 0.03)});
}
shape clamp_mark()
{
    return any_of({stroke(0.2, 0.24, 0.8, 0.24, line * 0.7), stroke(0.2, 0.76, 0.8, 0.76, line * 0.7),
                   stroke(0.2, 0.36, 0.4, 0.36, line * 0.6), stroke(0.4, 0.36, 0.6, 0.64, line * 0.6),
                   stroke(0.6, 0.64, 0.8, 0.64, line * 0.6)});
}
shape threshold_mark()
{
    return any_of({box(0.2, 0.36, 0.8, 0.64), stroke(0.2, 0.2, 0.2, 0.8, line * 0.6), stroke(0.8, 0.2, 0.8, 0.8, line * 0.6)});
}
shape memory_mark()
{
    return any_of({minus(box(0.28, 0.24, 0.72, 0.76), box(0.34, 0.3, 0.66, 0.7)), box(0.2, 0.34, 0.28, 0.4),
                   box(0.2, 0.6, 0.28, 0.66), box(0.72, 0.34, 0.8, 0.4), box(0.72, 0.6, 0.8, 0.66), disc(0.5, 0.5, 0.07)});
}
shape abs_mark()
{
    return any_of({stroke(0.3, 0.22, 0.3, 0.78, line * 0.8), stroke(0.7, 0.22, 0.7, 0.78, line * 0.8),
                   stroke(0.42, 0.34, 0.58, 0.66, line * 0.7), stroke(0.42, 0.66, 0.58, 0.34, line * 0.7)});
}
// The property variant reuses this at 0.8 size, raised by 0.1, which puts its lower edge at 0.34,
// clear of the underline whose top is at 0.27.
shape number_box()
{
    return any_of({minus(box(0.18, 0.3, 0.82, 0.7), box(0.24, 0.36, 0.76, 0.64)), stroke(0.44, 0.42, 0.5, 0.58, 0.025),
                   stroke(0.5, 0.58, 0.5, 0.42, 0.025), stroke(0.58, 0.42, 0.66, 0.42, 0.025)});
}
shape bool_box()
{
    return any_of({minus(box(0.18, 0.3, 0.82, 0.7), box(0.24, 0.36, 0.76, 0.64)), disc(0.5, 0.5, 0.09)});
}
shape greater()
{
    return any_of({stroke(0.32, 0.26, 0.68, 0.5, line), stroke(0.68, 0.5, 0.32, 0.74, line)});
}
shape less()
{
    return any_of({stroke(0.68, 0.26, 0.32, 0.5, line), stroke(0.32, 0.5, 0.68, 0.74, line)});
}
shape equal()
{
    return any_of({stroke(0.26, 0.4, 0.74, 0.4, line), stroke(0.26, 0.6, 0.74, 0.6, line)});
}
shape slider()
{
    return any_of({stroke(0.16, 0.5, 0.84, 0.5, 0.03), box(0.54, 0.34, 0.66, 0.66)});
}
shape selector()
{
    return any_of({minus(box(0.16, 0.34, 0.84, 0.66), box(0.22, 0.4, 0.78, 0.6)), triangle(0.26, 0.5, 0.36, 0.42, 0.36, 0.58),
                   triangle(0.74, 0.5, 0.64, 0.42, 0.64, 0.58)});
}
shape junction()
{
    return any_of({stroke(0.14, 0.5, 0.46, 0.5, line * 0.7), stroke(0.46, 0.5, 0.84, 0.74, line * 0.7),
                   stroke(0.46, 0.5, 0.84, 0.26, line * 0.7), disc(0.46, 0.5, 0.07)});
}
shape switchbox()
{
    // Only the upper input is wired through to the output; the lower one ends in a dot, as the
    // open contact.
    return any_of({stroke(0.14, 0.72, 0.34, 0.72, line * 0.7), stroke(0.14, 0.28, 0.34, 0.28, line * 0.7),
                   stroke(0.34, 0.72, 0.7, 0.5, line * 0.7), stroke(0.7, 0.5, 0.88, 0.5, line * 0.7), disc(0.34, 0.28, 0.05)});
}
shape pid()
{
    // The arc runs from (0.4, 0.78) to (0.62, 0.56), the ends of the strokes on either side, so
    // its centre and radius must change together with them.
    return any_of({stroke(0.12, 0.3, 0.32, 0.3, 0.03), stroke(0.32, 0.3, 0.4, 0.78, 0.03), arc(0.62, 0.78, 0.22, 0.03, M_PI, 1.5 * M_PI),
                   stroke(0.62, 0.56, 0.88, 0.56, 0.03)});
}
shape latch()
{
    return any_of({minus(box(0.26, 0.2, 0.74, 0.8), box(0.32, 0.26, 0.68, 0.74)), stroke(0.1, 0.66, 0.26, 0.66, 0.03),
                   stroke(0.1, 0.34, 0.26, 0.34, 0.03), stroke(0.74, 0.5, 0.9, 0.5, 0.03), disc(0.5, 0.62, 0.05)});
}
shape flipflop()
{
    // Same frame and inputs as latch; the second output and the wedge on the inner left wall tell
    // the two apart.
    return any_of({minus(box(0.26, 0.2, 0.74, 0.8), box(0.32, 0.26, 0.68, 0.74)), stroke(0.1, 0.66, 0.26, 0.66, 0.03),
                   stroke(0.1, 0.34, 0.26, 0.34, 0.03), stroke(0.74, 0.66, 0.9, 0.66, 0.03),
                   stroke(0.74, 0.34, 0.9, 0.34, 0.03), triangle(0.32, 0.44, 0.32, 0.56, 0.42, 0.5)});
}
shape capacitor()
{
    return any_of({box(0.4, 0.22, 0.46, 0.78), box(0.54, 0.22, 0.6, 0.78), stroke(0.14, 0.5, 0.4, 0.5, 0.03),
                   stroke(0.6, 0.5, 0.86, 0.5, 0.03)});
}
shape square_wave()
{
    return any_of({stroke(0.12, 0.3, 0.3, 0.3, 0.03), stroke(0.3, 0.3, 0.3, 0.7, 0.03), stroke(0.3, 0.7, 0.5, 0.7, 0.03),
                   stroke(0.5, 0.7, 0.5, 0.3, 0.03), stroke(0.5, 0.3, 0.7, 0.3, 0.03), stroke(0.7, 0.3, 0.7, 0.7, 0.03),
                   stroke(0.7, 0.7, 0.88, 0.7, 0.03)});
}
shape push_toggle()
{
    return any_of({ring(0.5, 0.46, 0.26, 0.05), disc(0.5, 0.46, 0.12), stroke(0.5, 0.72, 0.5, 0.88, 0.04)});
}
// Bus arrows: a thick bus with an arrow leaving it (read) or entering it (write).
shape composite_read()
{
    return any_of({box(0.14, 0.2, 0.26, 0.8), stroke(0.26, 0.5, 0.7, 0.5, 0.04), triangle(0.86, 0.5, 0.68, 0.36, 0.68, 0.64)});
}
shape composite_write()
{
    // The arrow's tip touches the bus's left edge at 0.74, whereas in composite_read the shaft
    // starts from the bus's right edge.
    return any_of({box(0.74, 0.2, 0.86, 0.8), stroke(0.14, 0.5, 0.56, 0.5, 0.04), triangle(0.74, 0.5, 0.56, 0.36, 0.56, 0.64)});
}
shape toggle()
{
    // A capsule: the end discs' radii, 0.16 outside and 0.1 inside, match half the heights of
    // their boxes. The knob's radius of 0.08 leaves a 0.02 gap to the wall.
    return any_of({minus(any_of({box(0.3, 0.34, 0.7, 0.66), disc(0.3, 0.5, 0.16), disc(0.7, 0.5, 0.16)}),
                         any_of({box(0.3, 0.4, 0.7, 0.6), disc(0.3, 0.5, 0.1), disc(0.7, 0.5, 0.1)})),
                   disc(0.7, 0.5, 0.08)});
}
shape delta()
{
    // The inner apex drops by 0.14 but the base rises by only 0.06, because the steep sides need
    // the larger drop to come out about as thick as the base.
    return minus(triangle(0.5, 0.8, 0.2, 0.24, 0.8, 0.24), triangle(0.5, 0.66, 0.3, 0.3, 0.7, 0.3));
}
shape up_down()
{
    return any_of({triangle(0.5, 0.86, 0.3, 0.6, 0.7, 0.6), triangle(0.5, 0.14, 0.3, 0.4, 0.7, 0.4)});
}
shape modulo()
{
    return any_of({stroke(0.28, 0.24, 0.72, 0.76, 0.035), ring(0.32, 0.68, 0.09, 0.035), ring(0.68, 0.32, 0.09, 0.035)});
}
shape tooltip_number()
{
    return any_of({minus(box(0.16, 0.34, 0.84, 0.78), box(0.22, 0.4, 0.78, 0.72)), triangle(0.3, 0.34, 0.44, 0.34, 0.3, 0.2),
                   stroke(0.46, 0.48, 0.5, 0.64, 0.025), stroke(0.5, 0.64, 0.5, 0.48, 0.025)});
}
shape tooltip_bool()
{
    return any_of({minus(box(0.16, 0.34, 0.84, 0.78), box(0.22, 0.4, 0.78, 0.72)), triangle(0.3, 0.34, 0.44, 0.34, 0.3, 0.2),
                   disc(0.5, 0.56, 0.07)});
}
shape pulse()
{
    return any_of({stroke(0.12, 0.3, 0.42, 0.3, 0.03), stroke(0.42, 0.3, 0.42, 0.72, 0.03), stroke(0.42, 0.72, 0.56, 0.72, 0.03),
                   stroke(0.56, 0.72, 0.56, 0.3, 0.03), stroke(0.56, 0.3, 0.88, 0.3, 0.03)});
}
// A clock face whose hand points up (on) or down (off).
shape timer(bool on)
{
    // The hand is 0.22 long either way, ending at 0.72 or 0.28; the short one to the right is the
    // same in both.
    return any_of({ring(0.5, 0.5, 0.32, 0.05), stroke(0.5, 0.5, 0.5, on ? 0.72 : 0.28, 0.035), stroke(0.5, 0.5, 0.66, 0.5, 0.03)});
}
shape binary()
{
    return any_of({stroke(0.3, 0.3, 0.3, 0.7, 0.035), ring(0.6, 0.5, 0.2, 0.05)});
}
shape lua_mark()
{
    return any_of({minus(disc(0.45, 0.45, 0.3), disc(0.55, 0.55, 0.1)), disc(0.8, 0.8, 0.09)});
}
shape video()
{
    return any_of({minus(box(0.14, 0.3, 0.64, 0.7), box(0.2, 0.36, 0.58, 0.64)), triangle(0.66, 0.5, 0.86, 0.34, 0.86, 0.66)});
}
shape audio()
{
    // Both waves share a centre just right of the cone and open 0.8 radians, about 46 degrees, to
    // each side.
    return any_of({box(0.18, 0.4, 0.3, 0.6), triangle(0.3, 0.5, 0.5, 0.26, 0.5, 0.74), arc(0.52, 0.5, 0.2, 0.04, -0.8, 0.8),
                   arc(0.52, 0.5, 0.32, 0.04, -0.8, 0.8)});
}
// A switch box of another kind shows the kind's mark small over the switch.
shape switched(shape mark)
{
    // Scaled to 0.45, the mark fills the cell from (0.5, 0.55) to (0.95, 1.0), above the switch's
    // output wire.
    return any_of({placed(switchbox(), 0.0, 0.0, 1.0), placed(mark, 0.5, 0.55, 0.45)});
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Each `draw` is a plain function pointer: a lambda placed here must not capture, and a
// helper with a parameter, such as timer, needs a wrapper.
const std::vector<ui_textures_microcontroller_node_icon>& ui_textures_microcontroller_node_icons()
{
    static const std::vector<ui_textures_microcontroller_node_icon> icons = {
        {"mp_not", [] { return any_of({buffer_body(), bubble()}); }},
        {"mp_and", and_body},
        {"mp_or", or_body},
        {"mp_xor", [] { return any_of({or_body(), [](double x, double y) {
                        // The extra line of the exclusive OR repeats or_region's back curve 0.07
                        // further left, at 0.23 against 0.3 at mid-height. The 0.26 and 0.1 must
                        // match that function's, or the two curves stop running parallel.
                        const double u = (y - 0.5) / 0.26;
                        return std::abs(u) < 1.0 && std::abs(x - (0.13 + 0.1 * (1.0 - u * u))) < 0.025;
                    }}); }},
        {"mp_nand", [] { return any_of({placed(and_body(), -0.04, 0.0, 1.0), bubble()}); }},
        {"mp_nor", [] { return any_of({placed(or_body(), -0.04, 0.0, 1.0), bubble()}); }},
        {"mp_add", plus},
        {"mp_subtract", minus_sign},
        {"mp_multiply", times},
        {"mp_divide", divide},
        {"mp_function", function_fx},
        {"mp_clamp", clamp_mark},
        {"mp_threshold", threshold_mark},
        {"mp_memory", memory_mark},
        {"mp_abs", abs_mark},
        {"mp_constant_number", number_box},
        {"mp_constant_bool", bool_box},
        {"mp_greater_than", greater},
        {"mp_less_than", less},
        {"mp_property_number_slider", slider},
        {"mp_property_number_selector", selector},
        {"mp_numerical_junction", junction},
        {"mp_numerical_switchbox", switchbox},
        {"mp_pid_controller", pid},
        {"mp_sr_latch", latch},
        {"mp_jk_flipflop", flipflop},
        {"mp_capacitor", capacitor},
        {"mp_blinker", square_wave},
        {"mp_push_to_toggle", push_toggle},
        {"mp_composite_read", composite_read},
        {"mp_composite_write", composite_write},
        {"mp_property_toggle", toggle},
        {"mp_property_number", [] { return any_of({placed(number_box(), 0.0, 0.1, 0.8), stroke(0.2, 0.24, 0.8, 0.24, 0.03)}); }},
        {"mp_delta", delta},
        {"mp_up_down", up_down},
        {"mp_modulo", modulo},
        {"mp_equal", equal},
        {"mp_tooltip_number", tooltip_number},
        {"mp_tooltip_bool", tooltip_bool},
        {"mp_pulse", pulse},
        {"mp_timer_on", [] { return timer(true); }},
        {"mp_timer_off", [] { return timer(false); }},
        {"mp_binary", binary},
        {"mp_lua_script", lua_mark},
        {"mp_video_switchbox", [] { return switched(video()); }},
        {"mp_audio_switchbox", [] { return switched(audio()); }},
    };
    return icons;
}
