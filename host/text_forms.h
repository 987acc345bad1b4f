// Texts in the forms lists and comparisons want them: trailing blanks cut
// (as the fixed-width fields of the records and the lines of files leave
// them), lower case.
#pragma once

#include <cctype>
#include <string>

// The text without its trailing blanks (other white space stays).
inline std::string trimmedright(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The text in lower case (byte by byte, as the C locale has it).
inline std::string lowercased(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
