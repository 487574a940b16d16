/*
 * Puts a yes/no question on an overlay and reports the answer through a callback. The buttons only
 * note which one was clicked; `update` later turns that into an answer, while keys answer
 * directly. Either way `answer` takes the panel down and then calls back.
 */
#include "engine/ui/dev_ui/mm_dev_ui_question_box.h"

#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"

namespace
{
void clicked_yes(void* user)
{
    static_cast<mm_dev_ui_question_box*>(user)->clicked = 1;
}

void clicked_no(void* user)
{
    static_cast<mm_dev_ui_question_box*>(user)->clicked = 2;
}
} // namespace

mm_dev_ui_question_box::~mm_dev_ui_question_box()
{
    // A pending callback is not called here. The overlay is not owned and must still exist if a
    // panel is open on it.
    close();
}

void mm_dev_ui_question_box::attach(mm_dev_ui_composite* ui)
{
    if (ui != overlay && m_callback != nullptr)
        answer(false);
    // Must come before the overlay is replaced, because the panel is removed from the overlay it
    // was added to.
    close();
    overlay = ui;
}

void mm_dev_ui_question_box::ask(const mm_string& title, const mm_string& text, bool default_yes,
                                 callback_t callback, void* user)
{
    // One question at a time: a pending one is answered No before the new one takes over its
    // callback and panel.
    if (m_callback != nullptr)
        answer(false);
    if (overlay == nullptr)
    {
        if (callback != nullptr)
            callback(user, false);
        return;
    }
    m_callback = callback;
    m_user = user;
    m_default_yes = default_yes;

    // Anchor 4: the centre of the window.
    panel = overlay->add_child(new mm_dev_ui_layout_column(4, 0, 0, 400, 10, 10, 0xff202020u));
    panel->add_child(new mm_dev_ui_item_text(title.c_str()));
    panel->add_child(new mm_dev_ui_item_text(text.c_str()));
    auto* buttons = panel->add_child(new mm_dev_ui_layout_row(10));
    auto* yes = buttons->add_column()->add_child(new mm_dev_ui_item_button_press("Yes", 0, 0));
    yes->callback = &clicked_yes;
    yes->user = this;
    auto* no = buttons->add_column()->add_child(new mm_dev_ui_item_button_press("No", 0, 0));
    no->callback = &clicked_no;
    no->user = this;
    // Layout comes first so that init builds the texts for their final widths. Here the 400 wide
    // panel leaves 380 inside its margins, and each button column gets 185.
    panel->layout();
    panel->init();
}

void mm_dev_ui_question_box::cancel(void* user)
{
    // Only the asker whose pointer matches can withdraw the question, and its callback is then not
    // called.
    if (m_callback == nullptr || m_user != user)
        return;
    m_callback = nullptr;
    m_user = nullptr;
    close();
}

void mm_dev_ui_question_box::update()
{
    const uint8_t choice = clicked;
    clicked = 0;
    if (panel != nullptr && choice != 0)
        answer(choice == 1);
}

bool mm_dev_ui_question_box::on_key(e_key_code key, uint32_t pressed)
{
    if (panel == nullptr)
        return false;
    if (pressed != 0 && (key == key_enter || key == key_kp_enter))
        answer(m_default_yes);
    else if (pressed != 0 && key == key_escape)
        answer(false);
    // Releases and other keys are taken too, as is the very press that has just closed the panel.
    return true;
}

void mm_dev_ui_question_box::close()
{
    if (panel != nullptr && overlay != nullptr)
        overlay->remove_child(panel);
    panel = nullptr;
    // A click left over from this panel must not answer the next question.
    clicked = 0;
}

void mm_dev_ui_question_box::answer(bool yes)
{
    // The callback may ask a new question at once. The state is therefore copied and cleared and
    // the panel closed beforehand, or the new question would be mistaken for a pending one or
    // closed with the old.
    callback_t callback = m_callback;
    void* user = m_user;
    m_callback = nullptr;
    m_user = nullptr;
    close();
    if (callback != nullptr)
        callback(user, yes);
}
