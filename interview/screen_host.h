// What a question screen may ask of the frame that hosts it. Screens reach the frame only through
// this interface (Host()), never through its widgets: the frame keeps its buttons, lists and panels
// to itself and stays free to change them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

class QCheckBox;
class QObject;
class TNavigatorBar;

// The field that names the screen on which Prev is refused (set by the completion screen).
constexpr int kPrevRefusedTag = 1281;
// The worksheet list's last entry, which opens a new worksheet.
inline constexpr const char* kCreateWorksheetEntry = "** Create new worksheet **";

// One entry of the free-form list: its text and the key the screen knows it by.
struct TFreeFormEntry {
    QString text;
    int key = 0;
};

class TScreenHost {
public:
    // --- The interview ----------------------------------------------------------------------------
    // True while Prev re-shows a screen from the history; answer handlers and leave checks then
    // return at once.
    virtual bool Backtracking() const = 0;
    // Shows ScreenSection/ScreenItem once the handler that asks for it has returned.
    virtual void RequestShowScreen() = 0;
    // Copies every bound control of the screen into the field store, or the store into them.
    virtual void StoreScreen() = 0;
    virtual void LoadScreen() = 0;

    // --- The frame's buttons ----------------------------------------------------------------------
    // The screen is answered with Yes or No: those buttons show in place of Next.
    virtual void ShowYesNoButtons() = 0;
    // `sender` (of Answer) is the Yes button.
    virtual bool IsYesButton(const QObject* sender) const = 0;
    // The screen has no help topic of its own: the More button goes.
    virtual void HideMoreButton() = 0;

    // --- Worksheets -------------------------------------------------------------------------------
    virtual void OpenWorksheetGroup(int group) = 0;               // on a new worksheet
    virtual void OpenWorksheetGroupAt(int group, int number) = 0;  // on worksheet `number` (1-based)
    // Writes the worksheet fields back as the current worksheet (when a group is open).
    virtual void SaveWorksheet() = 0;
    virtual void CloseWorksheetGroup() = 0;
    virtual void LoadWorksheetDirect(int group, int number) = 0;
    virtual void SaveWorksheetDirect(int group, int number) = 0;
    virtual int GetWorksheetNumber() const = 0;
    virtual const QStringList& WorksheetNames() const = 0;
    // The side panel with the list of the open group's worksheets; `listName` is the list's
    // accessible name ("Existing spouses").
    virtual void ShowWorksheetPanel(const QString& listName) = 0;
    virtual void HideWorksheetPanel() = 0;

    // --- The free-form list and the navigator -----------------------------------------------------
    // "PanelFreeFormSelect" or "PanelFTBNavigator" configures and shows the panel, an empty name
    // hides it. Clears the selection and the delete message: set the message afterwards.
    virtual void ShowFreeFormPanel(const QString& name) = 0;
    virtual QString FreeFormPanelName() const = 0;
    // The text of the entry picked last; empty for none or for the entry that creates a worksheet.
    virtual QString FreeFormSelection() const = 0;
    virtual void SetFreeFormDeleteMessage(const std::string& message) = 0;
    // Fills the free-form list with `entries` and, last, the entry that creates a worksheet; nothing
    // is selected.
    virtual void SetFreeFormEntries(const std::vector<TFreeFormEntry>& entries) = 0;
    // Selects the entry whose key is `key`, if there is one.
    virtual void SelectFreeFormKey(int key) = 0;
    // The key of the entry picked last; none for no pick or the entry that creates a worksheet.
    virtual std::optional<int> PickedFreeFormKey() const = 0;
    // The navigator of the side panel, which the navigator screens fill.
    virtual TNavigatorBar* Navigator() const = 0;

    // --- Controls -------------------------------------------------------------------------------
    // Checking `box` unchecks `partner`, and nothing else: a pair such as Male/Female may share its
    // parent with other boxes.
    virtual void MakeCheckBoxesExclusive(QCheckBox* box, QCheckBox* partner) = 0;

protected:
    ~TScreenHost() = default;
};

// The frame hosting the screens; null while there is none (a screen built alone, in a test or the
// gallery).
TScreenHost* Host();
