#pragma once

#include "engine/net/http/crash_report_upload.h"
#include "engine/templates/mm_thread_task.h"

#include <cstdint>
#include <string>

// Sends the crash file that an earlier run left as a crash report, off the main thread, and
// removes the file once the endpoint has it. The file stays when it cannot be read, when the
// endpoint does not answer (it is tried again at the next start) and when it was written
// anew while it was being sent (that newer crash still has to go).
class mm_crash_report_upload_task : public mm_thread_task
{
public:
    // Larger files are not sent: a crash file holds a few kilobytes.
    static constexpr uint32_t file_max_bytes = 1u << 20;

    crash_report_endpoint endpoint;
    std::string application_name;
    std::string application_version;
    std::string steam_id;
    std::string file_path;
    int32_t timeout_ms = crash_report_timeout_ms;

    // Read once the task has run.
    bool sent = false;
    bool removed = false;

    ~mm_crash_report_upload_task() override;
    void execute() override;
};
