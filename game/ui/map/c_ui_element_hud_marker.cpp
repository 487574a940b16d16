/*
 * Turns one world position into a ring, an icon, a distance label and a border arrow. init has to
 * run before anything can show, since it makes the four children. After that, set_marker derives
 * colours, sprites and alphas from the kind and the camera, advancing two smoothed alphas by one
 * step per call, while update_screen_position works out x, y and arrow_angle. render draws from
 * what both left in the children and fields. Both also read world_position, so it has to be
 * current before either is called.
 */
#include "game/ui/map/c_ui_element_hud_marker.h"

#include "engine/foundation/geometry/mm_segment_rect_2d.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/render/mm_camera.h"
#include "engine/ui/draw/mm_material_ui_quad.h"
#include "engine/ui/draw/mm_ui_material_bind.h"
#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <cmath>

namespace
{

constexpr mm_color8 default_red{220, 0, 0, 255};
constexpr mm_color8 default_light{230, 230, 230, 255};
constexpr mm_color8 hidden_ring{0, 0, 0, 0};

struct marker_look
{
    const char* ring = "circle";
    const char* icon = "waypoint";
    mm_color8 ring_colour = default_red;
    mm_color8 icon_colour = default_light;
    float scale = 1.0f;
    // Metres from the camera. With the defaults a marker is clear at the camera itself and opaque
    // from 10 metres on.
    float fade_start = 0.0f;
    float fade_end = 10.0f;
};

// Starts from the marker_look defaults and overrides what differs, so kind 4 and kinds from 20 up
// keep the plain red circle, and 9 to 19 differ from it by scale alone. A hidden ring is just a
// ring colour of alpha 0. set_marker gives the edge arrow the same colour, so those kinds show no
// arrow at the border either.
marker_look look_of_kind(uint32_t kind)
{
    marker_look look;
    switch (kind)
    {
    case 0:
        look.ring = "dashedcircle";
        look.icon = "mission";
        break;
    case 1:
    case 6:
        look.icon = "survivor";
        look.ring_colour = hidden_ring;
        look.icon_colour = default_red;
        look.scale = 2.0f;
        break;
    case 2:
        look.icon = "delivery_object";
        look.ring_colour = hidden_ring;
        look.icon_colour = default_red;
        look.scale = 2.0f;
        break;
    case 3:
        look.ring_colour = mm_color8{22, 21, 19, 255};
        break;
    case 4:
        break;
    case 5:
        look.icon = "firemarker";
        look.ring_colour = hidden_ring;
        look.icon_colour = mm_color8{252, 176, 45, 255};
        look.scale = 2.0f;
        look.fade_start = 200.0f;
        look.fade_end = 250.0f;
        break;
    case 7:
        look.icon = "icemarker";
        look.ring_colour = hidden_ring;
        look.icon_colour = mm_color8{60, 244, 244, 255};
        look.scale = 2.0f;
        break;
    case 8:
        look.ring = "dashedcircle";
        look.icon = "questionmark";
        break;
    default:
        if (kind >= 9 && kind <= 19)
            look.scale = 2.0f;
        break;
    }
    return look;
}

// Multiplies the alpha instead of replacing it, so a colour of alpha 0 stays invisible under
// whatever fade is passed. A colour alpha of 128 at a fade of 128 gives 64.
mm_color8 faded(mm_color8 colour, uint8_t alpha)
{
    colour.a = uint8_t(float(colour.a) * (float(alpha) / 255.0f));
    return colour;
}

bool same_colour(mm_color8 a, mm_color8 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Byte smoothing toward a target by a tenth of the difference, truncated.
uint8_t smooth_byte(uint8_t value, uint8_t target)
{
    // Truncation makes the two directions differ. A falling value loses at least one per step and
    // reaches its target exactly, as 1 toward 0 gives 0.9 and then 0. A rising one stops once the
    // difference is under ten: 246 toward 255 gives 246.9, which stays 246.
    return uint8_t(int32_t(float(value) + float(int32_t(target) - int32_t(value)) * 0.1f));
}

} // namespace

c_ui_element_hud_marker::c_ui_element_hud_marker()
    : c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, 4, mm_color8{})
{
}

void c_ui_element_hud_marker::init(mm_ui_context& ctx)
{
    width = marker_size;
    const float s = marker_size;
    edge_arrow = static_cast<mm_ui_element_image*>(
        add_leaf_child(ctx, new mm_ui_element_image(0.0f, 0.0f, 2.5f * s, 4, ring_colour, mm_string("playercircle"))));
    // Twice the icon's size. set_marker later resizes the icon alone, so a kind with scale 2 gets
    // an icon as large as this ring's box.
    ring = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, 2.0f * s, 4, mm_string("circle"), ring_colour));
    icon = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, s, 4, mm_string("waypoint"), icon_colour));
    label = add_child(ctx, new c_ui_element_text(0.0f, s + 0.05f, 0.8f, 0.0f, 1, label_text, 4,
                                                 mm_color8{255, 255, 255, 255}, 0.0005f, 1.0f, false));
    // Hidden until there is a reason: the arrow waits for a position beyond the border, the label
    // for label_alpha to leave 0.
    edge_arrow->visible = 0;
    label->visible = 0;
}

