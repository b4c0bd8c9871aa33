// The edit fields and tables as the screens use them.
#include "widgets_gallery.h"

#include <QApplication>
#include <QLabel>

#include "tax_edit.h"
#include "text_label.h"
#include "xgrid.h"
#include "xgrid_parts.h"

namespace {

// Each caption is a white text label owned by the panel and placed at the given geometry, with its
// text passed as a one-item list; every caption gets the same object name.
void Caption(QWidget* panel, QRect geometry, const QString& text)
{
    auto* label = new TTextLbl(panel);
    label->setObjectName("TextLbl1");
    label->setGeometry(geometry);
    label->SetColor(Qt::white);
    label->SetText(QStringList{text});
}

// Focus can only be shown in an active window: the panel is shown on its own until the picture
// is taken (the gallery window takes it over afterwards).
void Activate(QWidget* panel)
{
    panel->show();
    panel->activateWindow();
    QApplication::setActiveWindow(panel);
}

// Three rows 32 pixels apart (top, top + 32, top + 64), each with a caption at x 8 set 3 pixels
// lower than its edit at x 270. The top edit ends up focused, so it is the field shown being
// edited.
QWidget* EditFields()
{
    QWidget* panel = SamplePanel("Edit fields: an amount being edited (red), a right-aligned amount, a date", 130);
    // Rows start 10 pixels below where the panel's sample area begins.
    const int top = kSampleTop + 10;
    Caption(panel, QRect(8, top + 3, 250, 20), "Tax free pensions and benefits");
    auto* editing = new TTaxEdit(panel);
    editing->setObjectName("TEPensions");
    TaxEditSettings s;
    s.NumericType = TNumericType::ntCurrency;
    s.MaxLength = 8;
    s.ValidChars = "0..9";
    s.OvelDataType = TOvelDataType::odDollar;
    editing->Configure(s);
    editing->setGeometry(270, top, 110, 24);
    editing->SetNumValue(12500);

    Caption(panel, QRect(8, top + 35, 250, 20), "Maintenance received");
    auto* amount = new TTaxEdit(panel);
    amount->setObjectName("TEMaintenance");
    TaxEditSettings c;
    c.NumericType = TNumericType::ntCurrencyCnt;
    c.MaxLength = 10;
    amount->Configure(c);
    amount->setGeometry(270, top + 32, 110, 24);
    amount->SetNumValue(1234.5);

    Caption(panel, QRect(8, top + 67, 250, 20), "Date of change");
    auto* date = new TTaxEdit(panel);
    date->setObjectName("TEDate");
    TaxEditSettings d;
    d.NumericType = TNumericType::ntDate;
    date->Configure(d);
    date->setGeometry(270, top + 64, 110, 24);
    date->SetValueText("01/07/2002");

    // The panel must be active before setFocus, or the focused look would not appear in the
    // picture.
    Activate(panel);
    editing->setFocus(Qt::TabFocusReason);
    return panel;
}

// Shared by both table samples; it returns the grid so a caller can drive it further. The four
// column widths add up to 560 of the grid's 610 pixels. The list loads eight values, two rows'
// worth for the four columns, into a grid of six rows.
TXGrid* PeriodsTable(QWidget* panel)
{
    auto* grid = new TXGrid(panel);
    grid->setObjectName("XGrid1");
    grid->setGeometry(8, kSampleTop + 8, 610, 150);
    grid->SetColCount(4);
    grid->SetDisplay({
        "Residency Status|2|0|30|0|F|T|0||||2|1|2|Not Australian resident|Australian resident|",
        "Start of\rPeriod|2|2|10||F|F||-1|0|",
        "End of\rPeriod|2|2|10||F|F||-1|0|",
        "% Care|2|1|3|0|F|F|0|F|0|100||-1|0|F|",
    });
    // Two title lines match the titles split by "\r" in the column settings.
    grid->SetTitleLines(2);
    grid->SetFixedColor(QColor(64, 64, 64));
    grid->SetFixedFontColor(Qt::white);
    grid->SetColWidths(0, 220);
    grid->SetColWidths(1, 120);
    grid->SetColWidths(2, 120);
    grid->SetColWidths(3, 100);
    grid->SetRowCount(6);
    grid->LoadFromList({"Australian resident", "01/07/2002", "14/02/2003", "100",  //
                        "Not Australian resident", "15/02/2003", "30/06/2003", "0"});
    return grid;
}

QWidget* Table()
{
    QWidget* panel = SamplePanel("Table: titles on two lines, date columns, \"% Care\" 0 to 100, pick-list buttons", 170);
    PeriodsTable(panel);
    return panel;
}

// The list is a popup window of its own; its picture is laid into the panel where it opened.
QWidget* TableWithOpenList()
{
    // The table is activated and focused before a cell is entered and its list dropped, so the
    // grid takes keyboard focus as a user's would.
    QWidget* panel = SamplePanel("Table with the pick list of the current cell open (Alt+Down)", 200);
    TXGrid* grid = PeriodsTable(panel);
    Activate(panel);
    grid->setFocus(Qt::TabFocusReason);
    grid->EnterCell(0, 3);
    grid->DropDown();
    // If the drop-down did not show a list, the panel is returned with the table alone.
    if (grid->ListVisible()) {
        TPopupListbox* list = grid->PopupList();
        auto* picture = new QLabel(panel);
        picture->setObjectName("PopupPicture");
        // The list's picture is grabbed before CloseUp, while the popup is still open.
        picture->setPixmap(list->grab());
        // The popup sits at global coordinates, so its top-left is mapped into the panel to put
        // the picture where the list opened.
        picture->setGeometry(QRect(panel->mapFromGlobal(list->geometry().topLeft()), list->size()));
        grid->CloseUp(false);
        // Shown and raised so the picture lies above the grid's cells.
        picture->show();
        picture->raise();
    }
    return panel;
}

}  // namespace

// Adds the three samples in order, each with a key, a description and the function that builds its
// panel.
void AddWidgetSamples(std::vector<GallerySample>& samples)
{
    samples.push_back({"edit-01-fields", "An amount being edited (red), a right-aligned amount and a date", EditFields});
    samples.push_back({"table-01-two-line-titles", "A table with two-line titles, dates and a number column with a range", Table});
    samples.push_back({"table-02-open-pick-list", "A table with the pick list of its current cell open", TableWithOpenList});
}
