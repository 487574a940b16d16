/*
 * Checks crash report delivery over a real loopback socket: which endpoint URLs parse, what the
 * multipart POST carries, when the upload gives up, and when the task may delete the file on disk.
 * receiving_server stores bodies on the server's thread while the test thread runs the client, so
 * the two share the vector under a mutex. The task test drives the upload through a worker and
 * reads the result flags after wait(). Its four blocks reuse one path, so each puts the file into
 * the state it needs before it runs the task.
 */
#include "engine/foundation/system/mm_clock.h"
#include "engine/net/http/crash_report_upload.h"
#include "engine/net/http/mm_crash_report_upload_task.h"
#include "engine/templates/mm_task_worker.h"

#include "support/loopback_http_server.h"
#include "support/multipart_form.h"
#include "support/temp_folder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

namespace
{

using server_t = test_loopback_http_server;

// Keeps the bodies the server received and answers each request with `reply`.
struct receiving_server
{
    // `reply` is captured by value because the handler runs after the constructor's argument is
    // gone. `this` is captured as a pointer, so the object has to stay where it was built.
    explicit receiving_server(std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n")
        : server([this, reply](server_t& s, int socket) {
              std::string body;
              if (s.read_body(socket, body))
              {
                  // The body is stored before the answer goes out, so a client that has seen the
                  // reply can rely on received() holding its body. With the send first, the size
                  // checks after an upload would race this thread.
                  std::lock_guard<std::mutex> lock(mutex);
                  bodies.push_back(body);
              }
              s.send_all(socket, reply);
          })
    {
    }

    std::vector<std::string> received()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The copy is made while the lock is held, so the caller can index the result without
        // locking.
        return bodies;
    }

    std::mutex mutex;
    std::vector<std::string> bodies;
    server_t server; // last: its thread uses the fields above
};

crash_report_endpoint loopback(int port)
{
    crash_report_endpoint endpoint;
    endpoint.host = "127.0.0.1";
    endpoint.port = port;
    return endpoint;
}

// Bytes that a careless form would mangle: line ends, zero bytes, dashes.
const std::string awkward_bytes = std::string("Last log messages:\r\n--\0--\xff\r\n\r\n", 30) + "--end";

bool file_exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

TEST(crash_report, endpoints_are_plain_http_hosts_with_an_optional_port)
{
    struct endpoint_case
    {
        const char* url;
        bool valid;
        const char* host;
        int port;
    };
    // Without a port the result is 80, and one trailing slash is allowed. 0 and 65536 are the
    // first values outside the valid ports at either end. `host:` and `host:80x` are refused
    // rather than read as a default or as 80. A host with CR LF in it could end its header line
    // and start another.
    const endpoint_case cases[] = {
        {"http://127.0.0.1:8080", true, "127.0.0.1", 8080},
        {"http://crash.example.org", true, "crash.example.org", 80},
        {"http://crash-reports.local:65535/", true, "crash-reports.local", 65535},
        {"https://crash.example.org", false, "", 0},
        {"ftp://crash.example.org", false, "", 0},
        {"crash.example.org:80", false, "", 0},
        {"http://", false, "", 0},
        {"http://host:0", false, "", 0},
        {"http://host:65536", false, "", 0},
        {"http://host:-1", false, "", 0},
        {"http://host:", false, "", 0},
        {"http://host:80x", false, "", 0},
        {"http://host/path", false, "", 0},
        {"http://user@host", false, "", 0},
        {"http://host\r\nX-Injected: 1", false, "", 0},
        {"", false, "", 0},
    };
    for (const endpoint_case& c : cases)
    {
        SCOPED_TRACE(c.url);
        crash_report_endpoint endpoint;
        // A marker value: a refused URL must leave the caller's host as it was, not cleared or
        // half written.
        endpoint.host = "kept";
        ASSERT_EQ(crash_report_parse_endpoint(c.url, endpoint), c.valid);
        EXPECT_EQ(endpoint.host, c.valid ? c.host : "kept");
        if (c.valid)
        {
            EXPECT_EQ(endpoint.port, c.port);
        }
    }
    crash_report_endpoint endpoint;
    EXPECT_FALSE(crash_report_parse_endpoint(nullptr, endpoint));
}

TEST(crash_report, the_upload_posts_the_four_parts_in_order)
{
    receiving_server receiver;
    crash_report report{"Tidehollow", "v1.8.5", "", awkward_bytes};
    EXPECT_TRUE(crash_report_upload(loopback(receiver.server.port()), report));

    ASSERT_EQ(receiver.server.requests().size(), 1u);
    const std::string head = receiver.server.requests()[0];
    // rfind with position 0 can match just at the start, so this is a prefix test that does not
    // scan the rest of the head.
    EXPECT_EQ(head.rfind("POST /crash_report/submit HTTP/1.1\r\n", 0), 0u) << head;
    ASSERT_EQ(receiver.received().size(), 1u);
    std::vector<test_form_part> parts;
    ASSERT_TRUE(test_parse_multipart_form(head, receiver.received()[0], parts)) << head << receiver.received()[0];
    ASSERT_EQ(parts.size(), 4u);
    // Columns are name, file name, content type and content. The file content holds CR LF and
    // dashes, the bytes that also frame a boundary, so an exact match shows the parts were split
    // in the right places.
    const test_form_part expected[] = {
        {"application_name", "", "", "Tidehollow"},
        {"application_version", "", "", "v1.8.5"},
        // Without the online service the part is there, empty.
        {"steam_id", "", "", ""},
        {"file", "crash.dmp", "application/octet-stream", awkward_bytes},
    };
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(parts[i].name, expected[i].name);
        EXPECT_EQ(parts[i].file_name, expected[i].file_name);
        EXPECT_EQ(parts[i].content_type, expected[i].content_type);
        EXPECT_EQ(parts[i].content, expected[i].content);
    }
}

