// TChildForm: the base of every question screen. A screen is built in its constructor on the
// design surface with absolute geometry; the frame parents it to its client panel, scales it,
// binds its controls to the field store and frees it when the user moves on.
#pragma once

#include <functional>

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

using TChildFormEvent = std::function<void(QObject* Sender)>;

class TChildForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int IconKind READ IconKind WRITE SetIconKind)
    Q_PROPERTY(int WorksheetMarker READ WorksheetMarker WRITE SetWorksheetMarker)

public:
    explicit TChildForm(QWidget* parent = nullptr);
    ~TChildForm() override;

    // Form properties that the screens set for their own use; the frame consults none of them:
    // which buttons show follows from what a screen does when it is shown.
    int ContextStop = 0;
    int ContextCaution = 0;
    int ContextNeedToKnow = 0;
    bool ShowDeleteButton = false;
    bool ShowNextButton = false;
    bool ShowPrevButton = false;
    bool ShowYesButton = false;
    bool ShowNoButton = false;
    bool ShowCloseButton = false;
    bool ShowDeleteItemButton = false;
    TChildFormEvent OnUserRemove;
    TChildFormEvent OnYesNoClick;
    TChildFormEvent OnPreviousClick;
    bool HideNavigator = false;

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

    // Runs when the frame shows the screen, and again when the frame loads another worksheet into
    // it; screens install their hooks and show the frame's Yes and No buttons here.
    virtual void FormShow() {}

private:
    int helpContext_ = 0;
    QString caption_;
    int iconKind_ = 0;
    int worksheetMarker_ = kWorksheetMarkerClosed;
    bool emptyWorksheetGoes_ = false;
};

// The tab order of a screen control: its place among its parent's focusable controls. The
// builders number controls as they create them; a control built otherwise counts by its place
// among its siblings. The frame puts the focus back by it after re-creating a screen.
inline constexpr const char* kTabOrderProperty = "TabOrder";
int TabOrderOf(const QWidget* control);
// Controls that take part in the tab order: every control except labels.
bool IsWindowedControl(const QWidget* control);
