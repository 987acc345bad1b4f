// Socket error numbers. The log lines and the error table speak the
// Windows Sockets numbers, so Linux errno values are mapped onto them.
#pragma once

enum : int {
    WSAEINTR = 10004,
    WSAEBADF = 10009,
    WSAEACCES = 10013,
    WSAEFAULT = 10014,
    WSAEINVAL = 10022,
    WSAEMFILE = 10024,
    WSAEWOULDBLOCK = 10035,
    WSAEINPROGRESS = 10036,
    WSAEALREADY = 10037,
    WSAENOTSOCK = 10038,
    WSAEDESTADDRREQ = 10039,
    WSAEMSGSIZE = 10040,
    WSAEPROTOTYPE = 10041,
    WSAENOPROTOOPT = 10042,
    WSAEPROTONOSUPPORT = 10043,
    WSAEOPNOTSUPP = 10045,
    WSAEAFNOSUPPORT = 10047,
    WSAEADDRINUSE = 10048,
    WSAEADDRNOTAVAIL = 10049,
    WSAENETDOWN = 10050,
    WSAENETUNREACH = 10051,
    WSAENETRESET = 10052,
    WSAECONNABORTED = 10053,
    WSAECONNRESET = 10054,
    WSAENOBUFS = 10055,
    WSAEISCONN = 10056,
    WSAENOTCONN = 10057,
    WSAESHUTDOWN = 10058,
    WSAETIMEDOUT = 10060,
    WSAECONNREFUSED = 10061,
    WSAEHOSTDOWN = 10064,
    WSAEHOSTUNREACH = 10065,
    WSANOTINITIALISED = 10093,
    WSASYSCALLFAILURE = 10107,
};

// Errors raised directly, without a socket call behind them.
enum : int {
    TSL_ERROR_PEER_GONE = 99999,   // with procedure 24: the peer has closed the connection
    TSL_ERROR_FRAME_TOO_LARGE = 9998,  // with procedure 25: a packet too large for a batch
};

// Procedure numbers: the socket operation that failed.
enum : int {
    TSL_PROC_IOCTL = 18,   // asking how many bytes are waiting
    TSL_PROC_RECV = 22,    // receiving bytes of a frame
    TSL_PROC_SELECT = 24,  // waiting for readability or writability
    TSL_PROC_SEND = 25,    // sending
    TSL_PROC_REPORTED = 27,
};

// What a socket error leads to.
enum TSL_SOCKET_OUTCOME : int {
    TSL_SOCKET_IGNORED = 0,   // the operation counts as having moved no bytes
    TSL_SOCKET_REPORTED = 1,  // logged; the connection stays
    TSL_SOCKET_FATAL = 2,     // logged; the connection is shut down
};

// The Windows Sockets number for a Linux errno value. Values without a
// counterpart become WSASYSCALLFAILURE, which is fatal wherever it occurs.
int tsl_wsa_from_errno(int err);

// Classification of an error code by the procedure that met it.
TSL_SOCKET_OUTCOME tsl_socket_error_outcome(int procedure, int code);

// A socket error and the operation that met it in our own words, for the
// log line that follows the numbered one: the numbers are Windows
// Sockets', which a reader on Linux need not know.
const char* tsl_socket_error_words(int code);
const char* tsl_socket_procedure_words(int procedure);
