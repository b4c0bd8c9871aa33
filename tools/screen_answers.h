// Every answer of the interview in the words of the screens that ask for it: each question screen
// is made (offscreen, without the frame) over the store, once for each person it is about, and
// each of its bound controls that holds an answer gives its accessible name as the question and
// what it shows as the answer. The texts are the screens' own, never copied.
#pragma once

#include <QString>

#include <vector>

struct ScreenAnswer {
    QString question;
    QString answer;  // a table gives one line per row, its cells joined by " | "; empty for a
                     // choice whose words say it all ("Full care")
};

struct AnswerGroup {
    QString heading;  // the section, and the person where the screen is about one
    std::vector<ScreenAnswer> answers;
};

// Needs a QApplication. Reads the store and leaves it as it found it (worksheets are loaded but
// never saved; the index fields are put back).
std::vector<AnswerGroup> CollectScreenAnswers();