TEST(crash_report, the_upload_ends_in_time_and_says_whether_the_endpoint_answered)
{
    struct answer_case
    {
        const char* name;
        server_t::answer_t answer;
        bool answered;
    };
    // `answered` asks whether an HTTP answer came back, not whether it was a success: the 500
    // counts as true just like the 204.
    const answer_case cases[] = {
        {"refusal", [](server_t& s, int socket) { s.send_all(socket, "HTTP/1.1 500 No\r\nContent-Length: 0\r\n\r\n"); },
         true},
        {"no content", [](server_t& s, int socket) { s.send_all(socket, "HTTP/1.1 204 No Content\r\n\r\n"); }, true},
        // Only the header is read: an endless answer does not hold the upload.
        {"endless body",
         [](server_t& s, int socket) {
             s.send_all(socket, "HTTP/1.1 200 OK\r\n\r\n");
             const std::string block(65536, 'z');
             // send_all fails once the client has closed its end, and that ends the loop.
             while (s.send_all(socket, block))
             {
             }
         },
         true},
        {"silence", [](server_t& s, int) { s.stay_silent(); }, false},
        {"trickled status line",
         [](server_t& s, int socket) {
             // An H arrives every 40 ms, so about ten reads succeed within the 400 ms limit. A
             // limit per read would start afresh with each byte; it has to cover the whole upload.
             while (s.send_all(socket, "H") && s.pause(40))
             {
             }
         },
         false},
    };
    const crash_report report{"Tidehollow", "v1.8.5", "1", "log"};
    for (const answer_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server_t server(c.answer);
        const uint32_t start = get_time_ms();
        EXPECT_EQ(crash_report_upload(loopback(server.port()), report, 400), c.answered);
        // Unsigned subtraction keeps the elapsed time right even if the millisecond clock wraps
        // between the two readings. 2000 is five times the limit, as slack for a loaded machine.
        EXPECT_LT(get_time_ms() - start, 2000u);
    }
    const uint32_t start = get_time_ms();
    EXPECT_FALSE(crash_report_upload(loopback(test_closed_loopback_port()), report, 2000));
    // The bound lies below the 2000 ms limit passed in, so it tells a refused connection from a
    // wait that ran out.
    EXPECT_LT(get_time_ms() - start, 1000u);
}

TEST(crash_report, the_task_removes_the_crash_file_only_once_the_endpoint_has_it)
{
    test_temp_folder folder;
    const std::string path = folder.file("crash_log.txt");
    // Differs from awkward_bytes in both length and content.
    const std::string rewritten = "Tidehollow v1.8.5 stopped by signal 11\nLast log messages:\nnewer\n";

    auto run_task = [&](const crash_report_endpoint& endpoint) {
        mm_task_worker worker;
        mm_crash_report_upload_task task;
        task.endpoint = endpoint;
        task.application_name = "Tidehollow";
        task.application_version = "v1.8.5";
        task.steam_id = "76561198000000042";
        task.file_path = path;
        task.timeout_ms = 2000;
        worker.enqueue(&task);
        // The worker holds a pointer to a task on this stack frame. wait() must come before the
        // flags are read and before the lambda returns, or the worker could use a destroyed task.
        task.wait();
        return std::make_pair(task.sent, task.removed);
    };

    {
        SCOPED_TRACE("answered");
        receiving_server receiver;
        test_write_file(path, awkward_bytes);
        EXPECT_EQ(run_task(loopback(receiver.server.port())), std::make_pair(true, true));
        EXPECT_FALSE(file_exists(path));
        std::vector<test_form_part> parts;
        ASSERT_EQ(receiver.received().size(), 1u);
        ASSERT_TRUE(test_parse_multipart_form(receiver.server.requests()[0], receiver.received()[0], parts));
        ASSERT_EQ(parts.size(), 4u);
        // Index 2 is steam_id, filled here, whereas the direct upload test sends it empty.
        EXPECT_EQ(parts[2].content, "76561198000000042");
        EXPECT_EQ(parts[3].content, awkward_bytes);
    }
    {
        SCOPED_TRACE("no endpoint listening: kept for the next start");
        test_write_file(path, awkward_bytes);
        EXPECT_EQ(run_task(loopback(test_closed_loopback_port())), std::make_pair(false, false));
        EXPECT_EQ(test_read_file(path), awkward_bytes);
    }
    {
        SCOPED_TRACE("a newer crash wrote the file while it was sent: the newer one stays");
        test_write_file(path, awkward_bytes);
        server_t server([&](server_t& s, int socket) {
            std::string body;
            // Taking in the whole body first means the old content has already been sent. The
            // rewrite then lands before the answer, so the file has changed by the time the task
            // could delete it: sent is true, removed false.
            s.read_body(socket, body);
            test_write_file(path, rewritten);
            s.send_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
        });
        EXPECT_EQ(run_task(loopback(server.port())), std::make_pair(true, false));
        EXPECT_EQ(test_read_file(path), rewritten);
    }
    {
        // The block before leaves the rewritten file behind, so it has to be unlinked here.
        SCOPED_TRACE("no crash file: nothing is sent");
        ::unlink(path.c_str());
        receiving_server receiver;
        EXPECT_EQ(run_task(loopback(receiver.server.port())), std::make_pair(false, false));
        // Zero connections is stronger than zero bodies: the task gave up before it opened a
        // socket.
        EXPECT_EQ(receiver.server.connections(), 0u);
    }
}
