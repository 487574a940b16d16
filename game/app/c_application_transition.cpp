/*
 * Builds the loading screen once, then replays it for each state switch. The fixed step takes up a
 * reset, advances the shown progress towards a target made from the time estimate and the reported
 * GPU progress, and turns it into the text and the pie. Rendering caps that progress until the
 * load is reported finished. The phase joins these parts: it leaves -1 at the end of load, and the
 * step moves it to 1 when the finished load has been shown in full.
 */
#include "game/app/c_application_transition.h"

#include "engine/platform/mm_profiler_table.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "game/services/product_info.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

// Font pages: linear when magnified, a linear mipmap chain when minified, repeating.
mm_resource_texture* font_page(mm_resource_manager& manager, const char* path)
{
    return manager.get_texture({mm_file_path(mm_file_root_rom, path), 1, 2, 0});
}

// Returns the font in a shared holder, so it lasts as long as some reference to it does; the
// caller may drop its own once the root has been given the font.
mm_shared_data<mm_font> load_font(mm_file_system& files, const char* path)
{
    mm_shared_data<mm_font> font;
    font.reset(new mm_font);
    font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, path));
    return font;
}

// The progress shown gains at most this much per step, so the bar takes at least 200 steps.
constexpr float progress_step = 0.005f;
// The estimate gains this share of its distance to 1 per step, up to its ceiling.
constexpr float estimate_rate = 0.001f;
// Starting from 0, the estimate is 1 - 0.999^n after n steps: 0.001 after the first, and this
// ceiling after about 2302 steps, some 37 seconds at 16 ms each.
constexpr float estimate_ceiling = 0.9f;
// The highest progress shown before the load has finished.
constexpr float unfinished_ceiling = 0.99f;
// The percentage's glyph scale on ordinary screens; our platform knows no other class.
constexpr float percent_glyph_scale = 0.0008f;

} // namespace

c_application_transition::c_application_transition(clock_function clock) : ui(clock), clock_ms(clock) {}

// Stamps the time only on a real change, so asking again for the current phase keeps the moment it
// began.
void c_application_transition::set_phase(int32_t value)
{
    if (phase != value)
        phase_time_ms = clock_ms();
    phase = value;
}

// The widgets are null before load and after unload, hence a test for each of them.
void c_application_transition::set_loading_widgets_visible(bool value)
{
    if (ring != nullptr)
        ring->set_visible(value);
    if (pie != nullptr)
        pie->set_visible(value);
    if (percent_text != nullptr)
        percent_text->set_visible(value);
}

void c_application_transition::activate(mm_platform& platform, c_application_data&)
{
    profiler_sections_reset(platform.profiler, 1);
    profiler_sections_set_name(platform.profiler, 0, mm_string("render"));
    platform.profiler.set_row_count(0);
}

void c_application_transition::load(mm_platform& platform, c_application_data& data)
{
    // While this is -1, is_ready_for_load and is_finished both answer false; only the set_phase(0)
    // near the end of load opens the screen for a switch. The time is stamped directly because
    // set_phase would skip it when the phase is already -1.
    phase = -1;
    phase_time_ms = clock_ms();

    ui.ctx.load_atlas(platform.file_system, mm_string("graphics/ui/circles/atlas_circle_icon.xml"));
    ui_add_single_sprite(mm_string("graphics/ui/logo_d.txtr"), mm_string("main_ui_logo"), 512, 512, ui.ctx);
    // The context keeps its own references to the fonts.
    const mm_shared_data<mm_font> font = load_font(platform.file_system, "graphics/fonts/reg.xml");
    const mm_shared_data<mm_font> fixed_font = load_font(platform.file_system, "graphics/fonts/fixed_width.xml");
    mm_resource_texture* font_texture = font_page(resource_manager, "graphics/fonts/reg_0.txtr");
    mm_resource_texture* fixed_font_texture = font_page(resource_manager, "graphics/fonts/fixed_width_0.txtr");
    ui.init(resource_manager, &platform.audio, font, font_texture, fixed_font, fixed_font_texture);

    backdrop = static_cast<mm_ui_element_graphic*>(
        ui.add_leaf_child(ui.ctx, new mm_ui_element_graphic(0.0f, 0.0f, 5.0f, 5.0f, 4, mm_color8{0, 0, 0, 255})));
    ring = static_cast<mm_ui_element_image*>(ui.add_leaf_child(
        ui.ctx, new mm_ui_element_image(0.0f, 0.0f, 0.3f, 8, mm_color8{140, 53, 0, 255}, mm_string("c3s2"))));
    pie = static_cast<c_ui_element_progress_bar*>(ui.add_leaf_child(
        ui.ctx, new c_ui_element_progress_bar(0.0f, 0.0f, 0.3f, 0.3f, 8, mm_color8{255, 98, 0, 255},
                                              mm_string("c3s1"))));
    percent_text = static_cast<mm_ui_element_text*>(ui.add_leaf_child(
        ui.ctx, new mm_ui_element_text(0.0f, 0.0f, 0.3f, 0.3f, 8, mm_color8{255, 255, 255, 255}, mm_string(""), 4,
                                       0.002f, 2.0f)));
    // They stay hidden until update_fixed takes up a reset whose target is the game state; other
    // switches show the logo and version label without them.
    set_loading_widgets_visible(false);
    // The element's own fields too, so that every later layout keeps them.
    percent_text->glyph_scale = percent_glyph_scale;
    percent_text->line_spacing = 1.2f;
    percent_text->layout.scale = percent_glyph_scale;
    percent_text->layout.set_style(3, mm_color8{255, 255, 255, 0}, true);
    percent_text->layout.line_spacing = 1.2f;

    const mm_string version = mm_string(product_version).concat_c_string(product_version_label_suffix);
    ui.add_leaf_child(ui.ctx, ui_make_version_label(ui.ctx, version));

    // Stays null when the sprite is not found; the logo element is made all the same.
    mm_resource_texture* logo_texture = nullptr;
    if (const mm_ui_sprite* sprite = ui.ctx.find_sprite(mm_string("main_ui_logo")))
        logo_texture = ui.ctx.sprite_texture(*sprite);
    logo = static_cast<c_ui_element_image*>(ui.add_leaf_child(
        ui.ctx, c_ui_element_image::make_with_texture(0.0f, 0.0f, 1.6f, 1.6f, logo_texture,
                                                      mm_color8{255, 255, 255, 255})));

    set_phase(0);
    // The loading screen lives as long as the program: the main font built by each menu
    // load must outlive the states that draw with it.
    data.font_resource_manager = &resource_manager;
    data.font_resource_lock = &resource_lock;
}

