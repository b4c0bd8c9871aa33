/*
 * Implements the Prompts interface with Qt. Captions and texts are converted from Windows-1252
 * strings to QString and shown in a modal QMessageBox or QInputDialog parented to the active
 * window. The user's choice comes back as a PromptAnswer or as a Windows-1252 string.
 * InstallQtPromptsIfNone installs a single function-static instance, and only when no
 * implementation is installed yet.
 */
#include "qt_prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

#include "win1252.h"

namespace {

QMessageBox::StandardButton ToButton(PromptAnswer answer)
{
    switch (answer) {
    case PromptAnswer::Ok: return QMessageBox::Ok;
    case PromptAnswer::Cancel: return QMessageBox::Cancel;
    case PromptAnswer::Yes: return QMessageBox::Yes;
    case PromptAnswer::No: return QMessageBox::No;
    }
    // This is reached only for a value outside the four enumerators.
    return QMessageBox::Ok;
}

// Boxes belong to the window the user is working in, so they stay on top of it.
QWidget* DialogParent() { return QApplication::activeWindow(); }

}  // namespace

PromptAnswer QtPrompts::Message(PromptIcon icon, PromptButtons buttons, PromptAnswer defaultAnswer,
                                const std::string& caption, const std::string& text)
{
    QMessageBox box(DialogParent());
    box.setWindowTitle(FromWin1252(caption));
    // Texts use CR LF or a lone CR for line breaks.
    QString body = FromWin1252(text);
    // CR LF is replaced before lone CRs; otherwise "a\r\nb" would become "a\n\nb", with an extra
    // blank line.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    box.setText(body);
    switch (icon) {
    case PromptIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    case PromptIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (buttons) {
    case PromptButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case PromptButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case PromptButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    }
    box.setDefaultButton(ToButton(defaultAnswer));
    // exec returns the standard button that was clicked; anything else means the box was closed
    // another way.
    switch (box.exec()) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    case QMessageBox::Ok: return PromptAnswer::Ok;
    default:
        // Closed with the window's close button or Esc: the safe answer.
        return buttons == PromptButtons::YesNo ? PromptAnswer::No
               : buttons == PromptButtons::OkCancel ? PromptAnswer::Cancel
                                                    : PromptAnswer::Ok;
    }
}

std::optional<std::string> QtPrompts::Input(const std::string& caption, const std::string& prompt,
                                            const std::string& initial)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(DialogParent(), FromWin1252(caption), FromWin1252(prompt),
                                                 QLineEdit::Normal, FromWin1252(initial), &ok);
    // A cancelled dialog gives no value, which is distinct from an empty answer that was accepted.
    if (!ok)
        return std::nullopt;
    return ToWin1252Lossy(answer);
}

void QtPrompts::Beep() { QApplication::beep(); }

void InstallQtPromptsIfNone()
{
    // The static object outlives every call, so the installed pointer stays valid, and a second
    // call does not replace it.
    static QtPrompts prompts;
    if (!InstalledPrompts())
        SetPrompts(&prompts);
}
