/*
 * Builds a scrolling form of labelled fields bound to the caller's variables, and writes the typed
 * values back on request. The Add methods end in AddField, which picks the place, creates label
 * and field and records the rules in itsFields. Apply puts each field's text through Check and
 * stores it. To refill a form, call ClearFields, add the fields, then call FitToRows, which sizes
 * the content and lifts the empty clip that ClearFields left. Fields not wholly inside the view
 * are hidden until scrolling brings them in.
 */
#include "ui/kit/edit_form.h"
#include "ui/kit/colours.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/edit.h"
#include "ui/kit/layout.h"
#include "ui/kit/tab_window.h"

PWR_DEFINE_TYPE(UEditForm, &PWR_CScroller::TypeInfo())

namespace {

constexpr int kEditFormHome = 309, kEnd = 310;
constexpr const char* kSumMask = "[0-9\\+\\-]*";
constexpr const char* kDigitsMask = "[0-9]*";

bool is_integer(int type) { return type == UEDIT_BYTE || type == UEDIT_SHORT || type == UEDIT_CHAR || type == UEDIT_USHORT; }

// What a variable of the type can hold.
void natural_range(int type, long long* lo, long long* hi) {
    // Unsigned short falls into the default, and so would any other type, so callers test
    // is_integer first.
    switch (type) {
        case UEDIT_BYTE: *lo = 0, *hi = UINT8_MAX; break;
        case UEDIT_CHAR: *lo = INT8_MIN, *hi = INT8_MAX; break;
        case UEDIT_SHORT: *lo = INT16_MIN, *hi = INT16_MAX; break;
        default: *lo = 0, *hi = UINT16_MAX; break;
    }
}

// A whole number as atoi reads it (leading blanks, a sign, digits up to the
// first other character), held to +-10^12 however many digits there are.
long long read_whole(const char* s) {
    constexpr long long kLimit = 1000000000000LL;
    while (*s == ' ' || *s == '\t') ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    long long v = 0;
    // The cap is applied at each digit, so v * 10 stays near 10^13 and cannot overflow however
    // long the text is.
    for (; std::isdigit(static_cast<unsigned char>(*s)); ++s) v = std::min(v * 10 + (*s - '0'), kLimit);
    return negative ? -v : v;
}

// A chain of whole numbers joined by "+" and "-": 10+5-3 is 12, an empty
// piece is 0.
long long read_sum(const std::string& text) {
    long long total = 0;
    int sign = +1;
    size_t p = 0;
    for (;;) {
        size_t op = text.find_first_of("+-", p);
        std::string piece = text.substr(p, op == std::string::npos ? std::string::npos : op - p);
        total += sign * read_whole(piece.c_str());
        if (op == std::string::npos) break;
        // The last sign before a piece counts: -5 is 0 - 5, and 5--3 is 5 - 0 - 3 = 2, not 8.
        sign = text[op] == '-' ? -1 : +1;
        p = op + 1;
    }
    return total;
}

std::string float_text(float value, int format) {
    const char* f = format == 2 ? "%5.3f" : format == 3 ? "%5.2f" : format == 4 ? "%3.2f" : format == 5 ? "%1.0f" : "%f";
    char buf[64];
    std::snprintf(buf, sizeof buf, f, double(value));
    std::string s = buf;
    // Formats 2 and 4 drop a leading zero: 0.325 is shown as .325, while -0.325 keeps it because
    // its first character is the minus sign.
    if ((format == 2 || format == 4) && !s.empty() && s[0] == '0') s.erase(0, 1);
    return s;
}

void store_integer(void* value, int type, long long v) {
    switch (type) {
        case UEDIT_BYTE: *static_cast<uint8_t*>(value) = uint8_t(v); break;
        case UEDIT_CHAR: *static_cast<int8_t*>(value) = int8_t(v); break;
        case UEDIT_SHORT: *static_cast<int16_t*>(value) = int16_t(v); break;
        default: *static_cast<uint16_t*>(value) = uint16_t(v); break;
    }
}

// Shows the failure to the user acting.
bool fail(const char* format, const char* label, double number, bool whole) {
    if (whole)
        std::snprintf(msg, kMsgSize, format, label, int(number));
    else
        std::snprintf(msg, kMsgSize, format, label, number);
    errormessage(msg);
    return false;
}

}  // namespace