void c_ui_element_hud_marker::set_marker(mm_ui_context& ctx, uint32_t marker_kind, const mm_string& text,
                                         const mm_camera& camera)
{
    const mm_vec2 projected = camera.project_point(world_position);
    const marker_look look = look_of_kind(marker_kind);
    kind = marker_kind;
    ring_colour = look.ring_colour;
    icon_colour = look.icon_colour;
    label_colour = default_light;
    fade_start = look.fade_start;
    fade_end = look.fade_end;

    label_text = text;
    // The ring stands for all four children, which init makes together. Before init the fields are
    // still updated, but no child is touched.
    if (ring != nullptr)
    {
        ring->set_sprite(ctx, mm_string(look.ring));
        icon->set_sprite(ctx, mm_string(look.icon));
        icon->set_size(ctx, marker_size * look.scale, marker_size * look.scale);
        icon->width = marker_size * look.scale;
        icon->height = marker_size * look.scale;
    }

    const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
    const double dx = world_position.x - eye.x;
    const double dy = world_position.y - eye.y;
    const double dz = world_position.z - eye.z;
    const double d2 = dx * dx + dy * dy + dz * dz;
    const double start2 = double(fade_start) * double(fade_start);
    const double end2 = double(fade_end) * double(fade_end);
    // The ramp is linear in squared distance, which saves a root and keeps the marker fainter
    // through the middle. For kind 5, fading from 200 to 250 metres, 225 metres gives (50625 -
    // 40000) / 22500 * 255, or 120. Equal start and end distances never reach the division.
    distance_alpha = 255;
    if (d2 < start2)
        distance_alpha = 0;
    else if (d2 < end2)
        distance_alpha = uint8_t((d2 - start2) / (end2 - start2) * 255.0);

    centre_distance = std::sqrt(projected.x * projected.x + projected.y * projected.y);
    centre_alpha = 0;
    // A point behind the view projects through the centre mirrored, while the marker itself
    // is pinned to the border: its label would show there, cut by the screen's edge.
    const bool ahead =
        dx * double(camera.forward.x) + dy * double(camera.forward.y) + dz * double(camera.forward.z) > 0.0;
    if (ahead && centre_distance < 0.2f)
    {
        const double metres = std::sqrt(d2);
        const mm_string distance = metres >= 1000.0 ? mm_string::construct_format_float(float(metres / 1000.0), "%.1fkm")
                                                    : mm_string::construct_format_float(float(metres), "%.fm");
        // A marker named Camp reads "Camp (57m)" at 57.4 metres and "Camp (1.2km)" at 1234.
        mm_string full = label_text;
        full.append(mm_string(" ("));
        full.append(distance);
        full.append(mm_string(")"));
        // The text is laid out again just when the rounded distance or the name changes, not on
        // each call.
        if (label != nullptr && !(label->text == full))
        {
            label->text = full;
            label->refresh_text(ctx);
        }
        // Full within 0.1 of the view centre, then falling linearly to nothing at 0.2. A distance
        // of 0.15 gives about 127.
        centre_alpha = centre_distance <= 0.1f ? 255 : uint8_t(255.0f - (centre_distance - 0.1f) / 0.1f * 255.0f);
    }

    // The stronger of the two alphas wins, so looking straight at a marker brings it up even when
    // the camera is close enough for the distance fade to hide it. The label follows the centre
    // alpha alone.
    alpha = smooth_byte(alpha, distance_alpha > centre_alpha ? distance_alpha : centre_alpha);
    label_alpha = smooth_byte(label_alpha, centre_alpha);
    if (ring == nullptr)
        return;
    // Tested on the smoothed alpha, so the label stays in view with its last text while it fades
    // out.
    label->visible = label_alpha != 0 ? 1 : 0;

    const mm_color8 ring_now = faded(ring_colour, alpha);
    if (!same_colour(ring->color, ring_now))
        ring->color = ring_now;
    if (!same_colour(edge_arrow->color, ring_now))
        edge_arrow->color = ring_now;
    const mm_color8 icon_now = faded(icon_colour, alpha);
    if (!same_colour(icon->color, icon_now))
        icon->color = icon_now;
    label->set_alpha(ctx, uint8_t(float(label_colour.a) / 255.0f * (float(label_alpha) / 255.0f) * 255.0f));
}

