#include "ui/ResultPage.h"

#include "oracle/Oracle.h"
#include "pictures/Pictures.h"
#include "pictures/VerseCards.h"
#include "shell/Session.h"
#include "shell/SiteConfig.h"
#include "ui/FormFactor.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/PushButton.h"
#include "ui/VerseCard.h"
#include "ui/WholeLinesLabel.h"
#include "ui_CompactResultPage.h"
#include "ui_ResultPage.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>

namespace {

const QColor Purple(154, 54, 171);
const QColor Maroon(128, 0, 0);
const QColor Green(85, 114, 31);
const QColor PromoBlue(0, 0, 255);

// The compact form's controls under the desktop form's names, with the desktop form's texts.
void setUpCompactForm(Ui::ResultPage& ui, QFrame* page)
{
    Ui::CompactResultPage form;
    form.setupUi(page);
    ui.Label14 = form.Label14;
    ui.lblLabel_0 = form.lblLabel_0;
    ui.lblLabel_1 = form.lblLabel_1;
    ui.lblLabel_2 = form.lblLabel_2;
    ui.imgVeda = form.imgVeda;
    ui.resultBox = form.resultBox;
    ui.lblLabel_5 = form.lblLabel_5;
    ui.lblResult_0 = form.lblResult_0;
    ui.lblLabel_3 = form.lblLabel_3;
    ui.lblResult_1 = form.lblResult_1;
    ui.lblLabel_4 = form.lblLabel_4;
    ui.lblResult_2 = form.lblResult_2;
    ui.cmdBack = form.cmdBack;
    ui.fraFullBrand = form.fraFullBrand;
    ui.lblFullBrand = form.lblFullBrand;
    ui.lblCobrand = form.lblCobrand;
    ui.mnuCopy = form.mnuCopy;
    ui.retranslateUi(page);
    // A finger drags the column up and down.
    QScroller::grabGesture(form.scrollArea->viewport(), QScroller::TouchGesture);
}

} // namespace

ResultPage::ResultPage(Session& session, VerseCards& cards, QWidget* parent)
    : Panel(parent), m_session(session), m_cards(cards), m_ui(std::make_unique<Ui::ResultPage>())
{
    if (FormFactor::compact()) {
        setUpCompactForm(*m_ui, this);
    } else {
        m_ui->setupUi(this);
        // A form gives its own widget a size but no place. The page covers the client area
        // with the left, top and right lines of its frame just outside it: only the bottom
        // line shows.
        move(-1, -7);
    }
    // Screen readers pass over the page itself and meet what is on it.
    setAccessibleName(tr("Result"));
    setBackgroundRole(QPalette::Base);
    setUpPanels();
    styleTexts();
    setUpLinks();

    // The cards come stretched to the label's size, made on a worker thread when a
    // consultation starts early enough: the label only copies them when it paints.
    m_cards.setShownSize(m_ui->imgVeda->size());
    m_cards.setShownAsPictures(!m_ui->imgVeda->isDrawnAsText());
    // The page starts with the card of the first position. Every consultation puts its own
    // card there before the page comes to the front, so the page takes that one only if it
    // is ever shown without (takeStartCardIfNoneSet): building the page reads and stretches
    // no picture.
    setAnswerLine(Oracle::answerText(Oracle::AnswerCount));
    setVerseLine(Oracle::verseReference(Oracle::AnswerCount));

    m_ui->cmdBack->setFont(Look::verdana(8.25));
    connect(m_ui->cmdBack, &QPushButton::clicked, this, &ResultPage::backClicked);
    // As loaded the co-brand label lies in front, and the full-brand one is hidden below it.
    showFullBrand(false);
    setUpCopy();
}

ResultPage::~ResultPage() = default;

