#include "ui/ReferFriendWindow.h"

#include "pictures/Pictures.h"
#include "shell/ProgramInfo.h"
#include "shell/ReferralRequest.h"
#include "shell/Session.h"
#include "shell/SiteConfig.h"
#include "shell/SpaceTrim.h"
#include "ui/FixedSizeWindow.h"
#include "ui/FormFactor.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/MessageBox.h"
#include "ui/PushButton.h"
#include "ui/TextBox.h"
#include "ui_CompactReferFriendWindow.h"
#include "ui_ReferFriendWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScroller>
#include <cmath>

namespace {

const QColor ForumBlue(0x00, 0x00, 0xC0);
const QColor LinkYellow(0xFF, 0xFF, 0x00);

// The design's font metrics are Verdana's; a wider substitute steps down a pixel at a
// time until the text fits the control's fixed box again. A control that a layout places
// (in the compact form) has no fixed box: its box follows its text.
template <typename Fits> void shrinkUntilFits(QWidget* widget, Fits fits)
{
    if (Look::placedByLayout(widget))
        return;
    QFont font = widget->font();
    while (!fits() && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        widget->setFont(font);
    }
}

void keepWrappedTextInBox(QLabel* label)
{
    shrinkUntilFits(label, [label] { return label->heightForWidth(label->width()) <= label->height(); });
}

// Every referral box holds at most this many characters, so that the address made from all
// five can always be handed to the browser: one argument to execve holds at most 131,072
// bytes, and one character typed becomes at most nine in the address (three UTF-8 bytes,
// each written %XX; a line break, CR LF, six). 5 x 2,000 x 9 = 90,000 leaves room for the rest.
constexpr int ReferralBoxMaxLength = 2000;

// The compact form's controls under the desktop form's names, with the desktop form's texts.
void setUpCompactForm(Ui::ReferFriendWindow& ui, QWidget* window)
{
    Ui::CompactReferFriendWindow form;
    form.setupUi(window);
    ui.Picture1 = form.Picture1;
    ui.Label1 = form.Label1;
    ui.Label2 = form.Label2;
    ui.Check1 = form.Check1;
    ui.cmdClose = form.cmdClose;
    ui.Frame2 = form.Frame2;
    ui.txtName = form.txtName;
    ui.txtEmail = form.txtEmail;
    ui.txtFriendName = form.txtFriendName;
    ui.txtFriendEmail = form.txtFriendEmail;
    ui.cmdSubmit = form.cmdSubmit;
    ui.Frame6 = form.Frame6;
    ui.Label3 = form.Label3;
    ui.lblGoToHome = form.lblGoToHome;
    ui.retranslateUi(window);
    // The forum button's long text wraps on a narrow screen; a finger drags the column up
    // and down.
    form.Check1->setWordWrap(true);
    QScroller::grabGesture(form.scrollArea->viewport(), QScroller::TouchGesture);
}

// The support draw: d = floor(4 r) for 0 <= r < 1.
int supportDraw(float r)
{
    const int draw = static_cast<int>(std::floor(r * 4.0f));
    return qBound(0, draw, 3);
}

// Support text number d (0..3), naming the forum by its domain name.
QString supportText(int draw)
{
    static const char* const texts[] = {
        //: %1 is the forum's domain name.
        QT_TRANSLATE_NOOP("ReferFriendWindow",
                          "Dunmere Softwares, such as this can be created and maintained only with your "
                          "support. The best way to support Orlavane is to visit %1 regularly and take part "
                          "in the discussions and other activities on the board."),
        //: %1 is the forum's domain name.
        QT_TRANSLATE_NOOP("ReferFriendWindow",
                          "Visit %1 regularly. Support %1 by taking part in the discussions and other "
                          "activities. These softwares cannot be supported and maintained, without you "
                          "regularly visiting %1"),
        //: %1 is the forum's domain name.
        QT_TRANSLATE_NOOP("ReferFriendWindow",
                          "%1 is a FREE online discussion forum for all things mystic. To help %1 develop "
                          "and maintain this software visit Orlavane regularly."),
        //: %1 is the forum's domain name.
        QT_TRANSLATE_NOOP("ReferFriendWindow",
                          "%1 needs your help. All you need to do is visit %1 regularly and take part in the "
                          "various discussions and activites to help us maintain and develop more Dunmere "
                          "Softwares."),
    };
    return ReferFriendWindow::tr(texts[qBound(0, draw, 3)]).arg(SiteConfig::forumDomainName());
}

// The 61 spaces that join the product family's two paragraphs: they wrap the second paragraph
// onto a line of its own.
const QString ParagraphBreak(61, u' ');

// The product family's two paragraphs, joined by ParagraphBreak.
QString productFamilyText()
{
    return ReferFriendWindow::tr(
               "If you have enjoyed this software you will surely be interested in our other Dunmere "
               "Softwares. From a single software, we have now grown to become the world\u2019s largest "
               "resource of dunmere softwares. Be it astrology, psychic, tarot, numerology or occult, we "
               "have programs in all fields thus giving our users a wide choice depending on their "
               "interests.") +
           ParagraphBreak +
           ReferFriendWindow::tr(
               "All the programs in the Dunmere Softwares suite are simple and easy to use. They are "
               "not only fun to use but also very informative. Try them out today and share your "
               "experience with your friends and family. ");
}

} // namespace

