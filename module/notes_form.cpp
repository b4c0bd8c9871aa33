/*
 * Keeps the taxpayer's notes within what the data file can carry and moves them between the editor
 * and the field store. KeepableNotesText is the single filter. TNotesEdit applies it to typed
 * keys, input-method commits and pasted or dropped text, and emits refused() when something was
 * left out. TNotesForm loads the tag's line list into the editor when shown and writes the
 * editor's lines back through StoreNotes on close or when called from outside. It makes the memo
 * read-only for a lodged or save-locked return.
 */
#include "notes_form.h"

#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "data_file.h"
#include "prompts.h"
#include "win1252.h"

namespace {

constexpr int kPanelHeight = 41;

bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

}  // namespace

// Example: "a\r\nb\x01c" yields "a\nbc" with dropped true. A lone "\r" or a Unicode line or
// paragraph separator also becomes "\n", and "\r\r\n" gives two breaks. Empty input gives an empty
// string and dropped false, and dropped may be null.
QString KeepableNotesText(const QString& text, bool* dropped)
{
    QString kept;
    kept.reserve(text.size());
    bool left = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsLineBreak(c)) {
            // CR LF is one break.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            kept += QLatin1Char('\n');
        } else if (c == QLatin1Char('\t') || (c.unicode() >= 0x20 && IsWin1252(c))) {
            kept += c;
        } else {
            left = true;
        }
    }
    if (dropped)
        *dropped = left;
    return kept;
}

TNotesEdit::TNotesEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab moves on to the Close button, so the window can be left without a mouse.
    setTabChangesFocus(true);
}

void TNotesEdit::keyPressEvent(QKeyEvent* event)
{
    // Enter and Return, with any modifiers, are replaced by a plain Return carrying "\r", and the
    // original event takes the copy's accepted state.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Shift+Enter would make a soft break that no line of the list can hold: every break
        // starts a new line.
        QKeyEvent plain(event->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), event->isAutoRepeat(),
                        event->count());
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    const QString typed = event->text();
    // Control codes, DEL and Ctrl or Meta combinations do not count as characters and go straight
    // to the base class, so shortcuts keep working.
    const bool character = !typed.isEmpty() && typed.at(0).unicode() >= 0x20 && typed.at(0).unicode() != 0x7f &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    bool dropped = false;
    if (character && !isReadOnly())
        KeepableNotesText(typed, &dropped);
    if (dropped) {
        CurrentPrompts().Beep();
        emit refused();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TNotesEdit::inputMethodEvent(QInputMethodEvent* event)
{
    bool dropped = false;
    const QString kept = KeepableNotesText(event->commitString(), &dropped);
    if (!dropped) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // When the commit holds refused characters, this copy keeps the preedit text, its attributes
    // and the replacement range but commits only the kept text.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
    emit refused();
}

void TNotesEdit::insertFromMimeData(const QMimeData* source)
{
    // Sources without text insert nothing. Text goes in as plain text with its breaks normalised,
    // so no formatting reaches the memo.
    if (!source || !source->hasText())
        return;
    bool dropped = false;
    const QString kept = KeepableNotesText(source->text(), &dropped);
    insertPlainText(kept);
    if (dropped)
        emit refused();
}

TNotesForm::TNotesForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("NotesForm"));
    setWindowTitle(QStringLiteral("Your Tax Return Notes"));
    // Each close deletes the window, so the main window's pointer to it becomes null and the next
    // open builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kNotesWidth, kNotesHeight);

    auto* Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setFixedHeight(kPanelHeight);

    Label1 = new QLabel(QStringLiteral("Use the following notepad to jot down anything you want to remember while "
                                       "completing your tax return.  This will NOT be sent to the Ovel."),
                        Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(8, 3, 490, kPanelHeight - 6);

    BtnCancel = new QPushButton(QStringLiteral("&Close"), Panel1);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAccessibleName(QStringLiteral("Close"));
    BtnCancel->setToolTip(QStringLiteral("Leave the notepad"));
    BtnCancel->setGeometry(kNotesWidth - 92, 8, 84, 25);
    // Enter presses the focused button here as it does in the module's dialogs.
    BtnCancel->setAutoDefault(true);
    connect(BtnCancel, &QPushButton::clicked, this, &QWidget::close);

    Notes = new TNotesEdit(this);
    Notes->setObjectName(QStringLiteral("Notes"));
    Notes->setAccessibleName(windowTitle());
    Notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    NoticeLabel = new QLabel(this);
    NoticeLabel->setObjectName(QStringLiteral("NoticeLabel"));
    NoticeLabel->setWordWrap(true);
    NoticeLabel->setMargin(4);
    NoticeLabel->setStyleSheet(QStringLiteral("background: #FFF4C0; color: #7A2E00;"));
    NoticeLabel->hide();
    connect(Notes, &TNotesEdit::refused, this, [this] { ShowNotice(kNotesRefusedMessage); });
    // Any edit hides the notice. FormShow's setPlainText also fires textChanged, which is why the
    // locked notice is shown only after the text has been loaded.
    connect(Notes, &QPlainTextEdit::textChanged, NoticeLabel, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Notes, 1);
    layout->addWidget(NoticeLabel);

    setTabOrder(Notes, BtnCancel);
    setFocusProxy(Notes);
    CentreOnOwner();
}

