// The connection context: everything the application side keeps about its
// one display connection. It is made at the task window's E_CREATE, attached
// to the task window through the CXO "Tessel", and released at E_DESTROY.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/xvt/xvt.h"
#include "tessel/core/endpoint.h"
#include "tessel/core/codeset.h"
#include "tessel/core/event_queue.h"
#include "tessel/core/queue.h"
#include "tessel/inbound.h"
#include "tessel/records.h"
#include "tessel/stub_link.h"
#include "tessel/transfer_link.h"

inline constexpr uint32_t TSL_QUEUE_CAPACITY = 2000;
inline constexpr uint32_t TSL_EVENT_QUEUE_CAPACITY = 100;
// The Send queue is written out once it holds about this many bytes.
inline constexpr uint32_t TSL_SEND_EARLY_BYTES = 16384;

enum TSL_LOGON_MODE : int32_t {
    TSL_LOGON_NONE = 0,
    TSL_LOGON_APPLICATION_KEY = 1,
    TSL_LOGON_USER_PASSWORD = 2,
    TSL_LOGON_PUBLIC_KEY = 3,
};

// A wait in progress: what it expects on the Return stack.
struct TSL_PENDING_WAIT {
    int16_t type;
    uint16_t code;
    int32_t mask;  // the events it lets through
    // Non-zero: the wait claims this ask's reply (tsl_claim_reply), which
    // goes to the ask, never onto the Return stack.
    uint64_t ask = 0;
    // The display holds the reply for its person (a modal window or box,
    // answered when he closes it); otherwise it answers as soon as it has
    // carried the request out.
    bool person = false;
};

// A request sent now whose reply is read later (tsl_ask_reply): the display
// answers such requests in the order it gets them, so a RETURN goes to the
// oldest ask of its type and code still without one.
struct TSL_ASKED_REPLY {
    uint64_t serial;
    int16_t type;
    uint16_t code;
    TSL_PACKET* reply;  // null until it came
    bool forgotten;     // nobody will claim it: its reply is dropped on arrival
};

struct TSL_CONNECTION {
    TSL_CODESET_MAPS codesets{};  // loaded by attribute 28022
    long file_pump_timer = 0;

    TSL_EVENT_QUEUE* event_queue = nullptr;
    TSL_RETURN_STACK* return_stack = nullptr;
    TSL_QUEUE* send_queue = nullptr;
    TSL_QUEUE* receive_queue = nullptr;

    TSL_ENDPOINT endpoint{};

    char option_key[256] = {};
    int32_t logon_mode = TSL_LOGON_NONE;
    char program_name[256] = {};
    // The folder of the log the options opened: the only folder the log
    // may move to when the application names its program.
    std::string log_folder;

    int32_t app_argc = 0;
    char** app_argv = nullptr;  // argv[0] and the arguments left after the options (not owned strings)

    int16_t wait_for_startup = 1;


    // What the request stubs work through: this connection's records,
    // sending and waiting, Tessel's settings (no-reply flags, local timers,
    // batching, code set), the display's version and platform from its
    // INIT packet, and the local timer table. The one copy of each.
    TSL_STUB_LINK stub{};
    int16_t run_flag = 0;

    // --- kept beyond the record above
    // The records of the display's objects (windows, fonts, their ids,
    // the font and attribute caches) and the inbound side working on them
    // (event focus, image quality and grayscale, the display's task window).
    TSL_OBJECTS* objects = nullptr;
    TSL_INBOUND inbound{};
    // Socket handed over by option (-s or -f), -1 when listening.
    int given_socket = -1;
    // Set once the handshake and the logon have succeeded; until then only
    // the start-up exchange is acted on.
    int16_t logged_on = 0;
    // The option named a logon mode that needs a key, and none was found.
    int16_t key_missing = 0;
    // Waits in progress, outermost first: a RETURN is kept only while a
    // wait expects it.
    std::vector<TSL_PENDING_WAIT> waits;
    // Requests sent and not yet answered whose replies are claimed later,
    // oldest first; replies that came before their claim wait here.
    std::deque<TSL_ASKED_REPLY> asked;
    uint64_t next_ask = 1;
    // Requests sent (every packet but the answers and statuses this side
    // owes the display), the last one's type and code, and how many of them
    // the display has carried out for certain: all those sent before a
    // request whose reply came, as it works them in order.
    uint64_t requests_sent = 0, requests_done = 0;
    int16_t last_request_type = 0;
    uint16_t last_request_code = 0;
    // Endpoint hooks pointing back at this connection.
    TSL_ENDPOINT_HOOKS endpoint_hooks{};
    // What image upload and file transfer work through: this connection's
    // endpoint, Send queue, sending and waiting, ids and transfers (the
    // background and incoming ones), with the image settings of the
    // display's OPTIONS copied in as they arrive.
    TSL_TRANSFER_LINK transfer{};
};

// A fresh context with its four queues; null when memory is short. A queue
// that cannot be made stays null (every operation on it then does nothing).
TSL_CONNECTION* tsl_connection_new();
// Releases the context with its queues, the packets and events they hold,
// the local timer records, the argument vector and the log. The socket is
// left alone (tsl_comm_terminate closes it).
void tsl_connection_free(TSL_CONNECTION* connection);

// Points the context's stub link at the context (records, sending, waiting,
// flushing, polling, the code-set loader) and lets window records that go
// away stop their local timers. tsl_connection_new does this.
void tsl_connection_fill_stub_link(TSL_CONNECTION* connection);

// The display's settings the transfer link keeps a copy of (image quality
// and greyscale from OPTIONS, the display's task window id): copied from
// the inbound side whenever they may have changed.
void tsl_connection_sync_transfer(TSL_CONNECTION* connection);

// The connection attached to the application machine's task window, or
// null. Forms of the file-transfer calls that use it:
TSL_CONNECTION* tsl_task_connection();
// 1 when the file was sent (synchronous) or accepted for the background; 0
// without a connection or when the transfer was refused.
int tsl_send_file(const char* path, int text, int synchronous);
// The same, announced to the display under name.
int tsl_send_file_as(const char* path, const char* name, int text, int synchronous);

// Parses the options and fills a new context; null when memory is short.
TSL_CONNECTION* tsl_connection_init(int argc, char** argv);

// The option scanner (single-threaded, like the getopt it stands in for).
void tsl_getopt_reset();
int tsl_getopt(int argc, char** argv, const char* options);
int tsl_optind();
const char* tsl_optarg();

// Environment variables that can hold the application key, so that it need
// not stand on a command line where every user of the machine can read it:
// the key itself, or the name of a file whose first line is the key.
inline constexpr const char* TSL_KEY_ENV = "TESSEL_KEY";
inline constexpr const char* TSL_KEY_FILE_ENV = "TESSEL_KEY_FILE";
