// The file open and save dialog (see file_dialog.h).
#include "tessel/file_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/xvt/api/dm.h"
#include "platform/xvt/api/list.h"
#include "platform/xvt/api/scr.h"
#include "platform/xvt/api/vobj.h"
#include "platform/xvt/api/win.h"
#include "tessel/stub_link.h"

namespace fs = std::filesystem;

namespace {

// Dialogs running now, by the number given to the display as the dialog's
// data (its address never leaves this side).
std::vector<TSL_FILE_DIALOG*>& running() {
    // Entries point at the TSL_FILE_DIALOG objects on the stack of tsl_file_dialog_run and are not
    // owned here; each run adds its own and takes it off again before it returns.
    static std::vector<TSL_FILE_DIALOG*> dialogs;
    return dialogs;
}

// The number counts from 1, so with two nested dialogs the outer one carries 1 and uses all[0],
// the inner one carries 2 and uses all[1]. Zero, a negative number or one past the end gives null,
// which the handler must expect.
TSL_FILE_DIALOG* dialog_of(WINDOW win) {
    long n = xvt_vobj_get_data(win);
    auto& all = running();
    return n >= 1 && size_t(n) <= all.size() ? all[size_t(n - 1)] : nullptr;
}

std::string cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// size must be at least 1, since size - 1 would wrap round at 0. A longer string is cut, and the
// result ends in a NUL either way.
void copy_to(char* dest, size_t size, const std::string& s) {
    size_t n = std::min(s.size(), size - 1);
    std::memcpy(dest, s.data(), n);
    dest[n] = '\0';
}

// The casts keep bytes above 127 from reaching tolower as negative values, for which it is
// undefined.
bool lower_equal(char a, char b) { return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b)); }

// '*' and '?' as in file names, without regard to case; "*.*" takes every name.
bool matches(const char* pat, const char* name) {
    if (*pat == '\0') return *name == '\0';
    // The star tries every tail of the name, the empty one included, and this loop returns in all
    // cases. "*.txt" against "a.TXT" first tries ".txt" on "a.TXT", fails, then succeeds on
    // ".TXT".
    if (*pat == '*') {
        for (const char* n = name;; ++n) {
            if (matches(pat + 1, n)) return true;
            if (*n == '\0') return false;
        }
    }
    if (*name == '\0') return false;
    return (*pat == '?' || lower_equal(*pat, *name)) && matches(pat + 1, name + 1);
}

// "*.*" needs its own test because matches() would insist on a dot and pass over a name such as
// "README".
bool pattern_matches(const std::string& pattern, const std::string& name) {
    return pattern == "*.*" || pattern == "*" || matches(pattern.c_str(), name.c_str());
}

bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// A real entry of the folder (no link) of the wanted kind.
bool entry_is(const fs::path& p, fs::file_type kind) {
    std::error_code ec;
    // symlink_status does not follow a link but reports it as one, so a link is neither a regular
    // file nor a directory here, whatever it points to.
    fs::file_status st = fs::symlink_status(p, ec);
    return !ec && st.type() == kind;
}

// Names of the folder's entries of one kind, sorted without regard to case.
std::vector<std::string> list_folder(const fs::path& folder, fs::file_type kind, const std::string& pattern) {
    std::vector<std::string> out;
    std::error_code ec;
    // An error in opening or advancing ends the loop with the names found so far; a folder that
    // cannot be opened gives an empty list.
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        // A separate error code, so that one entry whose status cannot be read is skipped without
        // ending the walk through ec.
        std::error_code sec;
        fs::file_status st = it->symlink_status(sec);
        if (sec || st.type() != kind) continue;
        std::string name = it->path().filename().string();
        // A file name may hold a backslash on this system. Such a name would be refused when it
        // came back as a selection, so it is not offered either.
        if (!tsl_file_dialog_plain_name(name)) continue;
        // The filter applies to files only; folders stay listed under any pattern, so the user can
        // still move about.
        if (kind == fs::file_type::regular && !pattern_matches(pattern, name)) continue;
        out.push_back(name);
    }
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(uint8_t(x)) < std::tolower(uint8_t(y));
        });
    });
    return out;
}

// Replaces the whole contents. The clear comes before the test for an empty set, so a folder
// without matches shows an empty list and not the former one.
void fill_list(WINDOW list, const std::vector<std::string>& names) {
    xvt_list_suspend(list);
    xvt_list_clear(list);
    if (!names.empty()) {
        SLIST all = xvt_slist_create();
        for (const std::string& n : names) xvt_slist_add_at_pos(all, -1, n.c_str(), 0);
        xvt_list_add(list, -1, all);
        xvt_slist_destroy(all);
    }
    xvt_list_resume(list);
}

