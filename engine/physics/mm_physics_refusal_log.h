#pragma once

#include <source_location>

// A create operation that refused its input still hands back a record made from safe
// values; the refusal goes to the log once per place in the code that made the call, so a
// caller repeating the fault every tick names itself once instead of flooding the log.
// Any thread.
void physics_log_refused_create(const char* operation, const char* reason, const std::source_location& caller);
