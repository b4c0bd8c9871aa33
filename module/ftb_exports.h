// The module library's interface to its host: the four exports and the close notifications.
// Short strings are a length byte followed by that many Windows-1252 characters.
#pragma once

#include <cstdint>

#if defined(FTB_BUILDING_MODULE)
#define FTB_EXPORT __attribute__((visibility("default")))
#else
#define FTB_EXPORT
#endif

// Interface version of the module; CheckVersion compares the host's against it.
constexpr std::int16_t kFtbInterfaceVersion = 1;

// Posted to the host's notify object when the module's main window has closed. Each number is the
// QEvent::Type of the posted event.
constexpr int kFtbClosedOutsideModule = 1131;  // the interview reached a screen the module lacks
constexpr int kFtbClosedByUser = 1132;         // Close button or the main window itself

extern "C" {
FTB_EXPORT std::int16_t CheckVersion(std::int16_t hostVersion);

// hostAppWindow: the host's top-level QWidget*, owner of the module's windows.
// hostNotifyWindow: the host's QObject* that receives the close notification.
FTB_EXPORT void RunFTBModule(void* hostAppWindow, void* hostNotifyWindow, const unsigned char* dataFilePath,
                             const unsigned char* identityText, const unsigned char* text, std::int32_t startScreen,
                             std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                             unsigned char maximized, unsigned char minimized);

FTB_EXPORT std::int32_t GetFailedScreenIndex();

// 1 when every step of ending the run completed, 0 when one failed.
FTB_EXPORT unsigned char FreeDLLResources();
}

// Signatures for resolving the exports at run time.
using CheckVersionFn = std::int16_t (*)(std::int16_t);
using RunFTBModuleFn = void (*)(void*, void*, const unsigned char*, const unsigned char*, const unsigned char*,
                                std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, unsigned char,
                                unsigned char);
using GetFailedScreenIndexFn = std::int32_t (*)();
using FreeDLLResourcesFn = unsigned char (*)();
