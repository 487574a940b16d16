#include "engine/templates/mm_thread_task_set_priority.h"

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
// Nice steps are fine-grained; five of them make one clear step above normal.
constexpr int above_normal_steps = 5;

bool set_thread_nice(pid_t thread_id, int nice)
{
    return setpriority(PRIO_PROCESS, id_t(thread_id), nice) == 0;
}
} // namespace

void mm_thread_task_set_priority::execute()
{
    mm_thread_set_priority_above_normal();
}

void mm_thread_set_priority_above_normal()
{
    // On Linux a thread id names one thread for setpriority, not the whole process.
    pid_t self = gettid();
    errno = 0;
    int current = getpriority(PRIO_PROCESS, id_t(self));
    if (current == -1 && errno != 0)
        return;
    int wanted = current - above_normal_steps;
    if (wanted < -20)
        wanted = -20;
    if (wanted >= current || set_thread_nice(self, wanted))
        return;

    // Unprivileged: RLIMIT_NICE lets the nice value go down to 20 - limit.
    rlimit limit{};
    if (getrlimit(RLIMIT_NICE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    int floor = 20 - int(limit.rlim_cur > 40 ? 40 : limit.rlim_cur);
    if (floor > wanted && floor < current)
        set_thread_nice(self, floor);
}
