/*
 * Draws widgets into a 400 x 400 target and compares the pixels read back with the colours
 * expected there. A test adds widgets to the root with add, calls frame to draw them, then looks
 * at single pixels through shows or at the whole picture through all_pixels. Changes to a widget
 * show up in the next frame, so a frame stands between a change and its check. Widgets stay in the
 * root until the test ends, which is why an earlier one is hidden before a later one is judged
 * alone.
 */
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "support/widget_context.h"

#include "support/gl/ui_drawing_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

constexpr mm_color8 white{255, 255, 255, 255};
constexpr mm_color8 red{255, 0, 0, 255};
constexpr mm_color8 blue{0, 0, 255, 255};

// Notes the sender of every click that reaches it.
class click_recorder : public c_ui_element_composite_ext
{
public:
    // A 2 x 2 box is 400 pixels wide and high here, so the recorder covers the whole root.
    click_recorder() : c_ui_element_composite_ext(0.0f, 0.0f, 2.0f, 2.0f, 6, mm_color8{}) {}
    void on_child_click(mm_ui_context&, c_ui_element_composite_ext* sender, uint32_t) override
    {
        // Repeats are kept and the order is the order of arrival, so the list shows how many
        // clicks came as well as from whom.
        senders.push_back(sender);
    }
    std::vector<c_ui_element_composite_ext*> senders;
};

// The root in a 400 x 400 target (200 pixels to the unit, the root's lower-left corner at
// pixel 0) with the widgets' round sprites and a user folder of the test's own.
class widget_drawing : public ui_drawing_fixture
{
protected:
    widget_drawing() : ui_drawing_fixture(400) {}

    void register_sprites() override { test_register_widget_sprites(ui.ctx); }

    // Whether the pixel at (x, y) has this colour.
    bool shows(int x, int y, const rgba& colour) const { return near_rgb(pixel(x, y), colour); }

    // Must stay declared before user_env: members are initialised in this order and user_env reads
    // user.path(). They are destroyed in reverse, so the variable's guard goes before the folder.
    test_temp_folder user;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user.path()};
};

const test_rgba white_pixel{255, 255, 255, 255};
// What a pixel shows where no widget has drawn.
const test_rgba black_pixel{0, 0, 0, 255};
const test_rgba drawn_red{255, 0, 0, 255};
const test_rgba green_pixel{0, 255, 0, 255};
const test_rgba drawn_blue{0, 0, 255, 255};
const test_rgba yellow_pixel{255, 255, 0, 255};

TEST_F(widget_drawing, a_right_half_circle_covers_only_the_right_half_of_its_box_and_a_capsule_its_ends)
{
    // Diameter 1 at (0.5, 0.5): the box spans pixels 100 to 300, the disc's centre is (200, 200).
    auto* half = add(new c_ui_element_circle(0.5f, 0.5f, 1.0f, 6, white, c_ui_element_circle::style_disc,
                                             c_ui_element_circle::portion_right));
    frame();
    struct probe
    {
        int x, y;
        bool lit;
    };
    // (190, 200) lies in the disc but in its left half, so a whole disc would fail there. (290,
    // 290) lies in the box but about 127 pixels from the centre, beyond the radius of 100, so a
    // plain rectangle would fail. (205, 290) is about 90 pixels away and lit.
    const probe probes[] = {{110, 200, false}, {190, 200, false}, {205, 200, true}, {290, 200, true},
                            {310, 200, false}, {205, 290, true},  {290, 290, false}, {205, 110, true}};
    for (const probe& p : probes)
        EXPECT_TRUE(shows(p.x, p.y, p.lit ? white_pixel : black_pixel)) << p.x << ", " << p.y;

    // A pill 1 x 0.5 at (0.5, 1.25): pixels 100 to 300 across, 250 to 350 up, ends of radius 50.
    half->set_visible(false);
    add(new c_ui_element_capsule(0.5f, 1.25f, 1.0f, 0.5f, 6, red, mm_string("main_ui_circle")));
    frame();
    // (103, 253) and (297, 347) are in corners of the box: the left end's centre is (150, 300), so
    // the first is 47 pixels off both ways, about 66 in all, and outside the radius of 50. The
    // last two probes lie 5 pixels beyond the box.
    const probe pill[] = {{200, 300, true}, {110, 300, true}, {290, 300, true}, {200, 345, true},
                          {103, 253, false}, {297, 347, false}, {95, 300, false}, {200, 355, false}};
    for (const probe& p : pill)
        EXPECT_TRUE(shows(p.x, p.y, p.lit ? drawn_red : black_pixel)) << p.x << ", " << p.y;
}

