#include "game/app/c_application_transition.h"

#include <GL/glew.h>

void c_application_transition::render(mm_platform& platform, c_application_data&)
{
    if (platform.window == nullptr)
        return;
    glViewport(0, 0, GLsizei(platform.framebuffer_width), GLsizei(platform.framebuffer_height));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