void ResultPage::setUpPanels()
{
    // The query, its result and Back, in a panel of their own: when Back takes the focus with
    // a new result, screen readers say the panel's texts (the question, the answer and the
    // reference) before the button. The panel is transparent and reaches from the query's
    // caption to the promotion below Back.
    m_ui->resultBox->setAccessibleRole(QAccessible::Grouping);
    m_ui->resultBox->setAccessibleName(tr("Result of Your Query"));
    m_ui->fraFullBrand->setAccessibleName(tr("Promotion"));
    m_ui->fraFullBrand->setBackgroundRole(QPalette::Base);
}

void ResultPage::styleTexts()
{
    // The form holds the texts; the first heading names the poet through an argument.
    m_ui->lblLabel_0->setText(
        tr("Kelvarin is a Vedic Oracle based on the religious book 'Ram Charit Manas' by poet %1.")
            .arg(tr("Goswami Tulsidas")));
    const QFont bold = Look::verdana(8.25, true);
    Look::styleLabel(m_ui->lblLabel_0, bold, Purple);
    Look::styleLabel(m_ui->lblLabel_1, bold, Purple);
    Look::styleLabel(m_ui->lblLabel_2, Look::verdana(14.25, true), Green);
    // The captions take the size of their text.
    for (QLabel* caption : {m_ui->lblLabel_5, m_ui->lblLabel_3, m_ui->lblLabel_4})
        Look::styleLabel(caption, bold, Maroon, Look::Fit::SizeToText);
    // The question and the answer: two lines in a fixed box; a longer text is cut off at
    // the bottom edge, after the last whole line. The verse line widens to fit its text
    // (setVerseLine).
    const QFont lineFont = Look::verdana(9, true);
    const QColor buttonText = palette().color(QPalette::ButtonText);
    Look::styleLabel(m_ui->lblResult_0, lineFont, buttonText);
    Look::styleLabel(m_ui->lblResult_1, lineFont, buttonText);
    Look::styleLabel(m_ui->lblResult_2, lineFont, buttonText);
}

void ResultPage::setUpLinks()
{
    const QCursor hand = Pictures::handCursor(devicePixelRatioF());
    m_ui->Label14->setText(tr("The Most Popular Online Dunmere Discussion Forum. Click Here To Visit %1 Now.")
                               .arg(SiteConfig::forumHostName()));
    Look::styleLabel(m_ui->Label14, Look::verdana(8.25, true, true), QColor(Qt::black));
    m_ui->Label14->setCursor(hand);
    connect(m_ui->Label14, &LinkLabel::clicked, this, [this] { m_session.links.openForumHomePage(); });

    // The two promotions share one box; each is opaque, so the one on top hides the other.
    for (LinkLabel* promo : {m_ui->lblFullBrand, m_ui->lblCobrand}) {
        Look::styleLabel(promo, Look::verdana(8.25, true, true), PromoBlue);
        promo->setBackgroundRole(QPalette::Base);
    }
    m_ui->lblFullBrand->setCursor(hand);
    connect(m_ui->lblFullBrand, &LinkLabel::clicked, this, [this] { m_session.links.openFullBrandPage(); });
    m_ui->lblCobrand->setCursor(Pictures::handCursorMono(devicePixelRatioF()));
    connect(m_ui->lblCobrand, &LinkLabel::clicked, this, [this] { m_session.links.openCoBrandPage(); });
}

void ResultPage::setUpCopy()
{
    // Copy: Ctrl+C wherever the focus is on the page, or the page's context menu (also by the
    // Menu key), puts the whole result on the clipboard as text. Its key is the platform's
    // standard one for Copy, which a form has no way to name.
    m_ui->mnuCopy->setShortcut(QKeySequence::Copy);
    connect(m_ui->mnuCopy, &QAction::triggered, this, &ResultPage::copyResult);
    connect(this, &QWidget::customContextMenuRequested, this, &ResultPage::showCopyMenu);
}

void ResultPage::showCopyMenu(const QPoint& at)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("resultMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(Look::desktopFont());
    menu->addAction(m_ui->mnuCopy);
    menu->popup(mapToGlobal(at));
}

