// The editors' pictograms: the vehicle editor's toolbars, toolshelves and settings box.
// Included by ui_textures_writer.cpp inside its unnamed namespace, after the shape
// primitives and the research pictures, whose helpers (placed, bolt, plus_mark, arrow_up,
// cross_mark) these reuse. Strokes stay at least 0.045 of the cell wide so that each stays
// readable on a 0.14 button.

// A four-sided figure given corner by corner, filled.
shape editor_quad(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    return any_of({triangle(ax, ay, bx, by, cx, cy), triangle(ax, ay, cx, cy, dx, dy)});
}

// Its outline, `w` half-wide.
shape editor_quad_outline(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy,
                          double w)
{
    return any_of({stroke(ax, ay, bx, by, w), stroke(bx, by, cx, cy, w), stroke(cx, cy, dx, dy, w),
                   stroke(dx, dy, ax, ay, w)});
}

// A square frame in dashes, with solid corners: a selection.
shape editor_dashed_frame(double x0, double y0, double x1, double y1, double w)
{
    const shape frame = minus(box(x0, y0, x1, y1), box(x0 + w, y0 + w, x1 - w, y1 - w));
    const double dash = (x1 - x0) / 5.0;
    return [=](double x, double y) {
        if (!frame(x, y))
            return false;
        const double along = (std::abs(y - y0) < w || std::abs(y - y1) < w) ? x - x0 : y - y0;
        return std::fmod(along, dash) < dash * 0.6 || along < w * 2.0 || along > (x1 - x0) - w * 2.0;
    };
}

// A paint brush, bristles at the lower left.
shape editor_brush()
{
    return any_of({stroke(0.46, 0.5, 0.82, 0.86, 0.085), editor_quad(0.3, 0.5, 0.5, 0.3, 0.62, 0.42, 0.42, 0.62),
                   editor_quad(0.3, 0.5, 0.5, 0.3, 0.18, 0.08, 0.08, 0.18)});
}

// A mouse pointer.
shape editor_pointer()
{
    return any_of({triangle(0.26, 0.88, 0.26, 0.3, 0.68, 0.44), stroke(0.42, 0.5, 0.64, 0.14, 0.07)});
}

// A filled square block, `side` across from its lower-left corner.
shape editor_block(double x0, double y0, double side)
{
    return box(x0, y0, x0 + side, y0 + side);
}

// Two nodes joined by a link.
shape editor_link()
{
    return any_of({disc(0.22, 0.28, 0.15), ring(0.76, 0.72, 0.15, 0.075), stroke(0.22, 0.28, 0.66, 0.64, 0.065)});
}

// Drawing of the planes: x to the right, y up, z into the picture along (0.28, 0.22), so
// that the three planes look apart. The plane is an outline; `with_blocks` adds a block
// mirrored on each side, otherwise a block outline that the plane cuts (the section).
enum class editor_plane
{
    yz,
    xz,
    xy,
};

shape editor_plane_outline(editor_plane plane, double w)
{
    switch (plane)
    {
    case editor_plane::yz:
        return editor_quad_outline(0.38, 0.08, 0.62, 0.28, 0.62, 0.92, 0.38, 0.72, w);
    case editor_plane::xz:
        return editor_quad_outline(0.06, 0.38, 0.7, 0.38, 0.94, 0.62, 0.3, 0.62, w);
    default:
        return editor_quad_outline(0.2, 0.2, 0.8, 0.2, 0.8, 0.8, 0.2, 0.8, w);
    }
}

shape editor_symmetry(editor_plane plane)
{
    const double s = 0.22;
    switch (plane)
    {
    case editor_plane::yz:
        return any_of({editor_plane_outline(plane, 0.045), editor_block(0.06, 0.39, s), editor_block(0.72, 0.39, s)});
    case editor_plane::xz:
        return any_of({editor_plane_outline(plane, 0.045), editor_block(0.39, 0.7, s), editor_block(0.39, 0.08, s)});
    default:
        // One block before the plane (lower left), its mirror behind it (upper right).
        return any_of({editor_plane_outline(plane, 0.045), editor_block(0.06, 0.06, s + 0.04),
                       minus(editor_block(0.68, 0.68, s + 0.04), box(0.68, 0.68, 0.83, 0.83))});
    }
}