ReferFriendWindow::ReferFriendWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session), m_ui(std::make_unique<Ui::ReferFriendWindow>())
{
    if (FormFactor::compact())
        setUpCompactForm(*m_ui, this);
    else
        m_ui->setupUi(this);
    setUpWindow();
    setUpHeading();
    setUpForumButton();
    setUpReferralForm();
    setUpProductFamily();

    connect(m_ui->Check1, &QPushButton::clicked, this, [this] { m_session.links.openForumHomePage(); });
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &ReferFriendWindow::quitRequested);
    connect(m_ui->cmdSubmit, &QPushButton::clicked, this, &ReferFriendWindow::submit);
    connect(m_ui->lblGoToHome, &LinkLabel::clicked, this,
            [this] { m_session.links.openProductFamilyPage(); });
    // The boxes show their placeholders while they hold nothing of the user's, and the e-mail
    // boxes refuse a typed space.
    for (TextBox* box : {m_ui->txtName, m_ui->txtEmail, m_ui->txtFriendName, m_ui->txtFriendEmail})
        box->installEventFilter(this);
    m_ui->cmdClose->setFocus();

    showSupportText();
    FormFactor::place(this);
}

ReferFriendWindow::~ReferFriendWindow() = default;

void ReferFriendWindow::setUpWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(Look::translatedProgramTitle());
    // Its own name, so that a screen reader tells this window from the others of the same title.
    setAccessibleName(tr("QZ Kelvarin: refer a friend"));
    setWindowIcon(Pictures::windowIcon(devicePixelRatioF()));
    if (!FormFactor::compact())
        FixedSizeWindow::install(this);
    // The window's font and colours come before its controls' own, which are set over them.
    setFont(Look::sansSerif(8.25));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, Qt::white);
    setPalette(windowPalette);
}

void ReferFriendWindow::setUpHeading()
{
    m_ui->Picture1->setAccessibleName(ProgramInfo::name());
    m_ui->Picture1->setPixmap(Pictures::programIcon().pixmap(m_ui->Picture1->size()));

    const QColor windowText = palette().color(QPalette::WindowText);
    m_ui->Label1->setText(Look::translatedProgramTitle());
    Look::styleLabel(m_ui->Label1, Look::sansSerif(18), windowText, Look::Fit::SizeToText);
    // Its text comes from the support draw (showSupportText).
    Look::styleLabel(m_ui->Label2, Look::verdana(9.75, true), windowText);
}

void ReferFriendWindow::setUpForumButton()
{
    // A push button: it looks pressed while held and springs back up when released.
    PushButton* forum = m_ui->Check1;
    //: %1 is the forum's host name.
    forum->setText(tr("Click Here To Visit %1 Now").arg(SiteConfig::forumHostName()));
    forum->setFont(Look::verdana(14.25));
    Look::setTextColor(forum, ForumBlue);
    forum->setCursor(Pictures::handCursor(devicePixelRatioF()));
    shrinkUntilFits(forum, [forum] { return forum->sizeHint().width() <= forum->width(); });
}

void ReferFriendWindow::setUpReferralForm()
{
    struct ReferralBox
    {
        TextBox* box;
        QString placeholder;
        QString accessibleName;
    };
    const ReferralBox boxes[] = {
        {m_ui->txtName, ReferralPlaceholder::SenderName, tr("Your Name")},
        {m_ui->txtEmail, ReferralPlaceholder::SenderEmail, tr("Your Email Address")},
        {m_ui->txtFriendName, ReferralPlaceholder::FriendName, tr("Friend's Name")},
        {m_ui->txtFriendEmail, ReferralPlaceholder::FriendEmail, tr("Friend's Email Address")},
    };
    for (const ReferralBox& row : boxes) {
        // Each box starts with its placeholder: the same translated text the checks compare with.
        row.box->setText(row.placeholder);
        row.box->setMaxLength(ReferralBoxMaxLength);
        // Named by its own field, not by the panel around it.
        row.box->setAccessibleName(row.accessibleName);
    }
    m_ui->cmdSubmit->setFont(Look::verdana(8.25, true));
}

