// The application: its documents, the start-up, the main loop over this
// copy's XVT events, and the end.
#pragma once

#include <string>
#include <vector>

#include "platform/pwr/object.h"

class PWR_CDocument;

class PWR_CApplication : public PWR_CObjectRWC {
public:
    static const PWR_CTypeInfo& TypeInfo();
    const PWR_CTypeInfo& GetTypeInfo() const override;

    PWR_CApplication() = default;
    // Deletes the documents still open.
    ~PWR_CApplication() override;

    // Runs the application: the toolkit makes the task window, titled with
    // the title, and within its E_CREATE come StartUp, then this copy's
    // events until Quit or until the copy's event source ends (then
    // DoClose), then ShutDown. The short values go nowhere.
    virtual void Go(int argc, char** argv, short a, short b, const char* base_name, const char* name,
                    const char* title);
    virtual void StartUp() {}
    // Closes every document; true when all closed (the loop then ends).
    virtual bool DoClose();
    // Deletes the documents.
    virtual void ShutDown();
    // The end of the chains of commands: nothing.
    virtual void DoCommand(long command, void* data = nullptr);
    virtual void DoMenuCommand(MENU_TAG command, bool shift, bool control);
    virtual void DoPageSetUp() {}
    // Ends the main loop once the handlers running now return.
    void Quit();
    bool IsRunning() const { return running_; }
    // StartUp has returned and the application still runs.
    bool IsStarted() const { return running_ && started_; }

    const std::vector<PWR_CDocument*>& GetDocuments() const { return documents_; }
    void AddDocument(PWR_CDocument* document);
    void RemoveDocument(PWR_CDocument* document);
    // A document's last window closed; when no document has a window left
    // the application quits.
    virtual void DocumentEmptied(PWR_CDocument* document);

    int GetArgc() const { return argc_; }
    char** GetArgv() const { return argv_; }
    const char* GetName() const { return name_.c_str(); }
    const char* GetTitle() const { return title_.c_str(); }

    // The application's environment: the one every view without its own
    // draws with (the copy's standard environment). Views made after
    // DoSetEnvironment start from the new one.
    const PWR_CEnvironment& GetEnvironment() const;
    void DoSetEnvironment(const PWR_CEnvironment& env);

private:
    static long LoopHandler(WINDOW win, EVENT* ev);
    static long TaskHandler(WINDOW win, EVENT* ev);
    void Run();

    std::vector<PWR_CDocument*> documents_;
    bool running_ = false;
    WINDOW loop_ = NULL_WIN;
    int argc_ = 0;
    char** argv_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    std::string base_name_, name_, title_;
    // The toolkit keeps a pointer to it for as long as the application runs.
    XVT_CONFIG config_{};
};
