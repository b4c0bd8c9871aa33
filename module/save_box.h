// TfrmSaveBox: the save dialog of the main window. A file name with the folder, file and drive
// lists to pick where it goes; only names ending in .TAX are accepted.
#pragma once

#include <functional>
#include <string>

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QTreeView;

class TfrmSaveBox : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSaveBox(QWidget* parent = nullptr);
    ~TfrmSaveBox() override;

    // Prepares the dialog for saving, with `fileName` in the name field.
    void PrepareSave(const QString& fileName);

    // The full name chosen when the dialog ended with OK (Windows-1252, as the run state keeps it).
    const std::string& ChosenName() const { return chosenName_; }
    const QString& CurrentFolder() const { return currentFolder_; }
    void SetCurrentFolder(const QString& folder);
    // Moves both lists to the drive (mounted volume) whose root is `root`; false, with a message,
    // when it cannot be read.
    bool ChangeDrive(const QString& root);

    // Save (the button, Enter or a double-click on a file): checks the name and, when it is
    // accepted (and an existing file may be overwritten), ends the dialog with OK.
    void SaveClick();
    // A file picked in the file list.
    void FilePicked(const QString& name);

    QLineEdit* NameEdit() const { return edtFName_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillDrives();
    void SelectDriveOf(const QString& folder);
    void DirectoryPicked(const QModelIndex& index);
    // Opens the folder list down to the current folder and selects it.
    void ShowFolderInList();

    QLabel* Label2_ = nullptr;
    QLabel* lblCurrentDir_ = nullptr;
    QListView* FileList_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLineEdit* edtFName_ = nullptr;
    QTreeView* DirectoryList_ = nullptr;
    QComboBox* DriveComboBox1_ = nullptr;
    QPushButton* btnAction_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QPushButton* btnChangeDir_ = nullptr;
    QFileSystemModel* files_ = nullptr;
    QFileSystemModel* folders_ = nullptr;

    std::string chosenName_;
    QString currentFolder_;
    bool invalid_ = false;
    bool wrongExtension_ = false;
    bool followFolder_ = true;  // the folder list keeps the current folder in view
};

// Runs the dialog modally; true when it ended with OK. Tests replace it to drive the dialog
// without a modal loop.
using SaveBoxRunner = std::function<bool(TfrmSaveBox& box)>;
// Installs `runner`; an empty one restores the modal run. Returns the previous one.
SaveBoxRunner SetSaveBoxRunner(SaveBoxRunner runner);
bool RunSaveBox(TfrmSaveBox& box);
