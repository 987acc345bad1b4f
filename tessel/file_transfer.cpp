/*
 * Copies files in both directions between this side and the display, as FILE packets that open,
 * fill and close a transfer. To send, the file's size and name are announced and the display
 * answers with a handle; a synchronous send then writes every chunk before returning, while any
 * other is parked in the out array for tsl_file_pump to feed into the Send queue bit by bit.
 * Incoming packets go through tsl_handle_file_packet, which opens a file only while
 * tsl_request_file is waiting for its answer. Both directions share the TSL_FILE_TRANSFERS behind
 * the link, which owns the open files and their records.
 */
#include "tessel/file_transfer.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "tessel/core/framing.h"
#include "tessel/core/log.h"

namespace {

TSL_LOG* log_of(TSL_TRANSFER_LINK* link) { return link && link->endpoint ? link->endpoint->log : nullptr; }

// FILE code 1: the handle and a chunk, as a string in text mode (it ends at
// the chunk's first NUL) or as a block.
TSL_PACKET* data_packet(int32_t handle, char* chunk, size_t n, int16_t text) {
    TSL_PACKET* p = tsl_packet_new(FILE_PACKET, TSL_FILE_DATA);
    if (!p) return nullptr;
    tsl_packet_put_long(p, handle);
    if (text) {
        // The terminator goes just past the data, so the caller's buffer needs one byte more than
        // the chunk; both senders size theirs that way.
        chunk[n] = 0;
        tsl_packet_put_string(p, chunk);
    } else {
        tsl_packet_put_bytes(p, chunk, int16_t(n));
    }
    return p;
}

TSL_PACKET* close_packet(int32_t handle) {
    TSL_PACKET* p = tsl_packet_new(FILE_PACKET, TSL_FILE_CLOSE);
    if (p) tsl_packet_put_long(p, handle);
    return p;
}

// Writes at once; on failure the packet is released here and 0 returned.
int write_now(TSL_TRANSFER_LINK* link, TSL_PACKET* p) {
    if (!p) return 0;
    if (tsl_write_packet(link->endpoint, p)) return 1;
    tsl_packet_free(p);
    return 0;
}

TSL_FILE_IN* find_in(TSL_TRANSFER_LINK* link, uint32_t id) {
    if (!link->handles) return nullptr;
    // The cast holds because this code issues TSL_ID_FILE ids for TSL_FILE_IN records only.
    return static_cast<TSL_FILE_IN*>(link->handles->resolve(id, TSL_ID_FILE));
}

// Ends an incoming transfer, keeping or removing what was written. The entry and the id go before
// the record is deleted, so no later packet can reach freed memory; an id that is not listed does
// nothing.
void drop_in(TSL_TRANSFER_LINK* link, uint32_t id, bool remove_file) {
    TSL_FILE_TRANSFERS* files = link->files;
    auto it = std::find_if(files->in.begin(), files->in.end(), [id](const auto& e) { return e.first == id; });
    if (it == files->in.end()) return;
    TSL_FILE_IN* rec = it->second;
    files->in.erase(it);
    link->handles->release(id);
    // Null when close_incoming has already closed the file itself.
    if (rec->file) std::fclose(rec->file);
    if (remove_file) std::filesystem::remove(rec->path);
    delete rec;
}

TSL_PACKET* reply_412() { return tsl_packet_new(RETURN_PACKET, TSL_FILE_REPLY_CODE); }

// Code 0 from the display: opens the file in the incoming folder. Handle 0
// refuses it.
uint32_t open_incoming(TSL_TRANSFER_LINK* link, TSL_PACKET* packet) {
    // The reads must keep the order in which the fields were put: size, name, synchronous flag, a
    // flag saying that a text flag follows, and then that flag. They are all judged by the single
    // test for a bad packet below.
    int32_t size = tsl_packet_get_long(packet);
    char path[257];
    const char* got = tsl_packet_get_string(packet, path, sizeof path);
    tsl_packet_get_short(packet);  // synchronous flag: the data comes the same way either way
    int16_t has_text = tsl_packet_get_short(packet);
    int16_t text = has_text ? tsl_packet_get_short(packet) : 0;
    TSL_LOG* log = log_of(link);
    if (tsl_packet_is_bad(packet) || !got || size < 0) {
        tsl_log_error(log, "file from display refused: malformed open");
        return 0;
    }
    TSL_FILE_TRANSFERS* files = link->files;
    // asking is above zero only while tsl_request_file waits, so the display cannot place a file
    // here unasked.
    if (!files || !link->handles || files->asking <= 0) {
        tsl_log_error(log, "file from display refused: none was asked for");
        return 0;
    }
    if (files->in.size() >= size_t(TSL_FILE_TRANSFERS_MAX)) {
        // Each open transfer holds a descriptor and a file: a display that
        // opens without end would exhaust both.
        tsl_log_error(log, "file from display refused: %d transfers already open", int(files->in.size()));
        return 0;
    }
    // Only the last part of the display's path is used, so the file lands directly in the incoming
    // folder wherever it came from.
    std::string name = tsl_file_incoming_name(path);
    if (name.empty()) {
        tsl_log_error(log, "file from display refused: no usable name in \"%s\"", tsl_log_printable(path, std::strlen(path)).c_str());
        return 0;
    }
    std::error_code ec;
    // The error is not looked at here; a folder that could not be made shows itself when the open
    // below fails.
    std::filesystem::create_directories(files->incoming_folder, ec);
    std::string target = (std::filesystem::path(files->incoming_folder) / name).string();
    // O_EXCL: never over a file that is already there.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f) {
        // The descriptor is still ours when only fdopen failed, and would leak without this.
        if (fd >= 0) ::close(fd);
        tsl_log_error(log, "file from display refused: cannot create %s", target.c_str());
        return 0;
    }
    auto* rec = new TSL_FILE_IN{f, size, 0, text, target};
    uint32_t id = link->handles->issue(TSL_ID_FILE, rec);
    // Without an id no data or close packet could name the transfer, so the new file is closed and
    // removed again.
    if (id == 0) {
        std::fclose(f);
        std::filesystem::remove(target);
        delete rec;
        return 0;
    }
    files->in.emplace_back(id, rec);
    return id;
}

