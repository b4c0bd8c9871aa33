// The frame's controls, their placement on resizing, and the rescaling of the screen that a new
// client panel size asks for.
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "child_form.h"
#include "control_scaling.h"
#include "field_store.h"
#include "form_resizer.h"
#include "frame.h"
#include "navigator_bar.h"
#include "screen_protocol.h"
#include "text_label.h"

// Q_INIT_RESOURCE declares the resource's init function, so it cannot be used inside a namespace
// and is wrapped here at file scope; LoadLogo calls it before the logo is read from the
// interview_images resources.
static void InitInterviewImages() { Q_INIT_RESOURCE(interview_images); }

namespace {

// These are sizes in pixels at the frame's design size. AlignAreas scales the two heights by the
// frame's height and the image panel width by its width.
constexpr int kTitleHeight = 24;
constexpr int kImagePanelWidth = 162;
constexpr int kButtonBarHeight = 36;
const QColor kPurple(0x80, 0x00, 0x80);
// Light yellow of the free-form list ($0090FFFF as the design writes it: blue 90, green and red FF).
const QColor kLightYellow(0xFF, 0xFF, 0x90);

// A plain QWidget paints no background of its own unless autoFillBackground is set, so the palette
// colour alone would not show.
void Fill(QWidget* w, const QColor& colour)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

QWidget* NewPanel(QWidget* parent, const char* name, QRect geometry, const QColor& colour)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    Fill(panel, colour);
    return panel;
}

// The accessible name drops the mnemonic marker, so "&Next" is read as "Next".
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                       const QString& hint = {})
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    // Enter presses the focused button, as Space does, although the frame is no dialog.
    button->setAutoDefault(true);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

// All three icons share one 32 by 32 spot and start hidden, so the image panel shows whichever one
// is made visible.
QLabel* NewIcon(QWidget* parent, const char* name, const QString& resource)
{
    auto* icon = new QLabel(parent);
    icon->setObjectName(QString::fromLatin1(name));
    icon->setGeometry(65, 80, 32, 32);
    icon->setPixmap(QPixmap(resource));
    icon->hide();
    return icon;
}

