// The application side's start-up and shutdown: the task window's handler,
// the error handler, listening and accepting, and the three ways a
// connection ends (the display closes it, a fatal socket error, command
// 32009), besides the task window's E_DESTROY.
#pragma once

#include "platform/xvt/xvt.h"
#include "tessel/connection.h"
#include "tessel/records.h"  // tsl_get_connection, tsl_set_connection

inline constexpr MENU_TAG TSL_CMD_QUIT = 32009;
inline constexpr int TSL_DEFAULT_PORT = 508;
inline constexpr const char* TSL_SERVICE_NAME = "xvttp";
inline constexpr const char* TSL_PORT_ENV = "TESSEL_PORT";
inline constexpr long TSL_FILE_PUMP_MS = 200;
inline constexpr int64_t TSL_ACCEPT_POLL_MS = 500;

// Installs the error handler and the task window's handler, then runs the
// whole start-up inside the task window's E_CREATE; returns that handler's
// result once the application entry has returned. A start-up that fails
// ends only the remote application instance.
long tsl_host_start(int argc, char** argv);
long tsl_host_task_handler(WINDOW window, EVENT* event);
BOOLEAN tsl_host_error_handler(XVT_ERRMSG err, long data);
// E_COMMAND of the task window: 32009 closes the socket and ends the
// remote application instance (the connection stays attached).
//
// Neither this nor a shutdown ends the application machine's event loop:
// that loop is the host program's, which goes on. The connection of an
// instance that has ended is released once the application entry has
// returned (every wait on it has unwound by then), or at the task window's
// E_DESTROY when the host program ends first.
void tsl_host_quit(TSL_CONNECTION* connection, MENU_TAG tag, BOOLEAN shift, BOOLEAN control);
// After a fatal socket error (the socket is already closed): detaches the
// connection and ends the remote application instance.
void tsl_host_shutdown(TSL_ENDPOINT* endpoint);
void tsl_process_pending_events();

// Listens (or takes the socket given by option), accepts, waits for the
// display's STARTUP, runs the handshake and starts the application.
// 1 on success, 0 on failure.
int tsl_make_connection(TSL_CONNECTION* connection);
// The port to listen on: TESSEL_PORT, else the "xvttp" service, else 508.
int tsl_listen_port(TSL_LOG* log);

// Handshake and logon with the display, run once the connection stands
// (after the STARTUP packet when one is awaited). 1 on success.
int InitializeConnection(TSL_CONNECTION* connection, int mode, const char* key, const char* program_name);

// Forgets the process-wide start-up state (tests run several start-ups in
// one process).
void tsl_host_reset_for_test();