// Appends one chunk. A handle that names no open transfer is passed over in silence, which also
// covers chunks still on their way after a transfer was broken off.
void data_incoming(TSL_TRANSFER_LINK* link, TSL_PACKET* packet) {
    uint32_t id = uint32_t(tsl_packet_get_long(packet));
    TSL_FILE_IN* rec = tsl_packet_is_bad(packet) ? nullptr : find_in(link, id);
    if (!rec) return;
    const void* data = nullptr;
    size_t n = 0;
    if (rec->text) {
        // Points into the packet, so the text is good only as long as the packet is.
        const char* s = tsl_packet_get_string_in_place(packet);
        data = s;
        n = s ? std::strlen(s) : 0;
    } else {
        int32_t len = 0;
        data = tsl_packet_get_bytes(packet, &len);
        n = size_t(len);
    }
    TSL_LOG* log = log_of(link);
    if (tsl_packet_is_bad(packet)) {
        tsl_log_error(log, "file from display broken off: malformed data");
        drop_in(link, id, true);
        return;
    }
    // Keeps written from passing size, so the subtraction never goes negative. With 1000 bytes
    // announced and 900 written, a chunk of 150 exceeds the 100 left, and the transfer ends with
    // its file removed.
    if (n > size_t(rec->size - rec->written)) {
        tsl_log_error(log, "file from display broken off: more data than the %d bytes announced", int(rec->size));
        drop_in(link, id, true);
        return;
    }
    if (n > 0 && std::fwrite(data, 1, n, rec->file) != n) {
        tsl_log_error(log, "file from display broken off: write to %s failed", rec->path.c_str());
        drop_in(link, id, true);
        return;
    }
    rec->written += int32_t(n);
}

