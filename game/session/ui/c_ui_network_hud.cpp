/*
 * Floats name plates over the heads of peers. For each record, update_name_plate finds the plate
 * by peer id and sets its colour, opacity, visibility and screen position; the plate's own update
 * then turns the opacity into alpha, text size and box size. The height measured there feeds into
 * the next placement. Plates are children of the HUD and name_plates lists the same pointers for
 * lookup, so adding, removing and releasing have to keep the two in step.
 */
#include "game/session/ui/c_ui_network_hud.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/render/mm_camera.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/session/ui/name_plate_record.h"
#include "game/session/ui/session_screen_style.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr uint32_t anchor_middle_left = 3;
constexpr uint32_t anchor_centre = 4;
constexpr uint32_t quiet_colour = 0x64000000;
constexpr uint32_t talking_colour = 0x6400F000;
constexpr float head_height = 0.75;
constexpr double fade_distance = 75.0;

} // namespace

c_ui_network_hud::name_plate::name_plate(const mm_string& name, uint16_t peer)
    : c_ui_element_composite_ext(0.0f, 0.0f, plate_width, plate_height, anchor_centre, mm_color8{}), player_name(name),
      peer_id(peer)
{
}

void c_ui_network_hud::name_plate::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    background =
        add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, w - h, h, anchor_centre,
                                                          session_colour(quiet_colour), mm_string("main_ui_circle")));
    name_text =
        add_child(ctx, new c_ui_element_text(h, 0.0f, 3.0f * w, h, anchor_middle_left, player_name, anchor_centre,
                                             session_colour(session_panel_text), 0.0006f, 0.9f, false));
    icon = add_child(ctx, new c_ui_element_icon(0.0f, 0.0f, h, anchor_middle_left, mm_string("network"),
                                                session_colour(session_panel_text), mm_color8{}, 2));
    // Stays hidden until update_name_plate has given the plate a position.
    visible = 0;
}

void c_ui_network_hud::name_plate::update(mm_platform&, mm_ui_context& ctx)
{
    set_alpha(ctx, session_panel_alpha(opacity));
    if (name_text == nullptr || background == nullptr || icon == nullptr)
        return;
    // Distant plates shrink as well as fade, but not below a fifth of full size: opacity 0.6 gives
    // s = 0.68 and a glyph scale of 0.00034.
    const float s = opacity * 0.8f + 0.2f;
    // An unchanged opacity gives the same product, so the exact comparison rebuilds the text only
    // when the scale changes. The measurements below must be read after this rebuild.
    if (name_text->glyph_scale != s * 0.0005f)
    {
        name_text->glyph_scale = s * 0.0005f;
        name_text->refresh_text(ctx);
    }
    const float tw = name_text->layout.measured_width;
    const float th = name_text->layout.measured_height;
    height = th;
    // A square for the icon, as wide as the text is high, then the text with slack that scales
    // along. With s = 1 and text of 0.3 by 0.04 the plate is 0.39 wide and its background 0.415 by
    // 0.065.
    width = tw + s * 0.05f + th;
    const float pad = s * 0.025f;
    const float back_width = width + pad;
    const float back_height = th + pad;
    // A corner radius may not exceed half the shorter side: 0.0325 for a background of 0.415 by
    // 0.065.
    background->radius = std::min({back_height * 0.5f, back_width * 0.5f, background->radius});
    if (background->width != back_width || background->height != back_height)
        background->set_size(ctx, back_width, back_height);
    name_text->x = th;
    name_text->set_size(ctx, width - th, th);
    icon->x = 0.0f;
    icon->set_size(ctx, th, th);
}

void c_ui_network_hud::name_plate::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (name_text != nullptr)
        name_text->set_alpha(ctx, value);
    if (icon != nullptr)
        icon->set_alpha(ctx, value);
    if (background != nullptr)
    {
        // Squaring makes the background fade faster than the text and icon: 255 stays 255, but 128
        // becomes 64.
        const float f = float(value) / 255.0f;
        background->set_alpha(ctx, uint8_t(f * f * 255.0f));
    }
}

