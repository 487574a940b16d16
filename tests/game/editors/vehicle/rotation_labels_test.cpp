/*
 * Checks where the vehicle editor's rotation labels land on the screen, which way their arrows
 * point and which key texts they show. Each test builds a perspective camera, passes it with a
 * world anchor to update_positions, and then reads the public label, icon and text elements. The
 * labels keep state from one update to the next, so the order of updates within a test matters.
 * Key names come from the shared input bindings, which one test changes and puts back.
 */
#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "game/editors/vehicle/c_vehicle_editor_rotation_labels.h"
#include "game/editors/vehicle/c_vehicle_editor_rotation_labels_ui.h"
#include "game/services/input/c_input_bindings.h"
#include "support/ui_text_root_fixture.h"
#include "tests/support/gizmo_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace
{

using gizmo_test::camera_looking;

class rotation_labels : public test_ui_text_root
{
protected:
    void SetUp() override
    {
        test_ui_text_root::SetUp();
        build_ui_sprite_registry(files, ui.ctx);
        // The pointer is borrowed: the element is handed to the UI tree and nothing here deletes
        // it.
        labels = static_cast<c_vehicle_editor_rotation_labels_ui*>(
            ui.add_leaf_child(ui.ctx, new c_vehicle_editor_rotation_labels_ui));
    }

    // The label's centre less the anchor's, in root units.
    mm_vec2 offset_of(const mm_ui_element& label, const mm_camera& camera, const mm_vec3_f64& anchor) const
    {
        // The projected x is scaled by the aspect to reach root units, while y is used as it is.
        // With an aspect of 2, a projected x of 0.5 lies at 1.0.
        const mm_vec2 p = camera.project_point(anchor);
        return {label.x - p.x * platform.aspect, label.y - p.y};
    }

    c_vehicle_editor_rotation_labels_ui* labels = nullptr;
};

// The cases share one labels element and must run in this order. The third expects 0.06 because
// the second left the arrow turned left; straight after the first, the arrow would not turn and
// would stay at 0.07.
TEST_F(rotation_labels, each_label_sits_on_the_camera_side_of_its_axis_with_the_arrow_turning_that_way)
{
    struct view_case
    {
        // Need not be of unit length, as the loop normalizes a copy before measuring the distance.
        mm_vec3_f64 forward;
        // The X label's side, its arrow and where the arrow moved to.
        float side;
        const char* sprite;
        float icon_x;
    };
    // Looking exactly across X counts as looking from +X. The arrow and its key move only
    // when the arrow turns: 0.07 at first, 0.08 turned left, 0.06 turned back.
    const view_case cases[] = {
        {{0.0, 0.0, 1.0}, 1.0f, "rotate_right", 0.07f},
        {{1.0, 0.0, 1.0}, -1.0f, "rotate_left", 0.08f},
        {{-1.0, 0.0, 1.0}, 1.0f, "rotate_right", 0.06f},
    };
    const mm_vec3_f64 anchor = {1.0, 2.0, 3.0};
    for (const view_case& c : cases)
    {
        SCOPED_TRACE(c.sprite);
        mm_vec3_f64 back = c.forward;
        math_vec3_f64_normalize(back);
        // The camera stands 6 units behind the anchor. For {1, 0, 1} the unit vector is about
        // (0.707, 0, 0.707), which puts the camera near (-3.24, 2, -1.24), on the -X side, hence
        // that case's side of -1.
        const mm_camera_perspective camera =
            camera_looking({anchor.x - back.x * 6.0, anchor.y - back.y * 6.0, anchor.z - back.z * 6.0}, c.forward);
        labels->update_positions(platform, ui.ctx, camera, anchor);
        // Projected, +X runs rightwards on the screen for all three views.
        EXPECT_GT(offset_of(*labels->label_x, camera, anchor).x * c.side, 0.05f);
        // The std::string on one side makes this compare characters; two plain char pointers would
        // be compared by address.
        EXPECT_EQ(labels->rotate_icon_x->sprite_name.c_str(), std::string(c.sprite));
        EXPECT_FLOAT_EQ(labels->rotate_icon_x->x, c.icon_x);
        EXPECT_FLOAT_EQ(labels->rotate_text_x->x, c.icon_x);
        // The camera looks down on nothing and along +Z: the Y label above, the Z label on -Z.
        EXPECT_GT(offset_of(*labels->label_y, camera, anchor).y, 0.05f);
        // Holds for all three cases, since each forward has a z of 1 and the camera stays on the
        // -Z side.
        EXPECT_EQ(labels->rotate_icon_z->sprite_name.c_str(), std::string("rotate_left"));
    }
}

TEST_F(rotation_labels, a_rebound_key_shows_on_the_next_update_and_only_its_text_is_laid_out_again)
{
    const mm_camera_perspective camera = camera_looking({0.0, 0.0, -6.0}, {0.0, 0.0, 1.0});
    // A reference to the shared bindings, so the key written below is the one the labels read on
    // their next update.
    c_input_bindings& bindings = input_get_bindings();
    c_input_action* rotate_x = nullptr;
    for (c_input_action& action : bindings.actions)
        if (action.name.equals_c_string("action_editor_rotate_x"))
            rotate_x = &action;
    ASSERT_NE(rotate_x, nullptr);
    const uint32_t kept_key = rotate_x->key;
    labels->update_positions(platform, ui.ctx, camera, {});
    // A copy, so it still holds the old key's text after the second update.
    const mm_string before = labels->rotate_text_x->text;
    EXPECT_EQ(std::string(before.c_str()), std::string(rotate_x->get_binding_text().c_str()));
    EXPECT_FALSE(before.equals(labels->flip_text_x->text));

    // Marks on the layouts show which texts are laid out again.
    mm_ui_element_text* texts[] = {labels->rotate_text_x, labels->rotate_text_y, labels->rotate_text_z,
                                   labels->flip_text_x,   labels->flip_text_y,   labels->flip_text_z};
    // No real layout measures a negative width, so a text still at -1 was not laid out since.
    for (mm_ui_element_text* text : texts)
        text->layout.measured_width = -1.0f;
    rotate_x->key = rotate_x->default_key + 1;
    labels->update_positions(platform, ui.ctx, camera, {});
    // Both strings are copied while the new key is in place, because the binding text follows the
    // key.
    const std::string rebound = rotate_x->get_binding_text().c_str();
    const std::string after = labels->rotate_text_x->text.c_str();
    // Put back before the expectations, so later tests find the old key whatever these report.
    rotate_x->key = kept_key;
    EXPECT_EQ(after, rebound);
    EXPECT_NE(after, std::string(before.c_str()));
    EXPECT_GT(labels->rotate_text_x->layout.measured_width, 0.0f);
    for (mm_ui_element_text* text : texts)
    {
        if (text != labels->rotate_text_x)
        {
            EXPECT_EQ(text->layout.measured_width, -1.0f) << text->text.c_str();
        }
    }
}

// With the extents 0 the labels' offsets and the camera distance grow together.
TEST_F(rotation_labels, the_labels_keep_their_screen_offset_as_the_camera_moves_away)
{
    labels->extent_x = labels->extent_y = labels->extent_z = 0.0f;
    const mm_vec3_f64 anchor = {2.0, 1.0, -1.0};
    const mm_vec3_f64 view = {0.4, -0.5, 0.75};
    mm_vec3_f64 unit_view = view;
    // The view is about 0.986 long; without this the distances would be 4.93 and 9.86 instead of 5
    // and 10.
    math_vec3_f64_normalize(unit_view);
    mm_vec2 offsets[2][3];
    for (int far = 0; far < 2; ++far)
    {
        // Doubling the distance halves the screen size of anything fixed in the world, so an
        // offset that did not grow with the distance would miss the 1% tolerance by far.
        const double d = far == 0 ? 5.0 : 10.0;
        const mm_camera_perspective camera =
            camera_looking({anchor.x - unit_view.x * d, anchor.y - unit_view.y * d, anchor.z - unit_view.z * d}, view);
        labels->update_positions(platform, ui.ctx, camera, anchor);
        const mm_ui_element* each[3] = {labels->label_x, labels->label_y, labels->label_z};
        for (int i = 0; i < 3; ++i)
            offsets[far][i] = offset_of(*each[i], camera, anchor);
    }
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const float length = std::hypot(offsets[0][i].x, offsets[0][i].y);
        // Labels lying on the anchor would have equal offsets of zero and pass the comparisons
        // below, so a real offset is required first. The tolerance scales with it: a length of 0.1
        // allows 0.001.
        EXPECT_GT(length, 0.02f);
        EXPECT_NEAR(offsets[1][i].x, offsets[0][i].x, 0.01f * length);
        EXPECT_NEAR(offsets[1][i].y, offsets[0][i].y, 0.01f * length);
    }
}

} // namespace
