#pragma once

#include "engine/net/http/mm_crash_report_upload_task.h"
#include "engine/templates/mm_task_worker.h"

#include <memory>

// At start-up: when the environment variable TIDEHOLLOW_CRASH_REPORT_URL names an endpoint
// ("http://host[:port]") and a crashed run left its crash file, sends that file as a crash
// report on a worker of its own; the file goes once the endpoint has it. Without the
// variable nothing is sent and the file stays. Going waits for the upload, which its time
// limit bounds.
class c_crash_report_sender
{
public:
    static constexpr const char* endpoint_variable = "TIDEHOLLOW_CRASH_REPORT_URL";

    // `steam_id` is the local user's id in decimal, or empty.
    c_crash_report_sender(const char* crash_file_path, const std::string& steam_id);
    ~c_crash_report_sender();
    c_crash_report_sender(const c_crash_report_sender&) = delete;
    c_crash_report_sender& operator=(const c_crash_report_sender&) = delete;

    bool started() const { return task != nullptr; }

private:
    std::unique_ptr<mm_crash_report_upload_task> task;
    // Declared last so it goes first: its thread ends before the task goes.
    std::unique_ptr<mm_task_worker> worker;
};
