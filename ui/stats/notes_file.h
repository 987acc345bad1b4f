// The league's notes file "%sb.NOT" in the roster folder: a keyed file of
// free notes, one per club ("%3s Team Notes") and per player as batter
// ("B%4d%3s%c%s") or pitcher ("P..."), each a string in a block of its
// own. A key without entry shows the default text, and the default text
// is never stored.
#pragma once

#include <string>

struct newplayer;
class PWR_NScrollText;

inline constexpr const char* kTeamNotesDefault = "Use this page to record notes about this team";
inline constexpr const char* kPlayerNotesDefault = "Use this page to record notes about this player";
inline constexpr unsigned kNotesKeyLength = 25;

// "%s%s.NOT" with the current league and "b".
std::string notesfilename();
std::string teamnoteskey(const char* abbrev);
std::string playernoteskey(const newplayer& card, bool batter);

// The stored note of the key: true with its text, false (text untouched)
// when there is none or the file cannot be read. offset: the block's (-1
// when none).
bool loadnote(const std::string& key, std::string* text, long* offset);
// Replaces the key's note by text in one commit: the old block freed, a
// new one written; a text equal to the default removes the note. True when
// committed.
bool savenote(const std::string& key, const std::string& text, const std::string& defaultText);

// The editor's whole text, paragraphs joined by line feeds.
std::string editortext(PWR_NScrollText* editor);
