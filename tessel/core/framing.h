// The three frame formats that carry packets over the connection, and the
// packet-level reads and writes of an endpoint.
//
//   full       u32 magic, u16 type, u16 code, u16 length n, u16 read position,
//              4 unused bytes (sent as 0), n payload bytes
//   compact    u8 type, u16 code, u16 length n, n payload bytes
//   encrypted  u32 magic, u16 body length m, m bytes enciphered in place:
//              u32 magic, u16 type, u16 code, u16 n, payload, zero padding,
//              where m = calc_encrypted_size(n + 10)
//   encrypted, several packets in one frame (sent only to a peer whose
//              handshake said it opens them; read from any peer):
//              u32 magic, u16 body length m, m bytes enciphered in place:
//              u32 batch magic, u16 count k (not 0), then k records of
//              u16 type, u16 code, u16 n, n payload bytes; zero padding,
//              where m = calc_encrypted_size(the bytes before the padding)
//              exactly. One nonce seals the frame, whatever its count; a
//              frame whose records do not fill it so is refused whole,
//              before any of its packets is handed out.
//
// All numbers big-endian. Which format an endpoint speaks is its encryption
// flag (1: encrypted), else its compact flag (1: compact), else full.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tessel/core/endpoint.h"
#include "tessel/core/packet.h"
#include "tessel/core/queue.h"

inline constexpr uint32_t TSL_BATCH_MAX = 32750;  // largest single send of a batch
// The first word of an opened frame that carries several packets.
inline constexpr uint32_t TSL_BATCH_MAGIC = 0x01565A42u;
inline constexpr uint16_t TSL_DISCARD_MAX_ENCRYPTED = 256;

// The next whole packet if bytes are waiting, else null after polling at
// most 25 ms. Null also when the endpoint is busy or has no socket. Whatever
// the peer sends cannot end the process: a frame that cannot be read or one
// with a wrong magic ends the connection (fatal error, the owner's shutdown
// hook) and yields null.
TSL_PACKET* tsl_read_packet(TSL_ENDPOINT* endpoint);

// One frame of a format. Null when the frame could not be read; a wrong
// magic yields a packet of type 127 with no payload, after the bytes that
// were waiting have been discarded. An encrypted frame of several packets
// yields its first; the next reads hand out the rest before reading on.
TSL_PACKET* tsl_read_full_packet(TSL_ENDPOINT* endpoint);
TSL_PACKET* tsl_read_compact_packet(TSL_ENDPOINT* endpoint);
TSL_PACKET* tsl_read_encrypted_packet(TSL_ENDPOINT* endpoint);

// Encrypted body size m of a packet.
int32_t tsl_encrypted_size(const TSL_PACKET* packet);
// A newly allocated, enciphered body of *size_out bytes (release with
// free); null when memory is short or the cipher's size cannot be framed.
// Without an endpoint there is no count of frames: a cipher that takes
// nonces seals it under the zero nonce, which tsl_decrypt_packet opens.
// Connections seal through tsl_build_frame, never through this form.
uint8_t* tsl_encrypt_packet(const TSL_PACKET* packet, int32_t* size_out);
// Deciphers body (m bytes) in place and fills packet's header and payload
// from it; a wrong magic gives type 127. 0 when m is too small to be a body
// or memory is short.
int tsl_decrypt_packet(uint8_t* body, int32_t m, TSL_PACKET* packet);

// Frame size of a packet in the endpoint's format.
uint32_t tsl_frame_size(const TSL_ENDPOINT* endpoint, const TSL_PACKET* packet);
// Writes the packet's frame in the endpoint's format to out (room bytes).
// Returns the bytes written; 0 when it does not fit or cannot be enciphered.
// An encrypted frame takes the endpoint's next nonce: every frame built
// must be sent, in the order built.
uint32_t tsl_build_frame(TSL_ENDPOINT* endpoint, const TSL_PACKET* packet, uint8_t* out, uint32_t room);

// Frames and sends one packet. 1: sent and released. 0: not sent, and the
// caller still owns the packet.
int tsl_write_packet(TSL_ENDPOINT* endpoint, TSL_PACKET* packet);
// Sends every queued packet in batches of at most TSL_BATCH_MAX bytes,
// releasing each once it is in a batch. Encrypted, to a peer that opens
// them, the packets of a batch share sealed frames. 1 on success; 0 when
// refused (busy, no socket: the packets stay queued) or failed.
int tsl_write_queued_packets(TSL_ENDPOINT* endpoint, TSL_QUEUE* queue);
