/*
 * Builds the host's main window and drives one Family Tax Benefit run at a time. StartInterview
 * loads the module on first use and prepares the data file through the field store: open or
 * create, write any host values typed, save, free. It then calls the module's run entry with this
 * window, a close listener, length-prefixed strings and the window's geometry. The module's close
 * notification reaches ModuleClosed through CloseListener. EndRun reads the exit screen, frees the
 * module's resources and reports the outcome; closing or destroying the window ends a run still
 * open.
 */
#include "vorn_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QDoubleValidator>
#include <QFileInfo>
#include <QVBoxLayout>

#include "data_file.h"
#include "field_store.h"
#include "run_state.h"

namespace {

// Receives the module's posted close notifications.
class CloseListener : public QObject {
public:
    CloseListener(QObject* parent, std::function<void(int)> onClosed) : QObject(parent), onClosed_(std::move(onClosed))
    {
        setObjectName(QStringLiteral("HostNotifyWindow"));
    }

protected:
    bool event(QEvent* e) override
    {
        const int type = static_cast<int>(e->type());
        // Only the two close event types are handled; every other event goes to QObject as usual.
        if (type == kFtbClosedOutsideModule || type == kFtbClosedByUser) {
            onClosed_(type);
            return true;
        }
        return QObject::event(e);
    }

private:
    std::function<void(int)> onClosed_;
};

// The host's part of the return that the module's calculation reads.
struct HostTag {
    int tag;
    const char* label;
    const char* name;
};
// Each row pairs a field tag written by PrepareDataFile with its edit's label and object name; the
// constructor builds one edit per row, in this order.
constexpr HostTag kHostTags[3] = {
    {96, "&Taxable income ($):", "TaxableIncomeEdit"},
    {126, "&Reportable fringe benefits ($):", "FringeBenefitsEdit"},
    {199, "Net &rental result ($):", "RentalResultEdit"},
};

QByteArray ShortString(const QString& text)
{
    // Windows-1252 by way of Latin-1 for what a host user types here; cut to the 255 a length byte holds.
    QByteArray bytes = text.toLatin1().left(255);
    // The length byte goes in front: "abc" becomes 3, 'a', 'b', 'c', and an empty string becomes a
    // single zero byte.
    bytes.prepend(static_cast<char>(bytes.size()));
    return bytes;
}

// A demo return in the user's data folder, made on first use.
QString DefaultDataFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Only the folder is made here; PrepareDataFile creates the file when it does not exist.
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("DEMO.TAX"));
}

}  // namespace

