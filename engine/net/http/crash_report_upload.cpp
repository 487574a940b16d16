/*
 * Turns a crash report into a multipart form and posts it in one blocking call. The form parts
 * point into the caller's report; a boundary is picked that is absent from their contents, and the
 * body and the Content-Type header are both built from it. The client's own timeouts bound each
 * socket wait, while a watch on a second thread bounds the whole exchange. Success means that a
 * response header arrived, whatever its status.
 */
#include "engine/net/http/crash_report_upload.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/net/http/mm_http_deadline.h"
#include "engine/net/http/mm_http_no_sigpipe.h"

#include <httplib.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string_view>

namespace
{

// Borrows everything it points to, so the strings must outlive the form's construction. A null
// file_name or content_type leaves that piece out, which makes the part a plain field.
struct form_part
{
    const char* name;
    const std::string* content;
    const char* file_name;
    const char* content_type;
};

// A boundary that none of the parts holds, so no part can end the form early.
std::string make_boundary(const form_part* parts, size_t count)
{
    static constexpr char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device source;
    std::mt19937 random(source());
    // The array has 62 characters and a terminating zero, so sizeof gives 63. The distribution
    // includes its upper bound, and 63 - 2 = 61 is the last character's index.
    std::uniform_int_distribution<int> pick(0, int(sizeof alphabet) - 2);
    for (;;)
    {
        std::string boundary = "--------TidehollowCrashReport";
        for (int i = 0; i < 24; ++i)
            boundary += alphabet[pick(random)];
        // A hit in one part's content discards the candidate, and the outer loop draws a new one.
        // The result is 29 + 24 = 53 characters, within the 70 that multipart allows.
        bool clear = true;
        for (size_t i = 0; i < count && clear; ++i)
            clear = parts[i].content->find(boundary) == std::string::npos;
        if (clear)
            return boundary;
    }
}

std::string make_form(const form_part* parts, size_t count, const std::string& boundary)
{
    std::string body;
    for (size_t i = 0; i < count; ++i)
    {
        const form_part& part = parts[i];
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + std::string(part.name) + "\"";
        if (part.file_name != nullptr)
            body += "; filename=\"" + std::string(part.file_name) + "\"";
        body += "\r\n";
        if (part.content_type != nullptr)
            body += "Content-Type: " + std::string(part.content_type) + "\r\n";
        // The empty line ends the part's headers. The line break after the content belongs to the
        // next delimiter, so it does not become part of the crash file.
        body += "\r\n";
        body += *part.content;
        body += "\r\n";
    }
    // The two trailing dashes mark the end of the form; the delimiters before it lack them.
    body += "--" + boundary + "--\r\n";
    return body;
}

bool is_host_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

} // namespace

bool crash_report_parse_endpoint(const char* url, crash_report_endpoint& out)
{
    static constexpr char scheme[] = "http://";
    if (url == nullptr || std::strncmp(url, scheme, sizeof scheme - 1) != 0)
        return false;
    std::string_view rest(url + sizeof scheme - 1);
    if (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);
    size_t host_end = 0;
    while (host_end < rest.size() && is_host_char(rest[host_end]))
        ++host_end;
    if (host_end == 0)
        return false;
    int port = 80;
    if (host_end < rest.size())
    {
        if (rest[host_end] != ':')
            return false;
        const char* first = rest.data() + host_end + 1;
        const char* last = rest.data() + rest.size();
        auto [end, error] = std::from_chars(first, last, port);
        // "host:" fails as empty, "host:80x" because parsing stops before the end, and
        // "host:70000" by range. The output is written after this point, which keeps it unchanged
        // on failure.
        if (first == last || error != std::errc() || end != last || port < 1 || port > 65535)
            return false;
    }
    out.host.assign(rest.data(), host_end);
    out.port = port;
    return true;
}

bool crash_report_upload(const crash_report_endpoint& endpoint, const crash_report& report, int32_t timeout_ms)
{
    // Taken before the form is built, so that work counts towards the timeout too.
    const uint32_t start = get_time_ms();
    const form_part parts[] = {
        {"application_name", &report.application_name, nullptr, nullptr},
        {"application_version", &report.application_version, nullptr, nullptr},
        {"steam_id", &report.steam_id, nullptr, nullptr},
        {"file", &report.file_bytes, "crash.dmp", "application/octet-stream"},
    };
    const size_t count = sizeof parts / sizeof parts[0];
    const std::string boundary = make_boundary(parts, count);

    http_ignore_broken_pipes();
    httplib::Client client(endpoint.host, endpoint.port);
    client.set_keep_alive(false);
    // A redirect is thus an answer like any other, and the report is not sent on to another host.
    client.set_follow_location(false);
    const auto wait = http_deadline_socket_wait(start, timeout_ms);
    client.set_connection_timeout(wait);
    client.set_read_timeout(wait);
    client.set_write_timeout(wait);

    httplib::Request request;
    request.method = "POST";
    request.path = crash_report_path;
    request.set_header("Content-Type", "multipart/form-data; boundary=" + boundary);
    request.body = make_form(parts, count, boundary);
    // Needed because returning false from the handler cancels the request: send then reports an
    // error although the endpoint has answered.
    bool answered = false;
    // The answer's body is of no use to us and could be endless: stop at its header.
    request.response_handler = [&answered](const httplib::Response&) {
        answered = true;
        return false;
    };

    // Declared after the client, so it is destroyed first and its thread has ended before the
    // client goes away.
    mm_http_deadline_watch watch(client, start, timeout_ms);
    httplib::Result result = client.send(request);
    watch.finish();
    // An answer without a body (204) never reaches the handler.
    return answered || (result && result.error() == httplib::Error::Success);
}
