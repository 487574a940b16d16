/*
 * Builds three key hints, one per world axis, and moves them each frame so that they stay beside
 * the anchor. init creates the elements and keeps pointers to those that change later;
 * update_positions then refreshes key texts, projects each label's world position to the screen
 * and picks the arrow sprite. Both walk label_rows by index, 0 to 2 for x, y and z, so the member
 * arrays they build must keep that order.
 */
#include "game/editors/vehicle/c_vehicle_editor_rotation_labels_ui.h"

#include "engine/platform/mm_platform_base.h"
#include "engine/render/mm_camera.h"
#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/ui_projected_position.h"
#include "engine/ui/ui_text_layout.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "game/editors/vehicle/c_vehicle_editor_rotation_labels.h"
#include "game/services/input/c_input_bindings.h"

namespace
{

constexpr uint32_t centred = 4;
constexpr mm_color8 label_background{42, 41, 39, 255};
constexpr mm_color8 key_text_color{230, 230, 230, 255};
// The rotate icon sits at +0.07 and the flip icon at -0.07 from the label's centre, each sharing
// its x with its key text.
constexpr float icon_x = 0.07f;
// The rotate arrow and its key move a little once the arrow turns.
constexpr float rotate_x_right = 0.06f;
constexpr float rotate_x_left = 0.08f;
// Beyond the face, as a share of the camera distance.
constexpr float label_reach = 0.13f;

struct label_row
{
    mm_color8 tint;
    const char* rotate_action;
    const char* flip_action;
};

constexpr label_row label_rows[3] = {
    {{178, 33, 33, 255}, "action_editor_rotate_x", "action_editor_flip_x"},
    {{33, 178, 33, 255}, "action_editor_rotate_y", "action_editor_flip_y"},
    {{33, 98, 178, 255}, "action_editor_rotate_z", "action_editor_flip_z"},
};

// Looked up on every call, so a changed binding shows at the next update; an action that is not
// found reads "unassigned".
mm_string binding_text(const char* action)
{
    const c_input_action* found = input_get_bindings().find_by_name(mm_string(action));
    return found != nullptr ? found->get_binding_text() : mm_string("unassigned");
}

mm_ui_element_text* key_text(mm_ui_context& ctx, float x, const char* action)
{
    return new mm_ui_element_text(x, 0.0f, 0.14f, 0.1f, centred, key_text_color, binding_text(action), centred,
                                  ui_text_scale_for_height(ctx, 0.1f), 1.0f);
}

// Replaced and laid out again only when the binding's text changed.
void refresh_key_text(mm_ui_context& ctx, mm_ui_element_text& text, const char* action)
{
    const mm_string current = binding_text(action);
    if (current.equals(text.text))
        return;
    text.text = current;
    text.init(ctx);
}

} // namespace

c_vehicle_editor_rotation_labels_ui::c_vehicle_editor_rotation_labels_ui()
    : mm_ui_element_composite(0.0f, 0.0f, -1.0f, -1.0f, 0, mm_color8{}), sprite_rotate_right("rotate_right"),
      sprite_rotate_left("rotate_left")
{
}

void c_vehicle_editor_rotation_labels_ui::init(mm_ui_context& ctx)
{
    // Pointers to the member pointers, so that the loop can fill the members themselves.
    mm_ui_element_composite** labels[3] = {&label_x, &label_y, &label_z};
    mm_ui_element_image** icons[3] = {&rotate_icon_x, &rotate_icon_y, &rotate_icon_z};
    mm_ui_element_text** rotate_texts[3] = {&rotate_text_x, &rotate_text_y, &rotate_text_z};
    mm_ui_element_text** flip_texts[3] = {&flip_text_x, &flip_text_y, &flip_text_z};
    for (int i = 0; i < 3; ++i)
    {
        const label_row& row = label_rows[i];
        auto* label = new mm_ui_element_composite(0.0f, 0.0f, 0.34f, 0.15f, centred, mm_color8{});
        add_leaf_child(ctx, label);
        label->add_leaf_child(
            ctx, new c_ui_element_capsule(0.0f, 0.0f, 0.34f, 0.15f, centred, label_background, mm_string("main_ui_circle")));
        *icons[i] = static_cast<mm_ui_element_image*>(label->add_leaf_child(
            ctx, new mm_ui_element_image(icon_x, 0.0f, 0.14f, centred, row.tint, sprite_rotate_right)));
        *rotate_texts[i] = static_cast<mm_ui_element_text*>(label->add_leaf_child(ctx, key_text(ctx, icon_x, row.rotate_action)));
        label->add_leaf_child(ctx, new mm_ui_element_image(-icon_x, 0.0f, 0.14f, centred, row.tint, mm_string("flip")));
        *flip_texts[i] = static_cast<mm_ui_element_text*>(label->add_leaf_child(ctx, key_text(ctx, -icon_x, row.flip_action)));
        *labels[i] = label;
    }
}

void c_vehicle_editor_rotation_labels_ui::update_positions(const mm_platform_base& platform, mm_ui_context& ctx,
                                                           const mm_camera& camera, const mm_vec3_f64& anchor)
{
    mm_ui_element_composite* labels[3] = {label_x, label_y, label_z};
    mm_ui_element_image* icons[3] = {rotate_icon_x, rotate_icon_y, rotate_icon_z};
    mm_ui_element_text* rotate_texts[3] = {rotate_text_x, rotate_text_y, rotate_text_z};
    mm_ui_element_text* flip_texts[3] = {flip_text_x, flip_text_y, flip_text_z};
    // Until init has run the text pointers are null and the refresh calls below would dereference
    // them; init sets all three labels, so checking one is enough.
    if (label_x == nullptr)
        return;
    const float forward[3] = {camera.forward.x, camera.forward.y, camera.forward.z};
    const float extents[3] = {extent_x, extent_y, extent_z};
    // Scaling the reach by this distance keeps the gap about the same size on screen whether the
    // camera is near or far.
    const double d = math_vec3_f64_distance(math_mat4_f64_translation(camera.transform), anchor);
    const float aspect = platform.aspect;
    for (int i = 0; i < 3; ++i)
    {
        refresh_key_text(ctx, *rotate_texts[i], label_rows[i].rotate_action);
        refresh_key_text(ctx, *flip_texts[i], label_rows[i].flip_action);

        // A camera looking towards -x, say forward.x = -0.8, gives +1, and the label goes to the
        // +x side.
        const float s = rotation_label_side(forward[i]);
        // With extent 0.25, d = 10 and s = 1 the point lies 0.25 + 0.13 × 10 = 1.55 m from the
        // anchor along the axis; with s = -1 it lies 1.55 m the other way.
        mm_vec3_f64 end = anchor;
        (i == 0 ? end.x : i == 1 ? end.y : end.z) += (double(extents[i]) + label_reach * d) * s;
        const mm_vec2 at = ui_position_of_projected(camera.project_point(end), aspect);
        labels[i]->x = at.x;
        labels[i]->y = at.y;

        const mm_string& sprite = s > 0.0f ? sprite_rotate_right : sprite_rotate_left;
        // Sprite and offsets change only when the side does. Until the first change the arrow and
        // its key stay at icon_x, 0.07, where init placed them; after it they alternate between
        // 0.08 and 0.06.
        if (!sprite.equals(icons[i]->sprite_name))
        {
            icons[i]->set_sprite(ctx, sprite);
            icons[i]->x = s > 0.0f ? rotate_x_right : rotate_x_left;
            rotate_texts[i]->x = icons[i]->x;
        }
    }
}
