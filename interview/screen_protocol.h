// The screen protocol: the state the frame and the screen on show share. A screen answers the
// frame's buttons, decides whether it may be left and takes list picks through its TChildForm
// virtuals (Answer, CanLeave, ListPicked), and asks things of the frame through TScreenHost.
#pragma once

class QObject;

// The interview's protocol state, in one place so that a run (or a test) starts from a known one.
// The position itself, ScreenSection/ScreenItem and ScreenHistory, lives in the store's run state,
// since the data file keeps it; Reset clears it with the rest.
struct TInterviewState {
    bool mayLeave = true;   // false: the current screen must not be left; true at rest
    bool screenShowing = false;  // the frame hosts a screen

    // A fresh interview: no screen on show, leaving allowed, position and history empty.
    void Reset();
};

extern TInterviewState InterviewState;
inline TInterviewState& Interview() { return InterviewState; }

// The names the screens use; each is the object's member.
inline bool& MayLeave = InterviewState.mayLeave;
inline bool& ScreenShowing = InterviewState.screenShowing;

// Resets the interview state when it is made and again when it goes, so that nothing a test, a
// benchmark or a tool left behind reaches the next one. Make it before the frame, so that it
// outlives it.
class TInterviewScope {
public:
    TInterviewScope() { Interview().Reset(); }
    ~TInterviewScope() { Interview().Reset(); }
    TInterviewScope(const TInterviewScope&) = delete;
    TInterviewScope& operator=(const TInterviewScope&) = delete;
};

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
