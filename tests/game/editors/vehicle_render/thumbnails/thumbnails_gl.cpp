#include "game/editors/vehicle_render/thumbnails/vehicle_editor_thumbnails.h"

#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_ugc.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/editors/vehicle/commands/e_vehicle_editor_ui_command.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_view.h"
#include "game/editors/vehicle/ui/workshop/workshop_template_thumbnail.h"
#include "engine/render/mm_gl.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

#include "support/fake_workshop.h"
#include "support/gl/gl_context.h"
#include "support/judged_picture.h"
#include "support/recording_editor_services.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The services the game gives the editor, as far as the pictures go.
class thumbnail_services : public test_recording_editor_services
{
public:
    void render_thumbnail_image(mm_platform& platform, c_game_state_vehicle_editor& editor,
                                c_scene_vehicle_group& vehicle, mm_image& image, mm_color8 background) override
    {
        vehicle_editor_capture_thumbnail(editor, platform, vehicle, image, background);
    }
    void write_thumbnail(mm_platform& platform, c_game_state_vehicle_editor& editor, c_scene_vehicle_group& vehicle,
                         const mm_string& path, bool to_game_data, mm_color8 background) override
    {
        vehicle_editor_save_thumbnail(editor, platform, vehicle, path, to_game_data, background);
    }
};

constexpr mm_color8 dark = {16, 16, 16, 255};

// The editor with its GPU pieces made on the test's context, the player's folder fresh.
class vehicle_thumbnail : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(gl_test_context_error(), "");
        vehicle_editor_test::SetUp();
        editor->services = &services;
        world().platform.window_width = 640;
        world().platform.window_height = 360;
        enter(area({0.0, 0.0, 0.0}, {8.0f, 8.0f, 8.0f}));
        flush();
    }
    void TearDown() override
    {
        editor->services = nullptr;
        flush();
        vehicle_editor_test::TearDown();
        deferred.execute_all(gpu);
        gpu.collect_released();
        gpu.release_all();
        EXPECT_EQ(gl_test_take_error(), 0u);
    }

    // The definitions' meshes of the world every test shares reach the GPU once and stay for
    // the process, as the world does.
    static mm_resource_manager& definition_meshes()
    {
        static auto* kept = new mm_resource_manager();
        return *kept;
    }
    void flush()
    {
        world().deferred.execute_all(definition_meshes());
        definition_meshes().create_pending(world().platform.file_system);
        definition_meshes().flush_and_release(world().platform.file_system);
        deferred.execute_all(gpu);
        gpu.create_pending(world().platform.file_system);
        gpu.flush_and_release(world().platform.file_system);
    }

    // An empty vehicle of one body in place of the editor's, whose meshes are given back.
    c_scene_vehicle_body& fresh_vehicle()
    {
        for (c_scene_vehicle_body* old : vehicle().bodies)
            old->release(deferred);
        editor->vehicle = std::make_unique<c_scene_vehicle_group>();
        return *editor->vehicle->add_body(1);
    }
    // The editor's vehicle made of the blocks.
    void build(std::initializer_list<mm_vec3_s32> blocks)
    {
        c_scene_vehicle_body& body = fresh_vehicle();
        for (const mm_vec3_s32& v : blocks)
            test_place_block(scene().components, body, "01_block", v);
        remesh();
    }
    void place(const char* name, const mm_vec3_s32& voxel, uint8_t variant)
    {
        ASSERT_NE(test_place_block(scene().components, *vehicle().bodies.get(0), name, voxel, variant), nullptr);
    }
    void remesh()
    {
        vehicle().rebuild_render_meshes(deferred, *editor->render_grid_lines ? 1u : 0u);
        flush();
    }

    // The picture as the PNG would hold it, top row first.
    std::vector<uint8_t> capture(mm_color8 clear = dark)
    {
        mm_image image;
        EXPECT_TRUE(vehicle_editor_capture_thumbnail(*editor, world().platform, vehicle(), image, clear));
        return top_first(image);
    }
    static std::vector<uint8_t> top_first(const mm_image& image)
    {
        const size_t row = size_t(image.stride);
        std::vector<uint8_t> picture(row * image.height);
        for (size_t y = 0; y < image.height; ++y)
            std::memcpy(picture.data() + y * row, image.pixels.data + (image.height - 1 - y) * row, row);
        return picture;
    }
    static void dump(const std::vector<uint8_t>& picture, const std::string& name)
    {
        if (std::getenv("THUMB_DUMP") != nullptr)
            lodepng::encode("/tmp/" + name + ".png", picture, vehicle_thumbnail_side, vehicle_thumbnail_side);
    }

    thumbnail_services services;
    test_temp_folder folder;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", folder.file("user")};
    test_scoped_env temp_env{"TMPDIR", folder.path()};
};

