/*
 * Draws the mission map through an orthographic camera, as one long fixed sequence of passes:
 * ground layers first, then overlay, contours, icons, labels, fog and lines, and finally the live
 * marks. The map record supplies geometry held in quadtrees, the render list supplies palette,
 * live items and target size, and the icon set supplies shared meshes and textures. Each pass
 * binds a material, draws and unbinds it before another one is bound. Small matrix helpers keep
 * icons at a constant pixel size, and the clamp helpers hold distant markers at the edge of the
 * view. A separate debug method draws path lines with the map screen's own camera.
 */
#include "game/ui/map/c_mission_map.h"

#include "engine/foundation/geometry/mm_segment_rect_2d.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_object.h"
#include "engine/ui/draw/mm_ui_material_bind.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/map/c_map_render_list.h"
#include "game/ui/map/c_ui_element_map_interface.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/paths/world_pathfind_ocean.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr mm_color8 untinted{255, 255, 255, 255};
constexpr float pi = std::numbers::pi_v<float>;

// The record's eleven geometry layers, in the order of a tile's map geometry file.
enum e_geometry_layer : uint32_t
{
    // The values index geometry_layers directly, so inserting or reordering an entry makes every
    // later name read another layer's tree.
    layer_fill,
    layer_grass,
    layer_sand,
    layer_holes,
    layer_snow,
    layer_gravel,
    layer_rock,
    // The four shallows layers pair with palette entries 8 to 11 in this order, the last layer
    // taking the 25 entry.
    layer_shallows_0,
    layer_shallows_1,
    layer_shallows_2,
    layer_shallows_3,
};

// Palette entries of the render list.
enum e_palette : uint32_t
{
    // The values index list.palette directly. Entry 1 has no name here and no pass in render_map
    // uses it.
    palette_contour = 0,
    palette_grass = 2,
    palette_sand = 3,
    palette_gravel = 4,
    palette_rock = 5,
    palette_land = 6,
    palette_snow = 7,
    palette_shallows = 8,
    palette_shallows_75 = 9,
    palette_shallows_50 = 10,
    palette_shallows_25 = 11,
};

// Yields null for a null object, for an object of another type and for one whose mesh pointer is
// null, so callers need a single test before drawing.
const mm_resource_geometry* geometry_of(const c_resource_object_base* object)
{
    const auto* geometry = dynamic_cast<const c_resource_object_geometry*>(object);
    return geometry != nullptr ? geometry->geometry : nullptr;
}

// Accepts either an atlas or a plain texture object, so one helper serves the icon atlas, the line
// textures and the fog. A null object fails both casts and gives null.
const mm_resource_texture* texture_of(const c_resource_object_base* object)
{
    if (const auto* atlas = dynamic_cast<const c_resource_object_atlas*>(object))
        return atlas->texture;
    if (const auto* texture = dynamic_cast<const c_resource_object_texture*>(object))
        return texture->texture;
    return nullptr;
}

