#pragma once

class mm_ui_context;
class c_ui_help_popup;

// What a hint needs of the container that stacks it: the editor asks through the hint's
// owner, every frame, whether the hint should be open.
class c_ui_help_popup_container_base
{
public:
    virtual ~c_ui_help_popup_container_base() = default;
    virtual void set_popup_open(mm_ui_context& ctx, c_ui_help_popup* popup, bool open) = 0;
};
