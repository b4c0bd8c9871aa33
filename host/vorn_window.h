// The stand-in tax-return program: holds the taxpayer's return and hands the Family Tax Benefit
// item to the module library.
#pragma once

#include <QMainWindow>
#include <functional>

#include "module_loader.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class VornWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit VornWindow(QString modulePath = DefaultModulePath(), QWidget* parent = nullptr);
    ~VornWindow() override;

    // How the host tells the user something went wrong; tests replace it.
    std::function<void(const QString&)> reportError;

    bool RunInProgress() const { return runInProgress_; }
    int LastExitScreen() const { return lastExitScreen_; }
    bool LastFreeResult() const { return lastFreeResult_; }
    QString Outcome() const;
    // The object that receives the module's close notification.
    QObject* NotifyTarget() const { return notifyTarget_; }

public slots:
    // Loads the module if needed and starts an interview on the chosen file; false when refused.
    bool StartInterview();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Creates the data file when missing and writes the host's own answers into it.
    bool PrepareDataFile();
    void ModuleClosed(int message);
    void EndRun();
    void Log(const QString& line);
    void UpdateControls();

    QString modulePath_;
    ModuleLoader loader_;
    QObject* notifyTarget_ = nullptr;
    QLineEdit* fileEdit_ = nullptr;
    QLineEdit* identityEdit_ = nullptr;
    QSpinBox* startScreen_ = nullptr;
    QLineEdit* hostTags_[3] = {};
    QPushButton* startButton_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    bool runInProgress_ = false;
    int lastExitScreen_ = 0;
    bool lastFreeResult_ = false;
    int lastCloseMessage_ = 0;
};
