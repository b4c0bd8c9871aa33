/*
 * Writes a PDF summary of the claim: SummaryBlocks gathers text blocks from the claim account, the
 * year model's lanes and the collected screen answers, led by the year picture. SummaryWriter sets
 * an A4 page at 96 dots per inch with no printer margins and keeps its own margins in body_. It
 * places every block on pages first, so the total page count is known, then draws each page's
 * header, footer and blocks. WriteSummaryPdf builds the blocks from the model before the model is
 * moved into the picture.
 */
#include "summary_pdf.h"

#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "claim_account.h"
#include "date_text.h"
#include "screen_answers.h"
#include "win1252.h"
#include "year_model.h"
#include "year_picture.h"

namespace {

// Blocks of text and the picture, laid out on pages before any is drawn, so that each page can say
// how many there are.
struct Block {
    // Heading and Subheading are bold and larger; Indented and Row are moved 18 and 36 pixels in;
    // Picture carries no text.
    enum Kind { Heading, Subheading, Line, Indented, Row, Picture } kind;
    QString text;
};

class SummaryWriter {
public:
    // With zero page margins, page_ is the whole sheet, about 794 by 1123 pixels for A4 at 96 dpi.
    // body_ is then inset 48 at the sides, 76 at the top (48 + 28 header) and 72 at the bottom (48
    // + 24 footer), about 698 pixels wide.
    SummaryWriter(QPdfWriter& writer, QString identity) : writer_(writer), identity_(std::move(identity))
    {
        writer_.setResolution(kDpi);
        writer_.setPageSize(QPageSize(QPageSize::A4));
        writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer_.setTitle(QStringLiteral("Family Tax Benefit 2002-03: summary of your claim"));
        writer_.setCreator(QStringLiteral("ftbtool"));
        page_ = QRect(QPoint(0, 0), writer_.pageLayout().fullRectPixels(kDpi).size());
        body_ = page_.adjusted(kMargin, kMargin + kHeader, -kMargin, -kMargin - kFooter);
    }

    // Returns false when the file cannot be written.
    bool Write(YearPicture& picture, const std::vector<Block>& blocks)
    {
        // The picture is laid out at the body width before paginating, since Paginate reads its
        // height.
        picture.Layout(body_.width());
        const auto pages = Paginate(picture, blocks);
        QPainter p;
        if (!p.begin(&writer_)) return false;
        for (std::size_t n = 0; n < pages.size(); ++n) {
            // A new page is started only between pages, never before the first.
            if (n > 0) writer_.newPage();
            DrawFrame(p, static_cast<int>(n) + 1, static_cast<int>(pages.size()));
            for (const Placed& placed : pages[n]) Draw(p, picture, placed);
        }
        return p.end();
    }

private:
    static constexpr int kDpi = 96;
    static constexpr int kMargin = 48;
    static constexpr int kHeader = 28;
    static constexpr int kFooter = 24;

    struct Placed {
        Block block;
        int y;
        int height;
        QStringList lines;
    };

    // 17 pixels for headings, 14 for subheadings, 12 for all other text.
    static QFont Font(Block::Kind kind)
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(kind == Block::Heading ? 17 : kind == Block::Subheading ? 14 : 12);
        font.setBold(kind == Block::Heading || kind == Block::Subheading);
        return font;
    }

    int Indent(Block::Kind kind) const { return kind == Block::Indented ? 18 : kind == Block::Row ? 36 : 0; }

