/*
 * Expands the request list into one table of names indexed by code, which the request, event and
 * callback lookups share, returning null for numbers outside their ranges.
 */
#include "tessel/core/request_codes.h"

const char* const tsl_request_names[TSL_REQUEST_COUNT] = {
#define TSL_RQ_NAME(id, name) name,
    TSL_REQUEST_LIST(TSL_RQ_NAME)
#undef TSL_RQ_NAME
};

const char* tsl_request_name(int code) {
    return code >= 0 && code < TSL_REQUEST_COUNT ? tsl_request_names[code] : nullptr;
}

const char* tsl_event_name(int event_type) {
    return event_type >= 0 && event_type < TSL_EVENT_NAME_COUNT ? tsl_request_names[TSL_EVENT_NAME_BASE + event_type]
                                                                : nullptr;
}

// Callbacks use the same base offset as events, but only numbers from 21 up are accepted.
const char* tsl_callback_name(int callback_code) {
    int code = TSL_EVENT_NAME_BASE + callback_code;
    return callback_code >= 21 && code < TSL_REQUEST_COUNT ? tsl_request_names[code] : nullptr;
}
