// The root of the framework's classes: run-time type information and the
// services of the one set of framework objects per copy of the interface.
#pragma once

#include <string>
#include <vector>

#include "platform/pwr/strings.h"
#include "platform/xvt/xvt.h"

class PWR_CApplication;
class PWR_CWindow;
class PWR_CPrintMgr;
class PWR_CRect;
class PWR_CFont;
class PWR_CEnvironment;
class PWR_CGlobalClassLib;
class PWR_CObjectRWC;

// A class's identity: a number, its name and its direct bases. Type
// records are static objects of their classes; the framework's and the
// kit's classes each declare one.
class PWR_CTypeInfo {
public:
    PWR_CTypeInfo(const char* name, std::vector<const PWR_CTypeInfo*> bases);
    // A type whose number is fixed (the kit's classes that screens test for).
    PWR_CTypeInfo(int id, const char* name, std::vector<const PWR_CTypeInfo*> bases);
    PWR_CTypeInfo(const PWR_CTypeInfo&) = delete;
    PWR_CTypeInfo& operator=(const PWR_CTypeInfo&) = delete;

    int GetId() const { return id_; }
    const char* GetName() const { return name_; }
    const std::vector<const PWR_CTypeInfo*>& GetBases() const { return bases_; }
    // True when an object of this type is also one of type t (the same
    // type or one of its bases, at any depth).
    bool CanCast(const PWR_CTypeInfo& t) const;
    bool IsSame(const PWR_CTypeInfo& t) const { return this == &t; }

private:
    int id_;
    const char* name_;
    std::vector<const PWR_CTypeInfo*> bases_;
};

// In a class body: the class's type record and its virtual getter.
#define PWR_DECLARE_TYPE()                         \
public:                                            \
    static const PWR_CTypeInfo& TypeInfo();        \
    const PWR_CTypeInfo& GetTypeInfo() const override

// In a source file: defines both for cls with the given bases.
#define PWR_DEFINE_TYPE(cls, ...)                                                         \
    const PWR_CTypeInfo& cls::TypeInfo() {                                                \
        static const PWR_CTypeInfo info(#cls, {__VA_ARGS__});                             \
        return info;                                                                      \
    }                                                                                     \
    const PWR_CTypeInfo& cls::GetTypeInfo() const { return TypeInfo(); }

// The same with a fixed type number.
#define PWR_DEFINE_TYPE_ID(cls, number, ...)                                             \
    const PWR_CTypeInfo& cls::TypeInfo() {                                                \
        static const PWR_CTypeInfo info(number, #cls, {__VA_ARGS__});                     \
        return info;                                                                      \
    }                                                                                     \
    const PWR_CTypeInfo& cls::GetTypeInfo() const { return TypeInfo(); }

// The services every framework object reaches through GetG.
class PWR_CGlobalClassLib {
public:
    PWR_CApplication* GetApplication() const { return application_; }
    void SetApplication(PWR_CApplication* app) { application_ = app; }
    // The copy's task window (the window its top-level windows stand in).
    PWR_CWindow* GetTaskWin();
    PWR_CWindow* GetDesktop() { return GetTaskWin(); }
    PWR_CPrintMgr* GetPrintMgr();
    // The largest rectangle a window may take: the screen.
    const PWR_CRect& GetMAXRect();
    const PWR_CStringRW& GetNULLString() const { return null_string_; }
    const PWR_CFont& GetSTDFont();
    // The environment of views that have none of their own.
    const PWR_CEnvironment& GetSTDEnvironment();
    void SetSTDEnvironment(const PWR_CEnvironment& env);
    // A new number, unique in this copy (view ids, control ids).
    long GetId() { return ++last_id_; }
    // Drops the task window's wrapper, the print manager and the standard
    // font and environment with their XVT fonts (the copy ends).
    void Reset();

private:
    PWR_CApplication* application_ = nullptr;
    PWR_CWindow* task_ = nullptr;
    PWR_CPrintMgr* print_ = nullptr;
    PWR_CStringRW null_string_;
    long last_id_ = 0;
    PWR_CFont* std_font_ = nullptr;
    PWR_CEnvironment* std_env_ = nullptr;
};

class PWR_CObjectRWC {
public:
    virtual ~PWR_CObjectRWC() = default;
    static const PWR_CTypeInfo& TypeInfo();
    virtual const PWR_CTypeInfo& GetTypeInfo() const;
    bool IsA(const PWR_CTypeInfo& t) const { return GetTypeInfo().CanCast(t); }

    // This copy's services.
    static PWR_CGlobalClassLib* GetG();
    // The application's global user object (the framework only keeps it).
    static PWR_CObjectRWC* GetGU();
    static void SetGU(PWR_CObjectRWC* object);
};
