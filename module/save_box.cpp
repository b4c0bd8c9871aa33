/*
 * Runs the save dialog: a name field, a file list showing the current folder's *.tax files, a
 * folder tree loaded in the background, and a list of mounted volumes, all kept on one current
 * folder by SetCurrentFolder. Picking a file, a folder or a drive fills the name or moves that
 * folder. SaveClick hands the typed name and the folder to ValidateFileName, asks before
 * overwriting, and accepts with ChosenName set. The event filter vets each typed character through
 * SaveNameKeyAccepted, and stops the folder tree following the current folder once the user
 * handles it. RunSaveBox runs the dialog modally unless a runner was installed with
 * SetSaveBoxRunner.
 */
#include "save_box.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>

#include "prompts.h"
#include "save_name.h"
#include "win1252.h"

namespace {

// Empty until SetSaveBoxRunner installs one; RunSaveBox then calls it in place of exec().
SaveBoxRunner g_runner;

void Warn(const std::string& text)
{
    // Warning icon with a single OK button, which is also the default answer.
    CurrentPrompts().Message(PromptIcon::Warning, PromptButtons::Ok, PromptAnswer::Ok, "Warning", text);
}

// A volume counts as readable only when it is valid and ready and reports a nonzero total size.
bool DriveReadable(const QStorageInfo& drive) { return drive.isValid() && drive.isReady() && drive.bytesTotal() > 0; }

}  // namespace

