/*
 * Keeps a report as list rows with a colour code beside each, and shows, prints and saves it.
 * AddLine stores text and code at the same index in itsRows and itsColours, and the two must stay
 * in step, since the output paths look a row's code up by its index. Marks such as [1] inside a
 * text change the code in mid-line; splitmarks cuts the line at them for the screen and the
 * printer, while the file writers keep, replace or remove them. Printing spreads over several
 * PrintDraw calls that share itsPrintPosition. Saving can also send the file through the host
 * hooks and write an HTML copy.
 */
#include "ui/kit/report_box.h"
#include "ui/kit/colours.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/functions.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/print.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/report_colours.h"

PWR_DEFINE_TYPE_ID(UReportBox, 21001, &PWR_CScroller::TypeInfo())

namespace {

constexpr int kPageSizeEscape = 4000;
constexpr const char* kPrintFileName = "Report.prt";
constexpr const char* kHtmlFileName = "Report.htm";

bool optionon(size_t at) { return option.byte(at) != 0; }

std::string plaintext(const PWR_CStringRW& s) { return s.str(); }

// A line cut at its colour marks: each piece with the code in force.
struct Piece {
    std::string text;
    int code;
};

// A mark is "[", a number as atoi reads it, and the next "]"; a "[" with no
// "]" after it is text.
std::vector<Piece> splitmarks(const std::string& line, int code) {
    // There is at least one piece, and the first carries the line's own code. "a[1]b[0]" with code
    // 3 gives "a" with 3, "b" with 1 and an empty piece with 0.
    std::vector<Piece> out;
    size_t at = 0;
    for (;;) {
        size_t open = line.find('[', at);
        size_t close = open == std::string::npos ? std::string::npos : line.find(']', open);
        if (close == std::string::npos) {
            out.push_back({line.substr(at), code});
            return out;
        }
        out.push_back({line.substr(at, open - at), code});
        // atoi gives 0 for something that is not a number, so "[x]" disappears from the text and
        // switches to code 0.
        code = std::atoi(line.substr(open + 1, close - open - 1).c_str());
        at = close + 1;
    }
}

void replaceall(std::string& s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // string is not replaced again.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

void removesinglemarks(std::string& s) {
    for (int n = 0; n <= 9; ++n) replaceall(s, colourmark(n), "");
}

// Square brackets pass through unchanged, which lets HtmlLine look for the colour marks after
// escaping.
std::string htmlescaped(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Copies a fragment file of the data directory whole into out; false (and
// the error shown) when it cannot be opened or read.
bool copyfragment(FILE* out, const char* name, const char* cantopen, const char* readerror) {
    FILE* in = dfopen(&DataDirectory, name, "r");
    if (!in) {
        errormessage(cantopen);
        return false;
    }
    char piece[78];
    size_t n;
    while ((n = std::fread(piece, 1, sizeof piece, in)) > 0) std::fwrite(piece, 1, n, out);
    bool ok = !std::ferror(in);
    std::fclose(in);
    if (!ok) errormessage(readerror);
    return ok;
}

// The path a stream's file was opened under (one path for writing, sending
// and removing).
std::string pathof(FILE* f) {
    // Linux lists a process's open descriptors there as links, so this gives the real path
    // whatever directory dfopen chose. An empty result means it could not be read, which
    // SaveToFile treats like a failed open.
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fileno(f)), ec);
    return ec ? std::string() : p.string();
}

// A folder of the user's own, made under the first base that takes it and
// removed with whatever is left in it.
class PrivateFolder {
public:
    // The bases are tried in order and empty ones skipped. mkdtemp replaces the six X in the
    // string itself, so the pattern afterwards is the folder's path; when no base works the path
    // stays empty and the destructor removes nothing.
    explicit PrivateFolder(const std::vector<std::string>& bases) {
        for (const std::string& base : bases) {
            if (base.empty()) continue;
            std::string pattern = base + "/kvreport.XXXXXX";
            if (::mkdtemp(pattern.data())) {
                path_ = pattern;
                return;
            }
        }
    }
    ~PrivateFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A new file in a private folder, opened without following links.
FILE* createprivate(const std::string& path) {
    // O_EXCL makes the open fail if the name already exists, and mode 0600 leaves the file to this
    // user alone.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    FILE* f = ::fdopen(fd, "wb");
    // Until fdopen succeeds the descriptor has no stream to close it.
    if (!f) ::close(fd);
    return f;
}

// The plug-in is trusted only as a regular file, in a folder, that nobody
// but its owner (root or this user) can change; it is loaded from the very
// file checked.
bool writableonlybyowner(const struct stat& st) {
    return (st.st_uid == 0 || st.st_uid == ::geteuid()) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void* loadtrusted(const char* path) {
    if (!path || !*path) return nullptr;
    struct stat folder {};
    std::string parent = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent part and is refused, as there is no folder to check.
    if (parent.empty() || ::stat(parent.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode) ||
        !writableonlybyowner(folder))
        return nullptr;
    int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* library = nullptr;
    // The checks and the load go through the same descriptor, so a file put under that name in
    // between is not the one loaded. The loaded library does not need the descriptor, which is
    // closed either way.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && writableonlybyowner(st))
        library = ::dlopen(("/proc/self/fd/" + std::to_string(fd)).c_str(), RTLD_NOW | RTLD_LOCAL);
    ::close(fd);
    return library;
}

// Loads the blog plug-in, calls its BlogDlg with the file (or null) when it
// has one, and releases it when the call returns.
void runblog(const char* file) {
    // A null path, as the remote copy's blogpluginpath gives, makes loadtrusted return null and
    // ends in the error message.
    void* library = loadtrusted(blogpluginpath());
    if (!library) {
        errormessage("Error loading Scribbit.dll");
        return;
    }
    using BlogDlg = int (*)(const char*);
    if (auto dialog = reinterpret_cast<BlogDlg>(::dlsym(library, "BlogDlg"))) dialog(file);
    ::dlclose(library);
}

}  // namespace

UReportBox::UReportBox(PWR_CSubview* enclosure, const PWR_CRect& frame) : UListBox(enclosure, frame, 1) {
    itsColours.reserve(64);
}

UReportBox::~UReportBox() = default;

short UReportBox::IReportBox(RWOrdered* rows, short hScroll, short vScroll, short flag3, long command,
                             long doubleCommand, short flag7, unsigned long flag8, short selectable) {
    // With 0 here MouseDown drops the clicks that fall within the box's own area.
    itsSelectable = selectable;
    return IListBox(rows, hScroll, vScroll, flag3, command, doubleCommand, flag7, flag8);
}

// ---------------------------------------------------------------- lines

void UReportBox::AddLine(PWR_CStringRW text, int code) {
    // The limit is counted in itsColours. At kMaxLines one notice in code 1 and one empty line are
    // added, which brings the size to kMaxLines + 2; after that neither branch applies and further
    // lines are dropped without a word.
    if (itsColours.size() < kMaxLines) {
        itsColours.push_back(int8_t(code));
        itsRows->append(new PWR_CStringRWC(text));
    } else if (itsColours.size() == kMaxLines) {
        itsColours.push_back(1);
        itsRows->append(new PWR_CStringRWC(kTooManyLines));
        itsColours.push_back(0);
        itsRows->append(new PWR_CStringRWC(""));
    }
    // The selection needs one bit per row, including the rows just added.
    itsSelection.resize(itsRows->entries());
}

void UReportBox::AddRow(PWR_CStringRW text) { AddLine(text, 0); }

void UReportBox::ClearRows() {
    // Clearing the codes also starts AddLine's line limit afresh.
    itsColours.clear();
    UListBox::ClearRows();
}

void UReportBox::SetRows(RWOrdered* strings) {
    UListBox::SetRows(strings);
    // The new rows come without codes, so they start at 0; the count is read after the base class
    // has taken the list.
    itsColours.assign(itsRows->entries(), 0);
}

// A row outside the list has code 0, so callers need not check the index first.
int UReportBox::GetLineCode(int row) const {
    return row >= 0 && size_t(row) < itsColours.size() ? itsColours[size_t(row)] : 0;
}

// The table starts at code -2, so code 0 is entry 2 (black), 1 is entry 3 (red) and 4 is entry 6
// (blue). Codes outside -2 to 10 are black.
COLOR UReportBox::CodeColour(int code) {
    static const COLOR kColours[] = {0x01FF0000, 0x01FF0000, kBlack,     0x01FF0000, kBlack,     0x0200FF00, 0x030000FF,
                                     0x0400FFFF, 0x05FF00FF, 0x06FFFF00, 0x08404040, 0x09808080, 0x0AC0C0C0};
    return code >= -2 && code <= 10 ? kColours[code + 2] : kBlack;
}

// ---------------------------------------------------------------- screen

void UReportBox::MouseDown(const PWR_CPoint& p, bool shift, bool control) {
    const PWR_CRect local(0, 0, GetFrame().Width(), GetFrame().Height());
    // Points outside the local rectangle still reach the list box, even when the rows cannot be
    // selected.
    if (itsSelectable == 0 && local.IsPointInRect(p + itsOrigin)) return;
    UListBox::MouseDown(p, shift, control);
}

void UReportBox::Draw(const PWR_CRect* clip) {
    WINDOW win = GetDrawWindow();
    if (!win) return;
    // The scroller's drawing is called directly, passing over the list box's, because the rows are
    // painted below with their own colours.
    PWR_CScroller::Draw(clip);
    PWR_CRect area = clip ? *clip & GetClippedFrame() : GetClippedFrame();
    if (area.IsEmpty()) return;
    const PWR_CEnvironment& env = GetEnvironment();
    int first = 0, last = -1, reach = -1;
    RowsWithin(area, first, last, reach);
    // Nothing below changes the window's font: it is set once for all lines.
    if (first <= last) xvt_dwin_set_font(win, env.GetFont().Map(win));
    for (int i = first; i <= last; ++i) PaintRowContent(i, RowPaintRect(i) & area);
    // The space from the last row down to the end of the area is painted as blank rows, except in
    // the old style.
    if (!option.byte(opts::kOldStyle))
        for (int i = std::max(first, last + 1); i <= reach; ++i)
            PaintRow(RowPaintRect(i) & area, RowRect(i), env.GetForeColor(), env.GetBackColor(), " ");
    DrawFocus(0);
    // Lifts the clip, so that later drawing in this window is not cut to a row.
    xvt_dwin_set_clip(win, nullptr);
}

void UReportBox::PaintRowContent(int i, const PWR_CRect& painted) {
    const PWR_CEnvironment& env = GetEnvironment();
    // A row past the end is painted blank, so the index may safely lie beyond the list.
    if (i >= int(GetRowCount())) {
        PaintRow(painted, RowRect(i), env.GetForeColor(), env.GetBackColor(), " ");
        return;
    }
    WINDOW win = GetDrawWindow();
    // A selected line is inverted: the background on the line's colour.
    COLOR text = CodeColour(GetLineCode(i)), back = env.GetBackColor();
    const bool selected = itsSelection.testBit(size_t(i));
    if (selected) std::swap(text, back);
    const PWR_CRect row = RowRect(i);
    // The empty text paints just the row's background; the text follows piece by piece below.
    PaintRow(painted, row, text, back, "");
    if (painted.IsEmpty()) return;
    // The tools PaintRow left, with only the fore colour changed per mark.
    DRAW_CTOOLS tools = env.GetDrawTools();
    tools.pen = CPEN{1, PAT_SOLID, P_SOLID, back};
    tools.brush = CBRUSH{PAT_SOLID, back};
    tools.mode = M_COPY;
    tools.back_color = back;
    int x = int(row.Left()) + 3;
    const int y = int(row.Top()) + itsAscent;
    std::vector<Piece> pieces = splitmarks(plaintext(GetRowText(i)), GetLineCode(i));
    // The first piece uses the colours PaintRow has set; later ones set their own before the test
    // for empty text. "Total [1]5" with code 0 shows "Total " in black and "5" in red. When the
    // row is selected, both are in the background colour, on black and then on red.
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0) {
            const COLOR c = CodeColour(pieces[k].code);
            tools.fore_color = selected ? env.GetBackColor() : c;
            if (selected) tools.back_color = c;
            xvt_dwin_set_draw_ctools(win, &tools);
        }
        const std::string& t = pieces[k].text;
        if (t.empty()) continue;
        xvt_dwin_draw_text(win, x, y, t.c_str(), -1);
        // The next piece starts where this one ends, so the width must be measured in the font
        // used for drawing.
        x += xvt_dwin_get_text_width(win, t.c_str(), int(t.size()));
    }
}

// ---------------------------------------------------------------- printing

short UReportBox::Print(const PWR_CRect&) {
    SelectDirectory(nullptr);
    PWR_CPrintMgr* manager = GetG()->GetPrintMgr();
    // A second print is refused while one is running, since both would move the same
    // itsPrintPosition.
    if (!manager || manager->IsPrinting()) return 0;
    itsPrintPosition = 0;
    // One page is queued to begin with; PrintDraw queues the next one when it finds that lines are
    // left.
    manager->AddPage(this);
    return manager->Print(plaintext(GetTitle())) >= 0 ? 1 : 0;
}

// Draws one page, starting at itsPrintPosition and leaving it at the first line of the next page.
// The fonts are made for this page and destroyed at the end, so the line loop leaves by break and
// not by return.
void UReportBox::PrintDraw(WINDOW page, const PWR_CRect& band) {
    PWR_CPrintMgr* manager = GetG()->GetPrintMgr();
    if (!page || !manager) return;
    // A job number not seen before means a new print, which starts again from the first line.
    if (itsPrintJob != manager->GetJobNumber()) {
        itsPrintJob = manager->GetJobNumber();
        itsPrintPosition = 0;
    }
    long height = 0, width = 0, spare1 = 0, spare2 = 0;
    xvt_app_escape(kPageSizeEscape, reinterpret_cast<long>(manager->GetPrintRecord()), &height, &width, &spare1, &spare2);
    // A printer that does not say: the page the framework gives.
    if (height <= 0) height = long(band.Height());

    XVT_FNTID plain = xvt_font_create(), bold = xvt_font_create();
    for (XVT_FNTID f : {plain, bold}) {
        if (!f) continue;
        xvt_font_set_family(f, "courier");
        xvt_font_set_size(f, 10);
        xvt_font_set_style(f, f == bold ? XVT_FS_BOLD : XVT_FS_NONE);
        xvt_font_map(f, page);
    }
    int leading = 0, ascent = 0, descent = 0;
    if (plain) xvt_font_get_metrics(plain, &leading, &ascent, &descent);
    // At least 1, so that y still moves down when there is no font or its metrics are zero.
    const int lineheight = std::max(1, leading + ascent + descent);

    const bool colour = optionon(opts::kColorHeadings), heavy = optionon(opts::kBoldHeadings);
    DRAW_CTOOLS tools = GetEnvironment().GetDrawTools();
    auto style = [&](int code) {
        tools.fore_color = colour ? CodeColour(code) : kBlack;
        xvt_dwin_set_draw_ctools(page, &tools);
        // Negative codes and code 1 count as headings for bold type. The test is made per piece,
        // so a [1] within a line turns bold as well.
        XVT_FNTID f = heavy && (code < 0 || code == 1) ? bold : plain;
        if (f) xvt_dwin_set_font(page, f);
    };
    auto printwhole = [&](int row, int y) {
        style(GetLineCode(row));
        xvt_dwin_draw_text(page, 0, y, GetRowText(row).data(), -1);
    };

    const uint32_t count = uint32_t(itsRows->entries());
    int y = ascent;
    // The heading of the part the page starts in, again.
    if (itsPrintPosition < count && GetLineCode(int(itsPrintPosition)) >= 0) {
        int heading = -1;
        for (int i = int(itsPrintPosition) - 1; i >= 0 && heading < 0; --i)
            if (GetLineCode(i) == -1) heading = i;
        if (heading >= 0) {
            printwhole(heading, y);
            y += lineheight;
            if (GetLineCode(heading + 1) == -2 && uint32_t(heading + 1) < count) {
                printwhole(heading + 1, y);
                y += lineheight;
            }
        }
    }

    bool printed = false;
    while (itsPrintPosition < count) {
        int row = int(itsPrintPosition);
        int code = GetLineCode(row);
        PWR_CStringRW text = GetRowText(row);
        // Code 2 ends the page. The line itself is passed over and not printed, so its text does
        // not appear on paper.
        if (code == 2) {
            ++itsPrintPosition;
            // Another page only for lines still to come.
            if (itsPrintPosition < count) manager->AddPage(this);
            break;
        }
        // A line that does not fit goes to the next page, unless nothing
        // else would go on this one.
        if (y + lineheight - ascent > height && !text.isNull() && printed) {
            manager->AddPage(this);
            break;
        }
        int x = 0;
        for (const Piece& piece : splitmarks(plaintext(text), code)) {
            style(piece.code);
            if (piece.text.empty()) continue;
            xvt_dwin_draw_text(page, x, y, piece.text.c_str(), -1);
            x += xvt_dwin_get_text_width(page, piece.text.c_str(), int(piece.text.size()));
        }
        y += lineheight;
        ++itsPrintPosition;
        printed = true;
    }
    if (plain) xvt_font_destroy(plain);
    if (bold) xvt_font_destroy(bold);
}

// ---------------------------------------------------------------- files

std::string UReportBox::PrintFileLine(const std::string& text, int code, bool formatting) {
    // With code 4, "Sum[1]9" becomes "[4]Sum[1]9" when formatting is kept and "Sum9" when it is
    // not. Code 0 gets no mark in front.
    std::string out;
    if (formatting && code != 0) out = colourmark(code);
    std::string body = text;
    if (!formatting) removesinglemarks(body);
    return out + body + "\n";
}

// A line starts with one open font element, and a replaced mark closes it and opens the next, so
// the single closing tag at the end fits. A line of code 1 holding [4] thus gives a red element
// followed by a blue one.
std::string UReportBox::HtmlLine(const std::string& text, int code, bool formatting) {
    static const std::string kRed = "<font color=\"#FF0000\">", kBlue = "<font color=\"#0000FF\">",
                             kBlackTag = "<font color=\"#000000\">";
    const std::string& open = !formatting ? kBlackTag : (code == 1 || code == -1) ? kRed : code == 4 ? kBlue : kBlackTag;
    // Escaping must come before the marks are replaced, or the font tags put in below would be
    // escaped too.
    std::string body = htmlescaped(text);
    // With the marks gone the replacements below find nothing, and the whole line stays black.
    if (!formatting) removesinglemarks(body);
    replaceall(body, "[0]", "</font>" + kBlackTag);
    replaceall(body, "[2]", "</font>" + kBlackTag);
    replaceall(body, "[1]", "</font>" + kRed);
    replaceall(body, "[4]", "</font>" + kBlue);
    return open + body + "</font>\n";
}

bool UReportBox::WriteHtml(s_dir* directory, const std::string& name) {
    FILE* out = dfopen(directory, name.c_str(), "dw");
    if (!out) {
        errormessage(("Can't open " + name + " file!").c_str());
        return false;
    }
    // The page is the fixed start, the report's lines and the fixed end. If the start cannot be
    // copied the rest is skipped, but the file is still closed below.
    bool ok = copyfragment(out, "htmlpre.txt", "Can't open htmlpre.txt file!",
                           "Disk error occured reading htmlpre file!");
    if (ok) {
        const bool formatting = optionon(opts::kSaveFormatting);
        for (size_t i = 0; i < itsRows->entries(); ++i) {
            std::string line = HtmlLine(plaintext(GetRowText(int(i))), GetLineCode(int(i)), formatting);
            std::fwrite(line.data(), 1, line.size(), out);
        }
        ok = copyfragment(out, "htmlpost.txt", "Can't open htmlpost.txt file!",
                          "Disk error occured reading htmlpost file!");
    }
    // The close comes first in the condition so that it happens in any case; its failure is
    // reported only if no message has been shown yet.
    if (std::fclose(out) != 0 && ok) {
        errormessage(("Can't write " + name + " file!").c_str());
        ok = false;
    }
    return ok;
}

void UReportBox::SaveToFile(s_dir* directory, const char* name) {
    const bool unnamed = name == nullptr;
    const std::string filename = unnamed ? kPrintFileName : name;
    // A file that goes to the remote user is written in a private folder
    // and removed once sent; the host user's stays where it is written.
    std::unique_ptr<PrivateFolder> folder;
    FILE* f = nullptr;
    std::string path;
    if (unnamed) SelectDirectory(nullptr);
    // Just the unnamed file to be sent uses the private folder. A named file is opened through
    // dfopen even when it is sent afterwards.
    if (unnamed && sendsprintfiles()) {
        const char* temp = std::getenv("TEMP");
        // The order of choice is TEMP, the given directory, then the system's folder for temporary
        // files.
        folder = std::make_unique<PrivateFolder>(std::vector<std::string>{
            temp ? temp : "", directory ? directory->path : "", std::filesystem::temp_directory_path().string()});
        if (!folder->path().empty()) {
            path = folder->path() + "/" + filename;
            f = createprivate(path);
        }
    } else {
        f = dfopen(directory, filename.c_str(), "dw");
        if (f) path = pathof(f);
    }
    // Without its path the file could be neither sent nor removed, so a path that cannot be found
    // counts as a failed open.
    if (!f || path.empty()) {
        if (f) std::fclose(f);
        errormessage(("Can't open " + filename + " file!").c_str());
        return;
    }
    const bool formatting = optionon(opts::kSaveFormatting);
    for (size_t i = 0; i < itsRows->entries(); ++i) {
        std::string line = PrintFileLine(plaintext(GetRowText(int(i))), GetLineCode(int(i)), formatting);
        std::fwrite(line.data(), 1, line.size(), f);
    }
    if (std::fclose(f) != 0) {
        errormessage(("Can't write " + filename + " file!").c_str());
        return;
    }
    if (sendsprintfiles()) {
        // Sent under its base name; a named file that could not be sent
        // stays in its folder rather than being lost.
        if (sendprintfile(path.c_str(), std::filesystem::path(path).filename().c_str()) == 1 || unnamed)
            ::unlink(path.c_str());
    }
    folder.reset();

    if (optionon(opts::kAlsoHtml)) {
        std::string html = filename;
        std::string lower = html;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        // The search runs on a lower-case copy of the same length, so the position also fits the
        // original: "JAN.PRT" becomes "JAN.htm". A name without ".prt" is used as it is.
        size_t at = lower.find(".prt");
        if (at != std::string::npos) html.replace(at, 4, ".htm");
        WriteHtml(&HTMLDirectory, html);
    }
}

void UReportBox::SaveHtml() {
    // The plug-in is called only when the page was written completely, as it gets the path of that
    // file.
    if (!WriteHtml(&HTMLDirectory, kHtmlFileName)) return;
    std::string path = std::string(HTMLDirectory.path) + "/" + kHtmlFileName;
    runblog(path.c_str());
}

// The null file opens the plug-in's dialog without a report.
void postblog() { runblog(nullptr); }

std::string colourmark(int n) {
    // Built by appending: gcc 12 takes a literal put before a temporary
    // string for an overlapping copy (-Wrestrict).
    std::string mark = "[";
    mark += std::to_string(n);
    mark += ']';
    return mark;
}

void colourreportwindow(PWR_CWindow* window) {
    if (!window || option.byte(opts::kOldStyle) != 0) return;
    // The environment is changed in a copy and takes effect when it is handed back with
    // SetEnvironment.
    PWR_CEnvironment env = window->GetEnvironment();
    const COLOR grey = COLOR_LTGRAY, black = COLOR_BLACK, white = COLOR_WHITE;
    env.SetColor(grey, black, grey, black, white, black, white, black);
    window->SetEnvironment(env);
}

void whitereportbox(UReportBox* box) {
    if (!box) return;
    PWR_CEnvironment env = box->GetEnvironment();
    // Only the back and fore colours change; the box's font and other settings are kept. Unlike
    // colourreportwindow, this applies in the old style as well.
    env.SetColor(PWR_CEnvironment::BACK, COLOR_WHITE);
    env.SetColor(PWR_CEnvironment::FORE, COLOR_BLACK);
    box->SetEnvironment(env);
}

PWR_CFont reportfont() { return PWR_CFont("courier", 0, 8); }
