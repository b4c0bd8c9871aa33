/*
 * Builds a developer window that reads or writes one field of the field store by its tag. Both
 * buttons first pass edtTag through ReadTag, which accepts only a whole integer that ValidFieldTag
 * allows. Get asks the store for the field's type, checks the matching radio button in the
 * disabled Data Type box, and shows the value in edtValue, or in chkCheckDataType for check box
 * fields. Set writes edtValue or the check box back according to the same type. edtValue and
 * chkCheckDataType sit in one place on the form, and only one of them is shown at a time.
 */
#include "tag_inspector.h"

#include <charconv>
#include <cmath>
#include <string>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "number_format.h"
#include "tax_edit.h"
#include "text_functions.h"
#include "win1252.h"
#include "win1252_validator.h"

namespace {

constexpr int kClientWidth = 522;
constexpr int kClientHeight = 225;

// Makes a button at a fixed place whose accessible name is its caption without the & that marks
// the shortcut key; for example, "&Get it" becomes "Get it".
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QRect& where)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(where);
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return button;
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, const QRect& where)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(where);
    return label;
}

}  // namespace

TfrmGetTag::TfrmGetTag(QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmGetTag"));
    setWindowTitle(QStringLiteral("Get Tag"));
    setFixedSize(kClientWidth, kClientHeight);
    // White background: autoFillBackground paints the palette's Window colour, which is set to
    // white.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Label1 = NewLabel(this, "Label1", QStringLiteral("Tag"), QRect(16, 19, 48, 17));
    edtTag = new TTaxEdit(this);
    edtTag->setObjectName(QStringLiteral("edtTag"));
    edtTag->setGeometry(72, 16, 121, 23);
    TaxEditSettings tagSettings;
    tagSettings.Decimals = 0;
    tagSettings.MaxLength = 8;
    tagSettings.NumericType = TNumericType::ntNumeric;
    tagSettings.ValidChars = "0..9";
    edtTag->Configure(tagSettings);
    edtTag->setAccessibleName(Label1->text());
    Label1->setBuddy(edtTag);

    Label2 = NewLabel(this, "Label2", QStringLiteral("Value"), QRect(16, 53, 48, 17));
    edtValue = new QLineEdit(this);
    edtValue->setObjectName(QStringLiteral("edtValue"));
    edtValue->setGeometry(72, 50, 281, 23);
    // Texts go into the store as Windows-1252.
    edtValue->setValidator(new Win1252Validator(edtValue));
    edtValue->setAccessibleName(Label2->text());
    Label2->setBuddy(edtValue);

    // Placed over edtValue and shown instead of it when the field is a check box.
    chkCheckDataType = new QCheckBox(this);
    chkCheckDataType->setObjectName(QStringLiteral("chkCheckDataType"));
    chkCheckDataType->setGeometry(72, 52, 121, 19);
    chkCheckDataType->setAccessibleName(Label2->text());
    chkCheckDataType->hide();

    btnGetIt = NewButton(this, "btnGetIt", QStringLiteral("&Get it"), QRect(16, 90, 81, 27));
    btnGetIt->setDefault(true);
    connect(btnGetIt, &QPushButton::clicked, this, &TfrmGetTag::btnGetItClick);
    btnSetIt = NewButton(this, "btnSetIt", QStringLiteral("&Set It"), QRect(105, 90, 81, 27));
    connect(btnSetIt, &QPushButton::clicked, this, &TfrmGetTag::btnSetItClick);
    // The store's setters take no refresh request; the box is kept for the developers' habits.
    chkRefresh = new QCheckBox(QStringLiteral("Refresh"), this);
    chkRefresh->setObjectName(QStringLiteral("chkRefresh"));
    chkRefresh->setGeometry(200, 94, 100, 19);
    chkRefresh->setAccessibleName(chkRefresh->text());

    Label3 = NewLabel(this, "Label3", QStringLiteral("For CheckBox's do a get first."), QRect(16, 132, 340, 17));
    Label4 = NewLabel(this, "Label4", QStringLiteral("If box on form is of type SEDT then refresh will not work"),
                      QRect(16, 152, 340, 17));

    btnClose = NewButton(this, "btnClose", QStringLiteral("&Close"), QRect(16, 186, 81, 27));
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);

    GroupBox1 = new QGroupBox(QStringLiteral("Data Type"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(368, 6, 146, 211);
    // Disabled: the radio buttons only display the type that Get found and cannot change it.
    GroupBox1->setEnabled(false);
    const auto radio = [this](const char* name, const char* caption, int index) {
        auto* button = new QRadioButton(QString::fromLatin1(caption), GroupBox1);
        button->setObjectName(QString::fromLatin1(name));
        // Stacked 20 pixels apart, so index 8 puts Worksheet at y = 180.
        button->setGeometry(10, 20 + index * 20, 130, 19);
        button->setAccessibleName(button->text());
        return button;
    };
    radNumeric = radio("radNumeric", "Numeric", 0);
    radCurrency = radio("radCurrency", "Currency", 1);
    radCurrencyCnt = radio("radCurrencyCnt", "Currency + Cents", 2);
    radCheckBox = radio("radCheckBox", "CheckBox", 3);
    radString = radio("radString", "String", 4);
    radSmallStr = radio("radSmallStr", "Small String", 5);
    radUndefined = radio("radUndefined", "Undefined", 6);
    radList = radio("radList", "List", 7);
    radWorksheet = radio("radWorksheet", "Worksheet", 8);

    setTabOrder(edtTag, edtValue);
    setTabOrder(edtValue, chkCheckDataType);
    setTabOrder(chkCheckDataType, btnGetIt);
    setTabOrder(btnGetIt, btnSetIt);
    setTabOrder(btnSetIt, chkRefresh);
    setTabOrder(chkRefresh, btnClose);
    edtTag->setFocus();
}

QRadioButton* TfrmGetTag::TypeButton(TDataType type) const
{
    // dtNone, and any value this switch does not list, falls to the Undefined button.
    switch (type) {
    case dtNumeric: return radNumeric;
    case dtCurrency: return radCurrency;
    case dtCurrencyCnt: return radCurrencyCnt;
    case dtString: return radString;
    case dtSmallStr: return radSmallStr;
    case dtCheckbox: return radCheckBox;
    case dtList: return radList;
    case dtWorksheet: return radWorksheet;
    case dtNone: break;
    }
    return radUndefined;
}

void TfrmGetTag::ShowValueEdit()
{
    chkCheckDataType->hide();
    edtValue->show();
}

std::optional<int> TfrmGetTag::ReadTag()
{
    // Parses the whole trimmed text: "12a" stops at the a and is refused, as is a number too large
    // for int; the result must then pass ValidFieldTag.
    const std::string text = Trim(ToWin1252Lossy(edtTag->text()));
    int tag = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tag);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !ValidFieldTag(tag)) {
        // The message must be seen even where the check box stood.
        ShowValueEdit();
        edtValue->setText(QString::fromLatin1(kInvalidTagText));
        return std::nullopt;
    }
    return tag;
}