// The specification's directory becomes the folder the dialog shows.
void store_folder(TSL_FILE_DIALOG* d) {
    xvt_fsys_convert_str_to_dir(tsl_file_dialog_folder(d).string().c_str(), &d->spec->dir);
}

// Nothing selected gives an empty string, which the callers turn away through the plain-name test
// or their own check.
std::string selected_text(WINDOW list) {
    char buf[SZ_FNAME + 1] = {};
    return xvt_list_get_first_sel(list, buf, int(sizeof buf)) ? std::string(buf) : std::string();
}

std::string name_field(TSL_FILE_DIALOG* d) {
    char buf[256] = {};
    return xvt_vobj_get_title(d->name, buf, sizeof buf) ? std::string(buf) : std::string();
}

void close_dialog(WINDOW dialog) { xvt_vobj_destroy(dialog); }

void on_create(WINDOW dialog, TSL_FILE_DIALOG* d) {
    if (d->prompt) xvt_vobj_set_title(dialog, d->prompt);
    xvt_vobj_set_title(xvt_win_get_ctl(dialog, TSL_FD_CONFIRM), d->save ? "Save" : "Open");
    // A type "txt" gives the first filter "*.txt".
    d->type = cut(d->spec->type, SZ_FTYPE);
    d->pattern = cut("*." + d->type, TSL_FILE_PATTERN_MAX);
    // The control windows must be recorded before tsl_file_dialog_fill runs, because it reaches
    // the lists and the name field through them.
    d->files = xvt_win_get_ctl(dialog, TSL_FD_FILES);
    d->dirs = xvt_win_get_ctl(dialog, TSL_FD_DIRS);
    d->drives = xvt_win_get_ctl(dialog, TSL_FD_DRIVES);
    d->types = xvt_win_get_ctl(dialog, TSL_FD_TYPES);
    d->name = xvt_win_get_ctl(dialog, TSL_FD_NAME);
    d->path = xvt_win_get_ctl(dialog, TSL_FD_PATH);
    tsl_file_dialog_fill(dialog, d);
    xvt_scr_set_focus_vobj(d->name);
}

void on_control(WINDOW dialog, TSL_FILE_DIALOG* d, const EVENT* ev) {
    // Read before the control is known, but used only in the cases of the file list and the folder
    // list.
    bool dbl = ev->v.ctl.ci.v.lbox.dbl_click;
    switch (ev->v.ctl.id) {
        case TSL_FD_FILES: {
            std::string name = selected_text(d->files);
            // Only a file listed here: a plain name of a real file in the folder.
            if (!tsl_file_dialog_plain_name(name) ||
                !entry_is(tsl_file_dialog_folder(d) / name, fs::file_type::regular))
                return;
            copy_to(d->spec->name, sizeof d->spec->name, name);
            // The field must hold the name before a double click goes on, since the confirm step
            // reads its text from the field and not from the list.
            xvt_vobj_set_title(d->name, name.c_str());
            if (dbl) tsl_file_dialog_confirm_overwrite(dialog, d);
            return;
        }
        case TSL_FD_DIRS: {
            if (!dbl) return;
            std::string name = selected_text(d->dirs);
            if (!tsl_file_dialog_plain_name(name) ||
                !entry_is(tsl_file_dialog_folder(d) / name, fs::file_type::directory))
                return;
            // The order matters: the folder grows first, then the specification follows it, then
            // the lists are read from the new place.
            d->current.push_back(name);
            store_folder(d);
            tsl_file_dialog_fill(dialog, d);
            return;
        }
        case TSL_FD_PATH: {
            // Entry 0 is the root, entry i the i-th folder below it; the
            // entries' texts are not read back.
            int sel = xvt_list_get_sel_index(d->path);
            // With folders a, b and c open, entry 1 keeps only a, and entry 0 leaves the root. An
            // index equal to the number of folders is the present one and merely refreshes the
            // lists.
            if (sel < 0 || size_t(sel) > d->current.size()) return;
            d->current.resize(size_t(sel));
            store_folder(d);
            tsl_file_dialog_fill(dialog, d);
            return;
        }
        case TSL_FD_CONFIRM: tsl_file_dialog_confirm_overwrite(dialog, d); return;
        case TSL_FD_CANCEL:
            // The result is set before the window goes, as tsl_file_dialog_run returns whatever
            // stands there once the dialog has ended.
            d->result = FL_CANCEL;
            close_dialog(dialog);
            return;
        case TSL_FD_TYPES: {
            // The entry "*" becomes the pattern "*.*", which takes every name.
            std::string type = cut(selected_text(d->types), 9);
            if (type.empty()) return;
            d->pattern = cut("*." + type, TSL_FILE_PATTERN_MAX);
            xvt_vobj_set_title(d->name, d->pattern.c_str());
            tsl_file_dialog_fill(dialog, d);
            return;
        }
        default: return;  // the drive list stays empty here: no drive letters
    }
}

}  // namespace

