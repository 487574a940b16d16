#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/properties/c_ui_properties_element.h"

class c_ui_element_editbox_adv;

// A longer text (a description, notes) in a plain multi-line editor box beside the label.
// A bound text longer than the editor holds is shown cut, but written back only once the
// player has changed it: opening the panel alone loses nothing.
class c_ui_properties_element_text_string_multiline : public c_ui_properties_element
{
public:
    // Height of the editor box; the row grows to it.
    static constexpr float box_height = 0.42f;

    mm_string* bound = nullptr;
    mm_string label;
    c_ui_element_text* label_text = nullptr;
    c_ui_element_editbox_adv* editor_box = nullptr;

    void init(mm_ui_context& ctx) override;
    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;

private:
    // The editor's text when it had to cut the bound text; empty otherwise.
    mm_string cut_text;
    bool holds_cut_text = false;
};
