/*
 * Turns flags and numbers into display text from the arguments alone, with no window, file or
 * global involved.
 */
#include "ui/stats/notebook_text.h"

#include <cstdio>

std::string dicelist(const int32_t flags[12]) {
    std::string text;
    int open = 0;
    for (int i = 0; i < 12; ++i) {
        const int roll = i + 2;
        // The closing flag is clear whatever it holds.
        const bool set = i < 11 && flags[i] != 0;
        // A run stays open until the first clear roll. With 2, 3, 4 and 7 set, roll 5 writes "2-4"
        // and roll 8 adds ",7"; the extra twelfth pass ends a run that reaches 12.
        if (set && !open) open = roll;
        if (!set && open) {
            const int last = roll - 1;
            if (!text.empty()) text += ",";
            char run[16];
            if (last == open) std::snprintf(run, sizeof run, "%d", open);
            else if (last == open + 1) std::snprintf(run, sizeof run, "%d,%d", open, last);
            else std::snprintf(run, sizeof run, "%d-%d", open, last);
            text += run;
            open = 0;
        }
    }
    return text.empty() ? "-" : text;
}

std::string capacitytext(long capacity) {
    std::string text = std::to_string(capacity);
    if (capacity >= 10000) text.insert(2, 1, ',');
    else if (capacity >= 1000) text.insert(1, 1, ',');
    return text;
}
