// TChildForm: the base of every question screen. A screen is built in its constructor on the
// design surface with absolute geometry; the frame parents it to its client panel, scales it,
// binds its controls to the field store and frees it when the user moves on.
#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

class QObject;

// The design surface of every screen; the frame scales screens from it.
constexpr int kScreenDesignWidth = 630;
constexpr int kScreenDesignHeight = 477;

// The kind of screen, shown by the frame as an icon.
constexpr int kIconQuestion = 1;
constexpr int kIconForm = 2;
constexpr int kIconNone = 99;
constexpr int kIconInformation = 3;  // any other value shows the information icon as well

// The worksheet marker: 99 while a worksheet group is open on the screen (the main window then
// refuses to save), 8 otherwise.
constexpr int kWorksheetMarkerOpen = 99;
constexpr int kWorksheetMarkerClosed = 8;

// What a screen made of one of the frame's answer buttons (Next, Yes, No).
enum class TAnswer {
    None,  // not answered here: Next goes on to the following item, Yes and No do nothing
    Go,    // show ScreenSection/ScreenItem, which the screen has set
    Stay,  // refused (the user has been told why) or kept: the screen stays as it is
};

class TChildForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int IconKind READ IconKind WRITE SetIconKind)
    Q_PROPERTY(int WorksheetMarker READ WorksheetMarker WRITE SetWorksheetMarker)

public:
    explicit TChildForm(QWidget* parent = nullptr);
    ~TChildForm() override;

    // Help topic of the frame's More button.
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }
    // Copied into the frame's title bar when not empty.
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    int IconKind() const { return iconKind_; }
    void SetIconKind(int kind) { iconKind_ = kind; }
    int WorksheetMarker() const { return worksheetMarker_; }
    void SetWorksheetMarker(int marker) { worksheetMarker_ = marker; }
    // A screen that enters a person's details: left with every edit empty, the open worksheet is
    // that person's no longer, and goes. Any other screen keeps the worksheet whatever it holds,
    // since its blank answers are only part of the person.
    bool EmptyWorksheetGoes() const { return emptyWorksheetGoes_; }
    void SetEmptyWorksheetGoes(bool goes) { emptyWorksheetGoes_ = goes; }

    // The answers are stored only when the screen is left, never by the main window's autosave
    // while it shows: they may not have passed the screen's checks yet.
    bool StoredWhenLeft() const { return storedWhenLeft_; }
    void SetStoredWhenLeft(bool stored) { storedWhenLeft_ = stored; }

    // The screen's answer to Next, Yes or No (`sender`, the button). Before each call MayLeave is
    // true; the field checks of validation.h chain through it.
    virtual TAnswer Answer(QObject* sender);
    // Asked on every attempt to leave the screen (the requested screen has been set by then); false
    // keeps it, after the screen has told the user why. MayLeave is true before each call.
    virtual bool CanLeave();

    // The answer given to the screen's question (its first label) with the frame's Yes and No
    // buttons, as the file keeps it; none on a screen answered otherwise or not answered yet.
    virtual std::optional<bool> ButtonAnswer() const { return std::nullopt; }

    // A pick in the side panel's navigator (the picked screen is requested by then) or in the
    // free-form list (FreeFormSelection and PickedFreeFormKey tell which entry).
    virtual void ListPicked() {}

    // Runs when the frame shows the screen, and again when the frame loads another worksheet into
    // it; screens show the frame's Yes and No buttons here.
    virtual void FormShow() {}

private:
    int helpContext_ = 0;
    QString caption_;
    int iconKind_ = 0;
    int worksheetMarker_ = kWorksheetMarkerClosed;
    bool emptyWorksheetGoes_ = false;
    bool storedWhenLeft_ = false;
};

// The tab order of a screen control: its place among its parent's focusable controls. The
// builders number controls as they create them; a control built otherwise counts by its place
// among its siblings. The frame puts the focus back by it after re-creating a screen.
inline constexpr const char* kTabOrderProperty = "TabOrder";
int TabOrderOf(const QWidget* control);
// Controls that take part in the tab order: every control except labels.
bool IsWindowedControl(const QWidget* control);
