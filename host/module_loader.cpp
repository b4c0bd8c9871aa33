/*
 * Loads the module library with QLibrary and resolves its four entry points. It checks the
 * module's interface version before storing those entry points as public function pointers. Unload
 * clears them and unloads the library.
 */
#include "module_loader.h"

#include <QCoreApplication>
#include <QDir>

ModuleLoader::~ModuleLoader() { Unload(); }

bool ModuleLoader::Load(const QString& path, QString* error)
{
    // Any earlier library goes first, so a failed load leaves nothing loaded.
    Unload();
    library_.setFileName(path);
    if (!library_.load()) {
        *error = QStringLiteral("The Family Tax Benefit module could not be loaded from %1.\n\n%2")
                     .arg(QDir::toNativeSeparators(path), library_.errorString());
        return false;
    }
    auto check = reinterpret_cast<CheckVersionFn>(library_.resolve("CheckVersion"));
    auto run = reinterpret_cast<RunFTBModuleFn>(library_.resolve("RunFTBModule"));
    auto failed = reinterpret_cast<GetFailedScreenIndexFn>(library_.resolve("GetFailedScreenIndex"));
    auto freeRes = reinterpret_cast<FreeDLLResourcesFn>(library_.resolve("FreeDLLResources"));
    // The library is unloaded when any symbol is missing, so a partial set of pointers is never
    // kept.
    if (!check || !run || !failed || !freeRes) {
        *error = QStringLiteral("%1 is not a Family Tax Benefit module: it lacks the module's entry points.")
                     .arg(QDir::toNativeSeparators(path));
        library_.unload();
        return false;
    }
    const int compatibility = check(kFtbInterfaceVersion);
    // A result of 0 means the versions match; above zero the module is newer and below zero it is
    // older, which picks the word in the message.
    if (compatibility != 0) {
        *error = QStringLiteral("The Family Tax Benefit module at %1 cannot be used with this program: the module "
                                "is %2 than this program. Install the module that came with this version.")
                     .arg(QDir::toNativeSeparators(path),
                          compatibility > 0 ? QStringLiteral("newer") : QStringLiteral("older"));
        library_.unload();
        return false;
    }
    // The pointers are stored only after every check passes, so IsLoaded, which tests
    // checkVersion_, is true only after a complete load.
    checkVersion_ = check;
    runFTBModule_ = run;
    getFailedScreenIndex_ = failed;
    freeDLLResources_ = freeRes;
    return true;
}

void ModuleLoader::Unload()
{
    // Cleared before the library goes, so no pointer into an unloaded library stays callable.
    checkVersion_ = nullptr;
    runFTBModule_ = nullptr;
    getFailedScreenIndex_ = nullptr;
    freeDLLResources_ = nullptr;
    if (library_.isLoaded())
        library_.unload();
}

QString DefaultModulePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libftb2003.so"));
}
