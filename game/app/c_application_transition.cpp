#include "game/app/c_application_transition.h"

#include <GL/glew.h>

namespace
{

// Font pages: linear when magnified, a linear mipmap chain when minified, repeating.
mm_resource_texture* font_page(mm_resource_manager& manager, const char* path)
{
    return manager.get_texture({mm_file_path(mm_file_root_rom, path), 1, 2, 0});
}

mm_shared_data<mm_font> load_font(mm_file_system& files, const char* path)
{
    mm_shared_data<mm_font> font;
    font.reset(new mm_font);
    font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, path));
    return font;
}

} // namespace

void c_application_transition::load(mm_platform& platform, c_application_data&)
{
    ui.ctx.load_atlas(platform.file_system, mm_string("graphics/ui/circles/atlas_circle_icon.xml"));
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
    ring->set_visible(false);
    pie = static_cast<c_ui_element_progress_bar*>(ui.add_leaf_child(
        ui.ctx, new c_ui_element_progress_bar(0.0f, 0.0f, 0.3f, 0.3f, 8, mm_color8{255, 98, 0, 255},
                                              mm_string("c3s1"))));
    pie->set_visible(false);
    percent_text = static_cast<mm_ui_element_text*>(ui.add_leaf_child(
        ui.ctx, new mm_ui_element_text(0.0f, 0.0f, 0.3f, 0.3f, 8, mm_color8{255, 255, 255, 255}, mm_string(""), 4,
                                       0.002f, 2.0f)));
    percent_text->set_visible(false);
    percent_text->layout.scale = 0.0008f;
    percent_text->layout.set_style(3, mm_color8{255, 255, 255, 0}, true);
    percent_text->layout.line_spacing = 1.2f;
}

void c_application_transition::unload(mm_platform&, c_application_data&)
{
    ui.release_resources();
    backdrop = nullptr;
    ring = nullptr;
    pie = nullptr;
    percent_text = nullptr;
}

void c_application_transition::update_fixed(mm_platform& platform, c_application_data&)
{
    ui.update(platform);
}

void c_application_transition::render(mm_platform& platform, c_application_data&)
{
    if (platform.window == nullptr)
        return;
    glViewport(0, 0, GLsizei(platform.framebuffer_width), GLsizei(platform.framebuffer_height));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    ui.render(platform);
}
