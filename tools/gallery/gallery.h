// The component gallery: each sample builds one panel that shows a component the way the screens
// use it. New components add a function like AddLabelSamples and call it from main.
#pragma once

#include <functional>
#include <vector>

#include <QString>

class QWidget;

struct GallerySample {
    QString name;                     // file name of its picture, without ".png"
    QString caption;                  // one line saying what to look for
    std::function<QWidget*()> build;  // the panel, without a parent
};

void AddLabelSamples(std::vector<GallerySample>& samples);

// A white panel of the question screens' width with the caption at the top; samples place their
// components below `kSampleTop`.
QWidget* SamplePanel(const QString& caption, int height);
inline constexpr int kSampleTop = 28;

// Writes every screen of the production table, on a sample family's answers, to FOLDER as
// screen_NUMBER.png, and all of them side by side to contact_sheet.png. Returns the exit status.
int WriteScreenSheet(const QString& folder);
