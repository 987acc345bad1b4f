// The input/output state of one connection: socket, busy flag, framing,
// logon identity, and the receive buffer every socket read goes through.
// The buffer and the read latch belong to the endpoint, so two endpoints
// (the application and a test peer) can live in one process.
#pragma once

#include <cstdint>

#include "tessel/core/log.h"

struct TSL_ENDPOINT;
struct pollfd;

// What the side that owns an endpoint lets the core call back. Every
// member may be null.
struct TSL_ENDPOINT_HOOKS {
    // Lets the user interface handle pending events during a long wait.
    // It may re-enter the core; the busy flag refuses nested reads and writes.
    void (*process_pending_events)(void* context);
    // The status window's read and write lights, and its text.
    void (*read_light)(void* context, int on);
    void (*write_light)(void* context, int on);
    void (*status_text)(void* context, const char* text);
    // Called after a fatal socket error has closed the socket: the owner
    // takes the connection down (detaches it, destroys the application).
    void (*shutdown)(void* context, TSL_ENDPOINT* endpoint);
    // What else ends a read's wait for the next packet: the owner's other
    // descriptors (up to room of them, written into fds; the count is
    // returned) and the time its own work falls due, lowering *wait_ms (0:
    // it has work now). A read that finds no packet returns at once when
    // one of them is ready, and the owner's loop handles it, so a request
    // that comes on another socket is served without waiting out the poll.
    // The socket itself is always waited on.
    int (*wake_sources)(void* context, struct pollfd* fds, int room, int64_t* wait_ms);
    void* context;
};

inline constexpr uint32_t TSL_RECEIVE_BUFFER_SIZE = 655370;
// Room for the largest frame of any format (65535 payload bytes and a
// header), so every write builds its frame in one buffer kept with the endpoint.
inline constexpr uint32_t TSL_SEND_BUFFER_SIZE = 65535 + 16;
inline constexpr uint32_t TSL_RECEIVE_FILL_LIMIT = 655359;  // a receive asks for at most this minus the fill index

struct TSL_ENDPOINT {
    TSL_LOG* log;           // null when logging is off
    int socket;             // -1 when there is none
    int16_t busy;           // a read or a write is in progress (either direction)
    char key[256];          // logon key or password, NUL in the last byte
    int32_t encryption;     // 1: encrypted framing both ways
    int32_t compact;        // 1: compact framing (when not encrypted)
    char user_name[80];     // logon user name

    const TSL_ENDPOINT_HOOKS* hooks;
    int last_error;         // Windows Sockets number of the last failed socket call
    int read_latch;         // the previous poll found data (initially set)
    uint8_t* receive_buffer;  // allocated on first use
    uint32_t read_index;
    uint32_t fill_index;
    // Set while the logon runs: an encrypted frame that fails
    // authentication then means the peer holds another key, and the
    // attempt fails instead of the connection ending.
    int16_t logon;
    // The last encrypted frame read failed authentication.
    int16_t auth_failed;
    // Non-zero: writes do not block, and a write still waiting for room at
    // this time on the clock gives up (the last flush of an orderly close,
    // which a display that has stopped reading must not hold up forever).
    int64_t write_deadline_ms;
    uint8_t* send_buffer;     // TSL_SEND_BUFFER_SIZE bytes, allocated on first send
    // Non-zero: every read, inside a frame too, gives up at this time on the
    // clock and ends the connection (WSAETIMEDOUT, procedure 22). Set while
    // the handshake, the logon and the STARTUP wait run, so that a peer
    // sending a byte now and then cannot hold a connection past their limits.
    int64_t read_deadline_ms;
    // The encrypted framing's nonces (see crypt_hooks.h): a prefix per
    // direction for the connection, and the frames sealed and opened so far.
    uint8_t send_nonce_prefix[16];
    uint8_t receive_nonce_prefix[16];
    uint64_t send_count;
    uint64_t receive_count;
    // The frame ciphers this end offers in the handshake (TSL_CIPHER_*);
    // 0: those this machine has.
    uint8_t ciphers;
    // Bytes the socket took and gave since the endpoint began (a peek
    // counts nothing): a test's idle barrier compares one end's written
    // with the other end's read, since an answer given on another socket
    // can overtake the bytes written before it.
    uint64_t bytes_written;
    uint64_t bytes_read;
    // 1: the peer opens encrypted frames that carry several packets (the
    // handshake says so when both ends do), so queued packets are sealed
    // together, under one nonce, instead of one frame each.
    int16_t batch_frames;
    // Where encrypted frames are opened (65535 bytes, allocated on the first
    // one). A frame of several packets stays here while its packets are
    // handed out, one a read, before the socket is read again.
    uint8_t* open_buffer;
    uint32_t opened_next;  // the next packet's record in open_buffer
    uint32_t opened_end;   // where the frame's records end
    uint16_t opened_left;  // packets of the frame not yet handed out
    // Bytes on the wire of the last packet read: its frame's; of a packet
    // that shared a frame, its own record's (the first also the frame's
    // header and padding), so that the packets of a frame add up to it.
    uint32_t last_packet_bytes;
};

