/*
 * Turns Linux errno values into Windows Sockets numbers, decides what such an error does to the
 * connection and puts it into words. A failed call's errno goes through the mapping first, since
 * the classification and the wording switch on the mapped numbers. The functions keep no state.
 */
#include "tessel/core/wsa.h"

#include <cerrno>

int tsl_wsa_from_errno(int err) {
    switch (err) {
        case EINTR: return WSAEINTR;
        case EBADF: return WSAEBADF;
        case EACCES: return WSAEACCES;
        case EFAULT: return WSAEFAULT;
        case EINVAL: return WSAEINVAL;
        case EMFILE: return WSAEMFILE;
        case EAGAIN: return WSAEWOULDBLOCK;
#if EWOULDBLOCK != EAGAIN
        // Compiled only where the two values differ; where they are equal, as on Linux, a second
        // case with the same value would be an error.
        case EWOULDBLOCK: return WSAEWOULDBLOCK;
#endif
        case EINPROGRESS: return WSAEINPROGRESS;
        case EALREADY: return WSAEALREADY;
        case ENOTSOCK: return WSAENOTSOCK;
        case EDESTADDRREQ: return WSAEDESTADDRREQ;
        case EMSGSIZE: return WSAEMSGSIZE;
        case EPROTOTYPE: return WSAEPROTOTYPE;
        case ENOPROTOOPT: return WSAENOPROTOOPT;
        case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
        case EOPNOTSUPP: return WSAEOPNOTSUPP;
        case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
        case EADDRINUSE: return WSAEADDRINUSE;
        case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
        case ENETDOWN: return WSAENETDOWN;
        case ENETUNREACH: return WSAENETUNREACH;
        case ENETRESET: return WSAENETRESET;
        case ECONNABORTED: return WSAECONNABORTED;
        // Writing to a socket whose peer has gone: Windows reports a reset.
        case EPIPE:
        case ECONNRESET: return WSAECONNRESET;
        case ENOBUFS: return WSAENOBUFS;
        case EISCONN: return WSAEISCONN;
        case ENOTCONN: return WSAENOTCONN;
        case ESHUTDOWN: return WSAESHUTDOWN;
        case ETIMEDOUT: return WSAETIMEDOUT;
        case ECONNREFUSED: return WSAECONNREFUSED;
        case EHOSTDOWN: return WSAEHOSTDOWN;
        case EHOSTUNREACH: return WSAEHOSTUNREACH;
        default: return WSASYSCALLFAILURE;
    }
}

// The code is looked at before the procedure, so a lost connection is fatal whichever call met it:
// WSAECONNRESET is fatal even with TSL_PROC_REPORTED, while WSAETIMEDOUT there is only reported.
TSL_SOCKET_OUTCOME tsl_socket_error_outcome(int procedure, int code) {
    switch (code) {
        case WSAENOTSOCK:
        case WSAENETDOWN:
        case WSAENETUNREACH:
        case WSAENETRESET:
        case WSAECONNABORTED:
        case WSAECONNRESET:
        case WSAENOTCONN:
        case WSAESHUTDOWN:
        case WSAECONNREFUSED:
        case WSAEHOSTDOWN:
        case WSAEHOSTUNREACH:
        case WSANOTINITIALISED: return TSL_SOCKET_FATAL;
        default: break;
    }
    switch (procedure) {
        // A receive that finds nothing (10035) is no error; other codes, an interrupted call
        // (10004) among them, end the connection.
        case TSL_PROC_RECV: return code == WSAEWOULDBLOCK ? TSL_SOCKET_IGNORED : TSL_SOCKET_FATAL;
        // A full socket is not excused here: WSAEWOULDBLOCK classified for a send is fatal, so a
        // sender that means to wait must do so before classifying.
        case TSL_PROC_SEND: return code == WSAEINVAL ? TSL_SOCKET_REPORTED : TSL_SOCKET_FATAL;
        case TSL_PROC_REPORTED: return TSL_SOCKET_REPORTED;
        default: return TSL_SOCKET_FATAL;
    }
}

// The result is a string literal: never null, valid for the whole run and not to be freed.
const char* tsl_socket_error_words(int code) {
    switch (code) {
        case WSAECONNRESET: return "the other side reset the connection: it ended without closing it";
        case WSAECONNABORTED: return "the connection was broken off on this machine";
        case WSAETIMEDOUT: return "the other side did not answer in time";
        case WSAENOTCONN:
        case WSAESHUTDOWN: return "the connection was already closed";
        case WSAECONNREFUSED: return "the other side refused the connection";
        case WSAENETDOWN:
        case WSAENETUNREACH:
        case WSAENETRESET:
        case WSAEHOSTDOWN:
        case WSAEHOSTUNREACH: return "the network to the other side failed";
        case WSAENOTSOCK:
        case WSAEBADF: return "there was no socket";
        case WSAEINVAL: return "the socket call was given a value it refuses";
        case WSAENOBUFS: return "this machine had no room for the data";
        case WSANOTINITIALISED: return "the sockets were not set up";
        case TSL_ERROR_PEER_GONE: return "the other side closed the connection";
        case TSL_ERROR_FRAME_TOO_LARGE: return "a packet was too large to send";
        default: return "a socket call failed";
    }
}

// TSL_PROC_REPORTED has no words of its own and gets the default.
const char* tsl_socket_procedure_words(int procedure) {
    switch (procedure) {
        case TSL_PROC_IOCTL: return "asking how many bytes wait";
        case TSL_PROC_RECV: return "receiving a packet";
        case TSL_PROC_SELECT: return "waiting on the socket";
        case TSL_PROC_SEND: return "sending";
        default: return "using the socket";
    }
}