// The lowest byte becomes the first component: 0x40FF8000 gives {0, 128, 255, 64}.
mm_color8 colour_of(uint32_t word)
{
    return mm_color8{uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
}

mm_mat4 scale_matrix(float x, float y, float z)
{
    mm_mat4 m = math_mat4_make_identity();
    m.m[0] = x;
    m.m[5] = y;
    m.m[10] = z;
    return m;
}

// Matrices are stored by column, with the translation in elements 12 to 14. A turn of pi / 2 sends
// y to +z and z to -y, which is how quads modelled in the xy plane are laid on the ground.
mm_mat4 rotation_x(float angle)
{
    mm_mat4 m = math_mat4_make_identity();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    m.m[5] = c;
    m.m[6] = s;
    m.m[9] = -s;
    m.m[10] = c;
    return m;
}

// Turns x towards -z for a positive angle. Callers that measure angles from x towards +z therefore
// pass the negated angle.
mm_mat4 rotation_y(float angle)
{
    mm_mat4 m = math_mat4_make_identity();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    m.m[0] = c;
    m.m[2] = -s;
    m.m[8] = s;
    m.m[10] = c;
    return m;
}

mm_mat4 translation(float x, float y, float z)
{
    mm_mat4 m = math_mat4_make_identity();
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

// The camera's rotation (no translation), narrowed to floats.
mm_mat4 camera_rotation_of(const mm_camera& camera)
{
    mm_mat4 m = math_mat4_make_identity();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            m.m[c * 4 + r] = float(camera.transform.m[c * 4 + r]);
    return m;
}

// The icon scale applied to the camera rotation applied to the item, so icons keep their
// screen size and turn with the camera; the translation stays the item's.
mm_mat4 screen_icon_transform(const mm_mat4& icon_scale, const mm_mat4& rotation, const mm_mat4& item)
{
    // Products apply from right to left: the icon is scaled, then turned with the camera, then
    // placed by the item. Any rotation the item holds stays in the result, so pass a pure
    // translation when the icon should follow the camera alone.
    mm_mat4 m = math_mat4_mul(item, math_mat4_mul(rotation, icon_scale));
    m.m[12] = item.m[12];
    m.m[13] = item.m[13];
    m.m[14] = item.m[14];
    return m;
}

// Material bind for one step; the caller draws and then unbinds.
template <class M>
bool begin_step(M& material, const mm_camera& camera)
{
    // On false the callers skip both the drawing and the unbind, so a begin that fails must not be
    // paired with an unbind.
    return ui_material_begin(material, camera);
}

// The variant for steps that draw with a texture; the same pairing of begin and unbind applies.
template <class M>
bool begin_textured_step(M& material, const mm_camera& camera)
{
    return ui_material_begin_textured(material, camera);
}

// A search box on the ground, where the y of each vector holds world z, and the queue its queries
// fill. The queue is shared between passes, so each pass clears it before querying. The area
// circles reuse the box for their visibility test.
struct quadtree_walk
{
    mm_vec2 min;
    mm_vec2 max;
    mm_queue<mm_aabb_quadtree_item*> items;
};

} // namespace

namespace
{

// The camera's screen axes on the ground: right and up, each normalised ((1, 0) and (0, 1)
// when the camera looks along them).
void ground_axes(const mm_camera& camera, mm_vec2& right, mm_vec2& up)
{
    // Keeps just the x and z parts of a camera axis. An axis standing straight up has no length on
    // the ground, and the fallback avoids dividing by zero.
    const auto flat = [](double x, double z, mm_vec2 fallback) {
        const double length = std::sqrt(x * x + z * z);
        return length > 0.0 ? mm_vec2{float(x / length), float(z / length)} : fallback;
    };
    right = flat(camera.transform.m[0], camera.transform.m[2], mm_vec2{1.0f, 0.0f});
    // The fallback for up is right turned by a quarter: (1, 0) gives (0, 1), so the two axes stay
    // perpendicular.
    up = flat(camera.transform.m[4], camera.transform.m[6], mm_vec2{-right.y, right.x});
}

} // namespace

// The screen axes of the camera are taken directly: measured as the angle of its x axis
// from (0, 1), an unturned wide view would lie a quarter turn off its own box.
mm_mat4 c_mission_map::to_view_space(const mm_mat4& transform, const mm_camera_orthographic& camera) const
{
    // The eye is held in doubles and the offset is taken before narrowing, which keeps precision
    // when the camera is far from the origin.
    const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
    mm_vec2 right;
    mm_vec2 up;
    ground_axes(camera, right, up);
    const double dx = double(transform.m[12]) - eye.x;
    const double dz = double(transform.m[14]) - eye.z;
    // Only elements 12 and 14 change: they become the offsets from the view's centre along screen
    // right and screen up. Height and orientation remain those of the input.
    mm_mat4 view = transform;
    view.m[12] = float(dx * double(right.x) + dz * double(right.y));
    view.m[14] = float(dx * double(up.x) + dz * double(up.y));
    return view;
}

// Works in view space, where the centre is (0, 0), then converts back to world space. A point
// already inside the limits keeps its place, apart from rounding. The margin is in world units and
// leaves room for the icon's own size.
mm_mat4 c_mission_map::clamp_to_view(const mm_mat4& transform, const mm_camera_orthographic& camera,
                                     float margin) const
{
    const mm_mat4 view = to_view_space(transform, camera);
    mm_vec2 p{view.m[12], view.m[14]};
    if (minimised)
    {
        // The minimised map limits markers to a circle. With extents of -100 to 100 and a margin
        // of 10 the radius is 90, so a point at (300, 400), 500 away, moves to (54, 72) in the
        // same direction.
        const float radius = (camera.extent_right - camera.extent_left) * 0.5f - margin;
        const float distance = std::sqrt(p.x * p.x + p.y * p.y);
        if (distance > radius)
        {
            // The test on distance guards the division: a margin larger than half the width makes
            // the radius negative, and then even a point at the very centre gets here.
            const mm_vec2 direction = distance > 0.0f ? mm_vec2{p.x / distance, p.y / distance} : mm_vec2{1.0f, 0.0f};
            p = mm_vec2{direction.x * radius, direction.y * radius};
        }
    }
    else
    {
        // Half the view's height is one UI unit.
        const float rows = open_edge_rows * (camera.extent_top - camera.extent_bottom) * 0.5f;
        // The full map limits markers to a rectangle, shortened at top and bottom by the open edge
        // rows. The segment from the centre to the point is cut where it meets the border, which
        // preserves the marker's bearing; without a crossing the point stays where it is.
        mm_vec2 crossing{};
        if (math_segment_rect_intersection_2d(
                crossing, mm_vec2{0.0f, 0.0f}, p, mm_vec2{camera.extent_left + margin, camera.extent_top - margin - rows},
                mm_vec2{camera.extent_right - margin, camera.extent_bottom + margin + rows}))
            p = crossing;
    }

    // Back to world space.
    const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
    // Going back uses the same two axes as to_view_space, with right.y and up.y holding world z
    // parts. Because they are perpendicular unit vectors, adding them scaled by p undoes the
    // projection.
    mm_vec2 right;
    mm_vec2 up;
    ground_axes(camera, right, up);
    mm_mat4 world = transform;
    world.m[12] = float(eye.x + double(p.x) * double(right.x) + double(p.y) * double(up.x));
    world.m[14] = float(eye.z + double(p.x) * double(right.y) + double(p.y) * double(up.y));
    return world;
}

// Compares squared distance with 1, so a marker counts as clamped when it moved by more than one
// world unit. The slack absorbs the rounding of the trip to view space and back.
bool c_mission_map::is_marker_clamped(const mm_mat4& transform, const mm_camera_orthographic& camera,
                                      float margin) const
{
    const mm_mat4 clamped = clamp_to_view(transform, camera, margin);
    const float dx = clamped.m[12] - transform.m[12];
    const float dz = clamped.m[14] - transform.m[14];
    return dx * dx + dz * dz > 1.0f;
}

// Needs texture_material to be bound by the caller and leaves it bound. Any of the three meshes
// may be null and is then left out, while a missing atlas drops the whole marker. The one colour
// tints all the parts.
void c_mission_map::draw_clamped_marker(const mm_camera_orthographic& camera, const mm_mat4& camera_rotation,
                                        float marker_size, const mm_mat4& item_transform, const mm_mat4& icon_scale,
                                        const mm_resource_geometry* icon, const mm_resource_geometry* ring,
                                        const mm_resource_geometry* arrow, uint32_t colour)
{
    const mm_resource_texture* atlas = texture_of(icon_set.atlas.object);
    if (atlas == nullptr)
        return;
    const mm_mat4 clamped = clamp_to_view(item_transform, camera, marker_size);
    const mm_mat4 at = screen_icon_transform(icon_scale, camera_rotation, clamped);
    const mm_color8 tint = colour_of(colour);
    const float dx = item_transform.m[12] - clamped.m[12];
    const float dz = item_transform.m[14] - clamped.m[14];
    // The arrow appears only when clamping moved the marker, and it points from the clamped place
    // to the real one. The same threshold keeps length above 1, so the divisions below cannot be
    // by zero.
    if (arrow != nullptr && dx * dx + dz * dz > 1.0f)
    {
        const float length = std::sqrt(dx * dx + dz * dz);
        const float angle = math_vec2_signed_angle(mm_vec2{0.0f, 1.0f}, mm_vec2{dx / length, dz / length});
        // The turn is applied after the scale and before the camera rotation, so it happens in the
        // icon's own frame.
        const mm_mat4 turned = screen_icon_transform(math_mat4_mul(rotation_y(-angle), icon_scale), camera_rotation,
                                                     clamped);
        texture_material.draw_geometry(*arrow, *atlas, turned, 1.0f, tint);
    }
    if (ring != nullptr)
        texture_material.draw_geometry(*ring, *atlas, at, 1.0f, tint);
    if (icon != nullptr)
        texture_material.draw_geometry(*icon, *atlas, at, 1.0f, tint);
}

// Expects texture_material to be bound. pixel_size is the world length of one pixel, so line
// widths stay constant on screen at any zoom.
void c_mission_map::draw_grid(const mm_camera_orthographic& camera, float width_pixels, float height_pixels,
                              float pixel_size)
{
    const mm_resource_geometry* quad = geometry_of(icon_set.line_quad.object);
    const mm_resource_texture* dot = texture_of(icon_set.dot_texture.object);
    if (quad == nullptr || dot == nullptr)
        return;
    const float view_height = camera.extent_top - camera.extent_bottom;
    // The spacing halves until it falls below an eighth of the view's height. A height of 10000
    // gives a limit of 1250, and 8000 goes through 4000 and 2000 to 1000. Views higher than 64000
    // keep 8000, and the test against 1 ends the loop for tiny views.
    float spacing = 8000.0f;
    if (view_height / 8.0f <= 8000.0f)
        while (spacing >= view_height / 8.0f && spacing > 1.0f)
            spacing *= 0.5f;
    const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
    const float vertical_length = height_pixels * pixel_size;
    const float horizontal_length = width_pixels * pixel_size;

    const double right_edge = eye.x + double(camera.extent_right);
    // Lines sit at whole multiples of the spacing, so they stay fixed to the ground while the
    // camera moves. Floor starts at the line on or just left of the edge, for negative coordinates
    // too.
    for (int64_t k = int64_t(std::floor((eye.x + double(camera.extent_left)) / double(spacing)));
         double(k) * double(spacing) < right_edge; ++k)
    {
        // Every fourth line is 4 pixels wide and the others 2. The remainder is zero for negative
        // multiples of four as well, so the pattern carries on unbroken across the origin.
        const float width = (k % 4 == 0 ? 4.0f : 2.0f) * pixel_size;
        // From right to left: the quad is stretched to width by length, laid on the ground and
        // moved to the line's x, centred on the eye in z.
        const mm_mat4 m = math_mat4_mul(translation(float(double(k) * double(spacing)), 0.0f, float(eye.z)),
                                        math_mat4_mul(rotation_x(pi / 2.0f), scale_matrix(width, vertical_length, 1.0f)));
        texture_material.draw_geometry(*quad, *dot, m, 1.0f, untinted);
    }
    const double top_edge = eye.z + double(camera.extent_top);
    for (int64_t k = int64_t(std::floor((eye.z + double(camera.extent_bottom)) / double(spacing)));
         double(k) * double(spacing) < top_edge; ++k)
    {
        const float width = (k % 4 == 0 ? 4.0f : 2.0f) * pixel_size;
        // The additional quarter turn about y makes the line run along x instead of z.
        const mm_mat4 m = math_mat4_mul(
            translation(float(eye.x), 0.0f, float(double(k) * double(spacing))),
            math_mat4_mul(rotation_y(pi / 2.0f),
                          math_mat4_mul(rotation_x(pi / 2.0f), scale_matrix(width, horizontal_length, 1.0f))));
        texture_material.draw_geometry(*quad, *dot, m, 1.0f, untinted);
    }
}

// Geometry may be null: the passes that read the record are then skipped, while grid, fog, lines
// and live marks can still draw. View, when given, replaces the record only as the source of the
// two map flags.
void c_mission_map::render_map(mm_platform& platform, mm_camera_orthographic& camera, c_map_render_data* geometry,
                               c_map_render_list& list, const c_map_render_data* view)
{
    const c_map_render_data* framing = view != nullptr ? view : geometry;
    // Frame set-up. A map drawn while minimised (a monitor's) takes its target's size in
    // pixels from the list; the record's own width and height are metres of the view.
    float width_pixels = float(platform.window_width);
    float height_pixels = float(platform.window_height);
    float aspect = platform.aspect;
    if (minimised)
    {
        width_pixels = list.target_width;
        height_pixels = list.target_height;
        aspect = list.target_aspect;
    }
    // Written as a negated comparison so that NaN is rejected along with sizes below one pixel,
    // before the width is used as a divisor.
    if (!(width_pixels >= 1.0f) || !(height_pixels >= 1.0f))
        return;
    // Must come before any extent is read, since the pixel scale and the search box below are
    // derived from the camera's extents.
    camera.update(aspect);
    // World units per pixel: a view 9600 wide on 1920 pixels gives 5. An icon_pixel_size of 32
    // would then give a scale of 160 and a marker margin of 240.
    const float p = (camera.extent_right - camera.extent_left) / width_pixels;
    const float d = icon_pixel_size * p;
    const mm_mat4 icon_scale = scale_matrix(d, d, d);
    const float marker_size = 1.5f * d;
    const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
    // The box grows on every side by a fifth of the larger extent, so items just outside the view
    // are still found. A view of 1000 by 600 is searched as 1400 by 1000.
    const float widen = 0.2f * std::max(camera.extent_right - camera.extent_left, camera.extent_top - camera.extent_bottom);
    quadtree_walk walk;
    walk.min = mm_vec2{float(eye.x + double(camera.extent_left)) - widen, float(eye.z + double(camera.extent_bottom)) - widen};
    walk.max = mm_vec2{float(eye.x + double(camera.extent_right)) + widen, float(eye.z + double(camera.extent_top)) + widen};
    const mm_mat4 camera_rotation = camera_rotation_of(camera);
    const mm_mat4 lay_flat = rotation_x(pi / 2.0f);
    const mm_resource_texture* atlas = texture_of(icon_set.atlas.object);
    const game_settings::difficulty& rules = game_settings_get_difficulty_settings();
    // With no record to consult, grid, player and waypoint are all allowed.
    const bool show_grid = framing == nullptr || framing->map_flags[0] != 0;
    const bool show_player_and_waypoint = framing == nullptr || framing->map_flags[1] != 0;
    const bool show_shallows_detail = list.owner_flags[0] != 0;
    const bool show_contours = list.owner_flags[1] != 0;
    const auto icon = [&](c_map_icon_set::e_slot slot) { return geometry_of(icon_set.icons[slot].object); };
    // A location's picture by its kind: 0 to 14 run from the first cross to the fuel seller.
    const auto location_icon = [&](uint32_t kind) -> const mm_resource_geometry* {
        // The count comes from the first and last slots, so the location pictures must stay
        // contiguous and in order in the enum. A kind past the end gives null, and the callers
        // draw nothing for it.
        const uint32_t kinds = uint32_t(c_map_icon_set::slot_fuel_sell) - uint32_t(c_map_icon_set::slot_cross_a) + 1;
        if (kind >= kinds)
            return nullptr;
        return icon(c_map_icon_set::e_slot(uint32_t(c_map_icon_set::slot_cross_a) + kind));
    };

    // Reads geometry without testing it and draws with basic_material, so call it only where
    // geometry is known to be present and that material is bound.
    const auto draw_layer = [&](uint32_t layer, mm_color8 colour) {
        walk.items.clear();
        mm_aabb_quadtree_core::query_box(walk.items, walk.min, walk.max, geometry->geometry_layers[layer].root());
        for (mm_aabb_quadtree_item* item : walk.items)
        {
            const auto* record = mm_aabb_quadtree<map_geometry_layer_record>::payload_of(item);
            const mm_resource_geometry* mesh = geometry_of(static_cast<const c_resource_object_base*>(record->geometry));
            if (mesh != nullptr)
                basic_material.draw_geometry(*mesh, record->transform, 1.0f, colour);
        }
    };

    // Shallows.
    if (geometry != nullptr && begin_step(basic_material, camera))
    {
        // The 25 shade is drawn in every case; the three stronger shades follow in rising order
        // only when the list asks for the detail.
        draw_layer(layer_shallows_3, list.palette[palette_shallows_25]);
        if (show_shallows_detail)
        {
            draw_layer(layer_shallows_2, list.palette[palette_shallows_50]);
            draw_layer(layer_shallows_1, list.palette[palette_shallows_75]);
            draw_layer(layer_shallows_0, list.palette[palette_shallows]);
        }
        basic_material.program->unbind();
    }
    // Grid.
    if (show_grid && begin_textured_step(texture_material, camera))
    {
        // The grid comes after the shallows and before the land, so the land layers are drawn
        // later than its lines.
        draw_grid(camera, width_pixels, height_pixels, p);
        texture_material.program->unbind();
    }
    // Land.
    if (geometry != nullptr && begin_step(basic_material, camera))
    {
        // The order of these calls is the stacking of the ground: the plain fill first, the
        // surface kinds after it, and the holes last, painted in the full shallows colour.
        draw_layer(layer_fill, list.palette[palette_land]);
        draw_layer(layer_sand, list.palette[palette_sand]);
        draw_layer(layer_gravel, list.palette[palette_gravel]);
        draw_layer(layer_rock, list.palette[palette_rock]);
        draw_layer(layer_grass, list.palette[palette_grass]);
        draw_layer(layer_snow, list.palette[palette_snow]);
        draw_layer(layer_holes, list.palette[palette_shallows]);
        basic_material.program->unbind();
    }
    // The weather overlay of the panel's tab.
    const int32_t mode = panel != nullptr ? panel->current_tab : 0;
    // Tab 0, or no panel at all, means no overlay. Tabs up to 3 use the first environment texture
    // and later ones the second; the tab number also goes to the material.
    if (mode != 0)
    {
        const mm_resource_texture* environment = list.environment_textures[mode <= 3 ? 0 : 1];
        const mm_resource_geometry* quad = geometry_of(icon_set.textured_white_quad.object);
        if (environment != nullptr && quad != nullptr && begin_step(environment_material, camera))
        {
            // The quad starts from the camera's rotation and its three axes are scaled in place.
            // Skipping every fourth element leaves the bottom row alone, and with no translation
            // the quad stays centred on the world origin.
            mm_mat4 world = camera_rotation;
            for (int i = 0; i < 12; ++i)
                if (i % 4 != 3)
                    world.m[i] *= 256000.0f;
            environment_material.draw(*quad, *environment, world, mode, list.time_factor, list.season_factor,
                                      list.daytime_factor, list.sample_position[0], list.sample_position[1]);
            environment_material.program->unbind();
        }
    }
    // Contours: each strip with its line texture, in the contour colour.
    if (geometry != nullptr && show_contours && begin_textured_step(texture_material, camera))
    {
        // The record's sprite value selects the line by its lowest bit: even is solid, odd is
        // dashed. If one texture is missing, only the strips that use it are left out.
        const mm_resource_texture* lines[2] = {texture_of(icon_set.solid_line_texture.object),
                                               texture_of(icon_set.dashed_line_texture.object)};
        walk.items.clear();
        // The contour strips live in the marker_icons tree, where source holds the strip's mesh
        // and sprite the line style rather than a picture.
        mm_aabb_quadtree_core::query_box(walk.items, walk.min, walk.max, geometry->marker_icons.root());
        for (mm_aabb_quadtree_item* item : walk.items)
        {
            const auto* record = mm_aabb_quadtree<map_icon_record>::payload_of(item);
            const mm_resource_geometry* strip = geometry_of(static_cast<const c_resource_object_base*>(record->source));
            const mm_resource_texture* line = lines[record->sprite % 2];
            if (strip != nullptr && line != nullptr)
                texture_material.draw_geometry(*strip, *line, record->transform, 1.0f, list.palette[palette_contour]);
        }
        texture_material.program->unbind();
    }
    // Static icons: a location's kind picks its picture in the icon set; they keep their
    // size on screen and turn with the camera.
    if (geometry != nullptr && atlas != nullptr && begin_textured_step(texture_material, camera))
    {
        walk.items.clear();
        mm_aabb_quadtree_core::query_box(walk.items, walk.min, walk.max, geometry->location_icons.root());
        for (mm_aabb_quadtree_item* item : walk.items)
        {
            const auto* record = mm_aabb_quadtree<map_icon_record>::payload_of(item);
            // An unknown kind, or a slot without a mesh, skips just this icon.
            if (const mm_resource_geometry* mesh = location_icon(record->sprite))
                texture_material.draw_geometry(*mesh, *atlas,
                                               screen_icon_transform(icon_scale, camera_rotation, record->transform),
                                               1.0f, untinted);
        }
        texture_material.program->unbind();
    }
    // Labels, while the view is less high than the limit, beside their points; the
    // scripts' markers and labels are drawn whole after the locations'.
    if (geometry != nullptr && atlas != nullptr && begin_textured_step(texture_material, camera))
    {
        // Also guards the font texture, which draw_label dereferences without a test: call
        // draw_label only when this is true.
        const bool labels_shown = label_font_texture != nullptr &&
                                  camera.extent_top - camera.extent_bottom < label_view_limit;
        const auto draw_label = [&](const map_label_text& label) {
            if (label.layout.geometry == nullptr)
                return;
            mm_mat4 at = screen_icon_transform(icon_scale, camera_rotation, label.transform);
            // Along the label's own x axis, which the icon scale has made screen-sized.
            const float shift = label.origin_shift();
            // Adds a multiple of the scaled x axis to the position. With an axis of (160, 0, 0) a
            // shift of 2 moves the label 320 world units, so the offset stays the same in pixels
            // at any zoom.
            for (int i = 0; i < 3; ++i)
                at.m[12 + i] += shift * at.m[i];
            texture_material.draw_geometry(*label.layout.geometry, *label_font_texture, at, 1.0f, untinted);
        };
        if (labels_shown)
        {
            walk.items.clear();
            mm_aabb_quadtree_core::query_box(walk.items, walk.min, walk.max, geometry->location_labels.root());
            for (mm_aabb_quadtree_item* item : walk.items)
                draw_label(*mm_aabb_quadtree<map_label_text>::payload_of(item));
        }
        // Script markers are drawn at any zoom; only the texts depend on labels_shown. The first
        // value of a marker is its location kind.
        for (const map_label_marker* marker : geometry->labels.markers)
        {
            if (const mm_resource_geometry* mesh = location_icon(marker->values[0]))
                texture_material.draw_geometry(*mesh, *atlas,
                                               screen_icon_transform(icon_scale, camera_rotation, marker->transform),
                                               1.0f, untinted);
        }
        if (labels_shown)
            for (const map_label_text* label : geometry->labels.label_texts)
                draw_label(*label);
        texture_material.program->unbind();
    }

    // Fog of war.
    {
        // Needs no map record, only the list's fog texture and the quad. It is drawn after the
        // icons and labels above and before the lines and live marks below.
        const mm_resource_texture* fog = texture_of(list.fog_texture.object);
        const mm_resource_geometry* quad = geometry_of(icon_set.textured_white_quad.object);
        if (fog != nullptr && quad != nullptr && fog_material.begin(camera))
        {
            const mm_mat4 world = math_mat4_mul(translation(-250.0f, 0.0f, -250.0f),
                                                math_mat4_mul(lay_flat, scale_matrix(128000.0f, 128000.0f, 128000.0f)));
            fog_material.draw(*quad, *fog, world);
            fog_material.program->unbind();
        }
    }
    // Map lines.
    if (const mm_resource_geometry* quad = geometry_of(icon_set.white_quad.object);
        quad != nullptr && begin_step(basic_material, camera))
    {
        for (const map_render_item& item : list.lines)
        {
            // The item's width is a count of 4-pixel units, multiplied by p to hold its size on
            // screen, whereas the length is in world units and scales with the map.
            const mm_mat4 shape = math_mat4_mul(rotation_y(item.angle), scale_matrix(4.0f * p * item.width, 1.0f, item.length));
            const mm_mat4 world = math_mat4_mul(item.transform, math_mat4_mul(lay_flat, shape));
            basic_material.draw_geometry(*quad, world, 1.0f, colour_of(item.colour));
        }
        basic_material.program->unbind();
    }

    // Everything below depends on this test: without the atlas the method ends here, and the area
    // circles are left out as well although their dashes use no texture.
    if (atlas == nullptr || !begin_textured_step(texture_material, camera))
        return;
    const auto draw_icon = [&](c_map_icon_set::e_slot slot, const mm_mat4& world, mm_color8 tint) {
        if (const mm_resource_geometry* mesh = icon(slot))
            texture_material.draw_geometry(*mesh, *atlas, world, 1.0f, tint);
    };
    // Ignores the camera's rotation: the icon lies flat on the ground and turns with the item's
    // own transform, while icon_scale keeps its size on screen.
    const auto flat_icon_transform = [&](const mm_mat4& item) { return math_mat4_mul(item, math_mat4_mul(lay_flat, icon_scale)); };

    // Vehicles.
    for (const map_render_item& item : list.vehicles_b)
    {
        // Two draws per vehicle, the backing circle first and then the picture. This list is shown
        // under any rules, while the other vehicles need map_show_vehicles.
        draw_icon(c_map_icon_set::slot_circle_dark_red, flat_icon_transform(item.transform), untinted);
        draw_icon(c_map_icon_set::slot_vehicle, flat_icon_transform(item.transform), untinted);
    }
    if (rules.map_show_vehicles)
        for (const map_render_item& item : list.vehicles_a)
        {
            draw_icon(c_map_icon_set::slot_circle_dark, flat_icon_transform(item.transform), untinted);
            draw_icon(c_map_icon_set::slot_vehicle, flat_icon_transform(item.transform), untinted);
        }
    // Characters.
    if (rules.map_show_players)
        for (const map_render_item& item : list.characters)
        {
            // Takes the position only, so any rotation in the item's transform is dropped and the
            // heading comes from its angle alone.
            const mm_mat4 at = translation(item.transform.m[12], item.transform.m[13], item.transform.m[14]);
            const mm_mat4 turned = math_mat4_mul(at, math_mat4_mul(rotation_y(item.angle), math_mat4_mul(lay_flat, icon_scale)));
            const mm_mat4 small = scale_matrix(0.7f, 0.7f, 0.7f);
            // The dark backing circle is reduced to 0.7 and turned with the heading. The network
            // picture, equally reduced, follows the camera instead, and the light circle is drawn
            // last at full size.
            draw_icon(c_map_icon_set::slot_circle_dark,
                      math_mat4_mul(at, math_mat4_mul(rotation_y(item.angle), math_mat4_mul(lay_flat, math_mat4_mul(icon_scale, small)))),
                      untinted);
            draw_icon(c_map_icon_set::slot_network, screen_icon_transform(math_mat4_mul(icon_scale, small), camera_rotation, at),
                      untinted);
            draw_icon(c_map_icon_set::slot_player_circle_light, turned, untinted);
        }
    // Unbound here because the dashes of the area circles use basic_material; the textured
    // material is begun again where it is needed.
    texture_material.program->unbind();

    // Area circles.
    const float mode_angle = float(list.mode_word) / 500.0f;
    // The dash positions are shifted back by mode_angle, so the rings turn as mode_word grows,
    // making one full turn in about 3142 steps of it.
    for (const map_area_circle_item& circle : list.area_circles)
    {
        const float dash = 10.0f * p;
        // The negated comparison catches NaN as well as zero and negative radii. Skipping here
        // also drops the circle's clamped marker.
        if (!(circle.radius > 0.0f) || !std::isfinite(circle.radius))
            continue;
        // Neighbouring dashes start two dash lengths apart, which leaves a gap as long as the
        // dash. With p of 1 the dash is 10, and a radius of 100 gives about 0.2003 radians. The
        // cap at 1 keeps asin in its domain for a radius below one dash.
        const float step_angle = 2.0f * std::asin(std::min(1.0f, dash / circle.radius));
        const mm_vec3_f64 centre{circle.transform.m[12], circle.transform.m[13], circle.transform.m[14]};
        // Visible when the ring crosses the widened view box: the box's nearest point lies
        // inside the ring (plus a dash) and its farthest corner outside it. Projected through a
        // wide view's x scale alone, a circle running through the view could count as hidden.
        const double near_x = std::clamp(centre.x, double(walk.min.x), double(walk.max.x)) - centre.x;
        const double near_z = std::clamp(centre.z, double(walk.min.y), double(walk.max.y)) - centre.z;
        const double corner_x = std::max(std::fabs(double(walk.min.x) - centre.x), std::fabs(double(walk.max.x) - centre.x));
        const double corner_z = std::max(std::fabs(double(walk.min.y) - centre.z), std::fabs(double(walk.max.y) - centre.z));
        const double ring_in = double(circle.radius) - double(dash);
        const double ring_out = double(circle.radius) + double(dash);
        const bool visible = near_x * near_x + near_z * near_z <= ring_out * ring_out &&
                             corner_x * corner_x + corner_z * corner_z >= ring_in * ring_in;
        // Small rings are left out because they would consist of too few dashes. A step of pi / 3
        // corresponds to a radius of 20 pixels, and pi / 4 to about 26.
        const float limit = minimised ? pi / 3.0f : pi / 4.0f;
        const mm_resource_geometry* quad = geometry_of(icon_set.white_quad.object);
        if (visible && step_angle <= limit && step_angle > 0.0f && quad != nullptr && begin_step(basic_material, camera))
        {
            // Rounds the number of steps down to a whole one and widens the step to match, so the
            // ring closes evenly: 0.2003 gives 31 dashes, 0.2027 apart.
            const float step = 2.0f * pi / std::floor(2.0f * pi / step_angle);
            // Only the arc that can reach the widened view box is walked: a huge circle
            // otherwise costs millions of dashes, nearly all off screen.
            uint32_t first = 0;
            uint32_t last = uint32_t(std::floor(2.0f * pi / step));
            // The box's own half diagonal, around its centre.
            const double half_x = (double(walk.max.x) - double(walk.min.x)) * 0.5;
            const double half_z = (double(walk.max.y) - double(walk.min.y)) * 0.5;
            const double box_radius = std::sqrt(half_x * half_x + half_z * half_z);
            // Nearer rings are walked whole. Beyond four box radii the arc is small: a radius of
            // 10000 with a box radius of 1000 leaves a half span of about 0.2 radians. The doubled
            // arcsine gives room to spare around the box.
            if (double(circle.radius) > 4.0 * box_radius)
            {
                const double box_x = (double(walk.max.x) + double(walk.min.x)) * 0.5;
                const double box_z = (double(walk.max.y) + double(walk.min.y)) * 0.5;
                const double towards = std::atan2(box_z - centre.z, box_x - centre.x);
                const double half_span = std::asin(std::min(1.0, box_radius / double(circle.radius))) * 2.0;
                // Dash k lies at the angle k * step - mode_angle, so mode_angle is added back
                // before dividing by the step to find k.
                const double from = towards - half_span + double(mode_angle);
                const double k0 = std::floor(from / double(step)) - 1.0;
                const double k1 = std::ceil((towards + half_span + double(mode_angle)) / double(step)) + 1.0;
                const double count = std::floor(2.0 * double(pi) / double(step));
                // The doubled fmod brings a negative start into the range from 0 up to count: -3
                // with a count of 31 becomes 28.
                const double start = std::fmod(std::fmod(k0, count) + count, count);
                first = uint32_t(start);
                // May run past the count and is wrapped in the loop, so a start of 28 and six
                // dashes visit 28, 29, 30, 0, 1 and 2. The cap at count prevents any dash from
                // being drawn twice.
                last = first + uint32_t(std::min(count, k1 - k0));
            }
            const uint32_t dash_count = uint32_t(std::floor(2.0f * pi / step));
            for (uint32_t n = first; n < last; ++n)
            {
                // The lower bound of 1 avoids a remainder by zero.
                const uint32_t k = n % std::max(1u, dash_count);
                // In doubles: a huge circle has more dashes than a float counts exactly.
                if (double(k) * double(step) >= 2.0 * std::numbers::pi)
                    continue;
                const double w = double(k) * double(step) - double(mode_angle);
                const mm_mat4 at = translation(float(centre.x + double(circle.radius) * std::cos(w)), float(centre.y),
                                               float(centre.z + double(circle.radius) * std::sin(w)));
                // Turning by -w points the quad's x axis away from the centre and its length along
                // the ring, giving a dash 4 pixels thick.
                const mm_mat4 shape =
                    math_mat4_mul(rotation_y(float(-w)), math_mat4_mul(lay_flat, scale_matrix(4.0f * p, dash, 1.0f)));
                basic_material.draw_geometry(*quad, math_mat4_mul(at, shape), 1.0f, colour_of(circle.colour));
            }
            basic_material.program->unbind();
        }
        // Does not depend on the ring being visible or large enough: a dashed circle off screen
        // still shows its question mark at the edge of the view, with an arrow towards its centre.
        if (circle.dashed && begin_textured_step(texture_material, camera))
        {
            draw_clamped_marker(camera, camera_rotation, marker_size, circle.transform, icon_scale,
                                icon(c_map_icon_set::slot_question_mark), icon(c_map_icon_set::slot_dashed_circle_red),
                                icon(c_map_icon_set::slot_player_circle_white), circle.colour);
            texture_material.program->unbind();
        }
    }

    // Begins the textured material for all the remaining marks; its unbind is the last statement
    // of the method.
    if (!begin_textured_step(texture_material, camera))
        return;
    // Scripted icons.
    const float pulse = (1.0f + 0.05f * std::sin(float(list.mode_word) / 10.0f)) * 0.9f;
    // The pulse swings between 0.855 and 0.945 of the normal icon size and repeats about every 63
    // steps of mode_word.
    const mm_mat4 pulse_scale = math_mat4_mul(icon_scale, scale_matrix(pulse, pulse, pulse));
    for (const map_render_item& item : list.scripted_icons)
    {
        const mm_color8 tint = colour_of(item.colour);
        mm_mat4 place = item.transform;
        // The test guarantees an offset longer than 1, so dividing by length below is sound. The
        // arrow uses pulse_scale too and therefore beats in time with the icon.
        if (is_marker_clamped(item.transform, camera, marker_size))
        {
            place = clamp_to_view(item.transform, camera, marker_size);
            const float dx = item.transform.m[12] - place.m[12];
            const float dz = item.transform.m[14] - place.m[14];
            const float length = std::sqrt(dx * dx + dz * dz);
            const float angle = math_vec2_signed_angle(mm_vec2{0.0f, 1.0f}, mm_vec2{dx / length, dz / length});
            draw_icon(c_map_icon_set::slot_player_circle_white,
                      screen_icon_transform(math_mat4_mul(rotation_y(-angle), pulse_scale), camera_rotation, place), tint);
        }
        const mm_mat4 at = screen_icon_transform(pulse_scale, camera_rotation, place);
        draw_icon(c_map_icon_set::slot_target_circle, at, tint);
        // These icons bring their own mesh and texture instead of an icon set slot. If either is
        // missing, the target circle is still drawn on its own.
        const mm_resource_geometry* mesh = geometry_of(item.geometry);
        const mm_resource_texture* texture = texture_of(item.atlas);
        if (mesh != nullptr && texture != nullptr)
            texture_material.draw_geometry(*mesh, *texture, at, 1.0f, tint);
    }
    // Markers.
    for (const map_render_item& item : list.scripted_markers)
        draw_clamped_marker(camera, camera_rotation, marker_size, item.transform, icon_scale,
                            icon(c_map_icon_set::slot_hangar), icon(c_map_icon_set::slot_circle_light),
                            icon(c_map_icon_set::slot_player_circle_red), item.colour);
    // The local player. The map screen always shows its own player, on whom it opens
    // centred anyway: the rules' switch hides the others there, and the player on a
    // monitor's map.
    const bool own_screen = &camera == &map_camera;
    // The map screen is recognised by the address of its camera, so a copy of map_camera passed to
    // render_map would be treated as a monitor's map.
    if (show_player_and_waypoint && (own_screen || rules.map_show_players))
    {
        // The player's place and heading are read from the minimap camera's transform, narrowed to
        // floats. Neither camera_rotation nor lay_flat is applied, so the icons take their
        // orientation from that camera alone.
        mm_mat4 player = math_mat4_make_identity();
        for (int i = 0; i < 16; ++i)
            player.m[i] = float(minimap_camera.transform.m[i]);
        const mm_mat4 at = math_mat4_mul(player, icon_scale);
        draw_icon(c_map_icon_set::slot_circle_dark, at, untinted);
        draw_icon(c_map_icon_set::slot_player_circle_light, at, untinted);
    }
    // The waypoint.
    if (show_player_and_waypoint && has_waypoint)
        draw_clamped_marker(camera, camera_rotation, marker_size,
                            translation(float(waypoint_position.x), 0.0f, float(waypoint_position.z)), icon_scale,
                            icon(c_map_icon_set::slot_waypoint), icon(c_map_icon_set::slot_circle_dark),
                            icon(c_map_icon_set::slot_player_circle_dark), 0xFFFFFFFFu);
    // Locations, flagged tile points, zone points, fuel points.
    for (const map_render_item& item : list.locations)
        if (const mm_resource_geometry* mesh = geometry_of(item.geometry); mesh != nullptr && texture_of(item.atlas) != nullptr)
            texture_material.draw_geometry(*mesh, *texture_of(item.atlas), flat_icon_transform(item.transform), 1.0f, untinted);
    // Flagged tile points get a backing circle under the home picture, while zone points show
    // their picture alone.
    for (const map_render_item& item : list.tile_points)
    {
        draw_icon(c_map_icon_set::slot_circle_dark, flat_icon_transform(item.transform), untinted);
        draw_icon(c_map_icon_set::slot_home, flat_icon_transform(item.transform), untinted);
    }
    for (const map_render_item& item : list.zone_points)
        draw_icon(c_map_icon_set::slot_home_purchase, flat_icon_transform(item.transform), untinted);
    // Fuel points carry their own mesh and atlas, as the locations do, and are passed over if
    // either is missing.
    for (const map_render_item& item : list.fuel_points)
        if (const mm_resource_geometry* mesh = geometry_of(item.geometry); mesh != nullptr && texture_of(item.atlas) != nullptr)
            texture_material.draw_geometry(*mesh, *texture_of(item.atlas), flat_icon_transform(item.transform), 1.0f, untinted);
    texture_material.program->unbind();
}

// Two independent bits select the output: 0x20000 shows the edges of the path nodes, 0x40000 a
// route found afresh on each call. Both use map_camera as it stands, so its extents must already
// be up to date.
void c_mission_map::render_debug_paths(mm_platform& platform, c_world_tile_layout& layout, uint32_t debug_flags)
{
    const mm_vec3_f64& eye = math_mat4_f64_translation(map_camera.transform);
    if (debug_flags & 0x20000u)
    {
        mm_queue<mm_aabb_quadtree_item*> items;
        const mm_vec2 min{float(eye.x + double(map_camera.extent_left)), float(eye.z + double(map_camera.extent_bottom))};
        const mm_vec2 max{float(eye.x + double(map_camera.extent_right)), float(eye.z + double(map_camera.extent_top))};
        // Unlike the map's own box this one is not widened, and it selects nodes, not edges: an
        // edge is drawn only if a node that lists it lies inside the view.
        mm_aabb_quadtree_core::query_box(items, min, max, layout.node_index.root());
        const auto has_null_size = [](const world_path_node& node) {
            for (const mm_string& tag : node.tags)
                if (tag.equals_c_string("size=null"))
                    return true;
            return false;
        };
        for (mm_aabb_quadtree_item* item : items)
        {
            const world_path_node* node = mm_aabb_quadtree<world_path_node>::payload_of(item);
            for (const world_path_edge& edge : node->edges)
            {
                // An edge may have no target node, and its ends could not be read then.
                if (edge.node == nullptr)
                    continue;
                // The last matching rule wins: the first colour is for edges whose two nodes have
                // no flags, the second for flags on either end, and a size=null tag on either end
                // sets all four components to zero.
                mm_color8 colour{255, 0, 255, 64};
                if ((node->flags | edge.node->flags) != 0)
                    colour = mm_color8{128, 255, 0, 64};
                if (has_null_size(*node) || has_null_size(*edge.node))
                    colour = mm_color8{0, 0, 0, 0};
                platform.draw_line(map_camera, mm_vec3_f64{node->x, 0.0, node->z},
                                   mm_vec3_f64{edge.node->x, 0.0, edge.node->z}, colour);
            }
        }
    }
    if (debug_flags & 0x40000u)
    {
        mm_queue<world_path_waypoint> path;
        const mm_queue<mm_string> none;
        // The route starts at the centre of the map view, not at the player, so moving the map
        // changes the start. The two empty queues are passed as the last arguments.
        const bool found = world_pathfind_ocean(layout, float(eye.x), float(eye.z), float(waypoint_position.x),
                                                float(waypoint_position.z), path, none, none);
        // Green marks a found route and red a failed search; whatever points the path holds are
        // drawn in both cases.
        const mm_color8 colour = found ? mm_color8{0, 255, 0, 255} : mm_color8{255, 0, 0, 255};
        // Starting at 1 pairs each point with the one before it, so a path of no points or one
        // point draws nothing.
        for (uint32_t i = 1; i < path.size(); ++i)
            platform.draw_line(map_camera, mm_vec3_f64{path.get(i - 1).x, 0.0, path.get(i - 1).z},
                               mm_vec3_f64{path.get(i).x, 0.0, path.get(i).z}, colour);
    }
}