void ResultPage::show(const QString& question, const Consultation& consultation)
{
    setQuestionLine(question);
    setAnswerLine(consultation.answerText);
    setVerseLine(consultation.verseReference);
    showCard(consultation.verse);
}

void ResultPage::showCard(int verse)
{
    if (!m_ui->imgVeda->isDrawnAsText())
        m_ui->imgVeda->setPixmap(QPixmap::fromImage(m_cards.card(verse)));
    m_ui->imgVeda->setVerse(verse);
}

void ResultPage::setQuestionLine(const QString& text)
{
    m_ui->lblResult_0->setText(text);
    Look::keepDevanagariInBox(m_ui->lblResult_0);
}

void ResultPage::setAnswerLine(const QString& text)
{
    m_ui->lblResult_1->setText(text);
    Look::keepDevanagariInBox(m_ui->lblResult_1);
}

void ResultPage::setVerseLine(const QString& text)
{
    m_ui->lblResult_2->setText(text);
    // One line that widens to fit its text.
    Look::sizeToText(m_ui->lblResult_2);
}

QString ResultPage::resultText() const
{
    const auto captioned = [](const QString& caption, const QString& text) {
        return tr("%1: %2").arg(caption, text);
    };
    QStringList lines;
    lines.append(captioned(tr("Your Query"), m_ui->lblResult_0->text()));
    lines.append(captioned(tr("Result of Your Query"), m_ui->lblResult_1->text()));
    lines += m_ui->imgVeda->lines();
    lines.append(captioned(tr("Reference"), m_ui->lblResult_2->text()));
    return lines.join(u'\n');
}

void ResultPage::copyResult()
{
    QGuiApplication::clipboard()->setText(resultText());
}

void ResultPage::takeStartCardIfNoneSet()
{
    if (m_ui->imgVeda->verse() < 0)
        showCard(0);
}

void ResultPage::showFullBrand(bool fullBrand)
{
    // Both labels are opaque and share one box: the one on top is all the user sees. The one
    // below is hidden as well, so that Tab and screen readers meet only the visible one.
    LinkLabel* shown = fullBrand ? m_ui->lblFullBrand : m_ui->lblCobrand;
    LinkLabel* other = fullBrand ? m_ui->lblCobrand : m_ui->lblFullBrand;
    shown->show();
    shown->raise();
    other->hide();
}

void ResultPage::focusBackButton()
{
    m_ui->cmdBack->setFocus(Qt::OtherFocusReason);
}

void ResultPage::prepare()
{
    // Drawing it once off screen lays out its texts and renders their glyphs now, which
    // would otherwise be most of the first click's time. It is drawn a strip at a time
    // into one small picture: a picture of the whole page would add a megabyte to the
    // program's peak memory. A compact form's texts stand in a column that scrolls: all of
    // the column is drawn, not only what the page shows of it.
    auto* scrollArea = findChild<QScrollArea*>();
    QWidget* content = scrollArea ? scrollArea->widget() : this;
    if (scrollArea) {
        // Hidden, the page has not passed its size on to the column yet: the column is as
        // wide as the page but for the scroll bar beside it (the column is taller than a
        // phone's screen).
        const int columnWidth = width() - scrollArea->verticalScrollBar()->sizeHint().width();
        const int columnHeight = content->heightForWidth(columnWidth);
        content->resize(columnWidth, columnHeight > 0 ? columnHeight : content->sizeHint().height());
    }
    const qreal ratio = devicePixelRatioF();
    constexpr int StripHeight = 40;
    QPixmap strip(QSize(content->width(), StripHeight) * ratio);
    strip.setDevicePixelRatio(ratio);
    for (int top = 0; top < content->height(); top += StripHeight)
        content->render(&strip, QPoint(), QRegion(0, top, content->width(), StripHeight));
}
