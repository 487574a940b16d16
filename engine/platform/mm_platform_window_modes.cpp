#include "engine/platform/mm_platform_api.h"

#include <GLFW/glfw3.h>

mm_queue<mm_video_mode> mm_platform_api::get_video_modes() const
{
    mm_queue<mm_video_mode> modes;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (monitor == nullptr)
        return modes;
    int count = 0;
    const GLFWvidmode* list = glfwGetVideoModes(monitor, &count);
    for (int i = 0; list != nullptr && i < count; ++i)
        modes.push_back(mm_video_mode{list[i].width, list[i].height, list[i].refreshRate});
    return modes;
}

mm_video_mode mm_platform_api::get_current_video_mode() const
{
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    return mode != nullptr ? mm_video_mode{mode->width, mode->height, mode->refreshRate} : mm_video_mode{};
}

void mm_platform_api::set_window_mode(int32_t window_mode, int32_t width, int32_t height)
{
    // The window library refuses such sizes with an error; the window stays as it was.
    if (window == nullptr || width <= 0 || height <= 0)
        return;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (window_mode == 1)
    {
        if (monitor != nullptr)
            glfwSetWindowMonitor(window, monitor, 0, 0, width, height, GLFW_DONT_CARE);
        return;
    }
    glfwSetWindowMonitor(window, nullptr, 0, 0, width, height, GLFW_DONT_CARE);
    // Placed only once the window is out of full screen, which ignores positions.
    const mm_video_mode current = get_current_video_mode();
    if (current.width > 0)
        glfwSetWindowPos(window, current.width / 2 - width / 2, current.height / 2 - height / 2);
}

void mm_platform_api::set_swap_interval(int32_t interval)
{
    glfwSwapInterval(interval);
    swap_interval = interval;
}