// Framing: the view is 1.3 × the largest extent, never under 1.3 m, and the camera stands
// that far back from the centre of mass, looking down at 45° from the +x, +z side.
TEST_F(vehicle_thumbnail, the_view_is_sized_to_the_vehicle_and_stands_that_far_back)
{
    struct sized
    {
        int32_t length;
        float size;
    };
    for (const sized& c : {sized{1, 1.3f}, sized{80, 26.0f}})
    {
        c_scene_vehicle_body& body = fresh_vehicle();
        for (int32_t x = 0; x < c.length; ++x)
            test_place_block(scene().components, body, "01_block", {x, 0, 0});
        float size = 0.0f;
        const mm_camera_orthographic camera = vehicle_editor_thumbnail_camera(vehicle(), size);
        EXPECT_NEAR(size, c.size, 1e-4f) << c.length;
        EXPECT_NEAR(camera.extent_right - camera.extent_left, c.size, 1e-4f);
        EXPECT_NEAR(camera.extent_top - camera.extent_bottom, c.size, 1e-4f);
        EXPECT_NEAR(camera.forward.x, -0.5f, 1e-4f);
        EXPECT_NEAR(camera.forward.y, -0.70710678f, 1e-4f);
        EXPECT_NEAR(camera.forward.z, -0.5f, 1e-4f);
        EXPECT_NEAR(camera.right.y, 0.0f, 1e-4f);
        mm_vec3_f64 centre{};
        vehicle().get_center_of_mass(centre);
        const mm_vec3_f64 eye = math_mat4_f64_translation(camera.transform);
        const double back[3] = {centre.x - eye.x, centre.y - eye.y, centre.z - eye.z};
        EXPECT_NEAR(back[0], -0.5 * c.size, 1e-3);
        EXPECT_NEAR(back[1], -0.70710678 * c.size, 1e-3);
        EXPECT_NEAR(back[2], -0.5 * c.size, 1e-3);
    }
}

// Blocks placed in the editor after it opened move the centre of mass the picture is
// framed on: both ends of a 4 m row stay inside the view.
TEST_F(vehicle_thumbnail, a_vehicle_grown_in_the_editor_stays_in_the_view)
{
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    const mm_vec3_s32 first = body.components.get(0)->voxel_position;
    for (int32_t x = 1; x < 16; ++x)
        test_place_block(scene().components, body, "01_block", {first.x + x, first.y, first.z});
    float size = 0.0f;
    const mm_camera_orthographic camera = vehicle_editor_thumbnail_camera(vehicle(), size);
    EXPECT_NEAR(size, 5.2f, 1e-4f);
    const mm_mat4 local = body.local_transform;
    for (const int32_t x : {0, 15})
    {
        const mm_vec3 p = math_mat4_transform_point(
            local, {float(first.x + x) * 0.25f, float(first.y) * 0.25f, float(first.z) * 0.25f});
        const mm_vec3_f64 world = math_mat4_f64_transform_point(vehicle().transform, {p.x, p.y, p.z});
        const mm_vec2 at = camera.project_point(world);
        EXPECT_LT(std::abs(at.x), 0.9f) << x;
        EXPECT_LT(std::abs(at.y), 0.9f) << x;
    }
}

