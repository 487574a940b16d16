/*
 * Draws the box, move, rotate and scale gizmos and the rotation labels into one 640 x 360 picture
 * and compares it with a stored one. The fixture loads the meshes and puts the labels' element
 * into the UI. The test places each handle, hovers one arrow, works out the label positions and
 * uploads what is queued, all before the first draw. The handles are then drawn with culling, and
 * the UI over them with blending.
 */
#include "engine/platform/mm_gl_state.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/editors/shared/c_editor_box_widget.h"
#include "game/editors/shared/c_editor_widget_move.h"
#include "game/editors/shared/c_editor_widget_rotate.h"
#include "game/editors/shared/c_editor_widget_scale.h"
#include "game/editors/vehicle/c_vehicle_editor_rotation_labels.h"
#include "game/editors/vehicle/c_vehicle_editor_rotation_labels_ui.h"

#include "support/gl/ui_picture_fixture.h"
#include "support/judged_picture.h"
#include "tests/support/gizmo_camera.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// The editors' gizmos and the rotation labels drawn with the generated meshes over a grey
// clear, as an editor's frame draws them: the 3D handles first, then the UI.
class editor_gizmos_picture : public ui_picture_fixture
{
protected:
    editor_gizmos_picture() : ui_picture_fixture(640, 360, mm_color8{90, 90, 90, 255}) {}

    void SetUp() override
    {
        ui_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        box_widget.init(files, deferred, manager);
        move.init(files, deferred, manager);
        rotate.init(files, deferred, manager);
        scale.init(files, deferred, manager);
        deferred.load_mesh(files, mm_string("meshes/axis_bar.mesh"), bars.mesh);
        bars.material.init(manager);
        // labels is a plain pointer to the element handed to the UI, kept to reach the methods of
        // its own type; this class does not delete it.
        labels = static_cast<c_vehicle_editor_rotation_labels_ui*>(
            ui.add_leaf_child(ui.ctx, new c_vehicle_editor_rotation_labels_ui));
    }

    void TearDown() override
    {
        deferred.release_mesh(box_widget.mesh);
        deferred.release_mesh(move.mesh);
        deferred.release_mesh(rotate.mesh);
        deferred.release_mesh(scale.mesh);
        deferred.release_mesh(bars.mesh);
        // Carries out the releases queued above. It needs the manager, so it comes before the base
        // class's TearDown.
        deferred.execute_all(manager);
        ui_picture_fixture::TearDown();
    }

    c_resource_manager_deferred deferred;
    c_editor_box_widget box_widget;
    c_editor_widget_move move;
    c_editor_widget_rotate rotate;
    c_editor_widget_scale scale;
    c_vehicle_editor_rotation_labels bars;
    c_vehicle_editor_rotation_labels_ui* labels = nullptr;
};

TEST_F(editor_gizmos_picture, the_handles_and_labels_match_the_judged_picture)
{
    mm_camera_perspective camera = gizmo_test::camera_looking({2.6, 2.2, -3.0}, {-0.5, -0.32, 0.8});
    // The mouse position, the labels and the draws all depend on this camera, so it takes the
    // platform's aspect before any of them.
    camera.update(platform.aspect);

    mm_mat4_f64 box_frame;
    // The call returns a reference into the matrix: assigning to it moves the frame and leaves its
    // axes alone.
    math_mat4_f64_translation(box_frame) = {-1.3, 0.0, 0.4};
    mm_aabb_f64 box = {{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};

    // The plane widget's way: facing the camera, smaller handles. Its Z arrow points away
    // from the camera and is drawn mirrored.
    move.face_camera = true;
    move.set_scale(0.6f);
    mm_mat4_f64 moved;
    math_mat4_f64_translation(moved) = {1.1, 0.0, 1.2};

    rotate.set_scale(0.35f);
    mm_mat4_f64 turned;
    math_mat4_f64_translation(turned) = {-0.6, 1.7, 1.6};

    mm_mat4_f64 scaled;
    math_mat4_f64_translation(scaled) = {1.4, 1.3, -0.6};
    mm_aabb_f64 scaled_box = {{-0.35, -0.35, -0.35}, {0.35, 0.35, 0.35}};

    // The mouse over the move widget's Y arrow: drawn in the hover colour.
    ASSERT_TRUE(move.on_mouse_move(platform, gizmo_test::mouse_over(camera, {1.1, 0.7, 1.2}), camera, {}, moved, 0.0));
    // The mouse point is 0.7 straight above the widget's origin at {1.1, 0.0, 1.2}, so the axis
    // hit is index 1, Y.
    ASSERT_TRUE(move.axis_hovered[1]);

    bars.anchor = {0.2, 0.9, -0.9};
    // bars.render below takes its extents from labels, so the positions are worked out first, from
    // the same anchor.
    labels->update_positions(platform, ui.ctx, camera, bars.anchor);
    steps(1);

    deferred.execute_all(manager);
    manager.create_pending(files);
    manager.flush_and_release(files);
    target->bind_and_clear(clear, false);
    glViewport(0, 0, width, height);
    gl_set_cull_enabled(true);
    // With back faces culled, the mirrored Z arrow is put to the test too: mirroring reverses its
    // winding, and drawn like the others it would show its inner faces.
    platform.set_cull_face(face_back);
    box_widget.render(platform, camera, box_frame, box);
    move.render(platform, camera, {}, moved);
    rotate.render(platform, camera, turned);
    scale.render(platform, camera, scaled, scaled_box);
    bars.render(platform, camera, {}, labels->extent_x, labels->extent_y, labels->extent_z);
    gl_set_cull_enabled(false);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ui.render(platform);
    // Read only after the UI is drawn, so the picture holds both layers.
    const std::vector<uint8_t> picture = test_read_target_picture(width, height);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    expect_judged_picture(picture, uint32_t(width), uint32_t(height), "editors/editor_gizmos_picture.png", 16, 2);
}

} // namespace