// One column with 10 label and 6 field characters is 4 * 20 - 8 = 72 units wide, 80 with a scroll
// bar, plus 4 pixels. Starting at row -1 and past the last column makes the first automatic field
// open row 0.
UEditForm::UEditForm(PWR_CSubview* enclosure, const PWR_CPoint& origin, int blankZeros, int labelChars,
                     int fieldChars, int columns, int visibleRows, int scrollBar)
    : PWR_CScroller(enclosure,
                    PWR_CRect(origin.x, origin.y,
                              origin.x + float(4 * columns * (labelChars + fieldChars + 4) - 8 + (scrollBar ? 8 : 0)) *
                                             hdialogunit +
                                  4,
                              origin.y + float(15 * visibleRows) * vdialogunit + 4)),
      itsBlankZeros(blankZeros),
      itsLabelChars(labelChars),
      itsFieldChars(fieldChars),
      itsRowHeight(15 * vdialogunit),
      itsColumns(columns),
      itsRow(-1),
      itsColumn(columns),
      itsVisibleRows(visibleRows) {
    if (option.byte(opts::kOldStyle) == 0) {
        PWR_CEnvironment env = GetEnvironment();
        env.SetColor(bgcolor, txcolor, bgcolor, txcolor, kWhite, kBlack, kWhite, kBlack);
        SetEnvironment(env, false);
    }
    if (scrollBar) IScroller(false, true, GetFrame().Width(), float(visibleRows) * itsRowHeight);
}

UEditForm::~UEditForm() = default;

void UEditForm::AddByteField(const char* label, uint8_t* value, int width, int option, int minimum, int maximum,
                             int column, int row, int labelMode) {
    // Bytes and shorts of either sign fit a float's 24 bits exactly, so the current value survives
    // the detour through float. A null pointer gives 0, and AddField makes the field a label.
    AddField(label, value, value ? float(*value) : 0, UEDIT_BYTE, width, option, float(minimum), float(maximum), column,
             row, labelMode);
}

void UEditForm::AddShortField(const char* label, int16_t* value, int width, int option, int minimum, int maximum,
                              int column, int row, int labelMode) {
    AddField(label, value, value ? float(*value) : 0, UEDIT_SHORT, width, option, float(minimum), float(maximum), column,
             row, labelMode);
}

void UEditForm::AddCharField(const char* label, int8_t* value, int width, int option, int minimum, int maximum,
                             int column, int row, int labelMode) {
    AddField(label, value, value ? float(*value) : 0, UEDIT_CHAR, width, option, float(minimum), float(maximum), column,
             row, labelMode);
}

void UEditForm::AddUShortField(const char* label, uint16_t* value, int width, int option, int minimum, int maximum,
                               int column, int row, int labelMode) {
    AddField(label, value, value ? float(*value) : 0, UEDIT_USHORT, width, option, float(minimum), float(maximum),
             column, row, labelMode);
}

void UEditForm::AddFloatField(const char* label, float* value, int width, int format, float minimum, float maximum,
                              int column, int row, int labelMode) {
    AddField(label, value, value ? *value : 0, UEDIT_FLOAT, width, format, minimum, maximum, column, row, labelMode);
}

void UEditForm::AddStringField(const char* label, char* buffer, int width, int option, int column, int row,
                               int labelMode) {
    // The buffer needs width + 1 bytes (itsFieldChars + 1 when width is 0 or less), since Apply
    // writes up to that many characters with the terminator.
    AddField(label, buffer, 0, UEDIT_STRING, width, option, 0, 0, column, row, labelMode);
}

void UEditForm::AddLabel(const char* label, int column, int row) {
    AddField(label, nullptr, 0, UEDIT_LABEL, 0, 0, 0, 0, column, row, 0);
}

