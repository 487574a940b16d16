/*
 * Scans back from the newest signal: oldest first, 0 0 1 gives stay, 1 0 0 follow and 1 0 stay.
 */
#include "game/session/equipment/whistle_signals.h"

e_whistle_command whistle_signals_command(const mm_queue<uint8_t>& signals)
{
    // The test comes before the decrement, so an empty queue skips the loop and the unsigned index
    // never wraps inside it.
    for (uint32_t i = signals.size(); i-- > 0;)
    {
        if (i >= 1 && signals.get(i) == 0 && signals.get(i - 1) == 0)
            return whistle_command_follow;
        if (signals.get(i) == 1)
            return whistle_command_stay;
    }
    return whistle_command_none;
}
