#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

// Appends the Workshop tags microcontrollers are published under, "Microcontroller",
// "Micrcontroller" (a spelling items were uploaded with) and "Microprocessor", in that order.
void microcontroller_workshop_tags_fill(mm_queue<mm_string>& tags);