// The test for NUL matters because a std::string can carry one inside, and a C string made from it
// would end early and name another file.
bool tsl_file_dialog_plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Built anew from root on each call. As current gains only names that passed the plain-name test,
// the result cannot climb above root.
fs::path tsl_file_dialog_folder(const TSL_FILE_DIALOG* d) {
    fs::path p = d->root;
    for (const std::string& part : d->current) p /= part;
    return p;
}

// Serves the confirm button and a double click on a file. A plain text in the name field is taken
// as the chosen file; an empty one or one with a wildcard becomes the new filter, and the dialog
// stays open.
void tsl_file_dialog_confirm_overwrite(WINDOW dialog, TSL_FILE_DIALOG* d) {
    std::string text = cut(name_field(d), 255);
    if (!text.empty() && !has_wildcard(text)) {
        // A name, never a path: one that would leave the folder (or is a
        // link) is refused and the dialog stays open.
        fs::path target = tsl_file_dialog_folder(d) / text;
        std::error_code ec;
        // The status is that of the entry itself, so a link whose target is gone still counts as
        // existing and is then refused as not being a regular file.
        bool exists = fs::exists(fs::symlink_status(target, ec));
        if (!tsl_file_dialog_plain_name(text) || (exists && !entry_is(target, fs::file_type::regular))) {
            xvt_vobj_set_title(d->name, d->spec->name[0] ? d->spec->name : d->pattern.c_str());
            return;
        }
        copy_to(d->spec->name, sizeof d->spec->name, text);
        store_folder(d);
        // RESP_DEFAULT is the first button, "Overwrite". Any other answer returns with the result
        // untouched and the dialog open, so another name can be given.
        if (d->save && exists &&
            xvt_dm_post_ask("Overwrite", "Cancel", nullptr, "%s\nThis file already exists\n\nReplace existing file?",
                            text.c_str()) != RESP_DEFAULT)
            return;
        d->result = FL_OK;
        close_dialog(dialog);
        return;
    }
    d->pattern = cut(text, TSL_FILE_PATTERN_MAX);
    // The old name is cleared so that the fill shows the new filter in the field; a name left here
    // would be shown in its place.
    d->spec->name[0] = '\0';
    tsl_file_dialog_fill(dialog, d);
}

// Rebuilds every list from the disk and from d, so it has to be called after each change of the
// folder or the pattern.
void tsl_file_dialog_fill(WINDOW, TSL_FILE_DIALOG* d) {
    fs::path folder = tsl_file_dialog_folder(d);
    fill_list(d->files, list_folder(folder, fs::file_type::regular, d->pattern));
    fill_list(d->dirs, list_folder(folder, fs::file_type::directory, "*"));

    // No drive letters on this system: the drive list and its label are hidden.
    xvt_vobj_set_visible(d->drives, FALSE);
    // d keeps no window for the label, so it is looked up through the parent of the drive list;
    // without a record or a parent it is left alone.
    if (TSL_WIN_REC* r = tsl_stub_rec(tsl_stub_link(), d->drives); r && r->parent)
        xvt_vobj_set_visible(xvt_win_get_ctl(tsl_win_of(r->parent), TSL_FD_DRIVE_LABEL), FALSE);

    std::vector<std::string> types;
    if (!d->type.empty()) types.push_back(d->type);
    types.push_back("*");
    fill_list(d->types, types);
    bool type_in_pattern = !d->type.empty() && d->pattern.find(d->type) != std::string::npos;
    // With type "txt" the list is "txt", "*": the pattern "*.txt" selects entry 0 and "*.*" entry
    // 1. Without a type only "*" is there, at 0.
    xvt_list_set_sel(d->types, type_in_pattern ? 0 : int(types.size()) - 1, TRUE);

    xvt_vobj_set_title(d->name, d->spec->name[0] ? d->spec->name : d->pattern.c_str());

    // The root (by its own name only: the folders above it are not shown)
    // and each folder below it, deeper ones further in.
    std::vector<std::string> path;
    int indent = 5;
    char line[SZ_FNAME + 32];
    // Works from the deepest folder up, putting each line in front. For folders a and b, b gets 10
    // spaces, a 8, and the root line below 3; from the sixth folder up the indent stays at 0.
    for (auto it = d->current.rbegin(); it != d->current.rend(); ++it) {
        std::snprintf(line, sizeof line, "%*.*s%s", indent * 2, indent * 2, "", it->c_str());
        path.insert(path.begin(), line);
        indent = std::max(indent - 1, 0);
    }
    std::string volume = d->root.filename().string();
    // The path "/" has no last component, so it is shown whole.
    if (volume.empty()) volume = d->root.string();
    std::snprintf(line, sizeof line, "%*.*s%s", indent, indent, "", volume.c_str());
    path.insert(path.begin(), line);
    fill_list(d->path, path);
    // The last line is the present folder, in keeping with the index rule that the path list's
    // control case relies on.
    xvt_list_set_sel(d->path, int(path.size()) - 1, TRUE);
}

