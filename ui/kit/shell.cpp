// Small free functions of the application shell.
#include <cstdio>
#include <ctime>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/application.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/side.h"

BApp* currentapplication() { return dynamic_cast<BApp*>(PWR_CObjectRWC::GetG()->GetApplication()); }

void setreportbox(UReportBox* box) {
    if (auto* app = currentapplication()) app->SetReportBox(box);
}

void playsoundforeitherside(int operation, int argument) {
    auto* app = currentapplication();
    // On the remote side with a peer linked, the request goes to the peer and the return keeps it
    // from also playing here; otherwise playsound handles it in this copy.
    if (app && app->GetSide() == REMOTE_SIDE && app->itsPeer) {
        app->itsPeer->PlaySound(operation, argument);
        return;
    }
    playsound(operation, argument);
}

int writeerrorlog(const char* text) {
    char dir[XVT_DIR_PATH_MAX] = {};
    if (!xvt_fsys_convert_dir_to_str(&ProgramDirectory, dir, sizeof dir)) return 0;
    std::string path = std::string(dir) + "/errorlog.txt";
    FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return 0;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64] = {};
    std::strftime(stamp, sizeof stamp, "%a %b %e %H:%M:%S %Y\n", &local);
    // The stamp already ends in a newline, so the text lands on the line below it, after one
    // blank.
    std::fprintf(f, "DLL--> %s %s\n", stamp, text ? text : "");
    std::fclose(f);
    return 1;
}

// Each side takes a block of 100 ids: side 0, slot 0 gives 8001, or 8036 for a pitcher, and side 1
// starts at 8101. Slots must stay below 35, or batter ids run into the pitcher ids.
int lineupcommandid(int side, bool pitcher, int slot) { return (side * 5 + 400) * 20 + (pitcher ? 35 : 0) + slot + 1; }
