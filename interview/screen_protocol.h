// The screen protocol: module-wide variables through which a screen answers the frame's buttons,
// refuses to be left, and reacts to picks in the navigator and the free-form list.
#pragma once

#include <functional>

class QCloseEvent;
class QObject;

// What a leave check may decide about the screen being closed.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyHook = std::function<void(QObject* sender)>;
using TLeaveHook = std::function<void(QObject* sender, TCloseAction& action)>;

extern TNotifyHook NextHook;   // the screen's answer handler; cleared before each new screen
extern TLeaveHook LeaveHook;   // the screen's leave check; cleared when it passes or the screen goes
extern TNotifyHook ListHook;   // navigator screens: a pick in the navigator or the free-form list
extern bool MayLeave;          // false: the current screen must not be left; true at rest
extern bool ScreenShowing;     // the frame hosts a screen

// Screens choose their successor by setting ScreenSection/ScreenItem (store/run_state.h) and
// posting this event (a QEvent whose type is the number) to the frame. Posted, never sent: the
// frame frees the screen whose handler is still running otherwise.
constexpr int kShowScreenMessage = 1027;
// Posted to the main window: leave the interview (Alt+F4 on the frame).
constexpr int kExitMessage = 1025;
// The close notifications the main window posts to the host.
constexpr int kClosedOutsideModule = 1131;  // a screen number the module has no screen for
constexpr int kClosedByUser = 1132;         // the frame's Close button or the main window itself

// Screen numbers are section * 100 + item; the module's own screens are in section 78.
constexpr int kModuleSection = 78;

// Posts the show-screen message to `frame`.
void PostShowScreen(QObject* frame);
