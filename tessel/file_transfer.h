// File transfer over FILE packets (type 6), both ways.
//
//   code 0 open   long size, string path, short synchronous, short 1, short text
//   code 1 data   long handle, then a string (text mode) or a block
//   code 2 close  long handle
//   code 3 ask    string: asks the receiver for a file name
//
// The receiver of an open or an ask answers RETURN 412. Outgoing files go
// at once (1023-byte chunks) or in the background (499-byte chunks per
// 200 ms tick, throttled to the socket's send buffer). Incoming files are
// taken only while the application has asked for one, and only into the
// incoming folder under their base name, never over an existing file and
// never beyond the size they announced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tessel/transfer_link.h"

inline constexpr uint16_t TSL_FILE_OPEN = 0;
inline constexpr uint16_t TSL_FILE_DATA = 1;
inline constexpr uint16_t TSL_FILE_CLOSE = 2;
inline constexpr uint16_t TSL_FILE_ASK = 3;
inline constexpr uint16_t TSL_FILE_REPLY_CODE = 412;  // "File Transfer"

inline constexpr int TSL_FILE_TRANSFERS_MAX = 20;
inline constexpr size_t TSL_FILE_SYNC_CHUNK = 1023;
inline constexpr size_t TSL_FILE_PUMP_CHUNK = 499;

struct TSL_FILE_OUT {
    FILE* file;
    int32_t handle;  // the display's
    int16_t text;
};

struct TSL_FILE_IN {
    FILE* file;
    int32_t size;     // announced
    int32_t written;
    int16_t text;
    std::string path;  // where it lands (removed if the transfer breaks off)
};

struct TSL_FILE_TRANSFERS {
    TSL_FILE_OUT* out[TSL_FILE_TRANSFERS_MAX];
    int32_t out_count;
    // Open incoming transfers by the id issued for each.
    std::vector<std::pair<uint32_t, TSL_FILE_IN*>> in;
    // Files from the display land here (made when the first one comes).
    std::string incoming_folder;
    // Above 0 while the application waits for a file it asked for.
    int asking;
};

TSL_FILE_TRANSFERS* tsl_file_transfers_new(const char* incoming_folder);
// Closes whatever is still open; incoming files not finished are removed.
void tsl_file_transfers_free(TSL_FILE_TRANSFERS* files, TslHandleTable* handles);

// 1 when the file was sent (synchronous) or accepted for the background
// (asynchronous); 0 otherwise, and then nothing more is sent.
int tsl_send_file(TSL_TRANSFER_LINK* link, const char* path, int text, int synchronous);
int tsl_file_send_packets(TSL_TRANSFER_LINK* link, const char* path, int text, int synchronous);
// The same, with the file read from path and announced to the receiver
// under name (null: path), so that a private folder's path stays on this
// machine.
int tsl_file_send_packets(TSL_TRANSFER_LINK* link, const char* path, const char* name, int text, int synchronous);
// One tick of background sending (the 200 ms file-pump timer).
void tsl_file_pump(TSL_TRANSFER_LINK* link);
// A FILE packet from the display; returns the reply to send, or null. The
// caller sends the reply and releases the packet.
TSL_PACKET* tsl_handle_file_packet(TSL_TRANSFER_LINK* link, TSL_PACKET* packet);
// Asks the display for a file name (code 3) and waits for the answer, which
// is copied into buffer (cut to size). Files the display sends meanwhile
// are accepted. Returns buffer, or null when no answer came.
char* tsl_request_file(TSL_TRANSFER_LINK* link, char* buffer, size_t size, int text, int synchronous);

// The name an incoming file may take: the last component of what the
// display sent (after any '/', '\\' or ':'); empty when that is empty, "."
// or "..".
std::string tsl_file_incoming_name(const char* path);