// The image keeps GL's order, bottom row first: the top of a column of blocks lies in the
// upper rows of the picture, which come last in the buffer.
TEST_F(vehicle_thumbnail, the_first_buffer_row_is_the_bottom_of_the_picture)
{
    build({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 0, 1}});
    float size = 0.0f;
    const mm_camera_orthographic camera = vehicle_editor_thumbnail_camera(vehicle(), size);
    // The middle of the column's top face.
    const mm_vec2 top = camera.project_point({0.0, 0.62, 0.0});
    ASSERT_GT(top.y, 0.3f);
    mm_image image;
    ASSERT_TRUE(vehicle_editor_capture_thumbnail(*editor, world().platform, vehicle(), image, dark));
    ASSERT_EQ(image.width, 512);
    ASSERT_EQ(image.height, 512);
    ASSERT_EQ(image.stride, 2048);
    ASSERT_EQ(image.pixels.size, 1048576u);
    const uint32_t x = uint32_t((top.x + 1.0f) * 256.0f);
    const uint32_t row = uint32_t((top.y + 1.0f) * 256.0f);
    const auto red = [&](uint32_t buffer_row) { return image.pixels.data[size_t(buffer_row) * 2048 + x * 4]; };
    EXPECT_GT(red(row), 150) << "the column's top face";
    EXPECT_LT(red(511 - row), 100) << "the background below the vehicle";
}

