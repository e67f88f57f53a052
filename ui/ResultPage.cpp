#include "ui/ResultPage.h"

#include "oracle/Oracle.h"
#include "pictures/Pictures.h"
#include "pictures/VerseCards.h"
#include "shell/Session.h"
#include "shell/SiteConfig.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/Panel.h"
#include "ui/PushButton.h"
#include "ui/VerseCard.h"
#include "ui/WholeLinesLabel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

namespace {

const QColor Purple(154, 54, 171);
const QColor Maroon(128, 0, 0);
const QColor Green(85, 114, 31);
const QColor PromoBlue(0, 0, 255);

} // namespace

ResultPage::ResultPage(Session& session, VerseCards& cards, QWidget* parent)
    : Panel(parent), m_session(session), m_cards(cards)
{
    setObjectName(QStringLiteral("fraResult"));
    // Screen readers pass over the page itself and meet what is on it.
    setAccessibleName(tr("Result"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    Look::placeTwips(this, -10, -100, 8025, 8050);

    using Look::Fit;
    const QFont bold = Look::verdana(8.25, true);
    const QColor buttonText = palette().color(QPalette::ButtonText);
    const QCursor hand = Pictures::handCursor(devicePixelRatioF());

    m_forumLink = Look::addLink(
        this, {"Label14",
               tr("The Most Popular Online Dunmere Discussion Forum. Click Here To Visit %1 Now.")
                   .arg(SiteConfig::forumHostName()),
               {1342, 120, 5250, 435},
               Look::verdana(8.25, true, true),
               QColor(Qt::black),
               Fit::WrapCentred});
    m_forumLink->setCursor(hand);
    connect(m_forumLink, &LinkLabel::clicked, this, [this] { m_session.links.openForumHomePage(); });

    const Look::LabelRow headings[] = {
        {"lblLabel_0",
         tr("Kelvarin is a Vedic Oracle based on the religious book 'Ram Charit Manas' by poet %1.")
             .arg(tr("Goswami Tulsidas")),
         {75, 600, 7800, 405},
         bold,
         Purple,
         Fit::WrapCentred},
        {"lblLabel_1",
         tr("You can use this oracle as a guide to solve your problems and find a solution."),
         {180, 1125, 7590, 195},
         bold,
         Purple,
         Fit::Centred},
        {"lblLabel_2",
         tr("Chaupai in Hindi and English with Translation."),
         {180, 1680, 7590, 345},
         Look::verdana(14.25, true),
         Green,
         Fit::Centred},
    };
    for (const Look::LabelRow& row : headings)
        Look::addLabel(this, row);

    m_verseCard = new VerseCard(this);
    m_verseCard->setObjectName(QStringLiteral("imgVeda"));
    Look::placeTwips(m_verseCard, 855, 2190, 5970, 1740);
    // The cards come stretched to the label's size, made on a worker thread when a
    // consultation starts early enough: the label only copies them when it paints.
    m_cards.setShownSize(m_verseCard->size());
    // The page starts with the card of the first position. Every consultation puts its own
    // card there before the page comes to the front, so the page takes that one only if it
    // is ever shown without (takeStartCardIfNoneSet): building the page reads and stretches
    // no picture.

    const Look::LabelRow captions[] = {
        {"lblLabel_5", tr("Your Query"), {180, 4320, 1095, 195}, bold, Maroon, Fit::SizeToText},
        {"lblLabel_3", tr("Result of Your Query"), {180, 5160, 2010, 195}, bold, Maroon, Fit::SizeToText},
        {"lblLabel_4", tr("Reference"), {180, 5880, 990, 195}, bold, Maroon, Fit::SizeToText},
    };
    for (const Look::LabelRow& row : captions)
        Look::addLabel(this, row);

    // The question and the answer: two lines in a fixed box; a longer text is cut off at
    // the bottom edge, after the last whole line. The verse line widens to fit its text.
    auto wrappedLine = [&](const char* name, int top) {
        auto* line = new WholeLinesLabel(this);
        line->setObjectName(QLatin1String(name));
        line->setFont(Look::verdana(9, true));
        Look::setTextColor(line, buttonText);
        Look::placeTwips(line, 180, top, 7560, 450);
        Look::wrapInBox(line, Qt::AlignLeft | Qt::AlignTop);
        return line;
    };
    m_questionLine = wrappedLine("lblResult_0", 4515);
    m_answerLine = wrappedLine("lblResult_1", 5355);
    setQuestionLine(tr("Your Question Will Be Here"));
    m_verseLine = Look::addLabel(
        this,
        {"lblResult_2", QString(), {180, 6075, 6750, 210}, Look::verdana(9, true), buttonText, Fit::Box});
    setAnswerLine(Oracle::answerText(Oracle::AnswerCount));
    setVerseLine(Oracle::verseReference(Oracle::AnswerCount));

    m_backButton = new PushButton(tr("&Back"), this);
    m_backButton->setObjectName(QStringLiteral("cmdBack"));
    m_backButton->setFont(Look::verdana(8.25));
    Look::placeTwips(m_backButton, 6867, 6720, 1000, 400);
    connect(m_backButton, &QPushButton::clicked, this, &ResultPage::backClicked);

    // The query, its result and Back, in a panel of their own: when Back takes the focus with
    // a new result, screen readers say the panel's texts (the question, the answer and the
    // reference) before the button. The panel is transparent and reaches from the query's
    // caption to the promotion below Back; its controls keep their places on the page.
    auto* resultBox = new Panel(this, QAccessible::Grouping);
    resultBox->setObjectName(QStringLiteral("resultBox"));
    resultBox->setAccessibleName(tr("Result of Your Query"));
    resultBox->setGeometry(QRect(QPoint(Look::twipsToPixels(180), Look::twipsToPixels(4320)),
                                 QPoint(width(), Look::twipsToPixels(7125)) - QPoint(1, 1)));
    for (const char* name :
         {"lblLabel_5", "lblResult_0", "lblLabel_3", "lblResult_1", "lblLabel_4", "lblResult_2", "cmdBack"}) {
        QWidget* control = findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        const QPoint at = control->pos() - resultBox->pos();
        control->setParent(resultBox);
        control->move(at);
        control->show();
    }

    auto* promoFrame = new Panel(this);
    promoFrame->setObjectName(QStringLiteral("fraFullBrand"));
    promoFrame->setAccessibleName(tr("Promotion"));
    promoFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    promoFrame->setAutoFillBackground(true);
    promoFrame->setBackgroundRole(QPalette::Base);
    Look::placeTwips(promoFrame, 67, 7125, 7800, 855);

    m_fullBrandPromo =
        makePromo(promoFrame, "lblFullBrand",
                  tr("Home Business Opportunity. Start your own Internet business and make money online. "
                     "Get this software fully branded for your website. Click here for more details."));
    m_fullBrandPromo->setCursor(hand);
    connect(m_fullBrandPromo, &LinkLabel::clicked, this, [this] { m_session.links.openFullBrandPage(); });
    m_coBrandPromo =
        makePromo(promoFrame, "lblCobrand",
                  tr("Co-brand this software for your site.  Increase loyalty and traffic to your site. "
                     "Put your site's name &  link here. See \"Help\" for details. Click Here for more "
                     "info on co-branding."));
    m_coBrandPromo->setCursor(Pictures::handCursorMono(devicePixelRatioF()));
    connect(m_coBrandPromo, &LinkLabel::clicked, this, [this] { m_session.links.openCoBrandPage(); });
    // As loaded the co-brand label lies in front.
    showFullBrand(false);

    // Copy: Ctrl+C wherever the focus is on the page, or the page's context menu (also by the
    // Menu key), puts the whole result on the clipboard as text.
    auto* copy = new QAction(tr("&Copy"), this);
    copy->setObjectName(QStringLiteral("mnuCopy"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(copy);
    connect(copy, &QAction::triggered, this, &ResultPage::copyResult);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this, copy](const QPoint& at) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("resultMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setFont(Look::desktopFont());
        menu->addAction(copy);
        menu->popup(mapToGlobal(at));
    });

    // Tab after Back (the one control whose place is fixed): the forum line, then the promotion.
    setTabOrder(m_backButton, m_forumLink);
    setTabOrder(m_forumLink, m_coBrandPromo);
    setTabOrder(m_coBrandPromo, m_fullBrandPromo);
}

LinkLabel* ResultPage::makePromo(QWidget* frame, const char* name, const QString& text)
{
    LinkLabel* promo = Look::addLink(frame, {name,
                                             text,
                                             {120, 165, 7545, 615},
                                             Look::verdana(8.25, true, true),
                                             PromoBlue,
                                             Look::Fit::WrapCentred});
    // Opaque: the two promotions share one box.
    promo->setAutoFillBackground(true);
    promo->setBackgroundRole(QPalette::Base);
    return promo;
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
    m_verseCard->setPixmap(QPixmap::fromImage(m_cards.card(verse)));
    m_verseCard->setVerse(verse);
}

void ResultPage::setQuestionLine(const QString& text)
{
    m_questionLine->setText(text);
    Look::keepDevanagariInBox(m_questionLine);
}

void ResultPage::setAnswerLine(const QString& text)
{
    m_answerLine->setText(text);
    Look::keepDevanagariInBox(m_answerLine);
}

void ResultPage::setVerseLine(const QString& text)
{
    m_verseLine->setText(text);
    // One line that widens to fit its text.
    Look::sizeToText(m_verseLine);
}

QString ResultPage::resultText() const
{
    const auto captioned = [](const QString& caption, const QString& text) {
        return tr("%1: %2").arg(caption, text);
    };
    QStringList lines;
    lines.append(captioned(tr("Your Query"), m_questionLine->text()));
    lines.append(captioned(tr("Result of Your Query"), m_answerLine->text()));
    lines += m_verseCard->lines();
    lines.append(captioned(tr("Reference"), m_verseLine->text()));
    return lines.join(u'\n');
}

void ResultPage::copyResult()
{
    QGuiApplication::clipboard()->setText(resultText());
}

void ResultPage::takeStartCardIfNoneSet()
{
    if (m_verseCard->verse() < 0)
        showCard(0);
}

void ResultPage::showFullBrand(bool fullBrand)
{
    // Both labels are opaque and share one box: the one on top is all the user sees. The one
    // below is hidden as well, so that Tab and screen readers meet only the visible one.
    LinkLabel* shown = fullBrand ? m_fullBrandPromo : m_coBrandPromo;
    LinkLabel* other = fullBrand ? m_coBrandPromo : m_fullBrandPromo;
    shown->show();
    shown->raise();
    other->hide();
}

void ResultPage::focusBackButton()
{
    m_backButton->setFocus(Qt::OtherFocusReason);
}

void ResultPage::prepare()
{
    // Drawing it once off screen lays out its texts and renders their glyphs now, which
    // would otherwise be most of the first click's time. It is drawn a strip at a time
    // into one small picture: a picture of the whole page would add a megabyte to the
    // program's peak memory.
    const qreal ratio = devicePixelRatioF();
    constexpr int StripHeight = 40;
    QPixmap strip(QSize(width(), StripHeight) * ratio);
    strip.setDevicePixelRatio(ratio);
    for (int top = 0; top < height(); top += StripHeight)
        render(&strip, QPoint(), QRegion(0, top, width(), StripHeight));
}
