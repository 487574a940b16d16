#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/ui/mm_ui_element_composite.h"

#include <cstdint>
#include <type_traits>

class c_audio_manager;

// The base of every game widget: a composite with a handler, the widget that hears this
// one's notifications and the keys it does not use (in practice its parent or an
// ancestor; not owned). A widget tells its handler that it became hovered, that a press on
// it was released, or that the wheel turned over it; a widget that gets such a notification
// from a child and does not react passes it on to its own handler with itself as the
// sender, so each handler learns through which of its children the event came. The chain
// ends at a widget without handler. Main thread only.
class c_ui_element_composite_ext : public mm_ui_element_composite
{
public:
    c_ui_element_composite_ext* handler = nullptr;

    c_ui_element_composite_ext(float x_offset, float y_offset, float box_width, float box_height,
                               uint32_t anchor_kind, mm_color8 background_color);

    // The children are released, then the context forgets this widget as hovered or captured.
    void release(mm_ui_context& ctx) override;
    // Tells the handler that this widget became hovered.
    void on_hover_enter(mm_ui_context& ctx) override;
    // Tells the handler that this widget was clicked.
    void on_release(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    // The handler's answer to the same typed code point; false without a handler.
    bool on_char(mm_ui_context& ctx, mm_ui_command_queue& queue, uint32_t code_point) override;
    // The handler's answer to the same key event; false without a handler.
    bool on_key(mm_platform& platform, mm_ui_context& ctx, mm_ui_command_queue& queue, e_key_code key,
                uint32_t action) override;
    // The handler's answer to the same repeated key; false without a handler.
    bool on_key_repeat(mm_ui_context& ctx, mm_ui_command_queue& queue, e_key_code key) override;
    // A wheel turn over this widget goes to the handler; plain motion does nothing.
    void on_mouse_move(mm_ui_context& ctx, float x, float y, float dx, float dy, int32_t wheel) override;

    // Stores the widget that hears this one's notifications.
    virtual void set_handler(c_ui_element_composite_ext* new_handler) { handler = new_handler; }
    // The widget's alpha (0 to 255); kinds of widget fade their parts with it.
    virtual void set_alpha(mm_ui_context&, uint8_t) {}
    // The wheel turned over `sender` or one of its children; passed on with this as sender.
    virtual void on_child_scroll(mm_ui_context& ctx, c_ui_element_composite_ext* sender, int32_t wheel);
    // `element` became hovered in `sender`'s subtree; passed on with this as sender.
    virtual void on_child_hover(mm_ui_context& ctx, c_ui_element_composite_ext* sender,
                                c_ui_element_composite_ext* element, uint32_t arg);
    // `sender` or a widget below it was clicked; passed on with this as sender.
    virtual void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg);
    // A new box size; kinds of widget that lay out their parts take it.
    virtual void set_size(mm_ui_context&, float, float) {}
    // Points the highlight arrow at one side (0 to 3) of the widget, for kinds that have one.
    virtual void show_highlight_arrow(mm_ui_context&, uint32_t) {}
    // Takes the highlight arrow away again.
    virtual void hide_highlight_arrow() {}

    // Appends a widget, runs its init, and makes this widget its parent and its handler.
    template <class W>
    W* add_child(mm_ui_context& ctx, W* child)
    {
        return add_child_ordered(ctx, child, false);
    }
    // As add_child; with `front` the widget goes first, drawn under the others and hit last.
    template <class W>
    W* add_child_ordered(mm_ui_context& ctx, W* child, bool front)
    {
        static_assert(std::is_base_of_v<c_ui_element_composite_ext, W>, "engine elements use add_leaf_child");
        if (child == nullptr)
            return nullptr;
        add_leaf_child(ctx, child, front);
        child->set_handler(this);
        return child;
    }

    // Plays the sound once at this widget's opacity through the audio manager; nothing
    // without a sound or a player.
    void play_sound(const c_audio_sound& sound, c_audio_manager* player) const;

protected:
    // Puts a new value into the widget's alpha field and shows the widget exactly when it
    // is not 0; false, changing nothing, when the field already holds it.
    bool store_alpha(uint8_t& alpha_field, uint8_t value);
};

// A widget's alpha as a drawing factor.
inline float ui_alpha_factor(uint8_t alpha)
{
    return float(alpha) / 255.0f;
}

// Two alphas combined as widgets fade their parts: the low byte of the truncated product
// of the two fractions times 255, in single precision.
inline uint8_t ui_alpha_multiply(uint8_t a, uint8_t b)
{
    return uint8_t(math_trunc_to_s32(double(float(a) / 255.0f * (float(b) / 255.0f) * 255.0f)) & 0xff);
}
