// The lineup window's "Super Tobrik" opens the depth chart through the
// kit's hook: the window is made here and shown without waiting, so that
// the lineup window can link it with the other user's copy.
#include "ui/kit/depth_chart_hooks.h"
#include "ui/season/depth_chart_window.h"

namespace {

UDepthChartPeer* opendepth(PWR_CDocument* document, const char* title, const char* name, const uint8_t* keys,
                           const int8_t* positions, int team) {
    auto* window = new UDepthChartWindow(document, title ? title : "", name, keys, positions, team);
    window->Run();
    return window;
}

const bool depthchartregistered = registerdepthchartopener(opendepth);

}  // namespace
