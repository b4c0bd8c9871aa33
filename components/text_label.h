// TTextLbl: the label of every question, heading and message. It paints its mark-up lines itself
// (no focus, no child widgets) and reports link clicks; opening help is its owner's business.
//
// Mark-up: each line is plain text and tags "<cmd;cmd;...>"; a line starting with ";" is a
// comment. Commands: "." reset to the label's font, A alignment (L/R/C), C colour number,
// F font name, G screen link, J help link, L line spacing in tenths, S size, T style bits
// (1 bold, 2 italic, 4 underline), V value from OnScreenTag, X/Y absolute column/row ("Y-n" from
// the bottom), x/y relative moves, c colour from OnColorTag, s section, v line check through
// OnCheckTag. Only lines in the section shown (CurrentSection, or 999) take effect.
#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include "control_scaling.h"

class QPainter;

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum class TextAlignment { Left, Right, Centre };

using TJumpEvent = std::function<void(QObject* Sender, int JumpID)>;
using TScreenEvent = std::function<void(QObject* Sender, int ScreenID)>;
using TScreenTagEvent = std::function<void(QObject* Sender, int ScreenTagID, QString& Tag)>;
using TCheckTagEvent = std::function<void(QObject* Sender, int CheckTagID, bool& Pass)>;
using TColorTagEvent = std::function<void(QObject* Sender, int ColorTagID, QColor& TagColor)>;

// Font style bits as the "T" command writes them.
enum LabelFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// The font a layout pass writes with; tags change it run by run.
struct CanvasFont {
    QString name;
    int size = 10;  // points
    int style = 0;  // LabelFontStyle bits
    QColor colour;
    QFont ToQFont() const;
};

// A link's clickable area in the label's coordinates, edges included.
struct LabelHotSpot {
    int id = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Contains(QPoint p) const { return p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom; }
};

// One piece of text as the last drawing pass placed it.
struct PlacedRun {
    QString text;
    QRect rect;
    CanvasFont font;
    int jumpID = 0;
    int screenID = 0;
};

class TTextLbl : public QWidget, public ScalableControl {
    Q_OBJECT

public:
    explicit TTextLbl(QWidget* owner = nullptr);
    ~TTextLbl() override;

    const QStringList& Text() const { return lines_; }
    void SetText(const QStringList& lines);
    void SetText(const QString& text);  // split at line breaks

    int LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(int tenths);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    QColor Color() const;
    void SetColor(const QColor& colour);
    // The colour of the label's own font (Qt fonts carry none).
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& colour);

    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut cut);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    // Pixels of bevel on each side: BevelWidth for each bevel that is not bvNone.
    int BevelOffset() const;

    // The section in force: set by "s" commands and carried from one pass to the next.
    int Section() const { return section_; }
    void SetSection(int section) { section_ = section; }
    int CurrentSection() const { return currentSection_; }
    void SetCurrentSection(int section);
    bool CalculateHeight() const { return calculateHeight_; }
    void SetCalculateHeight(bool on);
    int BottomMargin() const { return bottomMargin_; }
    void SetBottomMargin(int pixels);
    int ParentBottomMargin() const { return parentBottomMargin_; }
    void SetParentBottomMargin(int pixels);

    TJumpEvent OnJumpClick;
    TScreenEvent OnScreenClick;
    TScreenTagEvent OnScreenTag;
    TCheckTagEvent OnCheckTag;
    TColorTagEvent OnColorTag;

    // End of building: fixes the base font size and colour that "." and "c0" return to, and the
    // resting cursor. Runs by itself before the first paint or scaling when the builder does not
    // call it.
    void Loaded();
    void ChangeScale(int M, int D) override;
    double PositionScale() const { return static_cast<double>(scaleM_) / scaleD_; }
    double FontScale() const { return fontScaleHundredths_ / 100.0; }

    // What the last drawing pass did, for those that need positions rather than pixels.
    const std::vector<PlacedRun>& Runs() const { return runs_; }
    // The text the last drawing pass put on each of its lines.
    QStringList DrawnLines() const;
    const std::vector<LabelHotSpot>& JumpHotSpots() const { return jumpSpots_; }
    const std::vector<LabelHotSpot>& ScreenHotSpots() const { return screenSpots_; }
    int CurrentJumpID() const { return hoverJump_; }
    int CurrentScreenID() const { return hoverScreen_; }
    TextAlignment AlignmentInForce() const { return alignment_; }

    // The colour of a "C" number (1 to 18); invalid for any other number.
    static QColor TableColour(int number, const QPalette& palette);
    // The height a label anchored with ParentBottomMargin measures from: question screens are
    // 482 high at unit scale on a display taller than 600 pixels.
    static int ReferenceHeight(bool unitScale, int displayHeight, int parentClientHeight);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct PassState;

    void EnsureLoaded();
    void RepaintAtOnce();
    CanvasFont LabelFont() const;
    bool SectionVisible() const { return section_ == currentSection_ || section_ == 999; }
    int Scaled(int n) const;
    int LineAdvance(const PassState& s) const;
    // One layout pass; draws and records runs and hot spots only with a painter. Returns the
    // final pen row.
    int RunPass(QPainter* painter);
    void ExecuteTag(PassState& s, QStringView body, QString& rest, int& insertions);
    void ExecuteCommand(PassState& s, QChar letter, const QString& argument, QString& rest, int& insertions);
    void EmitRun(PassState& s, const QString& text);
    void DrawComponentName(QPainter& painter, const CanvasFont& font);
    void DrawBevels(QPainter& painter);
    void ApplyHeightRules(int penY);

    QStringList lines_;
    int lineSpacing_ = 10;
    bool transparent_ = false;
    QColor fontColor_;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
    TBevelCut bevelOuter_ = TBevelCut::bvNone;
    int bevelWidth_ = 1;
    int section_ = 1;
    int currentSection_ = 1;
    bool calculateHeight_ = false;
    int bottomMargin_ = 3;
    int parentBottomMargin_ = -1;

    bool loaded_ = false;
    bool paintedSinceShown_ = false;
    int baseFontSize_ = 10;
    QColor baseFontColor_;
    QCursor restingCursor_;
    int scaleM_ = 1;
    int scaleD_ = 1;
    int fontScaleHundredths_ = 100;

    TextAlignment alignment_ = TextAlignment::Left;
    int hoverJump_ = 0;
    int hoverScreen_ = 0;
    std::vector<LabelHotSpot> jumpSpots_;
    std::vector<LabelHotSpot> screenSpots_;
    std::vector<PlacedRun> runs_;
};
