#include "ui/ReferFriendWindow.h"

#include "pictures/Pictures.h"
#include "shell/ProgramInfo.h"
#include "shell/ReferralRequest.h"
#include "shell/Session.h"
#include "shell/SiteConfig.h"
#include "shell/SpaceTrim.h"
#include "ui/FixedSizeWindow.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/MessageBox.h"
#include "ui/NavyFrame.h"
#include "ui/PushButton.h"
#include "ui/TextBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <cmath>

namespace {

const QColor ForumBlue(0x00, 0x00, 0xC0);
const QColor LinkYellow(0xFF, 0xFF, 0x00);

// The design's font metrics are Verdana's; a wider substitute steps down a pixel at a
// time until the text fits the control's fixed box again.
template <typename Fits> void shrinkUntilFits(QWidget* widget, Fits fits)
{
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

TextBox* makeTextBox(QWidget* parent, const QString& name, const QString& text, const QString& accessibleName)
{
    auto* box = new TextBox(text, parent);
    box->setObjectName(name);
    box->setFrame(false);
    box->setMaxLength(ReferralBoxMaxLength);
    // Named by its own field, not by the panel around it.
    box->setAccessibleName(accessibleName);
    return box;
}

// Neither Enter nor Escape belongs to any button of this window: each button is pressed by
// a click, or by Enter or Space while it has the focus.
PushButton* makeButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new PushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// Screen readers meet this window as a window (a plain widget would be a filler), and its
// panels as panels.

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

// Two paragraphs joined by a run of spaces, which pushes the second onto a line of its own.
QString productFamilyText()
{
    return ReferFriendWindow::tr(
               "If you have enjoyed this software you will surely be interested in our other Dunmere "
               "Softwares. From a single software, we have now grown to become the world\u2019s largest "
               "resource of dunmere softwares. Be it astrology, psychic, tarot, numerology or occult, we "
               "have programs in all fields thus giving our users a wide choice depending on their "
               "interests.") +
           QString(61, u' ') +
           ReferFriendWindow::tr(
               "All the programs in the Dunmere Softwares suite are simple and easy to use. They are "
               "not only fun to use but also very informative. Try them out today and share your "
               "experience with your friends and family. ");
}

} // namespace

ReferFriendWindow::ReferFriendWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{

    setObjectName(QStringLiteral("frmNagScreen2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(Look::translatedProgramTitle());
    // Its own name, so that a screen reader tells this window from the others of the same title.
    setAccessibleName(tr("QZ Kelvarin: refer a friend"));
    setWindowIcon(Pictures::windowIcon(devicePixelRatioF()));
    setFixedSize(Look::twipsToPixels(11115), Look::twipsToPixels(4725));
    FixedSizeWindow::install(this);
    setFont(Look::sansSerif(8.25));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, Qt::white);
    setPalette(windowPalette);
    setAutoFillBackground(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Picture1"));
    icon->setAccessibleName(ProgramInfo::name());
    Look::placeTwips(icon, 360, 217, 480, 480);
    icon->setPixmap(Pictures::programIcon().pixmap(icon->size()));

    using Look::Fit;
    const QColor windowText = palette().color(QPalette::WindowText);
    Look::addLabel(this, {"Label1",
                          Look::translatedProgramTitle(),
                          {1080, 240, 3225, 435},
                          Look::sansSerif(18),
                          windowText,
                          Fit::SizeToText});
    // Its text comes from the support draw below.
    m_supportText = Look::addLabel(
        this,
        {"Label2", QString(), {120, 840, 6975, 1095}, Look::verdana(9.75, true), windowText, Fit::Wrap});

    // A push button: it looks pressed while held and springs back up when released.
    //: %1 is the forum's host name.
    m_visitForumButton = makeButton(this, QStringLiteral("Check1"),
                                    tr("Click Here To Visit %1 Now").arg(SiteConfig::forumHostName()));
    m_visitForumButton->setFont(Look::verdana(14.25));
    Look::setTextColor(m_visitForumButton, ForumBlue);
    m_visitForumButton->setCursor(Pictures::handCursor(devicePixelRatioF()));
    Look::placeTwips(m_visitForumButton, {30, 2040, 7185, 555});
    shrinkUntilFits(m_visitForumButton,
                    [this] { return m_visitForumButton->sizeHint().width() <= m_visitForumButton->width(); });
    connect(m_visitForumButton, &QPushButton::clicked, this, [this] { m_session.links.openForumHomePage(); });

    m_exitButton = makeButton(this, QStringLiteral("cmdClose"), tr("E&xit"));
    Look::placeTwips(m_exitButton, {6000, 2760, 1245, 375});
    connect(m_exitButton, &QPushButton::clicked, this, &ReferFriendWindow::quitRequested);

    auto* form = new NavyFrame(this);
    form->setTitle(tr("Refer A Friend"));
    form->setObjectName(QStringLiteral("Frame2"));
    Look::placeTwips(form, {120, 3240, 7065, 1455});

    struct FormBox
    {
        TextBox*& box;
        const char* name;
        QString placeholder;
        QString accessibleName;
        QRect twips;
    };
    const FormBox formBoxes[] = {
        {m_senderName, "txtName", ReferralPlaceholder::SenderName, tr("Your Name"), {85, 360, 3375, 285}},
        {m_senderEmail,
         "txtEmail",
         ReferralPlaceholder::SenderEmail,
         tr("Your Email Address"),
         {3600, 360, 3375, 285}},
        {m_friendName,
         "txtFriendName",
         ReferralPlaceholder::FriendName,
         tr("Friend's Name"),
         {85, 720, 3375, 285}},
        {m_friendEmail,
         "txtFriendEmail",
         ReferralPlaceholder::FriendEmail,
         tr("Friend's Email Address"),
         {3600, 720, 3375, 285}},
    };
    for (const FormBox& row : formBoxes) {
        row.box = makeTextBox(form, QLatin1String(row.name), row.placeholder, row.accessibleName);
        Look::placeTwips(row.box, row.twips);
    }

    m_submitButton = makeButton(form, QStringLiteral("cmdSubmit"), tr("Refer A Friend &Now"));
    m_submitButton->setFont(Look::verdana(8.25, true));
    Look::placeTwips(m_submitButton, {1920, 1080, 3375, 285});
    connect(m_submitButton, &QPushButton::clicked, this, &ReferFriendWindow::submit);

    auto* productFamily = new NavyFrame(this);
    productFamily->setTitle(tr("Download Dunmere Softwares"));
    productFamily->setObjectName(QStringLiteral("Frame6"));
    Look::placeTwips(productFamily, {7320, 120, 3735, 4575});

    QLabel* productFamilyLabel = Look::addLabel(
        productFamily,
        {"Label3", productFamilyText(), {120, 360, 3495, 3855}, Look::verdana(9), Qt::white, Fit::Wrap});
    keepWrappedTextInBox(productFamilyLabel);

    constexpr int ProductFamilyLinkWidth = 3585;
    LinkLabel* productFamilyLink = Look::addLink(productFamily, {"lblGoToHome",
                                                                 tr("Click Here To Visit Dunmere Softwares"),
                                                                 {75, 4250, ProductFamilyLinkWidth, 210},
                                                                 Look::verdana(9, true, true),
                                                                 LinkYellow,
                                                                 Fit::SizeToText});
    productFamilyLink->setCursor(Pictures::handCursor(devicePixelRatioF()));
    shrinkUntilFits(productFamilyLink, [productFamilyLink] {
        Look::sizeToText(productFamilyLink);
        return productFamilyLink->width() <= Look::twipsToPixels(ProductFamilyLinkWidth);
    });
    connect(productFamilyLink, &LinkLabel::clicked, this,
            [this] { m_session.links.openProductFamilyPage(); });

    for (TextBox* box : {m_senderName, m_senderEmail, m_friendName, m_friendEmail})
        box->installEventFilter(this);

    // Tab order: Exit, the forum button, the form in its own odd order, then the link.
    QWidget* const tabOrder[] = {m_exitButton,  m_visitForumButton, m_senderName, m_submitButton,
                                 m_senderEmail, m_friendEmail,      m_friendName, productFamilyLink};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    m_exitButton->setFocus();

    // Load: reseed, draw the support text.
    m_session.random.seedFromClock();
    m_supportText->setText(supportText(supportDraw(m_session.random.next())));
    Look::keepDevanagariInBox(m_supportText);
    keepWrappedTextInBox(m_supportText);

    Look::centreOnScreen(this);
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
        if ((watched == m_senderEmail || watched == m_friendEmail) &&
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
    fields.senderName = trimmedOfSpaces(m_senderName->text());
    fields.senderEmail = trimmedOfSpaces(m_senderEmail->text());
    // The form has no box for the message: the referral carries the hint's text and a line
    // break, as the message of every referral.
    fields.message = trimmedOfSpaces(ReferralPlaceholder::Message + QStringLiteral("\r\n"));
    fields.friendName = trimmedOfSpaces(m_friendName->text());
    fields.friendEmail = trimmedOfSpaces(m_friendEmail->text());

    if (const std::optional<QString> problem = referralProblem(fields)) {
        MessageBox::critical(this, *problem);
        return;
    }
    emit submitted();
}

QString ReferFriendWindow::placeholderOf(const QObject* box) const
{
    if (box == m_senderName)
        return ReferralPlaceholder::SenderName;
    if (box == m_senderEmail)
        return ReferralPlaceholder::SenderEmail;
    if (box == m_friendName)
        return ReferralPlaceholder::FriendName;
    if (box == m_friendEmail)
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

QAccessibleInterface* ReferFriendWindow::accessibleInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("ReferFriendWindow"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

