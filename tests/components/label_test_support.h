// Helpers shared by the mark-up label suites.
#pragma once

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QWidget>

#include "text_label.h"

// One paint: an evaluating and a drawing pass.
inline void Paint(TTextLbl& label) { label.grab(); }

// The line advance of `points` Arial at the given spacing, as a screen author reckons it.
inline int Advance(int points = 10, int spacing = 10, bool bold = false)
{
    CanvasFont f{QStringLiteral("Arial"), points, bold ? fsBold : 0, Qt::black};
    const int h = QFontMetrics(f.ToQFont()).height();
    return (h * spacing + 5) / 10;
}

inline int Width(const QString& text, int points = 10, int style = 0)
{
    CanvasFont f{QStringLiteral("Arial"), points, style, Qt::black};
    return QFontMetrics(f.ToQFont()).horizontalAdvance(text);
}

inline void MoveTo(QWidget& w, QPoint at)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

inline void PressAt(QWidget& w, QPoint at)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

inline QStringList RunTexts(const TTextLbl& label)
{
    QStringList out;
    for (const PlacedRun& r : label.Runs()) {
        out << r.text;
    }
    return out;
}