// A block drawn as a cube outline with a plane through its middle, hatched so that it stands
// apart from the block's edges.
shape editor_section(editor_plane plane)
{
    const auto hatched = [](shape fill) {
        return shape([fill](double x, double y) { return fill(x, y) && std::fmod(x + y + 2.0, 0.1) < 0.065; });
    };
    const shape cube = any_of({editor_quad_outline(0.14, 0.14, 0.66, 0.14, 0.66, 0.66, 0.14, 0.66, 0.05),
                               stroke(0.14, 0.66, 0.34, 0.86, 0.05), stroke(0.66, 0.66, 0.86, 0.86, 0.05),
                               stroke(0.66, 0.14, 0.86, 0.34, 0.05), stroke(0.34, 0.86, 0.86, 0.86, 0.05),
                               stroke(0.86, 0.86, 0.86, 0.34, 0.05)});
    switch (plane)
    {
    case editor_plane::yz:
        return any_of({cube, hatched(editor_quad(0.3, 0.04, 0.5, 0.04, 0.7, 0.96, 0.5, 0.96))});
    case editor_plane::xz:
        return any_of({cube, hatched(editor_quad(0.02, 0.3, 0.74, 0.3, 0.98, 0.58, 0.26, 0.58))});
    default:
        return any_of({cube, hatched(editor_quad(0.2, 0.2, 0.8, 0.2, 0.8, 0.8, 0.2, 0.8))});
    }
}

// A slash across the cell: a setting that is off.
shape editor_off_slash()
{
    return stroke(0.1, 0.9, 0.9, 0.1, 0.065);
}

// A sheet with a folded corner, as an outline.
shape editor_sheet(double x0, double y0, double x1, double y1)
{
    const double fold = (x1 - x0) * 0.3;
    const double w = 0.055;
    return any_of({stroke(x0, y0, x1, y0, w), stroke(x1, y0, x1, y1 - fold, w), stroke(x1, y1 - fold, x1 - fold, y1, w),
                   stroke(x1 - fold, y1, x0, y1, w), stroke(x0, y1, x0, y0, w)});
}

