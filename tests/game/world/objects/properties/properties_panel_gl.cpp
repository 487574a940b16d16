/*
 * Draws the property panel and the file chooser into a real OpenGL window and judges them by the
 * pixels read back. The fixture opens the window, starts the kernel on it and puts an empty panel
 * on the kernel's overlay; a test then fills its widget, calls frame() and samples the back
 * buffer. The panel test checks place, background and heading text, while the chooser test first
 * compares the listed labels with the folder on disk.
 */
#include "engine/foundation/files/mm_data_directory.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"
#include "engine/ui/application/mm_application_kernel.h"
#include "engine/ui/dev_ui/mm_dev_ui_file_chooser.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/c_scene_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using panel_rgba = std::array<uint8_t, 4>;

// The overlay of the application's kernel in a real window, with a property panel on it.
class properties_panel_window : public testing::Test
{
protected:
    void SetUp() override
    {
        // False is the result that lets the test go on; a failed ASSERT in SetUp keeps the test
        // body from running without a window.
        ASSERT_FALSE(platform.open_window(0, 1280, 720, false));
        platform.check_client_size();
        kernel.init(platform);
        builder.create_panel(kernel.ui, c_properties_element_container::tile_editor_event_id);
    }
    void TearDown() override
    {
        chooser.attach(nullptr, nullptr);
        builder.clear();
    }

    void frame()
    {
        kernel.update_overlay(platform);
        kernel.resources.flush_and_release(platform.file_system);
        glClearColor(30 / 255.0f, 60 / 255.0f, 90 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        kernel.ui.render_to_window(platform);
    }

    static panel_rgba pixel(int x, int y)
    {
        // glReadPixels counts y upwards from the bottom row of the window, so the panel's top edge
        // has the larger y.
        panel_rgba p{};
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }

    static bool is(const panel_rgba& p, int r, int g, int b)
    {
        // Alpha is ignored, and a difference of 2 per channel is allowed for rounding: a clear
        // value of 60 passes when read as 58 to 62.
        return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
    }

    // Members are destroyed in reverse order, so the builder and the chooser go first, then the
    // kernel they point into, and the platform last.
    mm_platform platform;
    mm_application_kernel kernel;
    mm_dev_ui_file_chooser chooser;
    // Before the kernel's overlay goes.
    c_properties_element_container builder;
};

} // namespace

TEST_F(properties_panel_window, the_base_rows_of_one_object_sit_at_the_top_right_under_their_heading)
{
    c_scene_object object;
    object.id = mm_string("door");
    object.populate_properties(builder);
    builder.layout_panel();
    builder.read_values();
    frame();
    frame();

    // The panel covers x from 1030 to 1270 and has its top edge at y 710. Its height depends on
    // the rows, so the bottom edge is derived from the layout.
    const int top = 720 - 10;
    const int bottom = top - int(builder.panel->height);
    const int left = 1280 - 10 - 240;
    ASSERT_GT(builder.panel->height, 200u);
    // Black inside the corners, the clear colour just outside.
    EXPECT_TRUE(is(pixel(1280 - 12, top - 2), 0, 0, 0));
    EXPECT_TRUE(is(pixel(left + 2, bottom + 2), 0, 0, 0));
    // x 1275 lies in the 10 pixel margin between the panel's right edge at 1270 and the window's
    // at 1280.
    EXPECT_TRUE(is(pixel(1280 - 5, top - 2), 30, 60, 90));
    EXPECT_TRUE(is(pixel(1280 - 12, 720 - 5), 30, 60, 90));
    EXPECT_TRUE(is(pixel(left - 3, bottom + 2), 30, 60, 90));
    EXPECT_TRUE(is(pixel(left + 2, bottom - 3), 30, 60, 90));

    // The heading's glyphs: light pixels in its line, inside the margin.
    int lit = 0;
    // Scans y 692 to 699 and x 1040 to 1259. One light pixel is enough, so the test does not
    // depend on glyph shapes.
    for (int y = top - 10 - 8; y < top - 10; ++y)
        for (int x = left + 10; x < 1280 - 20; ++x)
        {
            const panel_rgba p = pixel(x, y);
            lit += (p[0] > 80 && p[1] > 80 && p[2] > 80) ? 1 : 0;
        }
    EXPECT_GT(lit, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(properties_panel_window, the_chooser_lists_the_builds_rom_folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    std::vector<std::string> files;
    const fs::path rom = fs::path(data_directory().c_str()) / "rom";
    for (const fs::directory_entry& e : fs::directory_iterator(rom))
    {
        const std::string name = e.path().filename().string();
        // Folders whose name starts with a dot are left out, but files with such a name are
        // expected.
        if (e.is_directory() && name[0] != '.')
            folders.push_back(name + "/");
        else if (!e.is_directory())
            files.push_back(name);
    }
    ASSERT_FALSE(folders.empty());
    // Directory iteration has no specified order, so both lists are sorted, folders apart from
    // files.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    std::vector<std::string> expected = folders;
    expected.insert(expected.end(), files.begin(), files.end());
    expected.push_back("cancel");

    chooser.attach(&kernel.ui, &platform.file_system);
    chooser.open(mm_string("rom"), mm_string("*.*"), [](void*, const mm_string*) {}, nullptr);
    ASSERT_NE(chooser.list, nullptr);
    std::vector<std::string> shown;
    for (mm_dev_ui_element* item : chooser.list->children)
        if (auto* button = dynamic_cast<mm_dev_ui_item_button_press*>(item))
            shown.push_back(button->label.c_str());
    EXPECT_EQ(shown, expected);
    frame();
    // The list's background shows at its left edge, in the middle of the window.
    int32_t x = 0;
    int32_t y = 0;
    mm_dev_ui_composite::get_child_position(*chooser.list, kernel.ui.width, kernel.ui.height, x, y);
    // 0x20 is 32, so 30 to 34 pass in each channel, well away from the clear colour's blue of 90.
    EXPECT_TRUE(is(pixel(x + 3, y + 3), 0x20, 0x20, 0x20));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
