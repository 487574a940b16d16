#include "support/gl/gl_context.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <string>

namespace
{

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
