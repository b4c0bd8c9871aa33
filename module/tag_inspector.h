// TfrmGetTag: the developer's window for reading and setting one field of the store by its tag
// while the interview runs. The screen on display is not refreshed: a change shows when the
// screen is next loaded from the store.
#pragma once

#include <optional>

#include <QDialog>

#include "field_store.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TTaxEdit;

inline constexpr const char* kInvalidTagText = "Invalid Tag";

class TfrmGetTag : public QDialog {
    Q_OBJECT
public:
    // Owned by the main window; hidden, not destroyed, when closed.
    explicit TfrmGetTag(QWidget* owner);

    void btnGetItClick();
    void btnSetItClick();

    // The radio button that shows `type`.
    QRadioButton* TypeButton(TDataType type) const;

    QLabel* Label1 = nullptr;
    TTaxEdit* edtTag = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* edtValue = nullptr;
    QCheckBox* chkCheckDataType = nullptr;
    QPushButton* btnGetIt = nullptr;
    QPushButton* btnSetIt = nullptr;
    QCheckBox* chkRefresh = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* radNumeric = nullptr;
    QRadioButton* radCurrency = nullptr;
    QRadioButton* radCurrencyCnt = nullptr;
    QRadioButton* radCheckBox = nullptr;
    QRadioButton* radString = nullptr;
    QRadioButton* radSmallStr = nullptr;
    QRadioButton* radUndefined = nullptr;
    QRadioButton* radList = nullptr;
    QRadioButton* radWorksheet = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* btnClose = nullptr;

private:
    // The tag typed in edtTag; nothing (and "Invalid Tag" in edtValue) when it is not 1..1999.
    std::optional<int> ReadTag();
    void ShowValueEdit();
};
