// TNotesForm: the taxpayer's notepad. Its text lives in the field store as the line list of tag 399
// and so travels in the data file; it is never part of the claim.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include "field_store.h"

class QLabel;
class QPushButton;

inline constexpr int kNotesTag = 399;
inline constexpr int kNotesWidth = 600;
inline constexpr int kNotesHeight = 350;

inline constexpr const char* kNotesRefusedMessage =
    "A character you typed or pasted cannot be kept with your tax return, so it was left out. "
    "Please use letters, numbers and everyday punctuation instead.";
inline constexpr const char* kNotesLockedMessage =
    "This return has been lodged and its file is locked, so your notes can be read but not changed.";

// `text` without what the data file cannot carry: characters outside Windows-1252 and control
// characters other than tab and line breaks. Line breaks of any kind become "\n". `dropped` tells
// whether anything was left out.
QString KeepableNotesText(const QString& text, bool* dropped);

// The memo: refuses, as they are typed, pasted, dropped or composed, the characters that the data
// file cannot carry, and says so through refused().
class TNotesEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TNotesEdit(QWidget* parent = nullptr);

signals:
    void refused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

class TNotesForm : public QWidget {
    Q_OBJECT
public:
    // Owned by the main window, centred on it, on top of it.
    explicit TNotesForm(QWidget* owner);

    // Copies the memo into tag 399 as a dtList; a modified memo sets DataChanged. Closing does
    // this, and so does every save while the window is open, so typed notes reach the file.
    void StoreNotes();
    // The memo's lines as the store holds them: none for an empty memo.
    FieldList MemoLines() const;

    QLabel* Label1 = nullptr;
    QPushButton* BtnCancel = nullptr;
    TNotesEdit* Notes = nullptr;
    // Says why a character was left out, or that the notes of a lodged return cannot change.
    QLabel* NoticeLabel = nullptr;

signals:
    // The window has stored the notes and is going away; the next click makes a new one.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void ShowNotice(const char* text);
    void CentreOnOwner();
};