void UEditForm::AddField(const char* label, void* value, float current, int type, int width, int option,
                         float minimum, float maximum, int column, int row, int labelMode) {
    if (itsFieldCount >= kMaxFields) {
        xvt_dm_post_error("Error: Maximum Edit Box fields exceeded!");
        return;
    }
    // A field with nothing to bind is a label.
    if (!value) type = UEDIT_LABEL;
    const float uh = hdialogunit, uv = vdialogunit;
    float x;
    // Column 0 with row 0 means the next free place. With two columns the fields go to row 0 left,
    // row 0 right, then row 1 left.
    if (column == 0 && row == 0) {
        if (++itsColumn >= itsColumns) {
            itsColumn = 0;
            ++itsRow;
        }
        row = itsRow;
        x = float(4 * (itsLabelChars + itsFieldChars + 3) * itsColumn + 2) * uh;
    } else {
        // A negative row counts from the last one used: after row 3, -1 is row 3 again and -2 is
        // row 4. Here column is a number of characters, not a column of the form.
        if (row < 0) row = itsRow - row - 1;
        x = float(4 * column + 2) * uh;
        itsRow = row;
        itsColumn = itsColumns;
    }
    const float y = float(row) * itsRowHeight + 2 * uv;
    if (width <= 0) width = itsFieldChars;
    // The field may hold more than it shows: width 20 in a form of 8 field characters shows 8 and
    // holds 20.
    const int shown = std::min(width, itsFieldChars);

    // Places in the form's content, as window coordinates.
    const PWR_CPoint base = GetFrame().TopLeft() - GetOrigin();
    UEditFormField& f = itsFields[itsFieldCount];
    f = UEditFormField{};
    f.value = value;
    f.type = type;
    f.label = new PWR_CText(this, PWR_CPoint(base.x + x, base.y + y), label ? label : "");
    fitlabelheight(f.label);
    if (labelMode > 0) f.label->Hide();

    if (type != UEDIT_LABEL) {
        // A positive mode puts the field in the hidden label's place, 0 after itsLabelChars
        // characters, and a negative one after its own count: -6 starts the field 24 units along.
        float xe = labelMode > 0   ? x
                   : labelMode == 0 ? x + float(4 * itsLabelChars) * uh
                                    : x + float(4 * -labelMode) * uh;
        // While this is set, SetKeyFocus does not scroll, should the new field ask for the focus
        // as it is made.
        itsBuilding = 1;
        f.edit = new UEdit(this, PWR_CPoint(base.x + xe, base.y + y), width, shown, short(type == UEDIT_STRING));
        itsBuilding = 0;
        std::string text;
        if (type == UEDIT_STRING) {
            const char* buffer = static_cast<const char*>(value);
            // Reading stops at width, even when the buffer has no terminator there.
            text.assign(buffer, strnlen(buffer, size_t(width)));
        } else if (type == UEDIT_FLOAT) {
            text = float_text(current, option);
        } else if (is_integer(type)) {
            // Option 0 lets the user type sums; the other options take digits alone, so Check can
            // read them with read_whole.
            f.edit->SetMask(RWCRegexp(option == 0 ? kSumMask : kDigitsMask));
            // A zero left blank reads back as 0, since read_sum takes an empty text as 0.
            if (!(itsBlankZeros == 1 && current == 0)) text = std::to_string(int(current));
        }
        f.edit->SetTitle(PWR_CStringRW(text));
        const PWR_CRect area = GetViewArea();
        if (f.edit->GetFrame().Bottom() > area.Bottom() || f.edit->GetFrame().Top() < area.Top()) f.edit->Hide();
    }
    f.maxLength = width;
    f.option = option;
    f.minimum = minimum;
    f.maximum = maximum;
    // Counted last, so loops over the fields do not meet a half-filled entry while its controls
    // are being made.
    ++itsFieldCount;
}