c_ui_network_hud::c_ui_network_hud() : c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, anchor_centre, mm_color8{}) {}

void c_ui_network_hud::release(mm_ui_context& ctx)
{
    name_plates.clear();
    c_ui_element_composite_ext::release(ctx);
}

c_ui_network_hud::name_plate* c_ui_network_hud::add_name_plate(mm_ui_context& ctx, const mm_string& name,
                                                               uint16_t peer_id)
{
    // An existing plate for the same peer is not looked for; with two of them, find_name_plate
    // returns the first and remove_name_plate takes away just one.
    name_plate* plate = add_child(ctx, new name_plate(name, peer_id));
    name_plates.push_back(plate);
    return plate;
}

void c_ui_network_hud::remove_name_plate(mm_ui_context& ctx, uint16_t peer_id)
{
    for (uint32_t i = 0; i < name_plates.size(); ++i)
    {
        name_plate* plate = name_plates.get(i);
        if (plate->peer_id != peer_id)
            continue;
        remove_child(ctx, plate);
        // The last entry fills the gap, so removal does not keep the order: taking the first of
        // three leaves the third, then the second. If the plate is itself the last, it is copied
        // onto itself and popped.
        name_plates.get(i) = name_plates.get(name_plates.size() - 1);
        name_plates.pop_back();
        return;
    }
}

c_ui_network_hud::name_plate* c_ui_network_hud::find_name_plate(uint16_t peer_id) const
{
    for (name_plate* plate : name_plates)
        if (plate->peer_id == peer_id)
            return plate;
    return nullptr;
}

void c_ui_network_hud::update_name_plate(float aspect, mm_ui_context& ctx, const name_plate_record& record,
                                         float fraction, const mm_camera& camera, bool show_name_plates)
{
    name_plate* plate = find_name_plate(record.peer_id);
    if (plate == nullptr)
        return;
    plate->visible = 1;
    if (plate->background != nullptr)
        plate->background->set_color(ctx, session_colour(record.talking ? talking_colour : quiet_colour));

    // Blends the last two positions in double precision: fraction 0 gives the previous one, 1 the
    // current one, and 0.25 between x = 10 and x = 14 gives 11.
    const double f = double(fraction);
    mm_vec3_f64 head;
    head.x = record.previous_position.x + (record.position.x - record.previous_position.x) * f;
    head.y = record.previous_position.y + (record.position.y - record.previous_position.y) * f + head_height;
    head.z = record.previous_position.z + (record.position.z - record.previous_position.z) * f;

    const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
    const double dx = head.x - eye.x;
    const double dy = head.y - eye.y;
    const double dz = head.z - eye.z;
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Opacity falls linearly with distance: 1 at the eye, 0.6 at 30 units, and 0 from 75 onwards,
    // where the clamp keeps it from going negative.
    plate->opacity = 1.0f - float(std::clamp(distance / fade_distance, 0.0, 1.0));

    mm_vec2 screen = camera.project_point(head);
    // The direction's sign is all that matters, so it needs no normalising.
    const double facing = dx * camera.forward.x + dy * camera.forward.y + dz * camera.forward.z;
    // A point behind the camera can still project to coordinates on the screen, so the plate set
    // visible above is hidden again here.
    if (facing < 0.0 || !show_name_plates)
        plate->visible = 0;

    // Stretches the longer screen axis and leaves the shorter one alone: at aspect 2.0 an x of 0.4
    // becomes 0.8, and at 0.5 a y of 0.4 becomes 0.8.
    if (aspect > 1.0f)
        screen.x *= aspect;
    else
        screen.y /= aspect;
    plate->x = screen.x;
    // Lifts the plate by its own height, as left by the plate's latest update, or by init's size
    // before the first one.
    plate->y = screen.y + plate->height;
}
