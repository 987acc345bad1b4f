// Carries out the application's requests on the headless screen. Every
// request is decoded with the declaration the application's stubs encode
// with (tessel/core/requests.h), and answered from that declaration when,
// and only when, the application waits for it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/display/display.h"
#include "tessel/core/request_codes.h"

namespace dsp {

class Executor {
public:
    explicit Executor(Display& display);
    // Decodes and carries out one EXECUTE; false when the code has no
    // declaration (it is then not understood).
    bool run(TSL_PACKET* request);
    // Notes windows that are gone and sends the replies their modal loops held.
    void sweep();

    // What a request body can say about its reply.
    struct Reply {
        WINDOW defer_to = NULL_WIN;  // hold the reply until this window is gone
        bool force = false;          // answer even though the no-reply flag is on
        bool skip = false;           // do not answer (the application does not wait)
    };

private:
    template <class Decl, class Body>
    void on(Body body);

    // The screen window the application's id names; a violation (and null)
    // when the id was never issued or names a window that is gone. With
    // null_ok, id 0 is the null window.
    WINDOW win(uint32_t id, bool null_ok = false);
    // Records a new id the application hands out for a screen window.
    bool bind(uint32_t id, WINDOW w, uint32_t handler);
    bool fresh(uint32_t id);
    hs::FontSpec* font(uint32_t id);
    bool bind_font(uint32_t id, const hs::FontSpec& spec);
    uint32_t attribute(WINDOW w, uint16_t attr) const;

    Display& d_;
    hs::Screen& s_;
    std::array<std::function<void(TSL_PACKET*)>, TSL_REQUEST_COUNT> table_{};
};

}  // namespace dsp