// A header label over a list and a Delete button, placed by a layout so that proportional
// resizing leaves the parts alone.
void BuildListPanel(QWidget* panel, TTextLbl*& header, QListWidget*& list, QPushButton*& remove,
                    const char* headerName, const char* listName, const char* buttonName)
{
    // The label holds two sections: section 1 for the worksheet list and section 2 for the
    // navigator. FillPickList and ShowFreeFormPanel choose between them with SetCurrentSection.
    header = new TTextLbl(panel);
    header->setObjectName(QString::fromLatin1(headerName));
    // Centred on the middle of the panel, inside its margins.
    header->SetText(QStringList{QStringLiteral("<s1><AC;X77;T1>Existing worksheets"),
                                QStringLiteral("<s2><AC;X77;T1>FTB Navigator")});
    header->SetTransparent(true);
    header->setMinimumHeight(22);
    list = new QListWidget(panel);
    list->setObjectName(QString::fromLatin1(listName));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    remove = new QPushButton(QStringLiteral("Delete"), panel);
    remove->setObjectName(QString::fromLatin1(buttonName));
    remove->setAccessibleName(QStringLiteral("Delete"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(header);
    // Stretch factor 1 gives the list all the spare height, so the header and the Delete button
    // keep their own heights.
    layout->addWidget(list, 1);
    layout->addWidget(remove);
}

}  // namespace

void TFrameWnd::BuildTitleBar()
{
    TitlePanel = NewPanel(this, "TitlePanel", QRect(0, 0, kFrameDesignWidth, kTitleHeight), kPurple);
    TitleLabel = new QLabel(QStringLiteral("I want you to know ..."), TitlePanel);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setGeometry(0, 0, kFrameDesignWidth, kTitleHeight);
    TitleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Arial"), 10);
    titleFont.setBold(true);
    TitleLabel->setFont(titleFont);
    QPalette p = TitleLabel->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    TitleLabel->setPalette(p);

    btnTags = NewButton(TitlePanel, "btnTags", QStringLiteral("Tags"), QRect(440, 2, 48, 20),
                        QStringLiteral("View and Edit Tags"));
    btnShowPrev = NewButton(TitlePanel, "btnShowPrev", QStringLiteral("ShowPrev"), QRect(490, 2, 62, 20));
    btnBack = NewButton(TitlePanel, "btnBack", QStringLiteral("<<"), QRect(554, 2, 30, 20),
                        QStringLiteral("Load previous screen"));
    btnScan = NewButton(TitlePanel, "btnScan", QStringLiteral(">>"), QRect(586, 2, 30, 20),
                        QStringLiteral("Load next screen "));
    btnDump = NewButton(TitlePanel, "btnDump", QStringLiteral("*"), QRect(618, 2, 24, 20),
                        QStringLiteral("Dump screen to file"));
    btnPrint = NewButton(TitlePanel, "btnPrint", QStringLiteral("#"), QRect(644, 2, 24, 20),
                         QStringLiteral("Print Screen"));
    // NoFocus keeps a click on a developer button from pulling the focus out of the screen's
    // control. The buttons only appear in DeveloperMode.
    for (QPushButton* b : {btnTags, btnShowPrev, btnBack, btnScan, btnDump, btnPrint}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setVisible(DeveloperMode);
    }
    connect(btnTags, &QPushButton::clicked, this, [this] { BtnTagsClick(); });
    connect(btnShowPrev, &QPushButton::clicked, this, [this] { BtnShowPrevClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { BtnBackClick(); });
    connect(btnScan, &QPushButton::clicked, this, [this] { BtnScanClick(); });
}

void TFrameWnd::BuildImagePanel()
{
    // The image panel fills the height between the title bar and the button bar at design size.
    const int height = kFrameDesignHeight - kTitleHeight - kButtonBarHeight;
    ImagePanel = NewPanel(this, "ImagePanel", QRect(0, kTitleHeight, kImagePanelWidth, height), Qt::white);
    Image1 = new QLabel(ImagePanel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 146, 64);
    InfoIcon = NewIcon(ImagePanel, "IImage", QStringLiteral(":/interview/information.png"));
    QuestionIcon = NewIcon(ImagePanel, "QImage", QStringLiteral(":/interview/question.png"));
    FormIcon = NewIcon(ImagePanel, "FImage", QStringLiteral(":/interview/form.png"));

    Label1 = new QLabel(ImagePanel);
    Label1->setObjectName(QStringLiteral("Label1"));
    // This places the label 10 pixels above the panel's bottom edge. ClientPanelResized moves it
    // again after AlignAreas changes the panel height.
    Label1->setGeometry(10, height - 10 - 16, 80, 16);

    // The navigator bar, ActionPanel and PanelFreeFormSelect are stacked in this same rectangle,
    // and all start hidden.
    const QRect listArea(0, 120, kImagePanelWidth, 300);
    fcOutlookBar1 = new TNavigatorBar(ImagePanel);
    fcOutlookBar1->setObjectName(QStringLiteral("fcOutlookBar1"));
    fcOutlookBar1->setGeometry(listArea);
    fcOutlookBar1->hide();
    connect(fcOutlookBar1, &TNavigatorBar::entryMouseUp, this, [this](int index) { NavigatorMouseUp(index); });

    ActionPanel = NewPanel(ImagePanel, "ActionPanel", listArea, Qt::white);
    BuildListPanel(ActionPanel, WsheetHdrLbl, lstPickList, btnRemove, "WsheetHdrLbl", "lstPickList", "btnRemove");
    lstPickList->setAccessibleName(QStringLiteral("Existing worksheets"));
    ActionPanel->hide();
    // QListWidget reports an item, while the handlers take a zero-based row, so row() converts it.
    connect(lstPickList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PickListClick(lstPickList->row(item)); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { BtnRemoveClick(); });

    PanelFreeFormSelect = NewPanel(ImagePanel, "PanelFreeFormSelect", listArea, kLightYellow);
    BuildListPanel(PanelFreeFormSelect, TextLbl3, ListBoxFFS, BitBtn2, "TextLbl3", "ListBoxFFS", "BitBtn2");
    ListBoxFFS->setAccessibleName(QStringLiteral("FTB Navigator"));
    PanelFreeFormSelect->hide();
    connect(ListBoxFFS, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListBoxFFSClick(ListBoxFFS->row(item)); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TFrameWnd::BuildButtonBar()
{
    const int top = kFrameDesignHeight - kButtonBarHeight;
    ButtonPanel = NewPanel(this, "ButtonPanel", QRect(0, top, kFrameDesignWidth, kButtonBarHeight), Qt::white);
    Shape1 = NewPanel(ButtonPanel, "Shape1", QRect(10, 0, kFrameDesignWidth - 20, 2), Qt::black);

    const int y = 6;
    const int w = 75;
    const int h = 25;
    BtnIntHelp = NewButton(ButtonPanel, "BtnIntHelp", QStringLiteral("&More"), QRect(10, y, w, h),
                           QStringLiteral("Read more on this item."));
    JumpBtn = NewButton(ButtonPanel, "JumpBtn", QStringLiteral("&Jump"), QRect(100, y, w, h));
    BtnYes = NewButton(ButtonPanel, "BtnYes", QStringLiteral("&Yes"), QRect(375, y, w, h),
                       QStringLiteral("Click here if your answer to the question(s) asked on the screen is Yes."));
    BtnNo = NewButton(ButtonPanel, "BtnNo", QStringLiteral("&No"), QRect(458, y, w, h),
                      QStringLiteral("Click here if your answer to the question(s) asked on the screen is No."));
    BtnPrev = NewButton(ButtonPanel, "BtnPrev", QStringLiteral("&Prev"), QRect(541, y, w, h),
                        QStringLiteral("Backtrack the interview to the screen previously viewed."));
    BtnNext = NewButton(ButtonPanel, "BtnNext", QStringLiteral("&Next"), QRect(624, y, w, h),
                        QStringLiteral("Proceeds to the next stage of the interview."));
    BtnCancel = NewButton(ButtonPanel, "BtnCancel", QStringLiteral("&Close"), QRect(707, y, w, h),
                          QStringLiteral("Leave the interview process."));
    // Jump shows only in DeveloperMode. Yes and No stay hidden until a screen asks for them.
    JumpBtn->setVisible(DeveloperMode);
    BtnYes->hide();
    BtnNo->hide();

    connect(BtnIntHelp, &QPushButton::clicked, this, [this] { BtnIntHelpClick(); });
    connect(JumpBtn, &QPushButton::clicked, this, [this] { JumpBtnClick(); });
    // Both answers go to one handler, which is told which button was pressed.
    connect(BtnYes, &QPushButton::clicked, this, [this] { BtnYesNoClick(BtnYes); });
    connect(BtnNo, &QPushButton::clicked, this, [this] { BtnYesNoClick(BtnNo); });
    connect(BtnPrev, &QPushButton::clicked, this, [this] { BtnPrevClick(); });
    connect(BtnNext, &QPushButton::clicked, this, [this] { BtnNextClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
}

void TFrameWnd::LoadLogo()
{
    // The resource is registered first, so the pixmap path can resolve.
    InitInterviewImages();
    Image1->setPixmap(QPixmap(QStringLiteral(":/interview/VORNONLINE.png")));
    Image1->unsetCursor();
}

// The title bar, the button bar and the image panel keep their design proportions along their
// docked edge; the client panel takes what is left.
void TFrameWnd::AlignAreas()
{
    const int w = width();
    const int h = height();
    // The products are taken as long long before dividing, so large sizes cannot overflow int. For
    // example, a frame 1.5 times the design height gives a title height of 36 and a button bar
    // height of 54.
    const int titleH = RoundHalfEven(static_cast<long long>(kTitleHeight) * h, kFrameDesignHeight);
    const int buttonH = RoundHalfEven(static_cast<long long>(kButtonBarHeight) * h, kFrameDesignHeight);
    const int imageW = RoundHalfEven(static_cast<long long>(kImagePanelWidth) * w, kFrameDesignWidth);
    // Clamping at zero keeps the geometry valid when the frame is shorter than the two bars
    // together.
    const int middleH = std::max(0, h - titleH - buttonH);
    TitlePanel->setGeometry(0, 0, w, titleH);
    TitleLabel->setGeometry(0, 0, w, titleH);
    ImagePanel->setGeometry(0, titleH, imageW, middleH);
    ButtonPanel->setGeometry(0, h - buttonH, w, buttonH);
    Shape1->setGeometry(10, 0, std::max(0, w - 20), 2);
    ClientPanel->setGeometry(imageW, titleH, std::max(0, w - imageW), middleH);
    // The hosted screen always covers the whole client panel.
    if (screen_)
        screen_->setGeometry(ClientPanel->rect());
}

void TFrameWnd::resizeEvent(QResizeEvent* event)
{
    // A resize can arrive before resizer_ exists, and until then nothing is laid out. The order
    // matters: the resizer scales the children proportionally, AlignAreas then overrides the
    // docked areas, and only then is the client panel's new size checked.
    QWidget::resizeEvent(event);
    if (!resizer_)
        return;
    resizer_->ResizeAll();
    AlignAreas();
    ClientPanelResized();
}

void TFrameWnd::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The client panel size at the first show becomes the design size. The max(1) keeps it
    // non-zero, because zero marks "not shown yet" to ClientPanelResized and the value is later
    // used as a denominator.
    if (designClientWidth_ == 0) {
        designClientWidth_ = std::max(1, ClientPanel->width());
        designClientHeight_ = std::max(1, ClientPanel->height());
    }
}

// This runs the same steps as a resize but skips the proportional resizer.
void TFrameWnd::RescaleClient()
{
    AlignAreas();
    ClientPanelResized();
}

void TFrameWnd::ApplyFontScale(int numerator, int denominator)
{
    // Fonts scale from their base sizes, not their current ones, so repeated rescales do not
    // compound. For example, a base of 10 points at 3/2 becomes 15, and any result is kept at 1
    // point or more.
    const auto scaled = [&](int base) { return std::max(1, RoundHalfEven(static_cast<long long>(base) * numerator, denominator)); };
    QFont nav = fcOutlookBar1->Tree()->font();
    SetFontPoints(nav, scaled(baseNavigatorFont_));
    fcOutlookBar1->Tree()->setFont(nav);
    QFont title = TitleLabel->font();
    SetFontPoints(title, scaled(baseTitleFont_));
    TitleLabel->setFont(title);
    // Every bottom button is given BtnCancel's current size, so all of them match it.
    const QSize size = BtnCancel->size();
    for (QPushButton* b : {BtnIntHelp, BtnYes, BtnNo, JumpBtn, BtnPrev, BtnNext, BtnCancel})
        b->resize(size);
}

// A new client panel size gives a new screen scale: the smaller of the two ratios to the design
// size. The screen is then created again at that scale, its values stored on the way out, and the
// focus goes back to the control with the same tab order.
void TFrameWnd::ClientPanelResized()
{
    if (designClientWidth_ == 0)
        return;  // not shown yet: the first show takes the design size
    const long long w = ClientPanel->width();
    const long long h = ClientPanel->height();
    int numerator = static_cast<int>(w);
    int denominator = designClientWidth_;
    // The ratios w/designW and h/designH are compared by cross-multiplying, so no division is
    // needed. For example, with a design of 600×400 and a panel of 900×500, 900·400 = 360000 is
    // greater than 500·600 = 300000, so the scale is 500/400.
    if (w * designClientHeight_ > h * designClientWidth_) {  // the width ratio is the larger one
        numerator = static_cast<int>(h);
        denominator = designClientHeight_;
    }
    // A panel with no height or width leaves the scale and fonts as they were.
    if (numerator <= 0)
        return;
    const long long newScale = static_cast<long long>(numerator) * scaleDenominator_;
    const long long oldScale = static_cast<long long>(scaleNumerator_) * denominator;
    // Fractions are compared by cross-multiplying, so 2/4 equals 1/2 (2·2 = 1·4) and nothing is
    // redone.
    if (newScale == oldScale)
        return;
    // Once screenScaled_ is set, a scale that does not grow puts all the fonts back to their base
    // sizes. Otherwise ApplyFontScale scales the navigator and title fonts.
    if (screenScaled_ && newScale <= oldScale) {
        QFont nav = fcOutlookBar1->Tree()->font();
        SetFontPoints(nav, baseNavigatorFont_);
        fcOutlookBar1->Tree()->setFont(nav);
        QFont title = TitleLabel->font();
        SetFontPoints(title, baseTitleFont_);
        TitleLabel->setFont(title);
        for (QPushButton* b : {BtnIntHelp, BtnYes, BtnNo, JumpBtn, BtnPrev, BtnNext, BtnCancel}) {
            QFont f = b->font();
            SetFontPoints(f, baseButtonFont_);
            b->setFont(f);
        }
    } else {
        ApplyFontScale(numerator, denominator);
    }
    Label1->move(10, ImagePanel->height() - Label1->height() - 10);
    // The scale is stored even when no screen is showing, so a later resize to the same
    // proportions changes nothing.
    scaleNumerator_ = numerator;
    scaleDenominator_ = denominator;
    // Only a hosted screen is re-created; before the first screen there is nothing to show.
    if (!ScreenShowing || !screen_)
        return;
    // RememberFocus runs before PostShowScreen, while the old screen's controls still hold the
    // focus. That record lets the focus return to the control with the same tab order on the new
    // screen.
    resizePending_ = true;
    RememberFocus();
    PostShowScreen(this);
}

// The tab order of the screen's control that holds the focus and, when that is a container, the
// tab order of its control that holds it.
void TFrameWnd::RememberFocus()
{
    // A value of 0 means no control is remembered, and -1 means no control inside a container.
    rememberedTabOrder_ = 0;
    rememberedInnerTabOrder_ = -1;
    QWidget* focus = QApplication::focusWidget();
    // When the focus is outside the hosted screen, or there is none, the defaults stand.
    if (!focus || !screen_ || !screen_->isAncestorOf(focus))
        return;
    QWidget* top = focus;
    // This climbs to the ancestor that is a direct child of the screen, which is the control whose
    // tab order is recorded.
    while (top->parentWidget() && top->parentWidget() != screen_.get())
        top = top->parentWidget();
    rememberedTabOrder_ = static_cast<std::int16_t>(TabOrderOf(top));
    QWidget* container = top;
    // A scroll area's controls are children of its content widget, not of the area itself, so that
    // widget is searched instead.
    if (auto* scroll = qobject_cast<QScrollArea*>(top))
        container = scroll->widget();
    // This walks up from the focused widget to the one directly inside the container. If the focus
    // is the top control itself, the loop never runs and the inner order stays -1.
    for (QWidget* w = focus; w && w != top; w = w->parentWidget()) {
        if (w->parentWidget() == container) {
            rememberedInnerTabOrder_ = static_cast<std::int16_t>(TabOrderOf(w));
            break;
        }
    }
}