VornWindow::VornWindow(QString modulePath, QWidget* parent) : QMainWindow(parent), modulePath_(std::move(modulePath))
{
    setObjectName(QStringLiteral("VornMainWindow"));
    setWindowTitle(QStringLiteral("Vorn - Income Tax Return 2003"));
    // Errors go through reportError, a replaceable member that shows a message box by default.
    reportError = [this](const QString& text) { QMessageBox::critical(this, QStringLiteral("Vorn"), text); };
    // Parented to the window, so it lives as long as the window does.
    notifyTarget_ = new CloseListener(this, [this](int message) { ModuleClosed(message); });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* form = new QFormLayout;

    fileEdit_ = new QLineEdit(central);
    fileEdit_->setObjectName(QStringLiteral("DataFileEdit"));
    fileEdit_->setText(DefaultDataFile());
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), central);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Taxpayer's data file"), fileEdit_->text(),
                                                          QStringLiteral("Returns (*.tax *.TAX)"), nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
        if (!name.isEmpty())
            fileEdit_->setText(name);
    });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileEdit_, 1);
    fileRow->addWidget(browse);
    auto* fileLabel = new QLabel(QStringLiteral("&Data file:"), central);
    fileLabel->setBuddy(fileEdit_);
    form->addRow(fileLabel, fileRow);

    identityEdit_ = new QLineEdit(central);
    identityEdit_->setObjectName(QStringLiteral("IdentityEdit"));
    // Matches the 255 bytes a ShortString can carry.
    identityEdit_->setMaxLength(255);
    identityEdit_->setText(QStringLiteral("123 456 782"));
    form->addRow(QStringLiteral("Taxpayer &identity (TFN):"), identityEdit_);

    startScreen_ = new QSpinBox(central);
    startScreen_->setObjectName(QStringLiteral("StartScreen"));
    startScreen_->setRange(0, 99999);
    startScreen_->setValue(7803);
    form->addRow(QStringLiteral("&Start at screen:"), startScreen_);

    for (int i = 0; i < 3; ++i) {
        auto* edit = new QLineEdit(central);
        edit->setObjectName(QLatin1String(kHostTags[i].name));
        edit->setPlaceholderText(QStringLiteral("as in the data file"));
        auto* validator = new QDoubleValidator(-99999999.0, 99999999.0, 2, edit);
        validator->setNotation(QDoubleValidator::StandardNotation);
        validator->setLocale(QLocale::c());
        edit->setValidator(validator);
        hostTags_[i] = edit;
        form->addRow(QLatin1String(kHostTags[i].label), edit);
    }
    layout->addLayout(form);

    startButton_ = new QPushButton(QStringLiteral("&Family Tax Benefit..."), central);
    startButton_->setObjectName(QStringLiteral("StartButton"));
    connect(startButton_, &QPushButton::clicked, this, &VornWindow::StartInterview);
    layout->addWidget(startButton_);

    statusLabel_ = new QLabel(QStringLiteral("Ready."), central);
    statusLabel_->setObjectName(QStringLiteral("StatusLabel"));
    statusLabel_->setWordWrap(true);
    layout->addWidget(statusLabel_);

    log_ = new QPlainTextEdit(central);
    log_->setObjectName(QStringLiteral("Log"));
    log_->setReadOnly(true);
    layout->addWidget(log_, 1);

    setCentralWidget(central);
    resize(640, 420);
}

VornWindow::~VornWindow()
{
    // Ends any open run first, so the module's resources are freed while the library is still
    // loaded.
    EndRun();
    // The module's windows belong to this window; the library goes before they do.
    loader_.Unload();
}

QString VornWindow::Outcome() const { return statusLabel_->text(); }

bool VornWindow::StartInterview()
{
    // One run at a time; the start button is also disabled while a run is open.
    if (runInProgress_) {
        reportError(QStringLiteral("The Family Tax Benefit interview is already open."));
        return false;
    }
    // Loaded on first use and kept loaded for later runs. A failure shows in the status, the log
    // and a message box.
    if (!loader_.IsLoaded()) {
        QString error;
        if (!loader_.Load(modulePath_, &error)) {
            statusLabel_->setText(QStringLiteral("The Family Tax Benefit module is not available."));
            Log(error);
            reportError(error);
            return false;
        }
        Log(QStringLiteral("Loaded %1").arg(QDir::toNativeSeparators(modulePath_)));
    }
    // A file whose family benefit answers are damaged still returns true, so the module is started
    // and can explain it.
    if (!PrepareDataFile())
        return false;
    const QByteArray file = ShortString(QDir::toNativeSeparators(fileEdit_->text()));
    const QByteArray identity = ShortString(identityEdit_->text());
    // The empty text goes as a single zero length byte.
    const QByteArray text = ShortString(QString());
    const QRect g = geometry();
    // Set before the call, because ModuleClosed ignores any notification that arrives when no run
    // is marked open.
    runInProgress_ = true;
    UpdateControls();
    statusLabel_->setText(QStringLiteral("Family Tax Benefit interview in progress..."));
    Log(QStringLiteral("RunFTBModule at screen %1").arg(startScreen_->value()));
    loader_.runFTBModule_(this, notifyTarget_, reinterpret_cast<const unsigned char*>(file.constData()),
                          reinterpret_cast<const unsigned char*>(identity.constData()),
                          reinterpret_cast<const unsigned char*>(text.constData()), startScreen_->value(), g.left(),
                          g.top(), g.width(), g.height(), isMaximized() ? 1 : 0, isMinimized() ? 1 : 0);
    // True means the module was started; the run ends later through ModuleClosed or EndRun.
    return true;
}

