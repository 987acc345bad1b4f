// A league's backup: every file of the league in the roster and statistics
// folders packed into one archive "%s.lzp" (the league's key) in the backup
// folder, and the league restored from it byte for byte. The archive is our
// own format (not compressed): a tag, then for each file its folder, name,
// size and bytes.
#pragma once

#include "host/export.h"

extern "C" {
// Packs the current league's (`currentleague`) files into its archive in
// `BackupDirectory`, replacing an older one; 0 when the key names no league
// or a file cannot be read or the archive written.
DOVO_API int backupleague(void);
// Restores the league of the archive `name` (a base name "%s.lzp" in
// `BackupDirectory`): every file it holds is written back into its folder,
// and the league's files that it does not hold are deleted. Nothing is
// written unless the whole archive reads well and names only that
// league's own files. 0 on failure.
DOVO_API int restoreleague(const char* name);
}
