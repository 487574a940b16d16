#pragma once

class mm_file_system;
class mm_resource_manager;

// A unit of resource work that a resource manager runs on the GL thread: `execute` when it
// is its turn, `finish` when the manager's state is torn down.
class mm_resource_task
{
public:
    virtual ~mm_resource_task() = default;
    virtual void execute(mm_resource_manager& manager, mm_file_system& files) = 0;
    virtual void finish(mm_resource_manager& manager) = 0;
};
