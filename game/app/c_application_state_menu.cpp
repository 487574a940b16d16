#include "game/app/c_application_state_menu.h"

#include "game/app/services/c_input_bindings.h"

#include <GL/glew.h>

void c_application_state_menu::load(mm_platform& platform, c_application_data& data)
{
    // The chosen translation replaces the texts, and its characters need glyphs.
    data.persistent.load_language_file(platform.file_system);
    data.build_fonts(platform);
    input_get_bindings().refresh_display_texts();
}

void c_application_state_menu::render(mm_platform& platform, c_application_data&)
{
    if (platform.window == nullptr)
        return;
    glViewport(0, 0, GLsizei(platform.framebuffer_width), GLsizei(platform.framebuffer_height));
    glClearColor(0.06f, 0.12f, 0.16f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
