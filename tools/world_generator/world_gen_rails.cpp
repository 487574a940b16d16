/*
 * Turns masks of tile exits into railway rows, and computes the curve and beam geometry that
 * carries a track across one tile. Bit n of a mask stands for side n; rail_routes reduces a mask
 * to the pairs a train can run between, and add_rail_rows writes each pair as a "rail" line of its
 * row. The geometry functions share rail_exit_point for their end positions, so a path starts and
 * stops exactly where the neighbouring tile's does. Apart from the constant tables there is no
 * shared state.
 */
#include "tools/world_generator/world_gen_rails.h"

#include "game/world/tiles/e_tile_type.h"

#include <cmath>

namespace world_gen
{

namespace
{

// The x and z step towards each side, indexed by side number; opposite sides are four entries
// apart. Corner entries have both parts set, so scaling by half a tile reaches the corner itself
// and not a point on a circle.
constexpr int rail_steps[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

struct rail_piece_tile
{
    const char* name;
    // Bit n is set when the piece has an exit at side n: 17 is 1 + 16, sides 0 and 4, a straight
    // along z; 145 adds 128 for side 7, a fork.
    uint32_t exit_mask;
};

// Every track piece of the network's table, once each.
constexpr rail_piece_tile rail_pieces[] = {
    {"track_straight", 17},
    {"track_bridge_straight", 17},
    {"track_straight_horizontal", 68},
    {"track_bridge_straight_horizontal", 68},
    {"track_diagonal_right", 34},
    {"track_bridge_diagonal_right", 34},
    {"track_diagonal_left", 136},
    {"track_bridge_diagonal_left", 136},
    {"track_curve_left_diagonal_rot_0", 144},
    {"track_curve_left_diagonal_rot_1", 66},
    {"track_curve_left_diagonal_rot_2", 9},
    {"track_curve_left_diagonal_rot_3", 36},
    {"track_curve_right_diagonal_rot_0", 18},
    {"track_curve_right_diagonal_rot_1", 72},
    {"track_curve_right_diagonal_rot_2", 33},
    {"track_curve_right_diagonal_rot_3", 132},
    {"track_curve_right_diagonal_variant_rot_0", 18},
    {"track_curve_right_diagonal_variant_rot_1", 72},
    {"track_curve_right_diagonal_variant_rot_2", 33},
    {"track_curve_right_diagonal_variant_rot_3", 132},
    {"track_diagonal_left_fork_straight_rot_0", 137},
    {"track_diagonal_left_fork_straight_rot_1", 38},
    {"track_diagonal_left_fork_straight_rot_2", 152},
    {"track_diagonal_left_fork_straight_rot_3", 98},
    {"track_diagonal_right_fork_straight_rot_0", 35},
    {"track_diagonal_right_fork_straight_rot_1", 140},
    {"track_diagonal_right_fork_straight_rot_2", 50},
    {"track_diagonal_right_fork_straight_rot_3", 200},
    {"track_diagonal_variant_rot_0", 136},
    {"track_diagonal_variant_rot_1", 34},
    {"track_diagonal_variant_rot_2", 136},
    {"track_diagonal_variant_rot_3", 34},
    {"track_straight_fork_left_rot_0", 145},
    {"track_straight_fork_left_rot_1", 70},
    {"track_straight_fork_left_rot_2", 25},
    {"track_straight_fork_left_rot_3", 100},
    {"track_straight_fork_right_rot_0", 19},
    {"track_straight_fork_right_rot_1", 76},
    {"track_straight_fork_right_rot_2", 49},
    {"track_straight_fork_right_rot_3", 196},
    {"track_straight_variant_rot_0", 17},
    {"track_straight_variant_rot_1", 68},
    {"track_straight_variant_rot_2", 17},
    {"track_straight_variant_rot_3", 68},
};

// The stations the network places as tiles of their own: small islands with the track
// running in from their exits to a platform in the middle.
struct rail_station_tile
{
    const char* name;
    // Needs at least one of the low eight bits, because the platform's yaw is looked up by the
    // first exit found. 32 is side 5 alone, while 17 brings track in from sides 0 and 4.
    uint32_t exit_mask;
    biome kind;
    // Chooses the props in add_rail_rows by exact text; a word that matches none of the tests
    // there gets the shipwreck set.
    const char* theme;
};

constexpr rail_station_tile rail_stations[] = {
    {"island_41_underwater_mining", 32, biome::arctic, "mining"},
    {"island_37_container_depot", 8, biome::arctic, "depot"},
    {"arctic_island_oil_refinery", 32, biome::arctic, "refinery"},
    {"arctic_island_shipbreaking", 17, biome::arctic, "shipbreaking"},
};

// The name alone decides this, so renaming a piece can change both its land flag and the kind of
// rail written for it.
bool rail_is_bridge(const std::string& name)
{
    return name.find("bridge") != std::string::npos;
}

} // namespace

mesh_tool::vec3 rail_exit_point(int exit)
{
    // rail_centre is 8 and is answered here, as is any other number outside 0 to 7.
    if (exit < 0 || exit >= 8)
        return {0.0, rail_height, 0.0};
    return {rail_steps[exit][0] * half_tile, rail_height, rail_steps[exit][1] * half_tile};
}

std::vector<mesh_tool::vec3> rail_path(int from, int to, double step)
{
    const mesh_tool::vec3 a = rail_exit_point(from), b = rail_exit_point(to);
    const mesh_tool::vec3 c = {0.0, rail_height, 0.0};
    // The two straight legs through the middle are never shorter than the curve, so the average
    // spacing comes out at `step` or less. A length of 1000 with a step of 30 gives 34 segments
    // and 35 points. The step must be above zero.
    const double length = std::hypot(a.x, a.z) + std::hypot(b.x, b.z);
    const int count = std::max(2, int(std::ceil(length / step)));
    std::vector<mesh_tool::vec3> points;
    for (int k = 0; k <= count; ++k)
    {
        const double t = double(k) / count;
        // A quadratic curve with the middle of the tile as its control point: it leaves each
        // exit heading for the middle, which is square to a side or along a diagonal.
        const double u = 1.0 - t;
        // Between opposite sides the points are evenly spaced. When one end is the middle, that
        // end and the control point coincide: the track is straight, but its points crowd together
        // towards the middle.
        points.push_back(a * (u * u) + c * (2.0 * u * t) + b * (t * t));
    }
    // The ends are pinned to the exit points, so rounding in the curve cannot open a gap between
    // neighbouring tiles.
    points.front() = a;
    points.back() = b;
    return points;
}

std::vector<std::pair<int, int>> rail_routes(uint32_t exit_mask)
{
    std::vector<std::pair<int, int>> routes;
    // Side numbers run in a ring, so the distance is the shorter way round: 0 and 7 are one step
    // apart, not seven. Three steps of 45 degrees is the sharpest turn allowed. Mask 145 has sides
    // 0, 4 and 7: 0-4 and 4-7 are kept and 0-7 is dropped. With a below b, a pair is listed once.
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b)
            if ((exit_mask >> a & 1u) != 0 && (exit_mask >> b & 1u) != 0 && std::min(b - a, 8 - (b - a)) >= 3)
                routes.push_back({a, b});
    return routes;
}

// Builds four long faces and leaves both ends open. The ends may differ in height, since the
// offsets are purely vertical or horizontal, but they must differ in x or z to give the beam a
// direction.
void rail_beam(mesh_tool::builder& mesh, mesh_tool::vec3 a, mesh_tool::vec3 b, double half_width, double below,
               double above)
{
    using mesh_tool::vec3;
    const vec3 along = mesh_tool::normalise({b.x - a.x, 0.0, b.z - a.z});
    // The direction turned a quarter in the horizontal plane: a beam along +z gets its side offset
    // along +x.
    const vec3 side = {along.z * half_width, 0.0, -along.x * half_width};
    const vec3 up = {0.0, 1.0, 0.0}, down = {0.0, -1.0, 0.0};
    const vec3 lo = {0.0, -below, 0.0}, hi = {0.0, above, 0.0};
    auto face = [&](vec3 p0, vec3 p1, vec3 p2, vec3 p3, vec3 n) {
        mesh.quad(mesh.vertex(p0, n), mesh.vertex(p1, n), mesh.vertex(p2, n), mesh.vertex(p3, n));
    };
    const vec3 sn = mesh_tool::normalise(side);
    face(a - side + hi, a + side + hi, b + side + hi, b - side + hi, up);
    face(a + side + lo, a + side + hi, b + side + hi, b + side + lo, sn);
    face(a - side + lo, b - side + lo, b - side + hi, a - side + hi, sn * -1.0);
    face(a - side + lo, a + side + lo, b + side + lo, b - side + lo, down);
}

void add_rail_rows(std::vector<world_gen_row>& rows)
{
    for (const rail_piece_tile& piece : rail_pieces)
    {
        // The reference, and the line writer made from it, hold until the next row is added, so a
        // piece is finished within its own turn of the loop.
        world_gen_row& row = rows.emplace_back();
        row.name = row.group = piece.name;
        row.kind = biome::temperate;
        row.sea_floor_height = -30.0f;
        row.spacing = 20.0;
        const bool bridge = rail_is_bridge(piece.name);
        row.has_land = !bridge;
        world_gen_lines lines(row.tile_lines, row.name);
        lines("base", -34.0);
        lines("noise", 0.0);
        lines("warp", 0.0);
        lines("trees", 0.0, 0.0);
        // Mask 145 yields two lines, "rail 0 4" and "rail 4 7", which together draw the fork.
        for (const auto& [a, b] : rail_routes(piece.exit_mask))
            lines("rail", a, b, bridge ? 1 : 0);
        // The variants carry a signal mast beside the line.
        if (row.name.find("variant") != std::string::npos)
            lines("prop", "mast", 14.0, 14.0, 0.0, rail_height - 0.9);
    }
    for (const rail_station_tile& station : rail_stations)
    {
        world_gen_row& row = rows.emplace_back();
        row.name = row.group = station.name;
        row.kind = station.kind;
        row.sea_floor_height = -40.0f;
        row.spacing = 20.0;
        row.tile_type = e_tile_type_civilian;
        world_gen_lines lines(row.tile_lines, row.name);
        lines("base", -44.0);
        lines("noise", 4.0);
        lines("landform", 0.0, 0.0, 330.0, 14.0);
        // This landform's centre lies about 144 m from the middle, well inside the first one's 330
        // m radius, so the two merge into one island.
        lines("landform", 120.0, -80.0, 180.0, 22.0);
        lines("trees", 0.0, 0.0);
        // Keeps the lowest-numbered exit; for mask 17 that is side 0, and the platform is turned
        // to it.
        int first = -1;
        for (int exit = 0; exit < 8; ++exit)
            if ((station.exit_mask >> exit & 1u) != 0)
            {
                // Each exit runs to the middle by itself. rail_routes would give nothing for a
                // mask with a single exit.
                lines("rail", exit, rail_centre, 0);
                if (first < 0)
                    first = exit;
            }
        // The platform runs along the track's last stretch into the middle.
        const double yaw = std::atan2(rail_steps[first][0], rail_steps[first][1]) * 180.0 / mesh_tool::pi;
        // The yaw is in degrees from +z towards +x: side 0 gives 0, side 3 gives 135 and side 5
        // gives -135.
        lines("station", 0.0, 0.0, yaw);
        // Held as a std::string so that the tests below compare the text and not the addresses of
        // two literals.
        const std::string theme = station.theme;
        if (theme == "mining")
        {
            lines("prop", "containers", -60.0, 40.0, 30.0);
            lines("prop", "mast", -40.0, -70.0, 0.0);
            lines("prop", "pier", -150.0, 160.0, 135.0);
        }
        else if (theme == "depot")
        {
            // The four stacks stand in a row at x = -70, -35, 0 and 35.
            for (int k = 0; k < 4; ++k)
                lines("prop", "containers", -70.0 + 35.0 * k, -60.0, 0.0);
            lines("prop", "pier", 150.0, 150.0, 45.0);
        }
        else if (theme == "refinery")
        {
            lines("prop", "refinery", -70.0, 60.0, 0.0);
            lines("prop", "fuel_tanks", -40.0, -70.0, 0.0);
            lines("prop", "pier", -160.0, 150.0, 135.0);
            lines("fuel", -160.0, 185.0, 1.5, 5, 1);
        }
        else
        {
            lines("prop", "shipwreck", -120.0, 150.0, 20.0, "+0");
            lines("prop", "containers", 60.0, 80.0, 90.0);
            lines("prop", "pier", 140.0, 160.0, 45.0);
        }
        lines("label", 30.0, 30.0, station.name);
    }
}

} // namespace world_gen
