/*
 * Runs the upload as a task: it reads the crash file whole, posts it, and deletes it only if it is
 * still the file that was read. An early return leaves both result flags false.
 */
#include "engine/net/http/mm_crash_report_upload_task.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/memory/mm_byte_buffer.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A rewrite in place keeps device and inode, so size and modification time are compared as well.
bool same_file(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}
}

mm_crash_report_upload_task::~mm_crash_report_upload_task()
{
    // Must happen here: execute uses this class's members, which are destroyed as soon as this
    // body ends.
    wait_until_idle();
}

void mm_crash_report_upload_task::execute()
{
    sent = false;
    removed = false;

    mm_file_location where;
    where.path = mm_string(file_path.c_str());
    mm_file_handle file = file_open(where, file_read_flags);
    struct stat read_info;
    mm_byte_buffer bytes;
    // The file's details are taken before its bytes, so a write during the read shows up as a
    // difference later. A true result from the read means failure.
    if (!file.valid() || ::fstat(file.get(), &read_info) != 0 ||
        file_read_descriptor(file.get(), bytes, file_max_bytes))
        return;
    file.reset();

    crash_report report;
    report.application_name = application_name;
    report.application_version = application_version;
    report.steam_id = steam_id;
    if (bytes.size > 0)
        report.file_bytes.assign(reinterpret_cast<const char*>(bytes.data), bytes.size);
    sent = crash_report_upload(endpoint, report, timeout_ms);
    if (!sent)
        return;

    struct stat now_info;
    if (::stat(file_path.c_str(), &now_info) == 0 && same_file(read_info, now_info))
        removed = ::unlink(file_path.c_str()) == 0;
}
