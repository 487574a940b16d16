/*
 * Runs one GET on a worker thread and turns its outcome into a status and a reply text. The
 * request is checked first and refused without a connection if it is malformed. After that three
 * things can end the exchange early: the receive callback, the socket timeouts and a deadline
 * watch. They leave flags behind, and the code after the GET reads those in a fixed order to
 * choose the final status. The cancel flag is the one member meant to be written by another thread
 * during the run.
 */
#include "engine/net/http/mm_http_manager_task.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/net/http/mm_http_deadline.h"
#include "engine/net/http/mm_http_no_sigpipe.h"

#include <httplib.h>

#include <cstring>
#include <string>

namespace
{

// A carriage return or line feed is what ends a header line, and both fall below 0x20.
bool has_control_byte(const mm_string& text)
{
    for (uint32_t i = 0; i < text.length; ++i)
    {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // byte; the cast keeps it at 195.
        unsigned char byte = static_cast<unsigned char>(text.data[i]);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

void append_bytes(mm_string& text, const char* bytes, uint32_t count)
{
    // The old length is taken before the resize, because it is the offset where the new bytes go.
    uint32_t old_length = text.length;
    text.resize(old_length + count);
    std::memcpy(text.data + old_length, bytes, count);
}

} // namespace

mm_http_manager_task::~mm_http_manager_task()
{
    // The base destructor waits too, but by then m_cancelled is gone while execute may still read
    // it, so the wait has to happen here first.
    wait_until_idle();
}

void mm_http_manager_task::set_request(const mm_string& request_host, const mm_string& request_url,
                                       int32_t request_timeout_ms, int32_t request_port)
{
    host = request_host;
    url = request_url;
    timeout_ms = request_timeout_ms;
    port = request_port;
}

void mm_http_manager_task::cancel()
{
    // Only raises a flag. execute tests it before connecting, on every received chunk and once
    // more after the GET, and the watch is given its address.
    m_cancelled.store(true);
}

void mm_http_manager_task::fail(const char* text)
{
    reply.assign_c_string(text);
    status = status_failed;
}

void mm_http_manager_task::execute()
{
    const uint32_t start = get_time_ms();
    status = status_running;
    // Starts empty because the receive callback measures the size limit from reply.length.
    reply = mm_string();

    if (m_cancelled.load())
        return fail(text_cancelled);
    if (has_control_byte(host))
        return fail(text_invalid_host);
    if (has_control_byte(url) || url.length > path_limit)
        return fail(text_invalid_path);
    if (port < 1 || port > 65535)
        return fail(text_invalid_port);

    http_ignore_broken_pipes();
    httplib::Client client(std::string(host.c_str(), host.length), port);
    // The path goes out as the script wrote it; the body as the server sent it.
    client.set_url_encode(false);
    client.set_decompress(false);
    client.set_follow_location(false);
    client.set_keep_alive(false);
    // Each socket wait lasts at most until one pump interval past the deadline, so a silent
    // server shows as a timeout and not as the client's read error. Waits that arriving
    // bytes keep restarting are ended by the watch below.
    const auto wait = http_deadline_socket_wait(start, timeout_ms);
    client.set_connection_timeout(wait);
    client.set_read_timeout(wait);
    client.set_write_timeout(wait);

    const httplib::Headers headers = {
        {"Connection", "close"},
        {"Content-type", "application/x-www-form-urlencoded"},
        {"Accept", "text/plain"},
    };
    bool late = false;
    bool too_large = false;
    auto receive = [&](const char* bytes, size_t count) {
        if (m_cancelled.load())
            return false;
        if (http_deadline_passed(start, get_time_ms(), timeout_ms))
        {
            late = true;
            return false;
        }
        // Subtracting avoids an overflow in length plus count, and cannot wrap since the reply
        // never grows past the limit. With 16777000 bytes held, 216 more fit and 217 are refused.
        if (count > reply_limit - reply.length)
        {
            too_large = true;
            return false;
        }
        append_bytes(reply, bytes, uint32_t(count));
        return true;
    };

    mm_http_deadline_watch watch(client, start, timeout_ms, &m_cancelled);
    httplib::Result result = client.Get(std::string(url.c_str(), url.length), headers, receive);
    bool watch_fired = watch.finish();

    // The order decides which cause is reported. Cancelling wins even over a complete reply. A
    // complete reply counts although the deadline has passed meanwhile. The size flag comes before
    // the timeout test, and the client's own error text is used only when none of our causes
    // applies. Success means an HTTP response arrived, so a 404 also ends as done. Each fail
    // replaces whatever part of the body had been collected.
    if (m_cancelled.load())
        fail(text_cancelled);
    else if (result && result.error() == httplib::Error::Success)
        status = status_done;
    else if (too_large)
        fail(text_reply_too_large);
    else if (late || watch_fired || http_deadline_passed(start, get_time_ms(), timeout_ms))
        fail(text_timeout);
    else
        fail(httplib::to_string(result.error()).c_str());
}