TEST_F(widget_drawing, a_backdrop_shown_reaches_full_alpha_in_15_updates_and_takes_every_click)
{
    auto* screen = add(new click_recorder);
    // Made shown, unlike the one in front, so the first frame is red although the blue backdrop is
    // already in the tree.
    auto* behind = screen->add_child(ui.ctx, new c_ui_element_background(0.0f, 0.0f, 2.0f, 2.0f, 6, red, true));
    auto* front =
        screen->add_child(ui.ctx, new c_ui_element_background(0.0f, 0.0f, 1000.0f, 1000.0f, 4, blue, false));
    frame();
    EXPECT_TRUE(shows(200, 200, drawn_red));

    front->shown = 1;
    // A step adds 17 to the alpha, so 14 steps give 238 and some red still comes through. The next
    // update brings 15 x 17 = 255 and pure blue.
    for (int step = 1; step <= 14; ++step)
        front->update(platform, ui.ctx);
    frame();
    EXPECT_FALSE(shows(200, 200, drawn_blue));
    front->update(platform, ui.ctx);
    frame();
    // 2 and 397 are close to two opposite corners of the target, which shows that the oversized
    // box reaches the window's edges.
    for (const int at : {2, 200, 397})
        EXPECT_TRUE(shows(at, at, drawn_blue)) << at;

    // Window corners, centre and elsewhere: every click is the backdrop's.
    const mm_vec2 clicks[] = {{-0.99f, -0.99f}, {0.99f, 0.99f}, {0.0f, 0.0f}, {0.5f, -0.7f}};
    for (const mm_vec2& at : clicks)
    {
        mm_platform_cursor cursor;
        cursor.x = at.x;
        cursor.y = at.y;
        // A click is a move to the point, then the button going to 1 and back to 0 at the same
        // place.
        ui.on_cursor_move(platform, cursor, 0.0f, 0.0f, 0);
        ui.on_mouse_button(platform, cursor, 0, 1);
        ui.on_mouse_button(platform, cursor, 0, 0);
    }
    // Compares count and identity together: four clicks give four entries, all the blue backdrop,
    // so none reached the red one and none was reported twice.
    EXPECT_EQ(screen->senders, std::vector<c_ui_element_composite_ext*>(4, front));
    EXPECT_NE(behind, front);
}

