#pragma once

#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/properties/c_ui_properties_element.h"

// One bit of a 32-bit word, picked with an off/on selector whose options the owner adds
// after add_row.
class c_ui_properties_element_flag : public c_ui_properties_element
{
public:
    uint32_t* bound = nullptr;
    // Taken modulo 32.
    uint32_t bit = 0;
    mm_string label;
    c_ui_element_text* label_text = nullptr;
    c_ui_element_selector<bool>* selector = nullptr;

    void init(mm_ui_context& ctx) override;
    // Sets the bit while the selected option is true; clears it otherwise.
    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;
};
