/*
 * Appends three fixed tag strings, leaving entries already in the queue alone.
 */
#include "game/logic/microcontroller_workshop_tags.h"

void microcontroller_workshop_tags_fill(mm_queue<mm_string>& tags)
{
    for (const char* tag : {"Microcontroller", "Micrcontroller", "Microprocessor"})
        *tags.emplace_back() = mm_string(tag);
}
