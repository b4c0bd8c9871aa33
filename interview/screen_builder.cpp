/*
 * Creates each question-screen control as a child of `parent` and passes it through Place, which
 * names it, gives it absolute geometry, binds a nonzero tag and, when IsWindowedControl holds,
 * stores the next tab order as a property. Tab orders come from counting the parent's children
 * that already carry that property, so controls are tabbed through in the order they are built.
 */
#include "screen_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

#include "child_form.h"
#include "control_binding.h"
#include "text_label.h"
#include "xgrid.h"

namespace build {

namespace {

// The next tab order among the focusable controls that `parent` already holds.
int NextTabOrder(QWidget* parent)
{
    int next = 0;
    for (const QObject* child : parent->children()) {
        if (child->property(kTabOrderProperty).isValid())
            ++next;
    }
    return next;
}

template <class Control>
Control* Place(Control* control, QWidget* parent, const char* name, QRect geometry, int tag)
{
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(geometry);
    // A tag of 0 leaves the control unbound; TextLabel, GroupBox, Panel and Button pass 0.
    if (tag != 0)
        SetControlTag(control, tag);
    if (IsWindowedControl(control))
        control->setProperty(kTabOrderProperty, NextTabOrder(parent));
    return control;
}

}  // namespace

TTextLbl* TextLabel(QWidget* parent, const char* name, QRect geometry, Lines lines)
{
    auto* label = new TTextLbl(parent);
    QStringList text;
    for (const char* line : lines)
        text << QString::fromUtf8(line);
    label->SetText(text);
    return Place(label, parent, name, geometry, 0);
}

QLabel* Label(QWidget* parent, const char* name, QRect geometry, const QString& caption, int tag)
{
    auto* label = new QLabel(caption, parent);
    return Place(label, parent, name, geometry, tag);
}

TTaxEdit* TaxEdit(QWidget* parent, const char* name, QRect geometry, int tag, const TaxEditSettings& settings)
{
    // The tab order counts the edit before it is configured, so that a failing setting cannot
    // leave a gap.
    auto* edit = Place(new TTaxEdit(parent), parent, name, geometry, tag);
    edit->Configure(settings);
    return edit;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, QRect geometry, const QString& caption, int tag)
{
    auto* box = new QCheckBox(caption, parent);
    box->setAccessibleName(caption);
    return Place(box, parent, name, geometry, tag);
}

QRadioButton* RadioButton(QWidget* parent, const char* name, QRect geometry, const QString& caption, int tag)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setAccessibleName(caption);
    return Place(radio, parent, name, geometry, tag);
}

QComboBox* ComboBox(QWidget* parent, const char* name, QRect geometry, const QStringList& items, int tag)
{
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    // Index -1 leaves no item chosen, so the box starts with empty text, which ScreenHasData reads
    // as no answer.
    combo->setCurrentIndex(-1);
    return Place(combo, parent, name, geometry, tag);
}

TXGrid* Table(QWidget* parent, const char* name, QRect geometry, int tag, Lines columns, int rows)
{
    // Placed before its columns and rows are set, as with TaxEdit, so its tab order is fixed
    // first.
    auto* grid = Place(new TXGrid(parent), parent, name, geometry, tag);
    QStringList display;
    for (const char* line : columns)
        display << QString::fromUtf8(line);
    // The column count is the number of definition lines: three lines give three columns, and the
    // whole list then goes to SetDisplay.
    grid->SetColCount(static_cast<int>(display.size()));
    grid->SetDisplay(display);
    grid->SetRowCount(rows);
    return grid;
}

QGroupBox* GroupBox(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    auto* group = new QGroupBox(caption, parent);
    return Place(group, parent, name, geometry, 0);
}

QWidget* Panel(QWidget* parent, const char* name, QRect geometry)
{
    return Place(new QWidget(parent), parent, name, geometry, 0);
}

QPushButton* Button(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    return Place(button, parent, name, geometry, 0);
}

}  // namespace build
