#include "support/gl/gl_context.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <string>

namespace
{

// The hidden window whose context the GL tests share.
GLFWwindow* test_window = nullptr;

// Empty on success, else why the context could not be made.
const std::string& context_error()
{
    static const std::string error = []() -> std::string {
        glfwSetErrorCallback([](int code, const char* text) { std::fprintf(stderr, "GLFW error %d: %s\n", code, text); });
        if (glfwInit() != GLFW_TRUE)
            return "glfwInit failed (is DISPLAY set, with Xvfb running?)";
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        GLFWwindow* window = glfwCreateWindow(64, 64, "tidehollow test", nullptr, nullptr);
        if (window == nullptr)
            return "no window with an OpenGL context could be made";
        glfwMakeContextCurrent(window);
        test_window = window;
        GLenum glew = glewInit();
        if (glew != GLEW_OK)
            return std::string("glewInit failed: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
        // glewInit may leave an error behind on some drivers.
        while (glGetError() != GL_NO_ERROR)
        {
        }
        // The context lives until the process ends; GLFW is not terminated, so the driver
        // stays loaded and the leak checker can name (and skip) its own allocations.
        return {};
    }();
    return error;
}

} // namespace

void gl_test::SetUp()
{
    ASSERT_EQ(context_error(), "");
    // A test that opened a game window of its own left that window's context current, or
    // none once it closed; the objects a GL test makes belong in the shared context.
    if (glfwGetCurrentContext() != test_window)
        glfwMakeContextCurrent(test_window);
    // A test starts from the context's defaults whichever tests ran before it in this
    // process, as it does alone: a pass drawn by itself leaves what the frame's later
    // passes would set again (the shadow casters leave their depth offset on).
    for (GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST,
                              GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_DEPTH_CLAMP, GL_FRAMEBUFFER_SRGB})
        glDisable(capability);
    glPolygonOffset(0.0f, 0.0f);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    int width = 0, height = 0;
    glfwGetFramebufferSize(test_window, &width, &height);
    glViewport(0, 0, width, height);
}

void gl_test::TearDown()
{
    if (context_error().empty())
    {
        EXPECT_EQ(gl_test_take_error(), 0u);
    }
}

unsigned gl_test_take_error()
{
    GLenum first = glGetError();
    if (first != GL_NO_ERROR)
        while (glGetError() != GL_NO_ERROR)
        {
        }
    return first;
}

const std::string& gl_test_context_error()
{
    return context_error();
}
