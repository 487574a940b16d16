#pragma once

#include "engine/ui/mm_ui_services.h"

// The UI's way to the localised texts and the input bindings. Registered once at start-up;
// it keeps nothing of its own, so a language or binding changed later shows at once.
class c_ui_services final : public mm_ui_services
{
public:
    mm_string get_text(uint32_t id) const override;
    bool get_action_binding_text(const mm_string& action_name, mm_string& text) const override;
    bool is_action_pad_button(const mm_string& action_name, int32_t pad_index, uint32_t button) const override;
};
