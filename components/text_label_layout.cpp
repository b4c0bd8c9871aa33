// The layout pass of TTextLbl: reads the mark-up lines, executes the tags and places the runs.
#include <cstdlib>

#include <QFontMetrics>
#include <QPainter>

#include "markup_tag.h"
#include "prompts.h"
#include "text_label.h"

namespace {

// A value may insert text with further "V" tags; a handler that answers with its own tag would
// otherwise never let the line end.
constexpr int kMaxInsertionsPerLine = 64;

}  // namespace

// The state of one pass over lines_. RunPass starts a fresh one each time, so font, colour,
// indent, spacing and link ids set by tags never carry from one pass or paint into the next; the
// commands change it and EmitRun reads it.
struct TTextLbl::PassState {
    QPainter* painter = nullptr;  // null in the evaluating pass
    CanvasFont canvas;
    int penX = 0;
    int penY = 0;
    // Left margin set by X; each new line starts at indent plus the bevel offset.
    int indent = 0;
    // Tenths of the font height: LineAdvance multiplies by this and divides by 10, so 10 is single
    // spacing and 15 a line and a half.
    int lineSpacing = 10;
    // The link being written. Kept apart from the hovered ids, which a repaint must not disturb.
    int jumpId = 0;
    int screenId = 0;
    // Cleared by a v tag whose check fails; the rest of that line is then neither executed nor
    // drawn, and the pen does not move down.
    bool lineShown = true;
};

// The starting font of a pass and of each '.' tag, built from the widget's font and fontColor_
// rather than from any tag.
CanvasFont TTextLbl::LabelFont() const
{
    const QFont f = font();
    CanvasFont c;
    c.name = f.family();
    c.size = FontPoints(f);
    c.style = (f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) | (f.underline() ? fsUnderline : 0) |
              (f.strikeOut() ? fsStrikeOut : 0);
    c.colour = fontColor_;
    return c;
}

// For example, a font 16 pixels high at spacing 15 gives 16 * 15 / 10 = 24 pixels.
int TTextLbl::LineAdvance(const PassState& s) const
{
    const QFontMetrics metrics(s.canvas.ToQFont(), this);
    return RoundHalfEven(static_cast<long long>(metrics.height()) * s.lineSpacing, 10);
}

// Called twice per paint, first with no painter so handlers can answer and then with one to draw.
// The returned pen position is the bottom of the laid-out text, which the paint code uses for the
// height rules.
int TTextLbl::RunPass(QPainter* painter)
{
    PassState s;
    s.painter = painter;
    s.canvas = LabelFont();
    s.lineSpacing = lineSpacing_;
    const int b = BevelOffset();
    s.penX = b;
    s.penY = b;

    if (lines_.isEmpty()) {
        if (painter) {
            DrawComponentName(*painter, s.canvas);
        }
        return s.penY;
    }

    for (const QString& line : lines_) {
        s.lineShown = true;
        // A line starting with ';' is skipped whole: it runs no tags and takes no vertical space.
        if (line.startsWith(u';')) {
            continue;
        }
        QString rest = line;
        // Counts V insertions on this line only, so the limit starts again on each line.
        int insertions = 0;
        while (!rest.isEmpty() && s.lineShown) {
            const qsizetype open = rest.indexOf(u'<');
            if (open < 0) {
                EmitRun(s, rest);
                break;
            }
            // A ">" before the first "<" is plain text.
            const qsizetype close = rest.indexOf(u'>', open + 1);
            if (close < 0) {
                // An unclosed tag: what precedes it is shown once, the tag itself is dropped.
                EmitRun(s, rest.left(open));
                break;
            }
            const QString body = rest.mid(open + 1, close - open - 1);
            // The text before the tag is drawn before the tag runs, so it keeps the font and
            // colour in force up to the tag. The tag is then cut from rest, so a V command can
            // prepend its value and that value is read next, tags included. With "ab<C2>cd", "ab"
            // is drawn, then C2 runs, then "cd" is drawn in the new colour.
            EmitRun(s, rest.left(open));
            rest.remove(0, close + 1);
            ExecuteTag(s, body, rest, insertions);
        }
        // A hidden line or section takes no vertical space; otherwise the pen moves down one line
        // advance and back to the indent.
        if (s.lineShown && SectionVisible()) {
            s.penY += LineAdvance(s);
            s.penX = s.indent + b;
        }
    }
    return s.penY;
}

// One tag may hold several commands. While the section is hidden only s commands run, so a later s
// tag can make the section visible again.
void TTextLbl::ExecuteTag(PassState& s, QStringView body, QString& rest, int& insertions)
{
    for (const MarkupCommand& command : ParseTagBody(body)) {
        if (command.letter != u's' && !SectionVisible()) {
            continue;
        }
        ExecuteCommand(s, command.letter, command.argument, rest, insertions);
    }
}