bool UEditForm::Check(const UEditFormField& f, const char* text) {
    const char* label = f.label ? f.label->GetText().data() : "";
    const size_t length = std::strlen(text);
    // For numbers, option 0 skips the given minimum and maximum; the variable's own range below
    // still applies to integers.
    if (f.option != 0) {
        if (f.option == 1 && f.type != UEDIT_FLOAT && length < size_t(f.maxLength))
            return fail("%s must be %d characters long!", label, f.maxLength, true);
        if (f.type != UEDIT_STRING) {
            double minimum = 0;
            // A minimum of 0 counts as none. An integer with option 1 then needs a full-length
            // number: three digits give 10^2 = 100, so 007 is refused though it is long enough.
            if (f.minimum != 0)
                minimum = std::trunc(double(f.minimum));
            else if (f.option == 1 && f.type != UEDIT_FLOAT)
                minimum = f.maxLength <= 1 ? 1 : std::pow(10.0, f.maxLength - 1);
            double v = f.type == UEDIT_FLOAT ? std::atof(text) : double(read_whole(text));
            if (v < minimum) return fail("%s must be at least %d!", label, minimum, true);
            // A maximum of 0 means no upper limit.
            if (f.maximum != 0 && v > double(f.maximum)) return fail("%s cannot be greater than %g!", label, f.maximum, false);
        }
    }
    if (is_integer(f.type)) {
        // Whatever the rules, a value the variable cannot hold is refused,
        // not stored cut to its width.
        long long lo = 0, hi = 0;
        natural_range(f.type, &lo, &hi);
        // In a byte field 250+10 makes 260, above 255, and is refused.
        long long v = read_sum(text);
        if (v < lo) return fail("%s must be at least %d!", label, double(lo), true);
        if (v > hi) return fail("%s cannot be greater than %g!", label, double(hi), false);
    }
    return true;
}

// Works in the order the fields were added and stops at the first one refused, returning 0; the
// fields before it have been stored by then.
int UEditForm::Apply() {
    for (int i = 0; i < itsFieldCount; ++i) {
        UEditFormField& f = itsFields[i];
        if (f.type == UEDIT_LABEL || !f.edit || !f.value) continue;
        std::string text = f.edit->GetText().str();
        // Blanks go from numbers, such as the one %5.2f puts before 3.50.
        if (f.type != UEDIT_STRING) text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        if (!Check(f, text.c_str())) return 0;
        if (f.type == UEDIT_STRING) {
            if (f.option == 1)
                for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
            // The buffer holds maxLength characters and the end.
            text.resize(std::min(text.size(), size_t(std::max(f.maxLength, 0))));
            std::memcpy(f.value, text.c_str(), text.size() + 1);
        } else if (f.type == UEDIT_FLOAT) {
            *static_cast<float*>(f.value) = float(std::atof(text.c_str()));
        } else if (is_integer(f.type)) {
            store_integer(f.value, f.type, read_sum(text));
        } else {
            xvt_dm_post_error("Error: Invalid type code in EditBox!");
        }
    }
    return 1;
}

void UEditForm::ClearFields() {
    if (PWR_CWindow* w = GetCWindow(); w && w->IsAlive()) {
        // An empty clip keeps the window from showing the fields vanish one by one. It stays until
        // FitToRows lifts it, so that call must follow.
        RCT none{0, 0, 0, 0};
        xvt_dwin_set_clip(w->GetXVTWindow(), &none);
    }
    while (!GetSubviews().empty()) delete GetSubviews().back();
    // The controls were deleted with the subviews, so the pointers to them must go too.
    for (UEditFormField& f : itsFields) f = UEditFormField{};
    itsFieldCount = 0;
    itsRow = -1;
    itsColumn = itsColumns;
}

void UEditForm::FitToRows() {
    // itsRow is the row of the last field added, so that field should stand in the lowest row for
    // the content to reach all of them. Ten rows give 10 * itsRowHeight + 4.
    SetContentSize(GetViewArea().Width(), float(itsRow + 1) * itsRowHeight + 4);
    ShowFieldsInView();
    if (PWR_CWindow* w = GetCWindow(); w && w->IsAlive()) xvt_dwin_set_clip(w->GetXVTWindow(), nullptr);
    Invalidate();
}

void UEditForm::FocusFirstField() {
    for (int i = 0; i < itsFieldCount; ++i) {
        if (UEdit* e = itsFields[i].edit) {
            e->Activate();
            e->SelectAll();
            SetKeyFocus(e);
            return;
        }
    }
}

void UEditForm::Deactivate() {
    PWR_CView* focus = GetKeyFocus();
    // Gives up the focus when it lies on the form or on a view inside it; a focus elsewhere stays.
    for (PWR_CView* v = focus; v; v = v->GetEnclosure())
        if (v == this) {
            SetKeyFocus(nullptr);
            break;
        }
    PWR_CView::Deactivate();
}