void c_ui_element_hud_marker::update_screen_position(float blend, mm_ui_context&, const mm_camera& camera,
                                                     float aspect)
{
    const double f = double(blend);
    // A blend of 0 gives the current position and 1 the previous one: from 8 to 10 with a blend of
    // 0.25 the result is 9.5. The previous position is overwritten right after use, so a second
    // call without a new world_position ignores the blend.
    const mm_vec3_f64 p{world_position.x + (previous_position.x - world_position.x) * f,
                        world_position.y + (previous_position.y - world_position.y) * f,
                        world_position.z + (previous_position.z - world_position.z) * f};
    previous_position = world_position;

    const std::array<double, 4> clip = math_mat4_f64_mul_vec4(camera.view_projection_f64, {p.x, p.y, p.z, 1.0});
    const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
    // At the eye itself there is no direction to project along, so the marker keeps its last
    // place.
    if (p.x == eye.x && p.y == eye.y && p.z == eye.z)
        return;
    mm_vec2 point{float(clip[0] / clip[3]), float(clip[1] / clip[3])};

    const double along = (p.x - eye.x) * double(camera.forward.x) + (p.y - eye.y) * double(camera.forward.y) +
                         (p.z - eye.z) * double(camera.forward.z);
    const bool behind = along < 0.0;
    if (behind)
    {
        // Pushed far out on the opposite side, so it pins to the border there.
        const float length = std::sqrt(point.x * point.x + point.y * point.y);
        // Dividing by a negative w has mirrored the point, and the minus sign undoes that. A
        // projected (0.3, 0.4) has the direction (0.6, 0.8) and becomes (-60, -80), which meets
        // the border at (-0.675, -0.9). A point exactly on the axis has no direction and is sent
        // to the left edge.
        const mm_vec2 direction = length > 0.0f ? mm_vec2{point.x / length, point.y / length} : mm_vec2{1.0f, 0.0f};
        point = mm_vec2{direction.x * -100.0f, direction.y * -100.0f};
    }
    // A point projected through w = 0 has no place; keep the old one.
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return;

    if (edge_arrow != nullptr)
        edge_arrow->visible = 0;
    mm_vec2 crossing{};
    // The segment starts at the screen centre, inside the square, so it crosses an edge only when
    // the marker lies beyond the border.
    if (math_segment_rect_intersection_2d(crossing, mm_vec2{0.0f, 0.0f}, point, mm_vec2{-border, border},
                                          mm_vec2{border, -border}))
    {
        if (edge_arrow != nullptr)
            edge_arrow->visible = 1;
        mm_vec2 direction = behind ? crossing : mm_vec2{point.x - crossing.x, point.y - crossing.y};
        const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
        direction = length > 0.0f ? mm_vec2{direction.x / length, direction.y / length} : mm_vec2{1.0f, 0.0f};
        // Measured from straight up, so an angle of 0 leaves the arrow sprite unturned.
        arrow_angle = math_vec2_signed_angle(mm_vec2{0.0f, 1.0f}, direction);
        point = crossing;
    }
    // Projected x runs from -1 to 1 across the screen, while UI units are scaled by the height, so
    // x is stretched by the aspect ratio and y is not.
    x = aspect * point.x;
    y = point.y;
}

void c_ui_element_hud_marker::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float at_x,
                                     float at_y)
{
    for (mm_ui_element* child : children)
    {
        if (!child->visible)
            continue;
        float cx = at_x;
        float cy = at_y;
        get_child_position(*child, cx, cy, width, height);
        if (child != edge_arrow)
        {
            child->render(platform, ctx, camera, cx, cy);
            continue;
        }
        // The arrow is drawn here because a child's render receives a position but no angle, and
        // arrow_angle belongs to the marker.
        if (edge_arrow->texture == nullptr || !ui_material_begin_textured(ctx.quad_texture, camera))
            continue;
        // Scale after the turn, about the centre of the arrow's anchored box.
        const float c = std::cos(arrow_angle);
        const float s = std::sin(arrow_angle);
        const float w = edge_arrow->width;
        const float h = edge_arrow->height;
        mm_mat4 world = math_mat4_make_identity();
        world.m[0] = w * c;
        world.m[1] = h * s;
        world.m[4] = -w * s;
        world.m[5] = h * c;
        // The translation puts the unit quad's midpoint (0.5, 0.5) on the centre of the box at any
        // angle. Without it the arrow would swing around its corner.
        world.m[12] = cx + 0.5f * w - 0.5f * (world.m[0] + world.m[4]);
        world.m[13] = cy + 0.5f * h - 0.5f * (world.m[1] + world.m[5]);
        ctx.quad_texture.draw(world, edge_arrow->texture, edge_arrow->uv_rect, math_color8_to_u32(edge_arrow->color),
                              1.0f);
        ctx.quad_texture.program->unbind();
    }
}
