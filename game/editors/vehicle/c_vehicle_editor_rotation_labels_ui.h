#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/mm_ui_element_composite.h"

class mm_camera;
class mm_platform_base;
class mm_ui_context;
class mm_ui_element_image;
class mm_ui_element_text;

// The three key hints beside the component being placed: per world axis, on the side facing
// the camera, the key that turns it about that axis (with an arrow for the direction) and
// the key that flips it. They only inform; the editor shows them and feeds them each frame.
// The element fills its parent; the labels are placed from its centre.
class c_vehicle_editor_rotation_labels_ui : public mm_ui_element_composite
{
public:
    c_vehicle_editor_rotation_labels_ui();
    ~c_vehicle_editor_rotation_labels_ui() override = default;

    // The three labels.
    void init(mm_ui_context& ctx) override;
    // Once per editor frame while shown: key texts that changed, the labels' places at the
    // projected ends of the bars and the arrows' directions.
    void update_positions(const mm_platform_base& platform, mm_ui_context& ctx, const mm_camera& camera,
                          const mm_vec3_f64& anchor);

    mm_ui_element_composite* label_x = nullptr;
    mm_ui_element_composite* label_y = nullptr;
    mm_ui_element_composite* label_z = nullptr;
    mm_ui_element_image* rotate_icon_x = nullptr;
    mm_ui_element_image* rotate_icon_y = nullptr;
    mm_ui_element_image* rotate_icon_z = nullptr;
    mm_ui_element_text* rotate_text_x = nullptr;
    mm_ui_element_text* rotate_text_y = nullptr;
    mm_ui_element_text* rotate_text_z = nullptr;
    mm_ui_element_text* flip_text_x = nullptr;
    mm_ui_element_text* flip_text_y = nullptr;
    mm_ui_element_text* flip_text_z = nullptr;
    mm_string sprite_rotate_right;
    mm_string sprite_rotate_left;
    // From the anchor to the component's face on each axis, metres.
    float extent_x = 0.25f;
    float extent_y = 0.25f;
    float extent_z = 0.25f;
};
