#include "ui/kit/main_window.h"

#include "ui/kit/bapp.h"
#include "ui/kit/side.h"
#include "ui/resources/menus.h"

void UMainWindow::DoClose() {
    if (auto* app = dynamic_cast<BApp*>(GetG()->GetApplication())) {
        static const char* labels[] = {"Quit", nullptr};
        // This user's own question: his answer, on his screen only.
        const short hostAnswers = short(app->GetSide() != REMOTE_SIDE);
        if (app->AskUser("Quit", nullptr, "Closing the Manager is File > Exit. Quit now?", labels, 1, 0,
                         hostAnswers, 0) != 0)
            return;
    }
    // The same command as the menu's Exit, through the same chain.
    DoMenuCommand(CMD_QUIT, false, false);
}
