/*
 * Sets up and releases the state of one connection and turns socket failures into log lines or a
 * shutdown. A failed socket call leaves its number in last_error; the error entry point classifies
 * it, and a fatal one is logged, closes the socket and then reaches the owner through its shutdown
 * hook. A socket of -1 is the shared sign that the connection is down, and it stops a second close
 * or a second hook call. Initialisation comes before any other use, and releasing frees the
 * buffers but leaves the socket open.
 */
#include "tessel/core/endpoint.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "tessel/core/crypt_hooks.h"
#include "tessel/core/wsa.h"

// Overwrites the buffer pointers without freeing them, so an endpoint that has been used must be
// released before it is initialised again.
void tsl_endpoint_init(TSL_ENDPOINT* endpoint) {
    std::memset(endpoint, 0, sizeof *endpoint);
    // Descriptor 0 is a valid one, so the zeroing alone would look like an open socket.
    endpoint->socket = -1;
    endpoint->read_latch = 1;
}

TslReadDeadline::TslReadDeadline(TSL_ENDPOINT* endpoint, int64_t deadline_ms)
    : endpoint_(endpoint), before_(endpoint->read_deadline_ms) {
    // 0 stands for no deadline, so any new one replaces it. Otherwise the earlier wins: with 5000
    // set, 8000 changes nothing and 3000 takes over.
    if (!before_ || deadline_ms < before_) endpoint->read_deadline_ms = deadline_ms;
}

TslReadDeadline::~TslReadDeadline() { endpoint_->read_deadline_ms = before_; }

void tsl_endpoint_release(TSL_ENDPOINT* endpoint) {
    if (!endpoint) return;
    std::free(endpoint->receive_buffer);
    endpoint->receive_buffer = nullptr;
    endpoint->read_index = endpoint->fill_index = 0;
    std::free(endpoint->send_buffer);
    endpoint->send_buffer = nullptr;
    std::free(endpoint->open_buffer);
    endpoint->open_buffer = nullptr;
    // With no packets left over, the next encrypted read goes to the socket and not into the freed
    // open buffer.
    endpoint->opened_next = endpoint->opened_end = 0;
    endpoint->opened_left = 0;
}

uint8_t* tsl_endpoint_send_buffer(TSL_ENDPOINT* endpoint) {
    if (!endpoint->send_buffer) endpoint->send_buffer = static_cast<uint8_t*>(std::malloc(TSL_SEND_BUFFER_SIZE));
    return endpoint->send_buffer;
}

int tsl_socket_error(TSL_ENDPOINT* endpoint, int procedure) {
    int code = endpoint->last_error;
    TSL_SOCKET_OUTCOME outcome = tsl_socket_error_outcome(procedure, code);
    if (outcome == TSL_SOCKET_FATAL)
        tsl_fatal_error(endpoint, procedure, code);
    else if (outcome == TSL_SOCKET_REPORTED)
        tsl_report_error(endpoint, procedure, code);
    return outcome;
}

namespace {
void shut_down(TSL_ENDPOINT* endpoint) {
    if (endpoint->socket < 0) return;  // already down: nothing more to shut
    // Closing sets the socket to -1 before the hook runs, so a fatal error raised inside the hook
    // stops at the check above.
    tsl_close_socket(endpoint);
    if (endpoint->hooks && endpoint->hooks->shutdown) endpoint->hooks->shutdown(endpoint->hooks->context, endpoint);
}
}  // namespace

namespace {
// The numbered line says what Windows Sockets would; this one what it means.
void log_error_words(TSL_ENDPOINT* endpoint, int procedure, int error) {
    tsl_log_socket_error(endpoint->log, "That is: %s, while %s.", tsl_socket_error_words(error),
                         tsl_socket_procedure_words(procedure));
}
}  // namespace

void tsl_fatal_error(TSL_ENDPOINT* endpoint, int procedure, int error) {
    tsl_log_socket_error(endpoint->log, "FATAL Error %d occured in procedure %d -- Shutting down.", error, procedure);
    log_error_words(endpoint, procedure, error);
    shut_down(endpoint);
}

void tsl_peer_closed(TSL_ENDPOINT* endpoint) {
    tsl_log(endpoint->log, "The other side closed the connection -- Shutting down.");
    shut_down(endpoint);
}

void tsl_report_error(TSL_ENDPOINT* endpoint, int procedure, int error) {
    tsl_log_socket_error(endpoint->log, "ERROR %d occured in procedure %d.", error, procedure);
    log_error_words(endpoint, procedure, error);
}

int tsl_winsock_init(TSL_ENDPOINT*) { return 1; }

// Unlike a fatal error, this does not call the owner's shutdown hook.
void tsl_comm_terminate(TSL_ENDPOINT* endpoint) {
    tsl_close_socket(endpoint);
    tsl_log(endpoint->log, "Terminating Communications");
    tsl_crypt_terminate();
}

void tsl_close_socket(TSL_ENDPOINT* endpoint) {
    if (endpoint->socket < 0) return;
    tsl_log(endpoint->log, "Closing socket.");
    ::close(endpoint->socket);
    // The system may hand the closed number out again, so keeping it could close somebody else's
    // descriptor later.
    endpoint->socket = -1;
}

void tsl_endpoint_process_pending_events(TSL_ENDPOINT* endpoint) {
    if (endpoint->hooks && endpoint->hooks->process_pending_events)
        endpoint->hooks->process_pending_events(endpoint->hooks->context);
}

void tsl_endpoint_read_light(TSL_ENDPOINT* endpoint, int on) {
    if (endpoint->hooks && endpoint->hooks->read_light) endpoint->hooks->read_light(endpoint->hooks->context, on);
}

void tsl_endpoint_write_light(TSL_ENDPOINT* endpoint, int on) {
    if (endpoint->hooks && endpoint->hooks->write_light) endpoint->hooks->write_light(endpoint->hooks->context, on);
}

void tsl_endpoint_status_text(TSL_ENDPOINT* endpoint, const char* text) {
    if (endpoint->hooks && endpoint->hooks->status_text) endpoint->hooks->status_text(endpoint->hooks->context, text);
}
