#include "ui/kit/question_box.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/pwr/drawn.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"

int modalresult = -1;

namespace {

constexpr long kFirstAnswer = 2006;
constexpr long kCancel = 2;
constexpr float kMargin = 14, kLine = 18, kButtonW = 80, kButtonH = 26, kGap = 8;

int lines_of(const char* text) {
    if (!text || !*text) return 0;
    return 1 + int(std::count(text, text + std::char_traits<char>::length(text), '\n'));
}

// Places the text's lines one under the other; answers the widest.
int place_lines(PWR_CWindow* box, const char* text, float* y) {
    if (!text || !*text) return 0;
    std::string all(text);
    size_t start = 0;
    int widest = 0;
    for (;;) {
        size_t end = all.find('\n', start);
        std::string line = all.substr(start, end - start);
        auto* label = new PWR_CText(box, PWR_CPoint(kMargin, *y), line);
        widest = std::max(widest, int(label->GetFrame().Width()));
        *y += kLine;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return widest;
}

PWR_CRect centred(float w, float h) {
    long sw = xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WIDTH), sh = xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_HEIGHT);
    float left = std::max(0.0f, (float(sw) - w) / 2), top = std::max(0.0f, (float(sh) - h) / 2);
    return PWR_CRect(left, top, left + w, top + h);
}

PWR_CRect box_frame(const char* heading, const char* text, int buttons, int widest_text) {
    float h = kMargin * 2 + kLine * float(lines_of(heading) + lines_of(text)) + kGap + kButtonH;
    float w = std::max({300.0f, kMargin * 2 + float(buttons) * (kButtonW + kGap), kMargin * 2 + float(widest_text)});
    return centred(w, h);
}

int count_labels(const char** labels) {
    int n = 0;
    while (labels && labels[n]) ++n;
    return n;
}

}  // namespace

UQuestionBox::UQuestionBox(const char* title, const char* heading, const char* text, const char** labels, int cancel,
                           int, short answerable)
    : PWR_CWindow(nullptr, box_frame(heading, text, count_labels(labels) + (cancel ? 1 : 0), 0), title ? title : "",
                  WSF_NO_MENUBAR, W_MODAL) {
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    float y = kMargin;
    int widest = place_lines(this, heading, &y);
    widest = std::max(widest, place_lines(this, text, &y));
    PWR_CRect wide = box_frame(heading, text, count_labels(labels) + (cancel ? 1 : 0), widest);
    if (wide.Width() > GetFrame().Width()) Size(wide);
    y += kGap;
    float x = kMargin;
    int n = count_labels(labels);
    auto add = [&](const std::string& label, long command) {
        auto* b = new PWR_NButton(this, PWR_CRect(x, y, x + kButtonW, y + kButtonH), label, command);
        if (!answerable) b->Disable();
        itsButtons.push_back(b);
        x += kButtonW + kGap;
    };
    for (int i = 0; i < n; ++i) {
        std::string label(labels[i]);
        label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
        add(label, kFirstAnswer + i);
    }
    if (cancel) add("Cancel", kCancel);
    itsButtonCount = int(itsButtons.size());
}

UQuestionBox::~UQuestionBox() = default;

int UQuestionBox::Run() {
    xvt_vobj_raise(GetXVTWindow());
    modalresult = -1;
    // Read after the wait: the box is gone once it closes.
    std::shared_ptr<bool> open = open_;
    xvt_win_process_modal(GetXVTWindow());
    // The wait ends when the window is gone; a box still standing (the
    // copy's event source ended) is closed here.
    if (*open) Close();
    return modalresult;
}

void UQuestionBox::DoCommand(long command, void* data) {
    if (command >= kFirstAnswer && command < kFirstAnswer + itsButtonCount) {
        modalresult = int(command - kFirstAnswer);
        Close();
        return;
    }
    if (command == kCancel) {
        Close();
        return;
    }
    PWR_CWindow::DoCommand(command, data);
}

void UQuestionBox::Close() {
    *open_ = false;
    PWR_CWindow::Close();
}
