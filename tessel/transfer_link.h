// What image upload, file transfer and user packets need of a connection:
// its endpoint and Send queue, the way every packet is sent (log, then
// batch or write) and the way a reply is awaited (flush, read, dispatch
// until the RETURN is on top of the Return stack), the JPEG settings from
// the display's OPTIONS, the display's task window id and the handle table.
// The connection context fills one of these for itself; tests fill one with
// a scripted peer.
#pragma once

#include <cstdint>

#include "tessel/core/endpoint.h"
#include "tessel/core/handles.h"
#include "tessel/core/packet.h"
#include "tessel/core/queue.h"

struct TSL_FILE_TRANSFERS;

struct TSL_TRANSFER_LINK {
    TSL_ENDPOINT* endpoint;
    TSL_QUEUE* send_queue;
    // Logs and sends the packet (batched behind earlier requests or written
    // at once); the packet belongs to the connection from then on.
    void (*send)(TSL_TRANSFER_LINK* link, TSL_PACKET* packet);
    // The awaited packet, dispatching other traffic meanwhile (events of the
    // types in mask); null once the connection is gone. The caller frees it.
    TSL_PACKET* (*wait)(TSL_TRANSFER_LINK* link, int16_t type, uint16_t code, uint32_t mask);
    // The same wait for an answer the display's person gives (a file he
    // picks); null: wait.
    TSL_PACKET* (*wait_for_person)(TSL_TRANSFER_LINK* link, int16_t type, uint16_t code, uint32_t mask);
    void* context;  // the connection behind the link

    int32_t image_quality;  // JPEG quality in percent (75 at start)
    int16_t grayscale;      // 1: images travel in grey

    uint32_t display_task_window;  // id of the display's task window record
    TslHandleTable* handles;       // the connection's ids (file transfers are TSL_ID_FILE)
    TSL_FILE_TRANSFERS* files;     // outgoing and incoming transfers
};
