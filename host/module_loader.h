// Loads the module library and resolves its exports, as the tax-return program does.
#pragma once

#include <QLibrary>
#include <QString>

#include "ftb_exports.h"

class ModuleLoader {
public:
    ModuleLoader() = default;
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // Loads the library at `path`, resolves the four exports and checks that the module speaks
    // this host's interface version. On failure returns false with a message for the user.
    bool Load(const QString& path, QString* error);
    void Unload();
    bool IsLoaded() const { return checkVersion_ != nullptr; }

    CheckVersionFn checkVersion_ = nullptr;
    RunFTBModuleFn runFTBModule_ = nullptr;
    GetFailedScreenIndexFn getFailedScreenIndex_ = nullptr;
    FreeDLLResourcesFn freeDLLResources_ = nullptr;

private:
    QLibrary library_;
};

// The library path beside the running executable.
QString DefaultModulePath();