std::vector<icon> editor_icons()
{
    return {
        // A hull rising out of the water.
        {"spawn",
         [] {
             return any_of({editor_quad(0.14, 0.44, 0.86, 0.44, 0.72, 0.24, 0.28, 0.24), arrow_up(0.32, 0.68, 0.5, 0.94),
                            stroke(0.08, 0.12, 0.92, 0.12, 0.04)});
         }},
        {"select", editor_pointer},
        // An eraser on its stroke.
        {"erase",
         [] {
             return any_of({editor_quad(0.42, 0.86, 0.88, 0.4, 0.58, 0.1, 0.12, 0.56),
                            stroke(0.08, 0.06, 0.92, 0.06, 0.05)});
         }},
        {"paint_mode", editor_brush},
        {"paint_add", [] { return any_of({placed(editor_brush(), 0.0, 0.0, 0.8), placed(plus_mark(), 0.5, 0.5, 0.5)}); }},
        // One colour exchanged for another: an empty swatch, an arrow, a filled swatch.
        {"paint_replace",
         [] {
             return any_of({minus(box(0.06, 0.52, 0.44, 0.9), box(0.12, 0.58, 0.38, 0.84)), box(0.56, 0.1, 0.94, 0.48),
                            stroke(0.25, 0.44, 0.25, 0.29, 0.045), stroke(0.25, 0.29, 0.38, 0.29, 0.045),
                            triangle(0.36, 0.17, 0.36, 0.41, 0.52, 0.29)});
         }},
        // A tipped bucket pouring a drop.
        {"paint_fill",
         [] {
             return any_of({editor_quad(0.2, 0.58, 0.5, 0.88, 0.78, 0.5, 0.5, 0.22),
                            arc(0.48, 0.56, 0.4, 0.05, 0.6, 2.3), disc(0.82, 0.28, 0.09),
                            triangle(0.74, 0.3, 0.9, 0.3, 0.82, 0.46)});
         }},
        {"logic_02", editor_link},
        {"selection", [] { return editor_dashed_frame(0.1, 0.1, 0.9, 0.9, 0.09); }},
        // A chip with its pins.
        {"microprocessor_editor",
         [] {
             std::vector<shape> parts = {minus(box(0.22, 0.22, 0.78, 0.78), box(0.33, 0.33, 0.67, 0.67)),
                                         disc(0.45, 0.55, 0.07)};
             for (double p : {0.34, 0.5, 0.66})
             {
                 parts.push_back(box(p - 0.045, 0.06, p + 0.045, 0.22));
                 parts.push_back(box(p - 0.045, 0.78, p + 0.045, 0.94));
                 parts.push_back(box(0.06, p - 0.045, 0.22, p + 0.045));
                 parts.push_back(box(0.78, p - 0.045, 0.94, p + 0.045));
             }
             return shape([parts](double x, double y) {
                 for (const shape& s : parts)
                     if (s(x, y))
                         return true;
                 return false;
             });
         }},
        // A frame with a double arrow along its diagonal.
        {"resize",
         [] {
             return any_of({minus(box(0.08, 0.08, 0.92, 0.92), box(0.17, 0.17, 0.83, 0.83)), stroke(0.34, 0.34, 0.66, 0.66, 0.065),
                            triangle(0.24, 0.24, 0.52, 0.28, 0.28, 0.52), triangle(0.76, 0.76, 0.48, 0.72, 0.72, 0.48)});
         }},
        // A selection with the arrow going back round.
        {"reset_selection",
         [] {
             return any_of({editor_dashed_frame(0.06, 0.06, 0.94, 0.94, 0.08), arc(0.5, 0.5, 0.28, 0.09, 0.6, 2.0 * M_PI),
                            triangle(0.54, 0.5, 0.86, 0.5, 0.7, 0.72)});
         }},
        // Scissors: two rings and two crossed blades.
        {"cut",
         [] {
             return any_of({ring(0.26, 0.24, 0.17, 0.075), ring(0.74, 0.24, 0.17, 0.075), stroke(0.36, 0.38, 0.72, 0.92, 0.065),
                            stroke(0.64, 0.38, 0.28, 0.92, 0.065)});
         }},
        {"copy",
         [] {
             return any_of({editor_sheet(0.38, 0.1, 0.84, 0.68),
                            minus(editor_sheet(0.16, 0.32, 0.62, 0.9), box(0.34, 0.06, 0.88, 0.72))});
         }},
        // A clipboard with its clip and a sheet's lines.
        {"paste",
         [] {
             return any_of({minus(box(0.14, 0.06, 0.86, 0.84), box(0.24, 0.16, 0.76, 0.74)), box(0.34, 0.76, 0.66, 0.94),
                            box(0.33, 0.55, 0.67, 0.62), box(0.33, 0.41, 0.67, 0.48), box(0.33, 0.27, 0.55, 0.34)});
         }},
        {"clear_logic",
         [] { return any_of({placed(editor_link(), 0.0, 0.2, 0.8), placed(cross_mark(), 0.5, 0.0, 0.5)}); }},
        {"clear_selection",
         [] {
             return any_of({placed(editor_dashed_frame(0.1, 0.1, 0.9, 0.9, 0.07), 0.0, 0.2, 0.8),
                            placed(cross_mark(), 0.5, 0.0, 0.5)});
         }},
        // Ones and noughts.
        {"data",
         [] {
             return any_of({stroke(0.18, 0.6, 0.18, 0.92, 0.065), ring(0.5, 0.76, 0.15, 0.065), stroke(0.82, 0.6, 0.82, 0.92, 0.065),
                            ring(0.18, 0.24, 0.15, 0.065), stroke(0.5, 0.08, 0.5, 0.4, 0.065), ring(0.82, 0.24, 0.15, 0.065)});
         }},
        // Many values on one line: a bundle of three strands bound at both ends.
        {"composite_data_logic",
         [] {
             return any_of({stroke(0.08, 0.26, 0.92, 0.26, 0.06), stroke(0.08, 0.5, 0.92, 0.5, 0.06), stroke(0.08, 0.74, 0.92, 0.74, 0.06),
                            box(0.2, 0.12, 0.33, 0.88), box(0.67, 0.12, 0.8, 0.88)});
         }},
        {"electric", [] { return placed(bolt(), -0.05, -0.05, 1.1); }},
        // A rope: strands twisted along a diagonal, with a loop at its end.
        {"rope_logic",
         [] {
             std::vector<shape> parts = {ring(0.76, 0.76, 0.17, 0.07)};
             for (int i = 0; i < 5; ++i)
             {
                 const double t = 0.12 + i * 0.11;
                 parts.push_back(stroke(t - 0.05, t + 0.07, t + 0.07, t - 0.05, 0.055));
             }
             parts.push_back(stroke(0.1, 0.1, 0.64, 0.64, 0.04));
             return shape([parts](double x, double y) {
                 for (const shape& s : parts)
                     if (s(x, y))
                         return true;
                 return false;
             });
         }},
        {"symmetry_off",
         [] {
             return any_of({minus(editor_symmetry(editor_plane::yz), box(0.7, 0.3, 1.0, 0.7)), editor_off_slash()});
         }},
        {"symmetry_yz", [] { return editor_symmetry(editor_plane::yz); }},
        {"symmetry_xz", [] { return editor_symmetry(editor_plane::xz); }},
        {"symmetry_xy", [] { return editor_symmetry(editor_plane::xy); }},
        {"section_plane_off",
         [] { return any_of({editor_section(editor_plane::yz), editor_off_slash()}); }},
        {"section_plane_yz", [] { return editor_section(editor_plane::yz); }},
        {"section_plane_xz", [] { return editor_section(editor_plane::xz); }},
        {"section_plane_xy", [] { return editor_section(editor_plane::xy); }},
        // The balance mark: a ring with two opposite quarters filled.
        {"center_of_mass",
         [] {
             return any_of({ring(0.5, 0.5, 0.4, 0.06), minus(disc(0.5, 0.5, 0.36), [](double x, double y) {
                                return (x - 0.5) * (y - 0.5) < 0.0;
                            })});
         }},
        // A ruler with its marks.
        {"measure",
         [] {
             return any_of({minus(box(0.04, 0.26, 0.96, 0.74), box(0.13, 0.35, 0.87, 0.65)), box(0.25, 0.5, 0.32, 0.65),
                            box(0.41, 0.42, 0.48, 0.65), box(0.57, 0.5, 0.64, 0.65), box(0.73, 0.42, 0.8, 0.65)});
         }},
        // The free camera: a lens with the four directions it flies in.
        {"freemode",
         [] {
             return any_of({ring(0.5, 0.5, 0.22, 0.08), disc(0.5, 0.5, 0.08), triangle(0.38, 0.76, 0.62, 0.76, 0.5, 0.94),
                            triangle(0.38, 0.24, 0.62, 0.24, 0.5, 0.06), triangle(0.76, 0.38, 0.76, 0.62, 0.94, 0.5),
                            triangle(0.24, 0.38, 0.24, 0.62, 0.06, 0.5)});
         }},
        // The microcontroller editor's DESIGN mode.
        {"zone", ui_textures_microcontroller_zone},
        // The schematic's axes: x to the right and z upwards from the footprint's corner.
        {"axis_2d", ui_textures_microcontroller_axes},
        // The mission editor's. A list with a play mark: the addon overview.
        {"playlist",
         [] {
             return any_of({box(0.08, 0.7, 0.62, 0.8), box(0.08, 0.45, 0.62, 0.55), box(0.08, 0.2, 0.42, 0.3),
                            triangle(0.56, 0.08, 0.56, 0.42, 0.92, 0.25)});
         }},
        // A map pin.
        {"location",
         [] {
             return any_of({minus(disc(0.5, 0.64, 0.28), disc(0.5, 0.64, 0.11)),
                            minus(triangle(0.26, 0.52, 0.74, 0.52, 0.5, 0.06), disc(0.5, 0.64, 0.11))});
         }},
        // A person: head and shoulders.
        {"character",
         [] {
             return any_of({disc(0.5, 0.72, 0.17), minus(disc(0.5, 0.08, 0.4), box(0.0, -0.5, 1.0, 0.08))});
         }},
        // A crate: a box with a cross brace.
        {"object",
         [] {
             return any_of({minus(box(0.14, 0.14, 0.86, 0.86), box(0.23, 0.23, 0.77, 0.77)),
                            stroke(0.23, 0.23, 0.77, 0.77, 0.055), stroke(0.23, 0.77, 0.77, 0.23, 0.055)});
         }},
        // A flare stick with its smoke rising.
        {"flare",
         [] {
             return any_of({stroke(0.36, 0.08, 0.5, 0.46, 0.07), disc(0.52, 0.56, 0.1), disc(0.62, 0.72, 0.12),
                            disc(0.5, 0.86, 0.09)});
         }},
        // A chest: a rounded lid over a box, with its clasp.
        {"lootbox",
         [] {
             return any_of({minus(box(0.1, 0.12, 0.9, 0.56), box(0.45, 0.3, 0.55, 0.5)),
                            minus(box(0.1, 0.62, 0.9, 0.74), box(0.45, 0.62, 0.55, 0.74)),
                            minus(disc(0.5, 0.74, 0.4), box(0.0, 0.0, 1.0, 0.74)), box(0.44, 0.44, 0.56, 0.66)});
         }},
        // A paw print.
        {"creature",
         [] {
             return any_of({disc(0.5, 0.32, 0.2), disc(0.2, 0.58, 0.1), disc(0.38, 0.78, 0.1), disc(0.62, 0.78, 0.1),
                            disc(0.8, 0.58, 0.1)});
         }},
        // A hexagon graph: six nodes round a ring of edges and one in the middle.
        {"graph_node",
         [] {
             std::vector<shape> parts = {disc(0.5, 0.5, 0.09)};
             for (int i = 0; i < 6; ++i)
             {
                 const double a = M_PI / 6.0 + i * M_PI / 3.0;
                 const double b = a + M_PI / 3.0;
                 const double ax = 0.5 + 0.38 * std::cos(a), ay = 0.5 + 0.38 * std::sin(a);
                 parts.push_back(stroke(ax, ay, 0.5 + 0.38 * std::cos(b), 0.5 + 0.38 * std::sin(b), 0.045));
                 parts.push_back(disc(ax, ay, 0.09));
                 if (i % 2 == 0)
                     parts.push_back(stroke(0.5, 0.5, ax, ay, 0.045));
             }
             return shape([parts](double x, double y) {
                 for (const shape& part : parts)
                     if (part(x, y))
                         return true;
                 return false;
             });
         }},
        // Two nodes joined by a link with an arrow head: linking one node to the next.
        {"graph_link",
         [] {
             return any_of({ring(0.2, 0.2, 0.15, 0.06), disc(0.8, 0.8, 0.15), stroke(0.3, 0.3, 0.62, 0.62, 0.05),
                            triangle(0.68, 0.68, 0.5, 0.64, 0.64, 0.5)});
         }},
    };
}
