/*
 * Gives the question-screen base its defaults: a hidden, frameless, white panel at the design size
 * that makes no answer to the frame's buttons and never objects to being left. It also finds a
 * control's tab order, from its explicit property or, failing that, from its place among its
 * siblings.
 */
#include "child_form.h"

#include <QFont>
#include <QVariant>

#include "form_resizer.h"

TChildForm::TChildForm(QWidget* parent) : QWidget(parent)
{
    // A child of the frame's client panel once shown; until then hidden and unplaced.
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setGeometry(0, 0, kScreenDesignWidth, kScreenDesignHeight);
    hide();
}

TChildForm::~TChildForm() = default;

TAnswer TChildForm::Answer(QObject*) { return TAnswer::None; }

bool TChildForm::CanLeave() { return true; }

void TChildForm::SetCaption(const QString& caption)
{
    caption_ = caption;
    setWindowTitle(caption);
}

bool IsWindowedControl(const QWidget* control) { return control && !IsLabelFamily(control); }

// Example: with siblings label, edit A and edit B and no TabOrder property set, edit B gets 1,
// since labels and top-level window widgets are not counted. A control with no parent gets 0.
int TabOrderOf(const QWidget* control)
{
    if (!control)
        return -1;
    const QVariant order = control->property(kTabOrderProperty);
    if (order.isValid())
        return order.toInt();
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return 0;
    int index = 0;
    for (const QObject* child : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (sibling == control)
            return index;
        if (IsWindowedControl(sibling) && !sibling->isWindow())
            ++index;
    }
    return -1;
}
