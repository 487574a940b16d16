#pragma once

#include "engine/foundation/text/mm_string.h"

// The system clipboard as plain text, through the window system; the bytes pass unchanged.
// Both need the window to be open.

// True with the clipboard's text in `out`; false, with `out` unchanged, when the clipboard
// holds no text or cannot be read.
bool clipboard_get_text(mm_string& out);

// Offers the text up to its first zero byte; nothing happens when the clipboard cannot be
// written.
void clipboard_set_text(const mm_string& text);
