#pragma once

#include "engine/ui/mm_ui_context.h"
#include "engine/ui/mm_ui_element_composite.h"

#include <string>
#include <vector>

// A leaf that writes every operation it gets into a shared journal as "name:what", answers
// hit tests inside its box, and can be made a navigation box, a navigation target, a tab
// receiver or an element that consumes pad buttons.
class ui_probe : public mm_ui_element
{
public:
    ui_probe(std::vector<std::string>& journal, std::string label, float x_offset, float y_offset, float w, float h,
             uint32_t anchor_kind = 6)
        : mm_ui_element(x_offset, y_offset, w, h, anchor_kind), m_journal(journal), m_label(std::move(label))
    {
    }

    bool box = false;
    bool target = false;
    bool tab_receiver = false;
    bool consumes_pad = false;
    bool hittable = true;
    uint32_t updates = 0;
    // The local point and motion of the last press, release and move.
    mm_vec2 last_point;
    mm_vec2 last_motion;

    void release(mm_ui_context&) override { note("release"); }
    void update(mm_platform&, mm_ui_context&) override { ++updates; }
    mm_ui_element* hit_test(float px, float py) override
    {
        return hittable && px >= 0.0f && py >= 0.0f && px <= width && py <= height ? this : nullptr;
    }
    bool is_navigation_box() override { return box; }
    bool is_navigation_target() override { return target; }
    bool is_tab_receiver() override { return tab_receiver; }
    void on_hover_enter(mm_ui_context&) override { note("enter"); }
    void on_hover_leave(mm_ui_context&) override { note("leave"); }
    void on_capture(mm_ui_context&) override { note("capture"); }
    void on_capture_lost(mm_ui_context&, mm_ui_command_queue&) override { note("lost"); }
    void on_press(mm_ui_context&, float px, float py, mm_ui_command_queue& queue) override
    {
        last_point = {px, py};
        queue.push_back(1);
        note("press");
    }
    void on_release(mm_ui_context&, float px, float py, mm_ui_command_queue& queue) override
    {
        last_point = {px, py};
        queue.push_back(2);
        note("release_press");
    }
    bool on_gamepad_button(mm_ui_context&, mm_ui_command_queue&, uint32_t, uint32_t, uint32_t) override
    {
        note("pad");
        return consumes_pad;
    }
    bool on_mouse_button(mm_ui_context&, mm_ui_command_queue&, uint32_t button, uint32_t) override
    {
        note("button" + std::to_string(button));
        return false;
    }
    void on_mouse_move(mm_ui_context&, float px, float py, float dx, float dy, int32_t) override
    {
        last_point = {px, py};
        last_motion = {dx, dy};
        note("move");
    }
    bool on_tab_left(mm_ui_context&, mm_ui_command_queue&) override
    {
        note("tab_left");
        return true;
    }
    bool on_tab_right(mm_ui_context&, mm_ui_command_queue&) override
    {
        note("tab_right");
        return true;
    }

private:
    void note(const std::string& what) { m_journal.push_back(m_label + ":" + what); }

    std::vector<std::string>& m_journal;
    std::string m_label;
};

// A composite that can stand as a navigation box and scroll its content.
class ui_probe_group : public mm_ui_element_composite
{
public:
    ui_probe_group(float x_offset, float y_offset, float w, float h, uint32_t anchor_kind = 6)
        : mm_ui_element_composite(x_offset, y_offset, w, h, anchor_kind, mm_color8{})
    {
    }

    bool box = false;
    mm_vec2 content_offset;

    bool is_navigation_box() override { return box; }
    mm_vec2 get_content_offset() const override { return content_offset; }
};
