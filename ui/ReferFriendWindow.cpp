#include "ui/ReferFriendWindow.h"

#include "oracle/Pictures.h"
#include "shell/ReferralRequest.h"
#include "shell/Session.h"
#include "shell/SiteConfig.h"
#include "shell/SpaceTrim.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/MessageBox.h"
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

const QColor Navy(0x00, 0x00, 0x80);
const QColor ForumBlue(0x00, 0x00, 0xC0);
const QColor LinkYellow(0xFF, 0xFF, 0x00);

QFont captionFont()
{
    return Look::verdana(9.75, true);
}

// A navy panel with its caption in white on the top edge, over an etched border.
class NavyFrame : public QGroupBox
{
public:
    NavyFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Navy);
        const QFont font = captionFont();
        const QFontMetrics metrics(font);
        const int lineTop = metrics.height() / 2;
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(0, lineTop, width() - 2, height() - lineTop - 2);
        painter.setPen(Qt::white);
        painter.drawRect(1, lineTop + 1, width() - 2, height() - lineTop - 2);

        const QRect captionBox(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        painter.fillRect(captionBox, Navy);
        painter.setFont(font);
        painter.drawText(captionBox, Qt::AlignCenter, title());
    }
};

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

// Screen readers meet this window as a window (a plain widget would be a filler).
QAccessibleInterface* windowAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ReferFriendWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