void TTextLbl::ExecuteCommand(PassState& s, QChar letter, const QString& argument, QString& rest, int& insertions)
{
    // Parsed once for all letters; commands that do not go through strict fall back to a default
    // through value_or (G and J to 0, L to 10, s to 1).
    const std::optional<int> number = StrictNumber(argument);
    const int b = BevelOffset();
    // The commands that need a number refuse a bad one with a beep; the rest of the tag still runs.
    auto strict = [&number]() {
        if (!number) {
            CurrentPrompts().Beep();
        }
        return number.has_value();
    };

    switch (letter.unicode()) {
    // Back to the label font at baseFontSize_ scaled by fontScaleHundredths_, and any open link
    // ends; a base of 10 at scale 150 gives 15.
    case '.':
        s.canvas = LabelFont();
        s.canvas.size = static_cast<int>(static_cast<long long>(baseFontSize_) * fontScaleHundredths_ / 100);
        s.jumpId = 0;
        s.screenId = 0;
        break;
    case 'A':
        // alignment_ is a member of the widget, not of the pass state, so it stays in force on
        // later lines and in later paints until another A tag.
        alignment_ = argument == u"R" ? TextAlignment::Right
                     : argument == u"C" ? TextAlignment::Centre
                                        : TextAlignment::Left;
        break;
    case 'C':
        if (strict()) {
            // TableColour answers 1 to 16 from its table, 17 and 18 from the palette and an
            // invalid colour otherwise, which leaves the colour unchanged.
            const QColor colour = TableColour(*number, palette());
            if (colour.isValid()) {
                s.canvas.colour = colour;
            }
        }
        break;
    case 'F':
        if (!argument.isEmpty()) {
            s.canvas.name = argument;
        }
        break;
    case 'G':
        s.screenId = number.value_or(0);
        break;
    case 'J':
        s.jumpId = number.value_or(0);
        break;
    case 'L':
        s.lineSpacing = number.value_or(10);
        break;
    case 'S':
        if (strict()) {
            // Scaled like the '.' tag; a size that comes out as 0 or less is ignored, for example
            // S1 at scale 50.
            const int size = static_cast<int>(static_cast<long long>(*number) * fontScaleHundredths_ / 100);
            if (size > 0) {
                s.canvas.size = size;
            }
        }
        break;
    case 'T':
        if (strict()) {
            // Only the bold, italic and underline bits are kept, so a T tag always drops
            // strike-out.
            s.canvas.style = *number & (fsBold | fsItalic | fsUnderline);
        }
        break;
    case 'V': {
        const int id = number.value_or(0);
        // Id 0, no handler, or 64 insertions on this line already means nothing is inserted. The
        // value goes in front of rest, so its text is drawn next and any tags in it are executed.
        if (id != 0 && OnScreenTag && insertions < kMaxInsertionsPerLine) {
            ++insertions;
            QString value;
            OnScreenTag(this, id, value);
            rest.prepend(value);
        }
        break;
    }
    case 'X':
        if (strict()) {
            // Sets the indent for the following lines and moves the pen there at once.
            s.indent = Scaled(*number);
            s.penX = s.indent + b;
        }
        break;
    case 'Y':
        if (strict()) {
            const int d = Scaled(*number);
            // A negative Y counts from the bottom: the line's box ends |d| above the bottom bevel,
            // because one line advance is subtracted as well.
            if (argument.startsWith(u'-')) {
                s.penY = height() - std::abs(d) - b - LineAdvance(s);
            } else {
                s.penY = d + b;
            }
        }
        break;
    case 'c': {
        const int id = number.value_or(0);
        // 0 restores fontColor_ itself, which LabelFont reads, so later '.' tags and later passes
        // also use the base colour.
        if (id == 0) {
            fontColor_ = baseFontColor_;
            s.canvas.colour = fontColor_;
        } else if (OnColorTag) {
            QColor colour = s.canvas.colour;
            OnColorTag(this, id, colour);
            s.canvas.colour = colour;
        }
        break;
    }
    case 's':
        // SectionVisible is checked before every other command and before each run is drawn; with
        // no number the section becomes 1.
        section_ = number.value_or(1);
        break;
    case 'v': {
        const int id = number.value_or(0);
        // Without a handler or with id 0 the line stays shown.
        bool pass = true;
        if (id != 0 && OnCheckTag) {
            OnCheckTag(this, id, pass);
        }
        s.lineShown = pass;
        break;
    }
    case 'x':
        if (strict()) {
            s.penX += Scaled(*number);
        }
        break;
    case 'y':
        if (strict()) {
            s.penY += Scaled(*number);
        }
        break;
    default:
        break;
    }
}

void TTextLbl::EmitRun(PassState& s, const QString& text)
{
    // Runs are measured and drawn only in the drawing pass, so the jump and screen spots and runs_
    // are built there and not in the evaluating pass.
    if (text.isEmpty() || !s.painter || !s.lineShown || !SectionVisible()) {
        return;
    }
    const QFont qfont = s.canvas.ToQFont();
    const QFontMetrics metrics(qfont, this);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    // A right-aligned run ends at the pen and a centred run is centred on it. For example, at pen
    // 200 with width 80, a centred run covers 160 to 240 and the pen ends at 240; a right-aligned
    // run covers 120 to 200 and the pen ends at 200.
    if (alignment_ == TextAlignment::Right) {
        s.penX -= w;
    } else if (alignment_ == TextAlignment::Centre) {
        s.penX -= w / 2;
    }
    s.painter->setFont(qfont);
    s.painter->setPen(s.canvas.colour);
    // penY is the top of the run, so the text is drawn at its baseline, one ascent lower.
    s.painter->drawText(QPoint(s.penX, s.penY + metrics.ascent()), text);
    if (s.jumpId > 0) {
        jumpSpots_.push_back({s.jumpId, s.penX, s.penY, s.penX + w, s.penY + h});
    }
    if (s.screenId > 0) {
        screenSpots_.push_back({s.screenId, s.penX, s.penY, s.penX + w, s.penY + h});
    }
    runs_.push_back({text, QRect(s.penX, s.penY, w, h), s.canvas, s.jumpId, s.screenId});
    s.penX += w;
}
