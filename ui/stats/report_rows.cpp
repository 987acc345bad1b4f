/*
 * Builds fixed-width text rows for the statistics reports in the host's shared msg buffer, using
 * tempmsg as scratch for formatted ratios. A row starts with the label, which overwrites msg;
 * counts and ratios then add their columns in call order, and the finished line goes to a report
 * box. Two helpers work apart from these buffers, one listing files and one fitting coloured text
 * to a display width.
 */
#include "ui/stats/report_rows.h"

#include <cstdio>
#include <cstring>

#include "host/functions.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "host/log_records.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/report_box.h"
#include "ui/kit/string_helpers.h"

namespace reportrow {

// Text that does not fit is cut, and a full msg is left as it is.
void append(const char* text) {
    const size_t used = strnlen(msg, kMsgSize);
    if (used + 1 < kMsgSize) std::snprintf(msg + used, kMsgSize - used, "%s", text);
}

void count(int value, int width) { buildprint(value, width, msg); }

int ratio(double a, double b, int width, int style, int flag) {
    const int r = dividedisplay(float(a), float(b), width, style, tempmsg, flag);
    append(tempmsg);
    return r;
}

int spacedratio(double a, double b, int width, int style) {
    const int r = dividedisplay(float(a), float(b), width, style, tempmsg, 0);
    const char* point = std::strchr(tempmsg, '.');
    const int decimals = point ? int(strnlen(point + 1, 20)) : 0;
    // A first character other than a blank means the figure fills the column. In width 5, 10 / 1
    // comes out as "10.00" and is printed again with one decimal as " 10.0"; the test on b keeps
    // the dash of a zero denominator.
    if (tempmsg[0] != ' ' && decimals > 1 && b != 0)
        std::snprintf(tempmsg, sizeof tempmsg, "%*.*f", width, decimals - 1, a / b);
    append(tempmsg);
    return r;
}

void label(const char* text, int n) {
    std::snprintf(msg, kMsgSize, "%s", text);
    padstring(msg, n);
    padstring(msg, n + 1);
    append("[4]");
}

const char* positionname(int position) {
    static const char* const kNames[10] = {"",           "Pitcher",      "Catcher",        "1st Baseman",
                                           "2nd Baseman", "3rd Baseman", "Short Stop",     "Left Fielder",
                                           "Center Fielder", "Right Fielder"};
    return position >= 1 && position <= 9 ? kNames[position] : "";
}

bool fieldingrow(UReportBox* box, const miscst& m, int position, const char* text) {
    if (position < 1 || position > 9) return false;
    const int games = m.field(position, 0);
    if (games == 0) return false;
    const int outs = m.field(position, 2), po = m.field(position, 3), a = m.field(position, 4),
              e = m.field(position, 5);
    label(text, 16);
    count(games, 4);
    count(m.field(position, 1), 4);
    // Innings are shown in baseball notation, not as a true fraction: 100 outs give 33 + 0.1 =
    // 33.1.
    ratio(outs / 3 + 0.1 * (outs % 3), 1, 7, 5);
    count(po, 5);
    count(a, 5);
    count(e, 4);
    count(m.field(position, 6), 4);
    count(m.field(position, 7), 3);
    ratio(po + a, po + a + e, 6, 2);
    // Without a box the row still stands finished in msg for the caller.
    if (box) box->AddLine(msg, 0);
    return true;
}

std::vector<std::string> listfiles(const char* pattern) {
    std::vector<std::string> out;
    SLIST list = qxw_xvt_fsys_list_files("", pattern, FALSE);
    if (!list) return out;
    for (SLIST_ELT e = xvt_slist_get_first(list); e; e = xvt_slist_get_next(list, e))
        if (const char* t = xvt_slist_get(list, e, nullptr)) out.push_back(t);
    // The names were copied into strings above, so the list can be released here.
    xvt_slist_destroy(list);
    return out;
}

std::string colorwidth(const std::string& text, int width) {
    std::string out;
    int shown = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[') {
            size_t close = i + 1;
            while (close < text.size() && text[close] >= '0' && text[close] <= '9') ++close;
            // Only a bracket pair with at least one digit inside is a token; "[]" or "[x]" counts
            // as ordinary text.
            if (close > i + 1 && close < text.size() && text[close] == ']') {
                out.append(text, i, close + 1 - i);
                i = close;
                continue;
            }
        }
        // Scanning goes on past the width so that later tokens survive: "AB[4]CD" in width 2
        // becomes "AB[4]".
        if (shown < width) out += text[i], ++shown;
    }
    if (shown < width) out.append(size_t(width - shown), ' ');
    return out;
}

}  // namespace reportrow