void close_incoming(TSL_TRANSFER_LINK* link, TSL_PACKET* packet) {
    uint32_t id = uint32_t(tsl_packet_get_long(packet));
    TSL_FILE_IN* rec = tsl_packet_is_bad(packet) ? nullptr : find_in(link, id);
    if (!rec) return;
    FILE* f = rec->file;
    // Cleared so that drop_in does not close the same file a second time.
    rec->file = nullptr;
    // fclose writes out what is still buffered, so a full disk may show only here; the file is
    // then removed, since its end is lacking.
    bool failed = std::fclose(f) != 0;
    if (failed) tsl_log_error(log_of(link), "file from display lost: closing %s failed", rec->path.c_str());
    drop_in(link, id, failed);
}

}  // namespace

// "C:\docs\a.txt" gives "a.txt", and so does "C:a.txt", as the colon also counts as a separator. A
// path ending in a separator, "." and ".." give an empty string, which the open refuses.
std::string tsl_file_incoming_name(const char* path) {
    if (!path) return {};
    std::string s(path);
    size_t cut = s.find_last_of("/\\:");
    if (cut != std::string::npos) s.erase(0, cut + 1);
    if (s.empty() || s == "." || s == "..") return {};
    return s;
}

TSL_FILE_TRANSFERS* tsl_file_transfers_new(const char* incoming_folder) {
    auto* files = new TSL_FILE_TRANSFERS{};
    // The default is relative, so it lies under the process's working directory.
    files->incoming_folder = incoming_folder && *incoming_folder ? incoming_folder : "incoming";
    return files;
}

// Closes whatever is still open in both directions. Outgoing transfers just stop, with no close
// packet to the display. handles may be null; the ids are then not released.
void tsl_file_transfers_free(TSL_FILE_TRANSFERS* files, TslHandleTable* handles) {
    if (!files) return;
    for (int32_t i = 0; i < files->out_count; ++i) {
        if (files->out[i]->file) std::fclose(files->out[i]->file);
        delete files->out[i];
    }
    // A transfer still open never completed: what it wrote goes with it.
    for (auto& [id, rec] : files->in) {
        if (handles) handles->release(id);
        if (rec->file) std::fclose(rec->file);
        std::error_code ec;
        std::filesystem::remove(rec->path, ec);
        delete rec;
    }
    delete files;
}

int tsl_send_file(TSL_TRANSFER_LINK* link, const char* path, int text, int synchronous) {
    return tsl_file_send_packets(link, path, text, synchronous);
}

int tsl_file_send_packets(TSL_TRANSFER_LINK* link, const char* path, int text, int synchronous) {
    // The display is told the same path that is read here; the longer form below lets the two
    // differ.
    return tsl_file_send_packets(link, path, path, text, synchronous);
}