// The fields' background in the form's colours, then the fields.
void UEditForm::Draw(const PWR_CRect* clip) {
    PWR_CRect area = clip ? *clip & GetViewArea() : GetViewArea();
    if (WINDOW w = GetDrawWindow(); w && !area.IsEmpty()) {
        const PWR_CEnvironment& env = GetEnvironment();
        CBRUSH brush{PAT_SOLID, env.GetBackColor()};
        CPEN pen{0, PAT_HOLLOW, P_SOLID, env.GetBackColor()};
        xvt_dwin_set_cbrush(w, &brush);
        xvt_dwin_set_cpen(w, &pen);
        RCT r = area.ToRCT();
        xvt_dwin_draw_rect(w, &r);
    }
    PWR_CScroller::Draw(clip);
}

void UEditForm::DoKey(const PWR_CKey& key) {
    const int c = key.GetCharacter();
    if (c == kEditFormHome || c == kEnd) {
        // Without a vertical scroll bar they do nothing.
        if (GetVScrollBar()) ScrollTo(PWR_CPoint(GetOrigin().x, c == kEditFormHome ? 0.0f : 32767.0f));
        return;
    }
    PWR_CScroller::DoKey(key);
}

void UEditForm::SetKeyFocus(PWR_CView* view) {
    PWR_CWindow* w = GetCWindow();
    // Scrolls before the focus moves, since a field outside the view is hidden.
    if (view && w && w->IsShown() && !itsBuilding) ScrollIntoSight(view);
    PWR_CScroller::SetKeyFocus(view);
}

void UEditForm::ScrollIntoSight(PWR_CView* view) {
    if (!GetVScrollBar() || itsRowHeight <= 0) return;
    const float y = GetOrigin().y;
    // With rows 30 high, origin 60 and a frame of 154, first is 2 and last is 5 + 2 - 1 = 6. A
    // field in row 8 then moves the origin by two rows to 120.
    const int row = int((view->GetFrame().Top() - GetFrame().Top() + y) / itsRowHeight);
    const int first = int(y / itsRowHeight);
    const int last = int(GetFrame().Height() / itsRowHeight) + first - 1;
    float next = y;
    if (row < first) next -= float(first - row) * itsRowHeight;
    if (row > last) next += float(row - last) * itsRowHeight;
    if (next != y) ScrollTo(PWR_CPoint(GetOrigin().x, next));
}

void UEditForm::ScrollViews(float dx, float dy) {
    PWR_CScroller::ScrollViews(dx, dy);
    ShowFieldsInView();
}

void UEditForm::ShowFieldsInView() {
    const PWR_CRect area = GetViewArea();
    for (int i = 0; i < itsFieldCount; ++i) {
        UEdit* e = itsFields[i].edit;
        if (!e) continue;
        const PWR_CRect& f = e->GetFrame();
        bool inside = f.Top() >= area.Top() && f.Bottom() <= area.Bottom();
        if (inside != e->IsShown()) inside ? e->Show() : e->Hide();
    }
}

void UEditForm::ScrollBarUsed(PWR_NScrollBar* bar, int what, int pos) {
    if (bar != GetVScrollBar()) {
        PWR_CScroller::ScrollBarUsed(bar, what, pos);
        return;
    }
    // At least one row, so that paging moves even when itsVisibleRows is 0.
    const float page = float(std::max(itsVisibleRows, 1)) * itsRowHeight;
    float next = GetOrigin().y;
    switch (what) {
        case SC_LINE_UP: next -= itsRowHeight; break;
        case SC_LINE_DOWN: next += itsRowHeight; break;
        case SC_PAGE_UP: next -= page; break;
        case SC_PAGE_DOWN: next += page; break;
        case SC_THUMB:
        case SC_THUMBTRACK: next = float(pos); break;
        default: return;
    }
    ScrollTo(PWR_CPoint(GetOrigin().x, next));
}

void runformmodal(UTabModalWindow* window, UEditForm* form) {
    // The fields must be added before this call: FitToRows measures their rows and FocusFirstField
    // looks for the first one. Both come before RunModal, so the window starts ready.
    form->FitToRows();
    xvt_win_set_cursor(window->GetXVTWindow(), CURSOR_ARROW);
    bringtofront(window);
    form->FocusFirstField();
    window->RunModal(0);
}
