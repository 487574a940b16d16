#pragma once

#include <cstdint>
#include <string>

// One crash report as the crash-report endpoint takes it: a multipart form of four parts,
// in this order: "application_name", "application_version", "steam_id" and "file" (the
// crash file's bytes, named "crash.dmp", as "application/octet-stream").
struct crash_report
{
    std::string application_name;
    std::string application_version;
    // The local user's id in decimal; empty when the online service is unavailable.
    std::string steam_id;
    std::string file_bytes;
};

constexpr const char* crash_report_path = "/crash_report/submit";
constexpr int32_t crash_report_timeout_ms = 10000;

// A plain-HTTP endpoint.
struct crash_report_endpoint
{
    std::string host;
    int port = 80;
};

// Reads "http://host[:port][/]" (host: letters, digits, '.', '-', '_'; port 1 to 65535).
// False, with `out` unchanged, for anything else.
bool crash_report_parse_endpoint(const char* url, crash_report_endpoint& out);

// Posts the report to crash_report_path at the endpoint, ending within `timeout_ms` whatever
// the endpoint does. True when the endpoint answered, with any status: it has had the whole
// report. Nothing of the answer is read past its header.
bool crash_report_upload(const crash_report_endpoint& endpoint, const crash_report& report,
                         int32_t timeout_ms = crash_report_timeout_ms);
