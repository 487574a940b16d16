#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/platform/e_key_code.h"
#include "engine/platform/mm_question_box.h"
#include "engine/ui/dev_ui/mm_dev_ui_composite.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"

#include <cstdint>

// The question box on a developer overlay: a centred panel with the title, the text, "Yes"
// and "No". While it is open the overlay's owner hands it every key (Enter answers the
// default, Escape No) and lets no click reach anything else. A click is acted on in
// `update`, once per frame after the input, never inside the button's own click.
class mm_dev_ui_question_box : public mm_question_box
{
public:
    // Not owned; set by attach. Without it `ask` answers No at once.
    mm_dev_ui_composite* overlay = nullptr;
    // The open panel, or null.
    mm_dev_ui_layout_column* panel = nullptr;
    // 0 none, 1 "Yes", 2 "No" since the last update.
    uint8_t clicked = 0;

    mm_dev_ui_question_box() = default;
    ~mm_dev_ui_question_box() override;
    mm_dev_ui_question_box(const mm_dev_ui_question_box&) = delete;
    mm_dev_ui_question_box& operator=(const mm_dev_ui_question_box&) = delete;

    // Another overlay (or null) answers an open question No.
    void attach(mm_dev_ui_composite* ui);

    void ask(const mm_string& title, const mm_string& text, bool default_yes, callback_t callback,
             void* user) override;
    void cancel(void* user) override;
    void update();

    bool is_open() const { return panel != nullptr; }
    // True (the key is taken) while open; a press of Enter answers the default, Escape No.
    bool on_key(e_key_code key, uint32_t pressed);

private:
    void close();
    void answer(bool yes);

    callback_t m_callback = nullptr;
    void* m_user = nullptr;
    bool m_default_yes = false;
};