// Sets the endpoint's read deadline for as long as it lives (an earlier
// deadline already set stays), and restores the one before.
class TslReadDeadline {
public:
    TslReadDeadline(TSL_ENDPOINT* endpoint, int64_t deadline_ms);
    ~TslReadDeadline();
    TslReadDeadline(const TslReadDeadline&) = delete;
    TslReadDeadline& operator=(const TslReadDeadline&) = delete;

private:
    TSL_ENDPOINT* endpoint_;
    int64_t before_;
};

// Sets every field to its starting value: no socket, no log, no hooks.
void tsl_endpoint_init(TSL_ENDPOINT* endpoint);
// Releases the receive and send buffers. The socket is left alone (tsl_comm_terminate closes it).
void tsl_endpoint_release(TSL_ENDPOINT* endpoint);
// The endpoint's send buffer (TSL_SEND_BUFFER_SIZE bytes); null when memory is short.
uint8_t* tsl_endpoint_send_buffer(TSL_ENDPOINT* endpoint);

// Classifies endpoint->last_error for the procedure (see wsa.h) and acts
// on it: fatal errors shut the connection down, reported ones are logged.
// Returns the outcome.
int tsl_socket_error(TSL_ENDPOINT* endpoint, int procedure);
// Logs "FATAL Error %d occured in procedure %d -- Shutting down.", closes
// the socket and calls the owner's shutdown hook. A second fatal error on
// an endpoint whose socket is already closed only logs.
void tsl_fatal_error(TSL_ENDPOINT* endpoint, int procedure, int error);
// The peer closed the connection between two frames: the normal end of a
// session. Logged as such (not as a fatal error) and shut down as a fatal
// error is.
void tsl_peer_closed(TSL_ENDPOINT* endpoint);
// Logs "ERROR %d occured in procedure %d." and changes nothing else.
void tsl_report_error(TSL_ENDPOINT* endpoint, int procedure, int error);

// Start-up and clean-up of the socket layer (nothing to start on Linux).
int tsl_winsock_init(TSL_ENDPOINT* endpoint);
// Closes the socket, logs "Terminating Communications", ends the cipher.
void tsl_comm_terminate(TSL_ENDPOINT* endpoint);
// Closes the socket if there is one ("Closing socket.") and sets it to -1.
void tsl_close_socket(TSL_ENDPOINT* endpoint);

// Hook wrappers (no-ops without hooks).
void tsl_endpoint_process_pending_events(TSL_ENDPOINT* endpoint);
void tsl_endpoint_read_light(TSL_ENDPOINT* endpoint, int on);
void tsl_endpoint_write_light(TSL_ENDPOINT* endpoint, int on);
void tsl_endpoint_status_text(TSL_ENDPOINT* endpoint, const char* text);
