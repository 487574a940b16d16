/*
 * Draws with the vehicle editor's flat-colour functions into a 64 x 64 target and judges the
 * result by the pixels read back. The fixture loads the meshes and the material through the
 * deferred queue before a test body runs. The tests then check which mesh marks a logic node,
 * which mesh parts are drawn, how alpha is treated and where a link line appears. Draws pile up in
 * the target until clear is called, so the order of draws, reads and clears matters.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/mm_resource_target.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/services/settings/c_persistent_data.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/world/scene/c_scene.h"

#include "support/gl/render_fixture.h"
#include "support/gl/target_picture.h"
#include "tests/support/gizmo_camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// The editor's flat-colour drawing with its material and the generated meshes, into a
// small target cleared to grey, seen by a camera 3 m in front of the origin.
class solid_color_drawing : public render_fixture
{
protected:
    static constexpr int side = 64;
    static constexpr mm_color8 grey{90, 90, 90, 255};
    static constexpr mm_color8 red{255, 0, 0, 255};

    void SetUp() override
    {
        render_fixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here. editor then stays null, which TearDown allows for.
        if (HasFatalFailure())
            return;
        editor = std::make_unique<c_game_state_vehicle_editor>(deferred, manager, *scene, preferences);
        for (uint32_t mesh : {c_game_state_vehicle_editor::mesh_unit_sphere, c_game_state_vehicle_editor::mesh_donut,
                              c_game_state_vehicle_editor::mesh_unit_input_output,
                              c_game_state_vehicle_editor::mesh_unit_octagonal_prism})
            deferred.load_mesh(files, mm_string(c_game_state_vehicle_editor::mesh_paths[mesh]), editor->meshes[mesh]);
        editor->material_solid.init(manager);
        // The order matters: the queued loads have to reach the manager before it can create and
        // upload what is pending.
        deferred.execute_all(manager);
        manager.create_pending(files);
        manager.flush_and_release(files);
        target = manager.create_target(side, side, 4, 0, "solid colour");
        camera = gizmo_test::camera_looking({0.0, 0.0, 3.0}, {0.0, 0.0, -1.0});
    }

    void TearDown() override
    {
        if (editor != nullptr)
        {
            for (mm_shared_data<c_resource_mesh>& mesh : editor->meshes)
                if (mesh.get() != nullptr)
                    deferred.release_mesh(mesh);
            // The releases are queued as well. They are carried out while the editor and its mesh
            // handles still exist, and before the base class takes the rest down.
            deferred.execute_all(manager);
            editor.reset();
        }
        render_fixture::TearDown();
    }

    void clear()
    {
        // The viewport is GL state apart from the bound target; setting it here makes the
        // following draws fill the 64 x 64 pixels whatever was set before.
        target->bind_and_clear(grey, false);
        glViewport(0, 0, side, side);
    }
    std::vector<uint8_t> picture() { return test_read_target_picture(side, side); }
    // The pixel at column x, row y counted from the top.
    static std::array<uint8_t, 4> at(const std::vector<uint8_t>& rgba, int x, int y)
    {
        // Four bytes a pixel, row after row: x 32, y 32 starts at (32 * 64 + 32) * 4 = 8320.
        const size_t i = (size_t(y) * side + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // The grey of the clear, 90 in each channel, fails all three limits, so an undrawn pixel
    // cannot pass as red.
    static bool is_red(const std::array<uint8_t, 4>& p) { return p[0] > 200 && p[1] < 40 && p[2] < 40; }

    // The editor is constructed with this queue, the scene and the preferences, so it is declared
    // after them: members are destroyed in reverse order, and it goes before what it was given.
    c_resource_manager_deferred deferred;
    std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();
    c_editor_preferences preferences;
    std::unique_ptr<c_game_state_vehicle_editor> editor;
    mm_resource_target* target = nullptr;
    mm_camera_perspective camera;
};

TEST_F(solid_color_drawing, logic_nodes_are_marked_by_kind_and_direction)
{
    struct marker_case
    {
        int32_t type;
        bool input;
        const char* mesh;
    };
    // Inputs of the number, on/off and video kinds are marked with the donut, outputs of the
    // number and composite kinds with the sphere. Fluid, torque, electric and rope nodes get a
    // mesh of their own; fluid stands here in both directions to show that the direction makes no
    // difference to it.
    const marker_case cases[] = {
        {logic_node_type_number, true, "meshes/donut_mesh.mesh"},
        {logic_node_type_number, false, "meshes/unit_sphere.mesh"},
        {logic_node_type_on_off, true, "meshes/donut_mesh.mesh"},
        {logic_node_type_composite, false, "meshes/unit_sphere.mesh"},
        {logic_node_type_fluid, true, "meshes/unit_input_output.mesh"},
        {logic_node_type_fluid, false, "meshes/unit_input_output.mesh"},
        {logic_node_type_torque, true, "meshes/unit_input_output.mesh"},
        {logic_node_type_electric, false, "meshes/unit_input_output.mesh"},
        {logic_node_type_rope, true, "meshes/unit_input_output.mesh"},
        {logic_node_type_video, true, "meshes/donut_mesh.mesh"},
    };
    for (const marker_case& c : cases)
    {
        const c_resource_mesh* mesh = editor->logic_node_marker_mesh(c.type, c.input);
        ASSERT_NE(mesh, nullptr) << c.type << " " << c.input;
        EXPECT_EQ(mesh->path, mm_string(c.mesh)) << c.type << " " << c.input;
    }
}

TEST_F(solid_color_drawing, only_parts_of_kind_zero_are_drawn)
{
    c_resource_mesh* sphere = editor->meshes[c_game_state_vehicle_editor::mesh_unit_sphere].get();
    ASSERT_NE(sphere, nullptr);
    ASSERT_GT(sphere->parts.count, 0u);
    clear();
    // The cleared picture is the reference: a draw that should leave no trace has to give the same
    // bytes again.
    const std::vector<uint8_t> empty = picture();

    // This changes the loaded mesh itself, not a copy, so the second loop has to set the parts
    // back to 0 before the sphere can be drawn.
    for (uint32_t p = 0; p < sphere->parts.count; ++p)
        sphere->parts.at(p)->level_of_detail = 1;
    editor->draw_mesh_solid_color_plain(camera, sphere, mm_mat4_f64{}, red);
    EXPECT_EQ(picture(), empty);

    for (uint32_t p = 0; p < sphere->parts.count; ++p)
        sphere->parts.at(p)->level_of_detail = 0;
    editor->draw_mesh_solid_color_plain(camera, sphere, mm_mat4_f64{}, red);
    EXPECT_TRUE(is_red(at(picture(), side / 2, side / 2)));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The material is let go after the draw.
    GLint program = -1;
    // program starts at -1, which is no program name, so a 0 afterwards must have been written by
    // the query.
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);

    // Blended over the grey: the plain draw keeps the colour's alpha, alpha flag 1 draws
    // opaque.
    const mm_color8 faint{255, 0, 0, 64};
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    clear();
    editor->draw_mesh_solid_color_plain(camera, sphere, mm_mat4_f64{}, faint);
    // (Both of the sphere's faces blend, so the grey shows through twice.)
    const uint8_t blended = at(picture(), side / 2, side / 2)[0];
    // With alpha 64 of 255, the first face gives about 64 + 90 * 0.75 = 131 and the second about
    // 64 + 131 * 0.75 = 162. The limits shut out both the bare grey of 90 and an opaque 255.
    EXPECT_GT(blended, 100);
    EXPECT_LT(blended, 200);
    clear();
    editor->draw_mesh_solid_color(camera, sphere, mm_mat4_f64{}, faint, 1, 0.0f, 100.0f);
    // Blending is still on here, so a full 255 means that the draw itself raised the alpha and no
    // grey comes through.
    EXPECT_EQ(at(picture(), side / 2, side / 2)[0], 255);
    // Blending belongs to the context and not to the fixture, so it is switched off again for
    // whatever draws next.
    glDisable(GL_BLEND);
}

TEST_F(solid_color_drawing, a_link_line_is_a_thin_bar_between_its_points)
{
    clear();
    const std::vector<uint8_t> empty = picture();
    // A length-0 line (the start on the shifted end) draws nothing and raises no error.
    editor->draw_link_line(camera, {0.0, 0.0, 0.1}, red, 0.0f, 100.0f, 10.0f, {0.0, 0.0, 0.0});
    EXPECT_EQ(picture(), empty);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Wholly nearer than the near limit, or beyond the far one: nothing.
    editor->draw_link_line(camera, {-0.8, 0.0, 0.0}, red, 0.0f, 2.5f, 100.0f, {0.8, 0.0, 0.0});
    // The bar is about 3 m from the camera. The range 0 to 2.5 of the call before ends in front of
    // it, and the range 3.5 to 100 here begins behind it.
    editor->draw_link_line(camera, {-0.8, 0.0, 0.0}, red, 3.5f, 100.0f, 100.0f, {0.8, 0.0, 0.0});
    EXPECT_EQ(picture(), empty);

    // Across the view, 0.6 m thick: red along it, grey above, below and past its ends.
    editor->draw_link_line(camera, {-0.8, 0.0, 0.0}, red, 0.0f, 100.0f, 100.0f, {0.8, 0.0, 0.0});
    const std::vector<uint8_t> drawn = picture();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    struct probe
    {
        mm_vec3_f64 point;
        bool red;
    };
    // The bar reaches about 0.3 to each side of its axis, so 0.1 up lies on it and 0.6 does not.
    // Its ends are at x -0.8 and 0.8, which puts 0.6 inside and 1.1 outside. The points keep clear
    // of the edges, where one pixel could go either way.
    const probe probes[] = {{{-0.6, 0.0, 0.0}, true}, {{0.0, 0.0, 0.0}, true},   {{0.6, 0.0, 0.0}, true},
                            {{0.0, 0.1, 0.0}, true},  {{0.0, 0.6, 0.0}, false},  {{0.0, -0.6, 0.0}, false},
                            {{-1.1, 0.0, 0.0}, false}, {{1.1, 0.0, 0.0}, false}};
    for (const probe& p : probes)
    {
        // Projected coordinates run from -1 to 1 with y upward, while rows count downward, hence
        // the minus for y. The middle of the view, 0, gives column and row 32.
        const mm_vec2 screen = camera.project_point(p.point);
        const int x = int((screen.x * 0.5f + 0.5f) * side);
        const int y = int((0.5f - screen.y * 0.5f) * side);
        // at indexes the bytes without a range check, so a point outside the picture has to end
        // the test before it is used.
        ASSERT_TRUE(x >= 0 && x < side && y >= 0 && y < side) << p.point.x << " " << p.point.y;
        EXPECT_EQ(is_red(at(drawn, x, y)), p.red) << p.point.x << " " << p.point.y;
    }
}

} // namespace