void ReferFriendWindow::setUpProductFamily()
{
    m_ui->Label3->setText(productFamilyText());
    Look::styleLabel(m_ui->Label3, Look::verdana(9), Qt::white);
    keepWrappedTextInBox(m_ui->Label3);

    // The link takes its text's size, never wider than the form made it.
    LinkLabel* link = m_ui->lblGoToHome;
    const int widest = link->width();
    Look::styleLabel(link, Look::verdana(9, true, true), LinkYellow, Look::Fit::SizeToText);
    link->setCursor(Pictures::handCursor(devicePixelRatioF()));
    shrinkUntilFits(link, [link, widest] {
        Look::sizeToText(link);
        return link->width() <= widest;
    });
}

void ReferFriendWindow::showSupportText()
{
    m_session.random.seedFromClock();
    m_ui->Label2->setText(supportText(supportDraw(m_session.random.next())));
    Look::keepDevanagariInBox(m_ui->Label2);
    keepWrappedTextInBox(m_ui->Label2);
}

bool ReferFriendWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QString placeholder = placeholderOf(watched);
    if (placeholder.isEmpty())
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Only focus moving between controls counts; a message box, a context menu or
        // another program taking the focus for a while, and giving it back to the same box,
        // does not. A box that first gets the focus as the window becomes active (a click
        // into the window while another one was active) does count.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool windowSwitch = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (windowSwitch && event->type() == QEvent::FocusOut) {
            m_focusParkedIn = watched;
            break;
        }
        const bool returning = windowSwitch && m_focusParkedIn == watched;
        if (event->type() == QEvent::FocusIn)
            m_focusParkedIn = nullptr;
        if (returning)
            break;
        const QString text = trimmedOfSpaces(boxText(watched));
        if (event->type() == QEvent::FocusIn && text == placeholder) {
            // Emptied once the focus has arrived and been reported, before the box is drawn
            // again: a screen reader that hears the text go first moves its focus without
            // saying the box's name.
            m_clearPending = watched;
            QMetaObject::invokeMethod(this, &ReferFriendWindow::clearPendingBox, Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut) {
            if (m_clearPending == watched)
                m_clearPending = nullptr; // left before it was emptied: it keeps its placeholder
            if (text.isEmpty())
                setBoxText(watched, placeholder);
        }
        break;
    }
    case QEvent::KeyPress:
        // Alt+Space types nothing (the box refuses it), so it is no space to refuse here.
        if ((watched == m_ui->txtEmail || watched == m_ui->txtFriendEmail) &&
            static_cast<QKeyEvent*>(event)->text() == QStringLiteral(" ") &&
            !TextBoxKeys::isAltText(static_cast<QKeyEvent*>(event))) {
            // The space is discarded; the box has the focus again once the message is closed.
            MessageBox::critical(this, tr("Email Address Cannot Contain Space"),
                                 [box = QPointer<QWidget>(static_cast<QWidget*>(watched))] {
                                     if (box)
                                         box->setFocus();
                                 });
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ReferFriendWindow::clearPendingBox()
{
    QObject* box = m_clearPending;
    m_clearPending = nullptr;
    if (box && trimmedOfSpaces(boxText(box)) == placeholderOf(box))
        setBoxText(box, QString());
}

void ReferFriendWindow::closeEvent(QCloseEvent* event)
{
    // Closing this window, whichever way, ends the program.
    event->accept();
    emit quitRequested();
}

void ReferFriendWindow::submit()
{
    ReferralFields& fields = m_session.referral;
    fields.senderName = trimmedOfSpaces(m_ui->txtName->text());
    fields.senderEmail = trimmedOfSpaces(m_ui->txtEmail->text());
    // The form has no box for the message: the referral carries the hint's text and a line
    // break, as the message of every referral.
    fields.message = trimmedOfSpaces(ReferralPlaceholder::Message + QStringLiteral("\r\n"));
    fields.friendName = trimmedOfSpaces(m_ui->txtFriendName->text());
    fields.friendEmail = trimmedOfSpaces(m_ui->txtFriendEmail->text());

    if (const std::optional<QString> problem = referralProblem(fields)) {
        MessageBox::critical(this, *problem);
        return;
    }
    emit submitted();
}

QString ReferFriendWindow::placeholderOf(const QObject* box) const
{
    if (box == m_ui->txtName)
        return ReferralPlaceholder::SenderName;
    if (box == m_ui->txtEmail)
        return ReferralPlaceholder::SenderEmail;
    if (box == m_ui->txtFriendName)
        return ReferralPlaceholder::FriendName;
    if (box == m_ui->txtFriendEmail)
        return ReferralPlaceholder::FriendEmail;
    return QString();
}

QString ReferFriendWindow::boxText(const QObject* box) const
{
    if (const auto* line = qobject_cast<const TextBox*>(box))
        return line->text();
    return QString();
}

void ReferFriendWindow::setBoxText(QObject* box, const QString& text)
{
    if (auto* line = qobject_cast<TextBox*>(box))
        line->setText(text);
}

// Screen readers meet this window as a window: a plain widget would be a filler.
QAccessibleInterface* ReferFriendWindow::accessibleInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("ReferFriendWindow"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}
