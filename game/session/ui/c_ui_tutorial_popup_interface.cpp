/*
 * Keeps one popup's data and turns it into a bubble on the screen. apply only stores what the
 * event carries and touches no widget; place, run each frame, turns those fields into visibility,
 * position, text and size. update drives the fade on its own, and init must have built the bubble
 * and its text before place can move them.
 */
#include "game/session/ui/c_ui_tutorial_popup_interface.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/render/mm_camera.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_popup.h"
#include "game/session/view/project_to_screen_clamped.h"

#include <cmath>

namespace
{

constexpr uint32_t anchor_centre = 4;
// Space around the text inside the bubble.
constexpr float bubble_margin = 0.05f;

} // namespace

c_ui_tutorial_popup_interface::c_ui_tutorial_popup_interface(float x_offset, float y_offset, mm_ui_context* ctx,
                                                             float box_width, float box_height)
    : c_ui_element_clip_container(x_offset, y_offset, box_width, box_height, anchor_centre, mm_color8{}),
      ui_context(ctx)
{
}

void c_ui_tutorial_popup_interface::init(mm_ui_context& ctx)
{
    c_ui_element_clip_container::init(ctx);
    bubble = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, 0.3f, 0.1f, anchor_centre,
                                                               mm_color8{0x16, 0x16, 0x14, 0xeb},
                                                               mm_string("main_ui_circle")));
    text_element = bubble->add_child(
        ctx, new c_ui_element_text(0.0f, 0.0f, 0.245f, 0.085f, anchor_centre, mm_string("Press M to open the map"),
                                   anchor_centre, mm_color8{0xe6, 0xe6, 0xe6, 0xff}, 0.0005f, 0.8f, true));
    fit_bubble(ctx);
    // The lean is twice as long upwards and to the left: side 0 raises the bubble by 0.056, side 1
    // lowers it by 0.028. Other values leave it centred.
    switch (pointer_side)
    {
    case 0:
        bubble->y += 2.0f * pointer_offset;
        break;
    case 1:
        bubble->y -= pointer_offset;
        break;
    case 2:
        bubble->x -= 2.0f * pointer_offset;
        break;
    case 3:
        bubble->x += pointer_offset;
        break;
    default:
        break;
    }
    fade_alpha = 0.0f;
    set_alpha(ctx, 0);
}

void c_ui_tutorial_popup_interface::update(mm_platform& platform, mm_ui_context& ctx)
{
    // From 0 the fade runs 0.2, 0.36, 0.488, which gives alphas 51, 91 and 124.
    fade_alpha += (1.0f - fade_alpha) * 0.2f;
    set_alpha(ctx, uint8_t(fade_alpha * 255.0f));
    c_ui_element_clip_container::update(platform, ctx);
    visible = 1;
}

void c_ui_tutorial_popup_interface::apply(const popup_ui_data& data)
{
    name = data.name;
    shown_flag = data.is_show;
    world_flag = data.in_world;
    text = data.text;
    position = mm_vec3_f64{double(data.x), double(data.y), double(data.z)};
    render_distance = data.value;
    popup_id = uint32_t(data.popup_id);
    vehicle_parent_id = uint32_t(data.vehicle_id);
    object_parent_id = uint32_t(data.object_id);
}

void c_ui_tutorial_popup_interface::fit_bubble(mm_ui_context& ctx)
{
    if (bubble == nullptr || text_element == nullptr)
        return;
    // The margin is the total for both sides: a line measured at 0.2 gets a bubble 0.25 wide,
    // 0.025 to spare at each end. The measure must be current, so text changes are laid out first.
    bubble->set_size(ctx, text_element->layout.measured_width + bubble_margin, text_element->height + bubble_margin);
}

void c_ui_tutorial_popup_interface::place(mm_ui_context& ctx, const mm_camera& camera, float aspect,
                                          const mm_mat4_f64* parent)
{
    visible = shown_flag;
    float x = 0.0f;
    float y = 0.0f;
    if (world_flag != 0)
    {
        // With a parent the stored position is local to it, so the popup follows as the parent
        // moves; without one it is already a world position.
        const mm_vec3_f64 point = parent != nullptr ? math_mat4_f64_transform_point(*parent, position) : position;
        const mm_vec3_f64& eye = math_mat4_f64_translation(camera.transform);
        const double dx = point.x - eye.x;
        const double dy = point.y - eye.y;
        const double dz = point.z - eye.z;
        // Kept in double, since world coordinates can be large. With a render_distance of 50, a
        // point 49.9 away keeps the popup and one at exactly 50 hides it.
        const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        const mm_vec2 at = project_to_screen_clamped(camera, aspect, point);
        x = at.x;
        y = at.y;
        // A distance that is not a number hides it too: the bubble would point nowhere.
        if (render_distance != 0.0f && !(double(render_distance) > distance))
            visible = 0;
    }
    else
    {
        // Only the longer screen axis is stretched. At aspect 1.6 an x of 0.5 becomes 0.8 and y
        // stays; at aspect 0.8 a y of 0.4 becomes 0.5 and x stays.
        x = float(position.x);
        y = float(position.z);
        if (aspect > 1.0f)
            x *= aspect;
        else
            y /= aspect;
    }
    if (bubble == nullptr || text_element == nullptr)
        return;
    bubble->x = x;
    bubble->y = y;
    // Comparing first spares a new layout every frame; fit_bubble then reads the refreshed
    // measure.
    if (!text_element->text.equals(text))
    {
        text_element->text = text;
        text_element->refresh_text(ctx);
    }
    fit_bubble(ctx);
    pointer_side = 0;
}