TEST_F(widget_drawing, a_clip_container_cuts_its_children_at_its_box)
{
    // The box spans pixels 100 to 300 across and 100 to 200 up; the child covers the window.
    auto* clip = add(new c_ui_element_clip_container(0.5f, 0.5f, 1.0f, 0.5f, 6, mm_color8{}));
    clip->add_child(ui.ctx, new c_ui_element_rectangle(0.0f, 0.0f, 5.0f, 5.0f, 4, white));
    frame();
    // Reads the target back once, then checks its 160000 pixels from memory.
    const std::vector<rgba> pixels = all_pixels();
    // Mismatches are counted so that a failure gives one message instead of one for each wrong
    // pixel.
    int wrong = 0;
    for (int y = 0; y < edge; ++y)
        for (int x = 0; x < edge; ++x)
        {
            // The upper limits are exclusive: column 299 is white and column 300 is black, which
            // makes 200 x 100 white pixels. A cut that is off by one row or column fails.
            const bool inside = x >= 100 && x < 300 && y >= 100 && y < 200;
            // Rows are stored one after another from the bottom, so pixel (100, 100) is entry 100
            // * 400 + 100 = 40100.
            wrong += near_rgb(pixels[size_t(y) * edge + x], inside ? white_pixel : black_pixel) ? 0 : 1;
        }
    EXPECT_EQ(wrong, 0);
    // A scissor test left on would also cut whatever is drawn or cleared afterwards.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(widget_drawing, an_icon_draws_its_sprite_small_in_the_middle_of_its_disc)
{
    // Size 0.1 at (0.5, 0.5): the box spans pixels 100 to 120, the sprite 0.04 square at
    // (0.03, 0.03): pixels 106 to 114.
    add(new c_ui_element_icon(0.5f, 0.5f, 0.1f, 6, mm_string("solid"), white, red, 0));
    frame();
    for (const int at : {107, 110, 113})
        EXPECT_TRUE(shows(at, at, white_pixel)) << at;
    // Two pixels outside the sprite on its four sides, and 6 from the disc's centre at (110, 110),
    // well within its radius of 10.
    const int disc_only[][2] = {{104, 110}, {116, 110}, {110, 104}, {110, 116}};
    for (const auto& p : disc_only)
        EXPECT_TRUE(shows(p[0], p[1], drawn_red)) << p[0] << ", " << p[1];
    // Inside the box but about 12.7 pixels from the centre, so the disc leaves it bare.
    EXPECT_TRUE(shows(101, 101, black_pixel));
    EXPECT_TRUE(shows(121, 110, black_pixel));
}

TEST_F(widget_drawing, a_fitting_label_of_three_wrapped_lines_takes_their_height)
{
    // Lines 0.1 high: 20 pixels.
    const float scale = 0.1f / float(font.get()->line_height);
    auto* word = add(new c_ui_element_text(0.0f, 0.0f, 2.0f, 0.5f, 6, mm_string("wwww"), 4, white, scale, 1.0f, true));
    const float word_width = word->layout.measured_width;
    // The label's width is built from this one; with a width of zero the wrapping below would mean
    // nothing.
    ASSERT_GT(word_width, 0.0f);
    word->set_visible(false);

    // One and a half words wide: a second word does not fit, so the three words take three lines.
    // The height of 1.0 given here is replaced by 3 x 0.1.
    auto* label = add(new c_ui_element_text(0.5f, 0.5f, word_width * 1.5f, 1.0f, 6, mm_string("wwww wwww wwww"), 4,
                                            white, scale, 1.0f, true));
    EXPECT_NEAR(label->height, 0.3f, 1e-5f);
    frame();
    // Every lit row lies in the box (pixels 100 to 160 up), and the lines reach its top and
    // bottom thirds.
    const std::vector<rgba> pixels = all_pixels();
    // These starting values fail the checks below if no pixel is lit: 400 is not below 120 and -1
    // is not at least 140. A pixel counts as lit above half brightness, which leaves out the faint
    // edges of glyphs.
    int lowest = edge;
    int highest = -1;
    for (int y = 0; y < edge; ++y)
        for (int x = 0; x < edge; ++x)
            if (pixels[size_t(y) * edge + x][0] > 128)
            {
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
            }
    EXPECT_GE(lowest, 100);
    EXPECT_LT(lowest, 120);
    EXPECT_GE(highest, 140);
    EXPECT_LT(highest, 160);
}

TEST_F(widget_drawing, an_image_draws_its_first_source)
{
    // The side has to be 512; a picture of 256 would be replaced by the placeholder.
    mm_image picture;
    picture.allocate(mm_image_format_rgba, 512, 512);
    for (uint32_t y = 0; y < 512; ++y)
        for (uint32_t x = 0; x < 512; ++x)
            picture.set_pixel(x, y, mm_color8{255, 255, 0, 255});
    user_file_write_png(files, picture, mm_string("yellow.png"));

    // From the file, covering the window by its top centre.
    auto* image = add(c_ui_element_image::make_from_file(0.0f, 0.0f, 2.0f, 2.0f, mm_string("yellow.png"), &files,
                                                         mm_file_root_user_data, white));
    // Makes a texture of a single colour. The empty path names no file, and two calls give two
    // separate textures, which the test releases itself at the end.
    auto one_texel = [&](mm_color8 colour) {
        mm_resource_texture* texture = manager.get_texture({mm_file_path(mm_file_root_rom, ""), 0, 0, 0});
        texture->set_pixels(2, 1, 1, &colour);
        return texture;
    };
    mm_resource_texture* green = one_texel(mm_color8{0, 255, 0, 255});
    mm_resource_texture* holder = one_texel(blue);
    mm_resource_target* render_target = manager.create_target(4, 4, 4, 0, "red source");
    // Has to run before the target is bound and before the frames below, which draw from these
    // textures.
    manager.create_pending(files);
    render_target->bind_and_clear(red, false);

    // With four sources set at once, the one in front wins: render target, own texture, shared
    // texture, file. Taking them away one by one uncovers red, green, blue and yellow in turn.
    image->render_texture = render_target;
    image->texture = green;
    // The image gets the address of the holder, not the texture in it, so changing the holder
    // later changes the picture without touching the image.
    image->shared_texture = &holder;
    frame();
    EXPECT_TRUE(shows(200, 200, drawn_red));
    image->render_texture = nullptr;
    frame();
    EXPECT_TRUE(shows(200, 200, green_pixel));
    image->texture = nullptr;
    frame();
    EXPECT_TRUE(shows(200, 200, drawn_blue));
    // Keeps the pointer for the release at the end, because the holder is about to be emptied.
    mm_resource_texture* kept = holder;
    holder = nullptr;
    frame();
    EXPECT_TRUE(shows(200, 200, yellow_pixel));

    // A holder that is empty, with no other source, draws nothing.
    image->set_visible(false);
    auto* empty = add(c_ui_element_image::make_with_shared_texture(0.0f, 0.0f, 2.0f, 2.0f, 4, &holder, white));
    frame();
    EXPECT_TRUE(shows(200, 200, black_pixel));

    // A file that cannot be shown gives the build's neutral placeholder.
    empty->set_visible(false);
    add(c_ui_element_image::make_from_file(0.0f, 0.0f, 2.0f, 2.0f, mm_string("missing.png"), &files,
                                           mm_file_root_user_data, white));
    // The placeholder was asked for after the first call, so it needs a call of its own before it
    // can be drawn.
    manager.create_pending(files);
    frame();
    const rgba centre = pixel(200, 200);
    // Brighter than the black background, so something was drawn; the next check wants green and
    // blue close to red, which makes it a grey.
    EXPECT_GT(centre[0], 40);
    EXPECT_TRUE(near_rgb(centre, rgba{centre[0], centre[0], centre[0], 255}));

    manager.textures.release(green);
    manager.textures.release(kept);
}

} // namespace