void c_application_transition::unload(mm_platform&, c_application_data& data)
{
    // Withdraws the pointers only while they still name this screen's manager, so a manager that
    // someone else has put there since is left alone.
    if (data.font_resource_manager == &resource_manager)
    {
        data.font_resource_manager = nullptr;
        data.font_resource_lock = nullptr;
    }
    ui.release_resources();
    // The root owns these elements. With the pointers cleared, the null tests in
    // set_loading_widgets_visible and update_fixed skip them until the next load sets them again.
    percent_text = nullptr;
    backdrop = nullptr;
    logo = nullptr;
    pie = nullptr;
    ring = nullptr;
}

void c_application_transition::update_fixed(mm_platform& platform, c_application_data& data)
{
    ui.update(platform);

    // Handled before the finish test below: otherwise the full progress left from the last switch
    // could count for the new one.
    if (data.loading_screen_reset)
    {
        data.loading_screen_reset = false;
        estimate = 0.0f;
        shown_progress = 0.0f;
        load_finished = false;
        set_loading_widgets_visible(data.loading_screen_kind == application_state_game);
        set_phase(0);
    }
    // The exact comparison works because the step below clamps with std::min, which stores 1.0
    // itself. As this test comes before the advance, phase 1 begins one step after the progress
    // fills up, leaving a step in which 100% is set.
    if (phase == 0 && load_finished && shown_progress == 1.0f)
    {
        set_phase(1);
        set_loading_widgets_visible(false);
    }

    estimate = std::min(estimate + (1.0f - estimate) * estimate_rate, estimate_ceiling);
    // The progress weighted by itself, with the estimate as its floor.
    const float target = estimate + (load_progress - estimate) * load_progress;
    // With an estimate of 0.2 and a load_progress of 0.5 the target is 0.2 + 0.3 * 0.5 = 0.35, so
    // a shown 0.1 becomes 0.105. A target that falls back leaves the shown value where it is.
    if (target > shown_progress)
        shown_progress = std::min(shown_progress + progress_step, 1.0f);

    // Capped at 99 so that 100 needs the finished flag as well: a shown 0.424 reads 42, or 43 once
    // finished, and a shown 1.0 reads 99, or 100 once finished.
    int32_t percent = std::min(int32_t(std::floor(shown_progress * 100.0f)), 99);
    if (load_finished)
        percent = std::min(percent + 1, 100);

    if (percent_text != nullptr)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%02d%%", int(percent));
        // The text is laid out again only when the whole percentage changes, not at every step.
        if (!percent_text->text.equals(mm_string(text)))
        {
            percent_text->text = mm_string(text);
            percent_text->layout.set_text(resource_manager, percent_text->text);
        }
    }
    if (pie != nullptr)
    {
        // The pie is filled from the rounded percentage, so it always agrees with the text; half
        // the width serves as its radius.
        pie->set_fill(float(percent) / 100.0f, pie->width * 0.5f);
        if (pie->pie.vertex_buffer != nullptr)
            resource_manager.watch_resource(pie->pie.vertex_buffer);
    }
}

void c_application_transition::render(mm_platform& platform, c_application_data&)
{
    profiler_section_begin(platform.profiler, 0);
    // GL work needs the window's context.
    const bool has_gl = platform.window != nullptr;
    if (has_gl)
    {
        glViewport(0, 0, GLsizei(platform.framebuffer_width), GLsizei(platform.framebuffer_height));
        // glClear obeys the colour and depth write masks, so both must be open before it, whatever
        // the last drawing left set.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }

    if (!load_finished)
    {
        // The fixed steps may carry the progress past this cap between two renders; each render
        // pulls it back until on_load_finished has been called, after which the steps can take it
        // to 1.0.
        shown_progress = std::min(shown_progress, unfinished_ceiling);
    }
    else if (shown_progress == 1.0f && phase == 1 && pie != nullptr && pie->visible)
    {
        ring->set_visible(false);
        pie->set_visible(false);
    }

    if (has_gl)
    {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        ui.render(platform);
    }
    profiler_section_end(platform.profiler);
}