// The multi-line box gives its line breaks as CR LF, the way a typed Enter reaches the field.
QString withCrLf(const QString& text)
{
    QString result = text;
    return result.replace(u'\n', QStringLiteral("\r\n"));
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

ReferFriendWindow::ReferFriendWindow(Session& context, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context)
{
    static const bool accessibleAsWindow = [] {
        QAccessible::installFactory(windowAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessibleAsWindow);

    setObjectName(QStringLiteral("frmNagScreen2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(tr("QZ Kelvarin v1.0"));
    setWindowIcon(Pictures::windowIcon(devicePixelRatioF()));
    setFixedSize(Cell::twipsToPixels(11115), Cell::twipsToPixels(4725));
    setFont(Look::sansSerif(8.25));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, Qt::white);
    setPalette(windowPalette);
    setAutoFillBackground(true);

    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setAccessibleName(tr("QZ Kelvarin"));
    Look::placeTwips(picture1, 360, 217, 480, 480);
    picture1->setPixmap(Pictures::programIcon().pixmap(picture1->size()));

    auto* label1 = Look::makeLabel(this, QStringLiteral("Label1"), tr("QZ Kelvarin v1.0"),
                                   Look::sansSerif(18), palette().color(QPalette::WindowText));
    Look::placeTwips(label1, 1080, 240, 3225, 435);
    Look::sizeToText(label1);

    m_label2 = Look::makeLabel(this, QStringLiteral("Label2"), QString(), Look::verdana(9.75, true),
                               palette().color(QPalette::WindowText));
    Look::placeTwips(m_label2, 120, 840, 6975, 1095);
    Look::wrapInBox(m_label2, Qt::AlignLeft | Qt::AlignTop);

    // A push button: it looks pressed while held and springs back up when released.
    //: %1 is the forum's host name.
    m_check1 = makeButton(this, QStringLiteral("Check1"),
                          tr("Click Here To Visit %1 Now").arg(SiteConfig::forumHostName()));
    m_check1->setFont(Look::verdana(14.25));
    Look::setTextColor(m_check1, ForumBlue);
    m_check1->setCursor(Pictures::handCursor(devicePixelRatioF()));
    Look::placeTwips(m_check1, 30, 2040, 7185, 555);
    shrinkUntilFits(m_check1, [this] { return m_check1->sizeHint().width() <= m_check1->width(); });
    connect(m_check1, &QPushButton::clicked, this, [this] { m_context.links.OpenForumHomePage(); });

    m_cmdClose = makeButton(this, QStringLiteral("cmdClose"), tr("E&xit"));
    Look::placeTwips(m_cmdClose, 6000, 2760, 1245, 375);
    connect(m_cmdClose, &QPushButton::clicked, this, &ReferFriendWindow::quitRequested);

    auto* frame2 = new NavyFrame(tr("Refer A Friend"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    Look::placeTwips(frame2, 120, 3240, 7065, 1455);

    m_txtName =
        makeTextBox(frame2, QStringLiteral("txtName"), ReferralPlaceholder::SenderName, tr("Your Name"));
    Look::placeTwips(m_txtName, 85, 360, 3375, 285);
    m_txtEmail = makeTextBox(frame2, QStringLiteral("txtEmail"), ReferralPlaceholder::SenderEmail,
                             tr("Your Email Address"));
    Look::placeTwips(m_txtEmail, 3600, 360, 3375, 285);
    m_txtFriendName = makeTextBox(frame2, QStringLiteral("txtFriendName"), ReferralPlaceholder::FriendName,
                                  tr("Friend's Name"));
    Look::placeTwips(m_txtFriendName, 85, 720, 3375, 285);
    m_txtFriendEmail = makeTextBox(frame2, QStringLiteral("txtFriendEmail"), ReferralPlaceholder::FriendEmail,
                                   tr("Friend's Email Address"));
    Look::placeTwips(m_txtFriendEmail, 3600, 720, 3375, 285);

    m_cmdSubmit = makeButton(frame2, QStringLiteral("cmdSubmit"), tr("Refer A Friend &Now"));
    m_cmdSubmit->setFont(Look::verdana(8.25, true));
    Look::placeTwips(m_cmdSubmit, 1920, 1080, 3375, 285);
    connect(m_cmdSubmit, &QPushButton::clicked, this, &ReferFriendWindow::submit);

    // The message box lies below the frame's visible area; only Tab reaches it.
    m_txtMessage = new MultiLineTextBox(frame2);
    m_txtMessage->setObjectName(QStringLiteral("txtMessage"));
    m_txtMessage->setAccessibleName(tr("Your Message"));
    m_txtMessage->setMaxLength(ReferralBoxMaxLength);
    m_txtMessage->setPlainText(ReferralPlaceholder::Message + QStringLiteral("\r\n"));
    m_txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtMessage->setTabChangesFocus(true);
    m_txtMessage->setFrameShape(QFrame::NoFrame);
    Look::placeTwips(m_txtMessage, 4800, 3600, 1815, 495);

    auto* frame6 = new NavyFrame(tr("Download Dunmere Softwares"), this);
    frame6->setObjectName(QStringLiteral("Frame6"));
    Look::placeTwips(frame6, 7320, 120, 3735, 4575);

    auto* label3 =
        Look::makeLabel(frame6, QStringLiteral("Label3"), productFamilyText(), Look::verdana(9), Qt::white);
    Look::placeTwips(label3, 120, 360, 3495, 3855);
    Look::wrapInBox(label3, Qt::AlignLeft | Qt::AlignTop);
    keepWrappedTextInBox(label3);

    auto* lblGoToHome = new LinkLabel(frame6);
    lblGoToHome->setObjectName(QStringLiteral("lblGoToHome"));
    lblGoToHome->setText(tr("Click Here To Visit Dunmere Softwares"));
    lblGoToHome->setFont(Look::verdana(9, true, true));
    Look::setTextColor(lblGoToHome, LinkYellow);
    lblGoToHome->setCursor(Pictures::handCursor(devicePixelRatioF()));
    Look::placeTwips(lblGoToHome, 75, 4250, 3585, 210);
    Look::sizeToText(lblGoToHome);
    shrinkUntilFits(lblGoToHome, [lblGoToHome] {
        Look::sizeToText(lblGoToHome);
        return lblGoToHome->width() <= Cell::twipsToPixels(3585);
    });
    connect(lblGoToHome, &LinkLabel::clicked, this, [this] { m_context.links.OpenProductFamilyPage(); });

    for (QObject* box : {static_cast<QObject*>(m_txtName), static_cast<QObject*>(m_txtEmail),
                         static_cast<QObject*>(m_txtMessage), static_cast<QObject*>(m_txtFriendName),
                         static_cast<QObject*>(m_txtFriendEmail)})
        box->installEventFilter(this);

    // Tab order: Exit, the forum button, the form in its own odd order, then the link.
    QWidget* const tabOrder[] = {m_cmdClose,       m_check1,        m_txtName,    m_cmdSubmit, m_txtEmail,
                                 m_txtFriendEmail, m_txtFriendName, m_txtMessage, lblGoToHome};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    m_cmdClose->setFocus();

    // Load: reseed, draw the support text.
    m_context.random.seedFromClock();
    m_label2->setText(supportText(supportDraw(m_context.random.next())));
    Look::keepDevanagariInBox(m_label2);
    keepWrappedTextInBox(m_label2);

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
        if (event->type() == QEvent::FocusIn && text == placeholder)
            setBoxText(watched, QString());
        else if (event->type() == QEvent::FocusOut && text.isEmpty())
            setBoxText(watched, placeholder);
        break;
    }
    case QEvent::KeyPress:
        // Alt+Space types nothing (the box refuses it), so it is no space to refuse here.
        if ((watched == m_txtEmail || watched == m_txtFriendEmail) &&
            static_cast<QKeyEvent*>(event)->text() == QStringLiteral(" ") &&
            !TextBoxKeys::isAltText(static_cast<QKeyEvent*>(event))) {
            MessageBox::critical(this, tr("Email Address Cannot Contain Space"));
            static_cast<QWidget*>(watched)->setFocus();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ReferFriendWindow::closeEvent(QCloseEvent* event)
{
    // Closing this window, whichever way, ends the program.
    event->accept();
    emit quitRequested();
}

void ReferFriendWindow::submit()
{
    ReferralFields& fields = m_context.referral;
    fields.senderName = trimmedOfSpaces(m_txtName->text());
    fields.senderEmail = trimmedOfSpaces(m_txtEmail->text());
    fields.message = trimmedOfSpaces(boxText(m_txtMessage));
    fields.friendName = trimmedOfSpaces(m_txtFriendName->text());
    fields.friendEmail = trimmedOfSpaces(m_txtFriendEmail->text());

    if (fields.senderEmail == fields.friendEmail) {
        MessageBox::critical(this, tr("Please Enter Distinct Email Addresses"));
        return;
    }
    if (!fields.senderEmail.contains(u'@') || !fields.friendEmail.contains(u'@') ||
        !fields.senderEmail.contains(u'.') || !fields.friendEmail.contains(u'.')) {
        MessageBox::critical(this, tr("Please Enter Proper Email Address"));
        return;
    }
    emit submitted();
}

QString ReferFriendWindow::placeholderOf(const QObject* box) const
{
    if (box == m_txtName)
        return ReferralPlaceholder::SenderName;
    if (box == m_txtEmail)
        return ReferralPlaceholder::SenderEmail;
    if (box == m_txtMessage)
        return ReferralPlaceholder::Message;
    if (box == m_txtFriendName)
        return ReferralPlaceholder::FriendName;
    if (box == m_txtFriendEmail)
        return ReferralPlaceholder::FriendEmail;
    return QString();
}

QString ReferFriendWindow::boxText(const QObject* box) const
{
    if (box == m_txtMessage)
        return withCrLf(m_txtMessage->toPlainText());
    if (const auto* line = qobject_cast<const TextBox*>(box))
        return line->text();
    return QString();
}

void ReferFriendWindow::setBoxText(QObject* box, const QString& text)
{
    if (box == m_txtMessage)
        m_txtMessage->setPlainText(text);
    else if (auto* line = qobject_cast<TextBox*>(box))
        line->setText(text);
}