TfrmSaveBox::TfrmSaveBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSaveBox"));
    setWindowTitle(QStringLiteral("Save File"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Fixed size, because every child below is placed at an absolute position.
    setFixedSize(485, 250);

    Label3_ = new QLabel(QStringLiteral("File &name:"), this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label3_->setGeometry(8, 8, 145, 16);
    edtFName_ = new QLineEdit(this);
    edtFName_->setObjectName(QStringLiteral("edtFName"));
    edtFName_->setGeometry(8, 26, 145, 22);
    // The field never holds more than kSaveNameMaxLength (36) characters; PrepareSave and
    // FilePicked cut longer names to the same limit.
    edtFName_->setMaxLength(kSaveNameMaxLength);
    // Key presses reach eventFilter first, which drops characters that SaveNameKeyAccepted
    // refuses.
    edtFName_->installEventFilter(this);
    Label3_->setBuddy(edtFName_);

    files_ = new QFileSystemModel(this);
    files_->setFilter(QDir::Files | QDir::NoDotAndDotDot);  // without QDir::CaseSensitive: *.TAX as well
    files_->setNameFilters({QStringLiteral("*.tax")});
    // Files that do not match *.tax are hidden rather than shown greyed out.
    files_->setNameFilterDisables(false);
    FileList_ = new QListView(this);
    FileList_->setObjectName(QStringLiteral("FileList"));
    FileList_->setAccessibleName(QStringLiteral("Files"));
    FileList_->setGeometry(8, 54, 145, 150);
    FileList_->setModel(files_);
    connect(FileList_, &QListView::clicked, this,
            [this](const QModelIndex& index) { FilePicked(files_->fileName(index)); });
    // A double-click both fills the name and tries to save it, as the Save button would.
    connect(FileList_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        FilePicked(files_->fileName(index));
        SaveClick();
    });

    Label2_ = new QLabel(QStringLiteral("Current directory:"), this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setGeometry(165, 8, 200, 16);
    lblCurrentDir_ = new QLabel(QStringLiteral("<None>"), this);
    lblCurrentDir_->setObjectName(QStringLiteral("lblCurrentDir"));
    lblCurrentDir_->setTextFormat(Qt::PlainText);
    lblCurrentDir_->setGeometry(165, 28, 200, 16);

    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());
    DirectoryList_ = new QTreeView(this);
    DirectoryList_->setObjectName(QStringLiteral("DirectoryList"));
    DirectoryList_->setAccessibleName(QStringLiteral("Folders"));
    DirectoryList_->setGeometry(165, 54, 200, 150);
    DirectoryList_->setModel(folders_);
    DirectoryList_->setHeaderHidden(true);
    // Both the tree and its viewport are watched: mouse presses and wheel turns arrive at the
    // viewport, key presses at the tree.
    DirectoryList_->viewport()->installEventFilter(this);
    DirectoryList_->installEventFilter(this);
    // Only the name column is kept; the model's size, type and date columns are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column)
        DirectoryList_->hideColumn(column);
    // The folder model reads folders in the background: open the way to the current folder as
    // each level arrives.
    // The folder model reads and sorts folders in the background: until the user takes the list in
    // hand, it follows the current folder as rows arrive.
    const auto follow = [this] {
        // Deferred by a zero timer so that the model has finished the change it signalled before
        // the tree is expanded and scrolled.
        if (followFolder_)
            QTimer::singleShot(0, this, &TfrmSaveBox::ShowFolderInList);
    };
    connect(folders_, &QFileSystemModel::directoryLoaded, this, follow);
    connect(folders_, &QFileSystemModel::rowsInserted, this, follow);
    connect(folders_, &QFileSystemModel::layoutChanged, this, follow);
    connect(DirectoryList_, &QTreeView::clicked, this, &TfrmSaveBox::DirectoryPicked);
    connect(DirectoryList_, &QTreeView::activated, this, &TfrmSaveBox::DirectoryPicked);

    DriveComboBox1_ = new QComboBox(this);
    DriveComboBox1_->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1_->setAccessibleName(QStringLiteral("Drives"));
    DriveComboBox1_->setGeometry(165, 212, 200, 24);
    FillDrives();
    // When the chosen volume cannot be read, the combo box is set back to the volume of the folder
    // still in use.
    connect(DriveComboBox1_, &QComboBox::activated, this, [this](int index) {
        if (!ChangeDrive(DriveComboBox1_->itemData(index).toString()))
            SelectDriveOf(currentFolder_);
    });

    btnAction_ = new QPushButton(QStringLiteral("&Save"), this);
    btnAction_->setObjectName(QStringLiteral("btnAction"));
    btnAction_->setGeometry(385, 26, 90, 26);
    // Default button: Enter in the name field saves.
    btnAction_->setDefault(true);
    connect(btnAction_, &QPushButton::clicked, this, &TfrmSaveBox::SaveClick);
    btnCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    btnCancel_->setGeometry(385, 58, 90, 26);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    btnChangeDir_ = new QPushButton(QStringLiteral("Change &Dir"), this);
    btnChangeDir_->setObjectName(QStringLiteral("btnChangeDir"));
    btnChangeDir_->setGeometry(385, 90, 90, 26);
    btnChangeDir_->hide();

    // The dialog opens on the process's working folder.
    SetCurrentFolder(QDir::currentPath());
}

TfrmSaveBox::~TfrmSaveBox() = default;

void TfrmSaveBox::PrepareSave(const QString& fileName)
{
    setWindowTitle(QStringLiteral("Save File"));
    btnAction_->setText(QStringLiteral("&Save"));
    // Clearing the name and the result makes a reused dialog report nothing from its last run
    // until Save succeeds.
    chosenName_.clear();
    setResult(QDialog::Rejected);
    edtFName_->setText(fileName.left(kSaveNameMaxLength));
    edtFName_->setFocus();
}

void TfrmSaveBox::SetCurrentFolder(const QString& folder)
{
    // cleanPath drops doubled and trailing separators and . and .. parts, so the folder matches
    // the models' paths; for example /home/u/./docs/ becomes /home/u/docs.
    currentFolder_ = QDir::cleanPath(folder);
    // A new folder, whether set by code or picked by the user, makes the tree follow it again
    // until the user next handles the tree.
    followFolder_ = true;
    lblCurrentDir_->setText(currentFolder_);
    // setRootPath also returns the index of that folder, which becomes the list's root so that
    // only its files show.
    FileList_->setRootIndex(files_->setRootPath(currentFolder_));
    ShowFolderInList();
    SelectDriveOf(currentFolder_);
}

void TfrmSaveBox::ShowFolderInList()
{
    // Invalid while the folder model has not yet loaded that path; the follow signals call here
    // again as rows arrive.
    const QModelIndex index = folders_->index(currentFolder_);
    if (!index.isValid())
        return;
    // Expands every ancestor, so the folder is visible however deep it lies.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        DirectoryList_->expand(up);
    DirectoryList_->setCurrentIndex(index);
    DirectoryList_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TfrmSaveBox::DirectoryPicked(const QModelIndex& index)
{
    if (index.isValid())
        SetCurrentFolder(folders_->filePath(index));
}

void TfrmSaveBox::FillDrives()
{
    DriveComboBox1_->clear();
    // Each valid volume is listed with its root path kept as item data, which findData and
    // ChangeDrive use.
    for (const QStorageInfo& drive : QStorageInfo::mountedVolumes()) {
        if (!drive.isValid())
            continue;
        const QString root = drive.rootPath();
        const QString name = drive.displayName();
        // Shows just the root when the volume has no name of its own, otherwise the root followed
        // by the name in brackets, e.g. "/media/usb  [USB]".
        DriveComboBox1_->addItem(name == root || name.isEmpty() ? root : root + QStringLiteral("  [") + name + ']',
                                 root);
    }
}

void TfrmSaveBox::SelectDriveOf(const QString& folder)
{
    // QStorageInfo of a folder gives the volume it lives on; if that root is not in the list, the
    // selection stays as it was.
    const int index = DriveComboBox1_->findData(QStorageInfo(folder).rootPath());
    if (index >= 0)
        DriveComboBox1_->setCurrentIndex(index);
}

bool TfrmSaveBox::ChangeDrive(const QString& root)
{
    const QStorageInfo drive(root);
    // The root must also be an existing folder, not just a mounted volume.
    if (!DriveReadable(drive) || !QFileInfo(root).isDir()) {
        Warn("Unable to read from drive");
        return false;
    }
    SetCurrentFolder(root);
    return true;
}

void TfrmSaveBox::FilePicked(const QString& name)
{
    if (!name.isEmpty())
        edtFName_->setText(name.left(kSaveNameMaxLength));
}

void TfrmSaveBox::SaveClick()
{
    // Names are checked and kept in Windows-1252; characters it cannot hold are lost in the
    // conversion.
    const std::string folder = ToWin1252Lossy(currentFolder_);
    const SaveNameCheck check = ValidateFileName(ToWin1252Lossy(edtFName_->text()), folder);
    invalid_ = check.invalid;
    wrongExtension_ = check.wrongExtension;
    // A wrong extension gets its own message and any other refusal gets the general one; the
    // dialog stays open either way.
    if (invalid_) {
        Warn(wrongExtension_ ? kWrongExtensionMessage : kInvalidFileNameMessage);
        edtFName_->setFocus();
        return;
    }
    chosenName_ = check.chosenName;
    // Existence is tested on the name converted back to a QString. The question defaults to No,
    // and any answer but Yes clears the choice and leaves the dialog open.
    if (QFileInfo::exists(FromWin1252(chosenName_))) {
        const PromptAnswer answer = CurrentPrompts().Message(PromptIcon::Question, PromptButtons::YesNo,
                                                             PromptAnswer::No, "Confirm", "File exists - Overwrite?");
        if (answer != PromptAnswer::Yes) {
            chosenName_.clear();
            return;
        }
    }
    accept();
}

bool TfrmSaveBox::eventFilter(QObject* watched, QEvent* event)
{
    // Any press, wheel turn or key in the tree means the user is steering it, so later folder
    // loads no longer move its selection.
    if ((watched == DirectoryList_ || watched == DirectoryList_->viewport()) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel ||
         event->type() == QEvent::KeyPress)) {
        followFolder_ = false;
    }
    if (watched == edtFName_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Only characters are filtered; movement and editing keys carry no text.
        if (typed.size() == 1 && typed[0].unicode() >= 32 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The check sees the text as it will be once the selection is replaced: with .TAX
            // selected in AB.TAX, typing . checks AB and is allowed.
            QString remaining = edtFName_->text();
            if (edtFName_->hasSelectedText())
                remaining.remove(edtFName_->selectionStart(), edtFName_->selectedText().size());
            // Characters above 127 become '\0' and are always refused; returning true swallows the
            // key.
            const char c = typed[0].unicode() < 128 ? static_cast<char>(typed[0].unicode()) : '\0';
            if (c == '\0' || !SaveNameKeyAccepted(ToWin1252Lossy(remaining), c))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

SaveBoxRunner SetSaveBoxRunner(SaveBoxRunner runner)
{
    // Swapping hands the old runner back through the parameter, so the caller can restore it
    // later.
    std::swap(runner, g_runner);
    return runner;
}

bool RunSaveBox(TfrmSaveBox& box)
{
    if (g_runner)
        return g_runner(box);
    return box.exec() == QDialog::Accepted;
}
