#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <thread>

// A small X11 client for the tests: finds a top-level window by its title, reads its
// pixels and sends it the window manager's close request.
class x11_window
{
public:
    x11_window()
    {
        // A window that goes away while it is being read must not end the test program.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        display = XOpenDisplay(nullptr);
    }
    ~x11_window()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
    x11_window(const x11_window&) = delete;
    x11_window& operator=(const x11_window&) = delete;

    bool connected() const { return display != nullptr; }

    // Waits up to the deadline for a window with this title.
    bool find(const char* title, std::chrono::milliseconds deadline)
    {
        auto end = std::chrono::steady_clock::now() + deadline;
        while (std::chrono::steady_clock::now() < end)
        {
            window = search(DefaultRootWindow(display), title);
            if (window != 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The pixel as 0xRRGGBB, or -1 when it cannot be read.
    long pixel(int x, int y)
    {
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return -1;
        unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return long(p & 0xffffff);
    }

    // The window's inside size; false when it cannot be read.
    bool size(int& width, int& height)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) == 0)
            return false;
        width = attributes.width;
        height = attributes.height;
        return true;
    }

    // Whether some pixel of the rectangle reaches `level` on red, green and blue.
    bool any_pixel_at_least(int x, int y, int w, int h, int level)
    {
        XImage* image = XGetImage(display, window, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
        if (image == nullptr)
            return false;
        bool found = false;
        for (int j = 0; j < h && !found; ++j)
            for (int i = 0; i < w && !found; ++i)
            {
                const unsigned long p = XGetPixel(image, i, j);
                found = long((p >> 16) & 255) >= level && long((p >> 8) & 255) >= level && long(p & 255) >= level;
            }
        XDestroyImage(image);
        return found;
    }

    // Waits up to the deadline for the pixel to become the colour (within a tolerance per
    // channel).
    bool wait_for_pixel(int x, int y, long rgb, int tolerance, std::chrono::milliseconds deadline)
    {
        auto end = std::chrono::steady_clock::now() + deadline;
        while (std::chrono::steady_clock::now() < end)
        {
            if (near(pixel(x, y), rgb, tolerance))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    static bool near(long a, long b, int tolerance)
    {
        if (a < 0 || b < 0)
            return false;
        for (int shift = 0; shift < 24; shift += 8)
        {
            int d = int((a >> shift) & 255) - int((b >> shift) & 255);
            if (d > tolerance || d < -tolerance)
                return false;
        }
        return true;
    }

    void request_close()
    {
        XEvent event;
        std::memset(&event, 0, sizeof(event));
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }

    Display* display = nullptr;
    Window window = 0;

private:
    Window search(Window parent, const char* title)
    {
        char* name = nullptr;
        if (XFetchName(display, parent, &name) != 0 && name != nullptr)
        {
            bool match = std::strcmp(name, title) == 0;
            XFree(name);
            if (match)
                return parent;
        }
        Window root_return = 0;
        Window parent_return = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, parent, &root_return, &parent_return, &children, &count) == 0)
            return 0;
        Window found = 0;
        for (unsigned int i = 0; i < count && found == 0; ++i)
            found = search(children[i], title);
        if (children != nullptr)
            XFree(children);
        return found;
    }
};
