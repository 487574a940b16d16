/*
 * Logs a refused create once per calling place, keyed by file and line in a set that all threads
 * share under a lock.
 */
#include "engine/physics/mm_physics_refusal_log.h"

#include "engine/foundation/system/mm_log_output.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

void physics_log_refused_create(const char* operation, const char* reason, const std::source_location& caller)
{
    // The places seen: a program has a fixed number of them, so the set stays small.
    static std::mutex mutex;
    static std::set<std::string> logged;

    char line[512];
    std::snprintf(line, sizeof(line), "%s:%u", caller.file_name(), unsigned(caller.line()));
    {
        std::lock_guard<std::mutex> lock(mutex);
        // insert answers false for a key already held, so repeats stop here. The message is built
        // and written outside the lock.
        if (!logged.insert(line).second)
            return;
    }
    std::snprintf(line, sizeof(line), "physics: %s called at %s:%u %s; made at the origin from safe values instead",
                  operation, caller.file_name(), unsigned(caller.line()), reason);
    log_output_write(log_level_file, line);
}
