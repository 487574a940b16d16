#include "engine/net/http/mm_http_manager_task_base.h"

mm_http_manager_task_base::~mm_http_manager_task_base()
{
    wait_until_idle();
}

void mm_http_manager_task_base::execute()
{
    status = status_done;
}

int32_t mm_http_manager_task_base::get_status() const
{
    // The worker stores the task's state after execute has returned, and the state is
    // atomic: once it reads as no longer pending, everything execute wrote is visible.
    if (get_state() == state_pending)
        return status_running;
    return status;
}
