#pragma once

class mm_log_output;

// Stands in for the operating system's message box: the text goes to stderr and, when one
// is set, to the log sink, and the caller carries on at once.
void platform_message_box(const char* text);

// The sink that message texts also go to; null for none. Not owned; main thread only.
void platform_set_message_log(mm_log_output* log);