// GRID LINES on: the picture is the one without grid lines, and afterwards the meshes hold
// the grid lines again (once the next frame has uploaded them).
TEST_F(vehicle_thumbnail, grid_lines_are_left_out_of_the_picture_and_put_back)
{
    *editor->render_grid_lines = false;
    build({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    const std::vector<uint8_t> plain = capture();

    *editor->render_grid_lines = true;
    remesh();
    const std::vector<uint8_t> taken = capture();
    EXPECT_EQ(taken, plain) << "the picture shows no grid lines";
    EXPECT_GT(deferred.queued_count(), 0u) << "the meshes with grid lines wait for the next frame";
    flush();

    // The meshes as the editor now shows them, drawn without another rebuild.
    *editor->render_grid_lines = false;
    const std::vector<uint8_t> shown = capture();
    EXPECT_NE(shown, plain) << "the editor's meshes have their grid lines back";
    dump(shown, "thumb_grid");
}

// A part mirrored across x is drawn with its front faces culled, so it shows its outside:
// a push button, whose shape is the same in the mirror, looks the same either way (drawn
// inside out its cap would show its dim underside).
TEST_F(vehicle_thumbnail, a_mirrored_part_is_not_drawn_inside_out)
{
    std::vector<uint8_t> pictures[2];
    for (uint8_t mirror = 0; mirror < 2; ++mirror)
    {
        build({});
        place("button_push", {0, 0, 0}, mirror);
        remesh();
        pictures[mirror] = capture();
    }
    size_t off = 0;
    for (size_t p = 0; p < pictures[0].size(); p += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(pictures[0][p + c]) - int(pictures[1][p + c])) > 24)
            {
                ++off;
                break;
            }
    EXPECT_LT(off, 40u) << "pixels that differ";
    // And neither is inside out: the cap's lit top shows as bright yellow.
    for (const std::vector<uint8_t>& picture : pictures)
    {
        size_t lit = 0;
        for (size_t p = 0; p < picture.size(); p += 4)
            lit += picture[p] > 220 && picture[p + 2] < 190;
        EXPECT_GT(lit, 100u) << "pixels of the cap's lit top";
    }
}

// A person looked at the reference: see the test data's "editors/vehicle_thumbnail.png".
TEST_F(vehicle_thumbnail, the_picture_of_a_small_vehicle_matches_its_reference)
{
    build({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {0, 1, 0},
           {0, 1, 1}});
    place("button_push", {2, 1, 0}, 0);
    place("02_wedge", {3, 1, 1}, 0);
    remesh();
    expect_judged_picture(capture(), vehicle_thumbnail_side, vehicle_thumbnail_side, "editors/vehicle_thumbnail.png");
}

// The save and the autosave write the picture they draw beside the vehicle file, a
// 512 × 512 PNG with its top row first.
TEST_F(vehicle_thumbnail, the_save_and_the_autosave_write_the_picture_beside_the_file)
{
    build({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const std::vector<uint8_t> expected = capture();
    ASSERT_TRUE(editor->save_vehicle_files(world().platform, data, mm_string("pictured"), false));
    editor->autosave(world().platform, data);
    for (const char* file : {"data/vehicles/pictured.png", "data/vehicles/tmp/autosave.png"})
    {
        std::vector<uint8_t> written;
        unsigned width = 0, height = 0;
        ASSERT_EQ(lodepng::decode(written, width, height, folder.file(std::string("user/") + file)), 0u) << file;
        EXPECT_EQ(width, 512u);
        EXPECT_EQ(height, 512u);
        EXPECT_TRUE(written == expected) << file;
    }
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

// The Workshop upload of a new item with no custom picture, the stand-in Workshop answering.
class vehicle_thumbnail_upload : public vehicle_thumbnail
{
protected:
    void SetUp() override
    {
        vehicle_thumbnail::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(steam_api_init());
        steam_workshop_set_backend(&workshop);
    }
    void TearDown() override
    {
        editor->upload.create_request.reset();
        editor->upload.submit_request.reset();
        steam_workshop_set_backend(nullptr);
        steam_shutdown();
        vehicle_thumbnail::TearDown();
    }
    void run(uint32_t command) { editor->vehicle_editor_handle_ui_command(world().platform, data, handover, command); }

    test_scoped_env no_failure{"TIDEHOLLOW_STEAM_FAIL", ""};
    test_scoped_env player{"TIDEHOLLOW_STEAM_ID", "76561190000000001"};
    test_fake_workshop workshop;
};

// The default thumbnail stages the vehicle's picture over the preview's dark blue with the
// vehicle template stamped on: the vehicle in the middle, not the placeholder picture.
TEST_F(vehicle_thumbnail_upload, the_default_thumbnail_stages_the_rendered_vehicle_with_its_template)
{
    build({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1},
           {4, 0, 1}});
    run(ui_command_workshop_new_item);
    c_ui_vehicle_editor_workshop_view& form = *editor->ui_root->workshop_view;
    form.name_editbox->content->set_text(editor->ui.ctx, mm_string("Pictured"));
    form.type_buttons.get(0)->set_on(true);
    editor->custom_thumbnail = mm_string(c_ui_custom_thumbnail_picker_view::default_thumbnail_file);
    run(ui_command_workshop_upload);

    const std::u16string staging = workshop_vehicle_temp_path();
    const std::string preview = std::string(staging.begin(), staging.end()) + "workshop_preview.png";
    std::vector<uint8_t> staged;
    unsigned width = 0, height = 0;
    ASSERT_EQ(lodepng::decode(staged, width, height, preview), 0u) << preview;
    ASSERT_EQ(width, 512u);
    ASSERT_EQ(height, 512u);
    dump(staged, "thumb_upload");

    constexpr mm_color8 preview_ground = {15, 22, 32, 255};
    mm_image expected;
    ASSERT_TRUE(vehicle_editor_capture_thumbnail(*editor, world().platform, vehicle(), expected, preview_ground));
    mm_file_system& files = world().platform.file_system;
    mm_queue<mm_string> tags;
    for (const char* tag : {"Advanced", "Vehicle"})
        tags.push_back(mm_string(tag));
    ASSERT_TRUE(workshop_template_thumbnail_path(files, expected, tags));
    EXPECT_TRUE(staged == top_first(expected));

    // Probes: the middle of the picture is the vehicle's light top, the left edge the dark
    // blue-grey ground; the placeholder picture would show neither.
    const auto at = [&](uint32_t x, uint32_t y) { return &staged[(size_t(y) * 512 + x) * 4]; };
    EXPECT_GT(at(256, 256)[0], 150);
    mm_image placeholder;
    ASSERT_TRUE(c_ui_custom_thumbnail_picker_view::placeholder_picture(files, placeholder));
    if (placeholder.width == 512 && placeholder.height == 512)
    {
        workshop_template_thumbnail_path(files, placeholder, tags);
        EXPECT_FALSE(staged == top_first(placeholder));
    }
    const uint8_t* ground = at(8, 256);
    EXPECT_LT(ground[0], 80);
    EXPECT_GT(ground[2], ground[0]) << "the blue-grey ground";
}

} // namespace

