// A string collection (what list buttons and list boxes are filled from)
// made of texts in order: std::string or C strings, a null one as empty.
#pragma once

#include <initializer_list>
#include <string>

#include <vector>

#include "platform/pwr/strings.h"
#include "platform/rw/rwcollect.h"
#include "platform/rw/rwordered.h"

inline const char* collectiontext(const std::string& text) { return text.c_str(); }
inline const char* collectiontext(const char* text) { return text ? text : ""; }

template <typename Texts>
PWR_CStringCollection stringcollection(const Texts& texts) {
    PWR_CStringCollection collection;
    for (const auto& text : texts) collection.Add(collectiontext(text));
    return collection;
}
inline PWR_CStringCollection stringcollection(std::initializer_list<const char*> texts) {
    return stringcollection<std::initializer_list<const char*>>(texts);
}

// Appends the texts to the list as collectable strings (a chart's captions).
inline void appendtexts(RWOrdered& list, const std::vector<std::string>& texts) {
    for (const std::string& t : texts) list.append(new RWCollectableString(t.c_str()));
}