// Returns 1 for a window that belongs to no running dialog. A close event sets no result, so the
// run then ends with the FL_BAD it began with.
long tsl_file_dialog_handler(WINDOW dialog, EVENT* ev) {
    TSL_FILE_DIALOG* d = dialog_of(dialog);
    if (!d) return 1;
    if (!ev) return 0;
    switch (ev->type) {
        case E_CREATE: on_create(dialog, d); break;
        case E_CLOSE: close_dialog(dialog); break;
        case E_CONTROL: on_control(dialog, d, ev); break;
        default: break;
    }
    return 0;
}

FL_STATUS tsl_file_dialog_run(FILE_SPEC* spec, const char* prompt, int save, const char* root) {
    if (!spec) return FL_BAD;
    char dir[sizeof spec->dir.path + 1] = {};
    std::string given = root && *root ? root : "";
    if (given.empty() && xvt_fsys_convert_dir_to_str(&spec->dir, dir, sizeof dir)) given = dir;
    if (given.empty()) return FL_BAD;
    std::error_code ec;
    // canonical fails for a path that does not exist and resolves all links, which gives the
    // link-free root that the folder comparison below depends on.
    fs::path canonical = fs::canonical(given, ec);
    if (ec || !fs::is_directory(canonical, ec)) return FL_BAD;

    TSL_FILE_DIALOG d;
    d.spec = spec;
    d.save = int16_t(save ? 1 : 0);
    d.prompt = prompt;
    d.root = canonical;
    // Start in the specification's folder when it lies inside the root.
    if (xvt_fsys_convert_dir_to_str(&spec->dir, dir, sizeof dir) && *dir) {
        fs::path start = fs::weakly_canonical(dir, ec);
        // With root /data, a start of /data/in/new gives "in/new" and opens both folders; /other
        // gives "../other" and the dialog starts at the root.
        fs::path rel = ec ? fs::path() : start.lexically_relative(canonical);
        bool inside = !rel.empty() && *rel.begin() != "..";
        for (const fs::path& part : inside && rel != "." ? rel : fs::path()) {
            std::string name = part.string();
            if (!tsl_file_dialog_plain_name(name) ||
                !entry_is(tsl_file_dialog_folder(&d) / name, fs::file_type::directory)) {
                // One unsuitable part discards the whole start, so the dialog opens at the root
                // and not halfway down.
                d.current.clear();
                break;
            }
            d.current.push_back(name);
        }
    }
    store_folder(&d);

    auto& all = running();
    // Must be listed before the window is made: the create event already looks the dialog up by
    // this number.
    all.push_back(&d);
    long number = long(all.size());
    xvt_dlg_create_res(WD_MODAL, TSL_FILE_DIALOG_RID, EM_ALL, tsl_file_dialog_handler, number);
    // Dialogs end in the reverse order of their start (each is modal).
    all.resize(size_t(number - 1));
    return FL_STATUS(d.result);
}

FL_STATUS xvt_dm_post_file_open(FILE_SPEC* spec, const char* prompt) {
    if (!spec) return FL_BAD;
    // The name is cleared so that the field opens with the filter; the save question keeps the
    // caller's name as its proposal.
    spec->name[0] = '\0';
    return tsl_file_dialog_run(spec, prompt, 0, nullptr);
}

FL_STATUS xvt_dm_post_file_save(FILE_SPEC* spec, const char* prompt) {
    // Without a root the specification's own directory becomes the root, so the user can go down
    // from it but not above it.
    return tsl_file_dialog_run(spec, prompt, 1, nullptr);
}