int tsl_file_send_packets(TSL_TRANSFER_LINK* link, const char* path, const char* name, int text, int synchronous) {
    TSL_FILE_TRANSFERS* files = link->files;
    // The limit applies to synchronous sends as well, though they never take a place in the array.
    if (!files || !path || files->out_count >= TSL_FILE_TRANSFERS_MAX) return 0;
    FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    // The size is found by seeking to the end, so a file that cannot seek is refused. It travels
    // as a 32-bit long, hence the upper bound.
    long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    if (size < 0 || size > INT32_MAX || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return 0;
    }
    TSL_PACKET* open = tsl_packet_new(FILE_PACKET, TSL_FILE_OPEN);
    if (!open) {
        std::fclose(f);
        return 0;
    }
    tsl_packet_put_long(open, int32_t(size));
    tsl_packet_put_string(open, name ? name : path);
    tsl_packet_put_short(open, int16_t(synchronous ? 1 : 0));
    // Announces that a text flag follows; open_incoming reads the same pair.
    tsl_packet_put_short(open, 1);
    tsl_packet_put_short(open, int16_t(text ? 1 : 0));
    link->send(link, open);

    // The mask has every bit set, so events of all types may be dispatched, and their handlers
    // run, before this returns.
    TSL_PACKET* reply = link->wait(link, RETURN_PACKET, TSL_FILE_REPLY_CODE, 0xFFFFFFFFu);
    int32_t handle = 0;
    if (reply) {
        handle = tsl_packet_get_long(reply);
        if (tsl_packet_is_bad(reply)) handle = 0;
        tsl_packet_free(reply);
    }
    // No reply, a malformed one and a handle of 0 all end here as a refusal.
    if (handle == 0) {
        std::fclose(f);
        return 0;
    }

    if (!synchronous) {
        // The record takes over the open file, which the pump closes later. The 1 returned here
        // means that the display accepted the transfer, not that the data has gone.
        files->out[files->out_count++] = new TSL_FILE_OUT{f, handle, int16_t(text ? 1 : 0)};
        return 1;
    }
    char chunk[TSL_FILE_SYNC_CHUNK + 1];
    for (;;) {
        size_t n = std::fread(chunk, 1, TSL_FILE_SYNC_CHUNK, f);
        if (n > 0 && !write_now(link, data_packet(handle, chunk, n, int16_t(text)))) {
            tsl_log_error(log_of(link), "file %s: sending a chunk failed", path);
            std::fclose(f);
            return 0;
        }
        // A short read is the end of the file or an error. A file of exactly two chunks takes a
        // third read, which gives 0 bytes and sends nothing.
        if (n < TSL_FILE_SYNC_CHUNK) break;
    }
    // Has to be asked before fclose. The close packet is sent even after a read error, so the
    // display can finish its side, and the failure is reported afterwards.
    bool read_failed = std::ferror(f) != 0;
    std::fclose(f);
    if (!write_now(link, close_packet(handle))) {
        tsl_log_error(log_of(link), "file %s: sending the close failed", path);
        return 0;
    }
    if (read_failed) {
        tsl_log_error(log_of(link), "file %s: reading failed, the copy is short", path);
        return 0;
    }
    return 1;
}

// Moves each parked transfer on by at most one chunk per call, so that several share the queue. It
// never waits: when the queue is too full it returns, and a later call goes on from the same place
// in the file.
void tsl_file_pump(TSL_TRANSFER_LINK* link) {
    TSL_FILE_TRANSFERS* files = link->files;
    TSL_ENDPOINT* ep = link->endpoint;
    if (!files || !ep || ep->socket < 0 || !link->send_queue) return;
    TSL_QUEUE* queue = link->send_queue;
    int sndbuf = 0;
    socklen_t len = sizeof sndbuf;
    bool known = ::getsockopt(ep->socket, SOL_SOCKET, SO_SNDBUF, &sndbuf, &len) == 0;
    uint32_t queued = tsl_queue_total_size(queue, ep->encryption);
    // A send buffer of 16000 bytes allows new chunks while fewer than 8000 are queued. If its size
    // is unknown or 32000 and more, the limit is 4096 queued bytes.
    bool room = known && sndbuf >= 1 && sndbuf <= 31999 ? queued < uint32_t(sndbuf) / 2 : queued <= 4096;
    if (!room || tsl_queue_is_full(queue)) return;

    char chunk[TSL_FILE_PUMP_CHUNK + 1];
    for (int32_t i = 0; i < files->out_count; ++i) {
        // A chunk and a close must both fit, or the chunk read would be lost.
        if (queue->capacity - 1 - tsl_queue_count(queue) < 2) break;
        TSL_FILE_OUT* t = files->out[i];
        size_t n = std::fread(chunk, 1, TSL_FILE_PUMP_CHUNK, t->file);
        if (n > 0) {
            TSL_PACKET* p = data_packet(t->handle, chunk, n, t->text);
            if (p && !tsl_queue_put(queue, p)) tsl_packet_free(p);
        }
        // Covers an empty read too, where only the close packet is queued. A read error ends the
        // transfer in the same way as the end of the file.
        if (n < TSL_FILE_PUMP_CHUNK) {
            std::fclose(t->file);
            TSL_PACKET* p = close_packet(t->handle);
            if (p && !tsl_queue_put(queue, p)) tsl_packet_free(p);
            delete t;
            // The next transfer moves into this place and waits for the next tick.
            std::copy(files->out + i + 1, files->out + files->out_count, files->out + i);
            files->out[--files->out_count] = nullptr;
        }
    }
}