void TfrmGetTag::btnGetItClick()
{
    const std::optional<int> tag = ReadTag();
    if (!tag)
        return;
    ShowValueEdit();
    // The type is read first so that the radio button and the way the value is shown both follow
    // the store's own type.
    const TDataType type = GetFieldType(*tag);
    TypeButton(type)->setChecked(true);
    switch (type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: {
        const long double value = GetFieldVal(*tag);
        // A non-finite stored number is shown as text instead of being formatted.
        edtValue->setText(std::isfinite(value) ? QString::fromStdString(FormatGeneral(value))
                                               : QStringLiteral("Invalid value"));
        break;
    }
    case dtCheckbox:
        edtValue->hide();
        chkCheckDataType->setChecked(FieldChecked(*tag));
        chkCheckDataType->show();
        break;
    case dtString:
    case dtSmallStr: edtValue->setText(FromWin1252(GetFieldStr(*tag))); break;
    case dtList: {
        QString text;
        // A missing list shows as empty. Each line ends in CR LF, so lines A and B give
        // "A\r\nB\r\n".
        for (const std::string& line : GetFieldLst(*tag).value_or(FieldList{}))
            text += FromWin1252(line) + QStringLiteral("\r\n");
        edtValue->setText(text);
        break;
    }
    case dtWorksheet:
        // A worksheet tag becomes a worksheet index by subtracting kWorksheetTagBase.
        edtValue->setText(WorksheetHasRows(*tag - kWorksheetTagBase) ? QStringLiteral("Worksheet exists")
                                                                      : QStringLiteral("No Worksheets exist"));
        break;
    case dtNone: edtValue->setText(QStringLiteral("Unsupported Data Type")); break;
    }
}

void TfrmGetTag::btnSetItClick()
{
    const std::optional<int> tag = ReadTag();
    if (!tag)
        return;
    // The text is converted once and used by whichever type the store reports for the tag.
    const std::string value = ToWin1252Lossy(edtValue->text());
    switch (GetFieldType(*tag)) {
    case dtNumeric:
    case dtCurrency:
    // 0 is passed to NumberOrDefault as its default.
    case dtCurrencyCnt: SetFieldVal(*tag, NumberOrDefault(value, 0)); break;
    case dtCheckbox:
        // A Set before any Get on a check box field only swaps in the check box, so the user can
        // tick it and press Set again; Label3 tells them to Get first.
        if (chkCheckDataType->isHidden()) {
            edtValue->hide();
            chkCheckDataType->show();
        } else if (chkCheckDataType->isChecked()) {
            SetFieldChecked(*tag);
        } else {
            SetFieldUnchecked(*tag);
        }
        break;
    case dtString:
    case dtSmallStr: SetFieldStr(*tag, value); break;
    case dtNone:
    // Lists, worksheets and untyped fields are left unchanged.
    case dtList:
    case dtWorksheet: break;
    }
}
