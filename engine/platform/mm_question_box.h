#pragma once

#include "engine/foundation/text/mm_string.h"

// The platform's yes/no question. It is answered later, through a callback, so nothing
// waits for the user inside a frame.
class mm_question_box
{
public:
    using callback_t = void (*)(void* user, bool yes);

    virtual ~mm_question_box() = default;

    // `callback` runs exactly once with `user`, at once or on a later frame, unless
    // `cancel(user)` comes first. A question already open is answered No first.
    virtual void ask(const mm_string& title, const mm_string& text, bool default_yes, callback_t callback,
                     void* user) = 0;
    // Forgets a pending question of `user` without calling it (its owner is going away).
    virtual void cancel(void* user) = 0;
};

// Makes `box` the process's question box (not owned; null unregisters).
void question_box_register(mm_question_box* box);
// The registered box, or null.
mm_question_box* question_box_registered();
