/*
 * Starts at most one upload, from the constructor, and waits for it in the destructor. A missing
 * variable, crash file or valid address ends the constructor early with the task still null, which
 * is what started() reports.
 */
#include "game/app/c_crash_report_sender.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/system/mm_log_output.h"
#include "game/services/product_info.h"

#include <cstdlib>

c_crash_report_sender::c_crash_report_sender(const char* crash_file_path, const std::string& steam_id)
{
    const char* url = std::getenv(endpoint_variable);
    if (url == nullptr || url[0] == '\0')
        return;
    mm_file_location where;
    where.path = mm_string(crash_file_path);
    // Tested before the address is parsed, so a malformed address is logged only when there is a
    // report to send.
    if (file_is_missing(where))
        return;
    crash_report_endpoint endpoint;
    if (!crash_report_parse_endpoint(url, endpoint))
    {
        const std::string line = std::string("No crash report sent: ") + endpoint_variable +
                                 " is not an address of the form http://host:port\n";
        log_output_write(log_level_file, line.c_str());
        return;
    }

    task = std::make_unique<mm_crash_report_upload_task>();
    task->endpoint = endpoint;
    task->application_name = product_name;
    task->application_version = product_version;
    task->steam_id = steam_id;
    task->file_path = crash_file_path;
    worker = std::make_unique<mm_task_worker>();
    const std::string line = std::string("Sending the crash report of the last run to ") + url + "\n";
    log_output_write(log_level_file, line.c_str());
    // The worker's thread reads the task from here on, so its fields are all filled in beforehand.
    worker->enqueue(task.get());
}

c_crash_report_sender::~c_crash_report_sender()
{
    if (task != nullptr)
        task->wait_until_idle();
}
