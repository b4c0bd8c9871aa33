// What the question screens share: their form properties, the frame's state and buttons as the
// screens see them, the ways out of the module, the year placeholders of their texts, the yellow
// note box, and the dates of their tables.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include <QRect>

#include "child_form.h"
#include "screen_builder.h"

class QGroupBox;
class QLineEdit;
class QObject;
class QRadioButton;
class QWidget;
class TChildForm;
class TTextLbl;

namespace common {

// The caption every screen here carries in the frame's title bar.
inline constexpr const char* kCaption = "Family Tax Benefit";

// Caption, help context and icon kind of a screen. A screen answered with Yes and No shows those
// buttons in FormShow (ShowYesNo).
void SetUpForm(TChildForm* form, int helpContext, int iconKind);

// The frame is re-showing a screen from its history: answer handlers and leave checks stand aside.
bool Backtracking();
// Shows the frame's Yes and No buttons in place of Next.
void ShowYesNo();
// The answer came from the frame's Yes button.
bool AnsweredYes(const QObject* sender);
// A Yes/No answer the file keeps as "1" or "0" in `tag`; none while it holds neither.
std::optional<bool> StoredYesNo(int tag);
// A Yes/No answer the file keeps as the check box field `tag`; none before it is first stored.
std::optional<bool> StoredCheck(int tag);
// Asks the frame to show ScreenSection/ScreenItem once the current handler has returned.
void ShowRequestedScreen();

// The user cannot or will not claim: the host's next section (screen 8001).
void LeaveForNextSection();
// No claim can be made through the tax system: every FTB answer goes (after asking, when there are
// any) and the interview leaves for the next section. False when the user kept the data.
bool EndClaim();
// The question whose Yes means no claim can be made: Yes ends the claim (the user who keeps the
// data stays on the question); No goes on to `noItem`.
TAnswer YesEndsTheClaim(QObject* sender, int noItem);

// A stored person (the open worksheet of `group`) whose every detail was emptied on their details
// screen is a deletion: it is confirmed with `question` and the deletion check of the group (which
// cleans what names the person). True when the worksheet may go, also when it was never stored;
// refused, the screen is loaded again with the person's answers.
bool EmptiedPersonMayGo(int group, const char* question);

// Year placeholders of the screens' texts: 99997 is the start of the 26-week overseas rule,
// 99998 and 99999 the calendar years of the income year.
inline constexpr int kYearRuleStart = 99997;
inline constexpr int kYearFirst = 99998;
inline constexpr int kYearSecond = 99999;
// Makes `label` answer the given placeholders (and no others).
void AnswerYearTags(TTextLbl* label, std::initializer_list<int> tags);

// The light-yellow note box behind a sunken edge; its sections hold one message each.
TTextLbl* YellowBox(QWidget* parent, const char* name, QRect geometry, build::Lines lines);
// A yellow box whose lines stand a little apart and whose edge ends a few pixels below its last
// line, however many lines its section has.
TTextLbl* FittedYellowBox(QWidget* parent, const char* name, QRect geometry, build::Lines lines);

// A Yes/No pair of radio buttons at the right of the screen, in a borderless box of its own so that
// each pair is exclusive by itself. A tag of 0 binds no field.
QGroupBox* YesNoPair(QWidget* parent, const char* boxName, int top, const char* yesName, int yesTag,
                     const char* noName, int noTag, QRadioButton*& yes, QRadioButton*& no);

// A table's date cell as a day number; nothing when it is blank or not a date.
std::optional<int> CellDate(const std::string& cell);
bool CellBlank(const std::string& cell);

// State codes typed with one key: A ACT, W WA, Q QLD, V VIC, N NSW (its N selected, so that a
// following S keeps NSW and a T makes NT), S SA, T TAS; lower case counts as upper case. `caret` and
// the selection describe the field before the key. Nothing for any other key.
struct StateCodeEntry {
    QString text;
    bool selectFirst = false;  // select the first letter
};
std::optional<StateCodeEntry> StateCodeForKey(const QString& text, int caret, int selectionStart,
                                              int selectionLength, QChar key);
// Makes `edit` a state field: the keys above give their codes, Backspace and Delete empty it, every
// other character (and pasting) is swallowed; keys that move the focus pass.
void InstallStateCodeFilter(QLineEdit* edit);

}  // namespace common