// The packet stays the caller's. An open is answered even when it is refused, with handle 0, so
// the display is not left waiting; data and close packets get no answer.
TSL_PACKET* tsl_handle_file_packet(TSL_TRANSFER_LINK* link, TSL_PACKET* packet) {
    if (!packet) return nullptr;
    switch (packet->code) {
        case TSL_FILE_OPEN: {
            uint32_t id = open_incoming(link, packet);
            TSL_PACKET* reply = reply_412();
            if (!reply) {
                // Without a reply the display would never learn the handle, so the transfer just
                // opened is undone and its file removed.
                if (id) drop_in(link, id, true);
                return nullptr;
            }
            tsl_packet_put_long(reply, int32_t(link->display_task_window));
            tsl_packet_put_long(reply, int32_t(id));
            return reply;
        }
        case TSL_FILE_DATA:
            data_incoming(link, packet);
            return nullptr;
        case TSL_FILE_CLOSE:
            close_incoming(link, packet);
            return nullptr;
        case TSL_FILE_ASK: {
            TSL_PACKET* reply = reply_412();
            // A request from the display for a file of ours is answered with a null string; no
            // transfer is started.
            if (reply) tsl_packet_put_string(reply, nullptr);
            return reply;
        }
        default:
            return nullptr;
    }
}

char* tsl_request_file(TSL_TRANSFER_LINK* link, char* buffer, size_t size, int text, int synchronous) {
    if (!buffer || size == 0) return nullptr;
    TSL_PACKET* ask = tsl_packet_new(FILE_PACKET, TSL_FILE_ASK);
    if (!ask) return nullptr;
    // Ends the caller's text inside the buffer before it is sent as a string, whatever the last
    // byte held.
    buffer[size - 1] = 0;
    tsl_packet_put_string(ask, buffer);
    tsl_packet_put_short(ask, int16_t(synchronous ? 1 : 0));
    tsl_packet_put_short(ask, 1);
    tsl_packet_put_short(ask, int16_t(text ? 1 : 0));
    link->send(link, ask);
    // Lets open_incoming accept files while the wait below dispatches the display's packets. It is
    // a count and not a flag because waits nest: an inner request that ends must not shut out the
    // outer one.
    if (link->files) link->files->asking++;
    // The answer may depend on a person choosing a file, so the wait made for that is preferred; a
    // link without one uses the ordinary wait.
    auto wait = link->wait_for_person ? link->wait_for_person : link->wait;
    TSL_PACKET* reply = wait(link, RETURN_PACKET, TSL_FILE_REPLY_CODE, 0xFFFFFFFFu);
    // Lowered before the test for a reply, so the count is balanced on both ways out.
    if (link->files) link->files->asking--;
    if (!reply) return nullptr;
    // The buffer serves both ways: the suggestion goes out in it and the answer comes back in it.
    // A reply without a usable string gives an empty buffer, whereas null means that no reply
    // came.
    if (!tsl_packet_get_string(reply, buffer, size)) buffer[0] = 0;
    tsl_packet_free(reply);
    return buffer;
}