void TNotesForm::CentreOnOwner()
{
    const QWidget* owner = parentWidget();
    if (owner)
        move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
}

void TNotesForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TNotesForm::FormShow()
{
    // Text is loaded only when the tag holds a list type; if that type has no list yet, an empty
    // one is stored and the memo starts blank.
    if (GetFieldType(kNotesTag) == dtList) {
        std::optional<FieldList> list = GetFieldLst(kNotesTag);
        if (!list) {
            list.emplace();
            SetFieldLst(kNotesTag, list);
        }
        QStringList lines;
        for (const std::string& line : *list)
            lines << FromWin1252(line);
        Notes->setPlainText(lines.join(QLatin1Char('\n')));
    }
    // Cleared after loading, so the load itself is not taken as an edit and StoreNotes does not
    // set DataChanged.
    Notes->document()->setModified(false);
    // A lodged return's file is never written again: notes typed now could only be lost.
    if (IsLodged() || SaveLockSet()) {
        Notes->setReadOnly(true);
        ShowNotice(kNotesLockedMessage);
    }
    CentreOnOwner();
    Notes->setFocus();
}

void TNotesForm::ShowNotice(const char* text)
{
    NoticeLabel->setText(QString::fromLatin1(text));
    NoticeLabel->show();
}

FieldList TNotesForm::MemoLines() const
{
    FieldList lines;
    const QTextDocument* document = Notes->document();
    // An empty document gives no lines rather than one empty line; otherwise each block is one
    // line, so "a\nb" becomes two entries.
    if (document->isEmpty())
        return lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The memo refuses what Windows-1252 lacks; the lossy form only guards the boundary.
        lines.push_back(ToWin1252Lossy(block.text()));
    }
    return lines;
}

void TNotesForm::StoreNotes()
{
    if (Notes->document()->isModified())
        DataChanged = true;
    // The tag is retyped as a list before writing. The modified flag is cleared afterwards, so a
    // later StoreNotes with no new edits leaves DataChanged alone.
    if (GetFieldType(kNotesTag) != dtList)
        SetFieldType(kNotesTag, dtList);
    SetFieldLst(kNotesTag, MemoLines());
    Notes->document()->setModified(false);
}

void TNotesForm::closeEvent(QCloseEvent* event)
{
    // The notes are stored before closed() is emitted, so the main window, which clears its
    // pointer on that signal, finds the memo already in the store.
    StoreNotes();
    event->accept();
    emit closed();
}

void TNotesForm::keyPressEvent(QKeyEvent* event)
{
    // The Close button is the window's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