bool VornWindow::PrepareDataFile()
{
    const QString path = fileEdit_->text();
    // Measured in Latin-1 bytes, because ShortString would cut a longer path at 255.
    if (path.isEmpty() || path.toLatin1().size() > 255) {
        reportError(QStringLiteral("Choose a data file whose path is at most 255 characters long."));
        return false;
    }
    // The host's own copy of the store: the module keeps its own inside the library.
    CreateFieldStore();
    // A new file gets this identity in field 1 below.
    IdentityText = identityEdit_->text().toLatin1().toStdString();
    const std::string name = path.toLatin1().toStdString();
    bool ok = true;
    bool damagedAnswers = false;
    if (QFileInfo::exists(path)) {
        // A file that cannot be read is left alone; the open has told the user why. Damaged family
        // benefit answers are the module's to explain: the file is left alone and the module started.
        const int opened = OpenDataFile(name);
        // Only a file read to its end is written back; any other result leaves the file untouched.
        ok = opened == kOpenReadToEnd;
        damagedAnswers = opened == kOpenDamagedAnswers;
    } else {
        SetFieldStr(1, IdentityText);
        Log(QStringLiteral("Created %1").arg(QDir::toNativeSeparators(path)));
    }
    if (ok) {
        for (int i = 0; i < 3; ++i) {
            // An empty edit keeps the value already in the file; only a typed value overwrites its
            // tag.
            if (!hostTags_[i]->text().isEmpty())
                SetFieldVal(kHostTags[i].tag, hostTags_[i]->text().toDouble());
        }
        ok = SaveDataFile(name) == 0;
    }
    // The host's store is freed and the run state reset whatever happened, before the module
    // starts with its own copy.
    FreeFieldStore();
    ResetRunState();
    if (damagedAnswers) {
        Log(QStringLiteral("The family benefit answers are damaged: the host's fields were not written"));
        return true;
    }
    if (!ok)
        statusLabel_->setText(QStringLiteral("The data file could not be prepared; the interview was not started."));
    return ok;
}

void VornWindow::ModuleClosed(int message)
{
    // A notification when no run is open is ignored.
    if (!runInProgress_)
        return;
    // Kept for EndRun, which chooses "continues" or "was closed" by it.
    lastCloseMessage_ = message;
    EndRun();
}

void VornWindow::EndRun()
{
    // With no open run or no loaded module there is nothing to free, so the second of two calls,
    // from closeEvent and then the destructor, does nothing.
    if (!runInProgress_ || !loader_.IsLoaded())
        return;
    // The exit screen is read before the module's resources are freed.
    lastExitScreen_ = loader_.getFailedScreenIndex_();
    // A zero result counts as failure and adds the note about the data file to the status.
    lastFreeResult_ = loader_.freeDLLResources_() != 0;
    runInProgress_ = false;
    UpdateControls();
    QString how = lastCloseMessage_ == kFtbClosedOutsideModule ? QStringLiteral("continues at screen %1")
                                                               : QStringLiteral("was closed (screen %1)");
    statusLabel_->setText(QStringLiteral("The Family Tax Benefit interview %1.%2")
                              .arg(how.arg(lastExitScreen_))
                              .arg(lastFreeResult_ ? QString()
                                                   : QStringLiteral(" The module could not finish cleanly; "
                                                                    "check your data file.")));
    Log(QStringLiteral("Close notification %1; GetFailedScreenIndex = %2; FreeDLLResources = %3")
            .arg(lastCloseMessage_)
            .arg(lastExitScreen_)
            .arg(lastFreeResult_ ? QStringLiteral("true") : QStringLiteral("false")));
    // Reset so that a run ended without a notification reports "was closed".
    lastCloseMessage_ = 0;
}

void VornWindow::closeEvent(QCloseEvent* event)
{
    // Ending the run saves what the taxpayer entered before the program goes.
    EndRun();
    QMainWindow::closeEvent(event);
}

void VornWindow::Log(const QString& line) { log_->appendPlainText(line); }

// The start button is enabled only while no run is open.
void VornWindow::UpdateControls() { startButton_->setEnabled(!runInProgress_); }
