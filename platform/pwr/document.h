// A document: owns its windows and sits between them and the application
// in the chain of commands.
#pragma once

#include <vector>

#include "platform/pwr/object.h"

class PWR_CApplication;
class PWR_CWindow;

class PWR_CDocument : public PWR_CObjectRWC {
public:
    static const PWR_CTypeInfo& TypeInfo();
    const PWR_CTypeInfo& GetTypeInfo() const override;

    // Joins the application's documents.
    explicit PWR_CDocument(PWR_CApplication* app);
    // Closes the windows still open.
    ~PWR_CDocument() override;

    PWR_CApplication* GetApplication() const { return app_; }
    const std::vector<PWR_CWindow*>& GetWindows() const { return windows_; }
    void AddWindow(PWR_CWindow* window);
    // The window is going; when it was the last, the application hears of it.
    virtual void RemoveWindow(PWR_CWindow* window);
    // Whether the window may close now (the close box).
    virtual bool CanCloseWindow(PWR_CWindow* window);
    // Closes every window; false when one refused.
    virtual bool CloseAll();
    virtual bool NeedsSaving() const { return needs_saving_; }
    void SetSave(bool needs_saving) { needs_saving_ = needs_saving; }
    // The window came to the front: its menus may change.
    virtual void UpdateMenus(PWR_CWindow* window);

    // Pass on to the application.
    virtual void DoCommand(long command, void* data = nullptr);
    virtual void DoMenuCommand(MENU_TAG command, bool shift, bool control);

private:
    PWR_CApplication* app_;
    std::vector<PWR_CWindow*> windows_;
    bool needs_saving_ = false;
};