    // Words wrapped to the width; a word wider than the width is cut where it must be.
    static QStringList Wrap(const QString& text, const QFontMetrics& metrics, int width)
    {
        QStringList lines;
        // Each "\n" starts a paragraph, and the last line of every paragraph is pushed even when
        // empty, so an empty text still gives one empty line.
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
            QString line;
            for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                if (metrics.horizontalAdvance(candidate) <= width) {
                    line = candidate;
                    continue;
                }
                if (!line.isEmpty()) lines << line;
                line = word;
                // The cut never goes below one character, so a single character wider than the
                // width still moves on instead of looping.
                while (metrics.horizontalAdvance(line) > width && line.size() > 1) {
                    int cut = line.size() - 1;
                    while (cut > 1 && metrics.horizontalAdvance(line.left(cut)) > width) --cut;
                    lines << line.left(cut);
                    line = line.mid(cut);
                }
            }
            lines << line;
        }
        return lines;
    }

    // Blocks are stacked from the body top; a block moves to a new page only if it does not fit
    // and the current page already holds something, so a block taller than the body is still
    // placed rather than looping. Headings ask for 40 pixels more than their height. Two wrapped
    // Indented lines take twice the line spacing plus 2.
    std::vector<std::vector<Placed>> Paginate(const YearPicture& picture, const std::vector<Block>& blocks) const
    {
        std::vector<std::vector<Placed>> pages(1);
        int y = body_.top();
        for (const Block& block : blocks) {
            Placed placed{block, 0, 0, {}};
            if (block.kind == Block::Picture) {
                // A picture taller than the body is counted at the body height and shrunk to it
                // when drawn.
                placed.height = std::min(picture.Height(), body_.height());
            } else {
                const QFontMetrics metrics(Font(block.kind));
                placed.lines = Wrap(block.text, metrics, body_.width() - Indent(block.kind));
                placed.height = static_cast<int>(placed.lines.size()) * metrics.lineSpacing() +
                                (block.kind == Block::Heading ? 10 : block.kind == Block::Subheading ? 6 : 2);
            }
            // Headings stay with what follows them: they need room for a line more.
            const int room = placed.height + (block.kind == Block::Heading || block.kind == Block::Subheading ? 40 : 0);
            if (y + room > body_.bottom() && !pages.back().empty()) {
                pages.emplace_back();
                y = body_.top();
            }
            // Extra space above a heading is added only when it is not first on its page.
            if (block.kind == Block::Heading && !pages.back().empty()) y += 8;
            if (block.kind == Block::Subheading && !pages.back().empty()) y += 4;
            placed.y = y;
            y += placed.height;
            pages.back().push_back(std::move(placed));
        }
        return pages;
    }

    // A 20-pixel band at the top margin holds the title on the left, the identity on the right and
    // a rule 2 pixels below; the footer band shows "Page n of m".
    void DrawFrame(QPainter& p, int page, int pages) const
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(Qt::black);
        const QRect header(kMargin, kMargin, page_.width() - 2 * kMargin, kHeader - 8);
        p.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Family Tax Benefit 2002-03"));
        p.drawText(header, Qt::AlignRight | Qt::AlignVCenter, identity_);
        p.drawLine(header.left(), header.bottom() + 2, header.right(), header.bottom() + 2);
        const QRect footer(kMargin, page_.height() - kMargin - kFooter + 6, page_.width() - 2 * kMargin, kFooter - 6);
        p.drawText(footer, Qt::AlignCenter, QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    }

    void Draw(QPainter& p, const YearPicture& picture, const Placed& placed) const
    {
        if (placed.block.kind == Block::Picture) {
            p.save();
            p.translate(body_.left(), placed.y);
            // Scaled uniformly to fit the body height: a picture 1950 pixels tall in a 975-pixel
            // body is drawn at 0.5.
            if (picture.Height() > body_.height()) {
                const qreal scale = qreal(body_.height()) / picture.Height();
                p.scale(scale, scale);
            }
            picture.Paint(p);
            // restore undoes the translation and scale so later blocks draw untransformed.
            p.restore();
            return;
        }
        p.setFont(Font(placed.block.kind));
        p.setPen(Qt::black);
        const QFontMetrics metrics(p.font());
        int y = placed.y;
        for (const QString& line : placed.lines) {
            // The rectangle is the full body width, but the lines were wrapped to the width less
            // the indent, so they fit.
            p.drawText(QRect(body_.left() + Indent(placed.block.kind), y, body_.width(), metrics.lineSpacing()),
                       Qt::AlignLeft | Qt::AlignVCenter, line);
            y += metrics.lineSpacing();
        }
    }

    QPdfWriter& writer_;
    QString identity_;
    QRect page_;
    QRect body_;
};

// Blocks come in a fixed order: the picture, the claim account, the periods of each lane, then the
// answers. CollectScreenAnswers needs a running QApplication.
std::vector<Block> SummaryBlocks(const YearModel& model)
{
    std::vector<Block> blocks;
    blocks.push_back({Block::Picture, {}});  // titled by itself

    const ClaimAccount account = BuildClaimAccount();
    blocks.push_back({Block::Heading, QString::fromLatin1(kClaimAccountTitle)});
    blocks.push_back({Block::Line, FromWin1252(account.intro)});
    for (const AccountSection& section : account.sections) {
        blocks.push_back({Block::Subheading, FromWin1252(section.heading)});
        for (const std::string& line : section.lines) blocks.push_back({Block::Indented, FromWin1252(line)});
    }

    blocks.push_back({Block::Heading, QStringLiteral("The periods of your year")});
    for (const YearLane& lane : model.lanes) {
        blocks.push_back({Block::Subheading, FromWin1252(lane.title)});
        for (const YearBand& band : lane.bands) {
            blocks.push_back({Block::Indented, FromWin1252(DateText(band.first) + " to " + DateText(band.last) + ": " +
                                                           BandKindText(band.kind) + ", " + band.reason)});
        }
    }

    blocks.push_back({Block::Heading, QStringLiteral("Your answers")});
    for (const AnswerGroup& group : CollectScreenAnswers()) {
        blocks.push_back({Block::Subheading, group.heading});
        for (const ScreenAnswer& answer : group.answers) {
            // A table's rows each on a line of their own under its question.
            const QStringList rows = answer.answer.split(QLatin1Char('\n'));
            // Splitting an empty answer gives one empty item, so a choice with no answer text
            // takes this path and shows its question alone.
            if (rows.size() == 1) {
                // "Absent without consent: No", but "Did you have a spouse …? Yes".
                const QString between = answer.question.endsWith(QLatin1Char('?')) ? QStringLiteral(" ") : QStringLiteral(": ");
                blocks.push_back({Block::Indented, answer.answer.isEmpty() ? answer.question
                                                                           : answer.question + between + answer.answer});
                continue;
            }
            // An answer with several rows is shown as its question with a colon, then one Row
            // block per row.
            blocks.push_back({Block::Indented, answer.question + QLatin1Char(':')});
            for (const QString& row : rows) blocks.push_back({Block::Row, row});
        }
    }
    return blocks;
}

}  // namespace

bool WriteSummaryPdf(const QString& path, const QString& identity)
{
    // The blocks read the model before it is moved into the YearPicture.
    YearModel model = BuildYearModel();
    const std::vector<Block> blocks = SummaryBlocks(model);
    YearPicture year(std::move(model));
    QPdfWriter writer(path);
    SummaryWriter summary(writer, identity);
    // False when the painter cannot start on the file or cannot finish it.
    return summary.Write(year, blocks);
}
