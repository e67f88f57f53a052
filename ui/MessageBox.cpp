#include "ui/MessageBox.h"

#include "shell/ProgramInfo.h"
#include "ui/Accessibility.h"
#include "ui/FixedSizeWindow.h"
#include "ui/Look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <utility>

namespace {
std::optional<MessageBox::Button> g_nextAnswer;
QList<MessageBox::Shown> g_shown;
// The boxes on screen, and what waits for them all to close.
QList<QPointer<QMessageBox>> g_open;
QList<std::function<void()>> g_whenAllClosed;

void runWhenAllClosed()
{
    g_open.removeAll(nullptr);
    if (!g_open.isEmpty())
        return;
    const QList<std::function<void()>> waiting = std::exchange(g_whenAllClosed, {});
    for (const std::function<void()>& then : waiting)
        then();
}

struct ButtonText
{
    QMessageBox::StandardButton button;
    const char* english;
};

// The texts Qt gives these buttons in English. Qt brings no catalogue of its own for every
// language the program speaks (none for Hindi), so the program's catalogue names them.
const ButtonText ButtonTexts[] = {
    {QMessageBox::Ok, QT_TRANSLATE_NOOP("MessageBox", "OK")},
    {QMessageBox::Yes, QT_TRANSLATE_NOOP("MessageBox", "&Yes")},
    {QMessageBox::No, QT_TRANSLATE_NOOP("MessageBox", "&No")},
};

// Gives the buttons the texts of the language shown. Where the catalogue has no other
// text, the button keeps the one the platform gave it, so English boxes stay as they were.
void nameButtons(QMessageBox& box)
{
    for (const ButtonText& text : ButtonTexts) {
        QAbstractButton* button = box.button(text.button);
        if (!button)
            continue;
        const QString translated = MessageBox::tr(text.english);
        if (translated != QLatin1String(text.english))
            button->setText(translated);
        // "हाँ (&Y)" is spoken "हाँ": the access key is a key, not a word of the name.
        button->setAccessibleName(Accessibility::withoutAccessKey(button->text()));
    }
}
} // namespace

QString MessageBox::title()
{
    return ProgramInfo::name();
}

void MessageBox::critical(QWidget* parent, const QString& text, std::function<void()> closed)
{
    show(parent, Icon::Critical, text, QMessageBox::Ok, [closed = std::move(closed)](Button) {
        if (closed)
            closed();
    });
}

void MessageBox::information(QWidget* parent, const QString& text, std::function<void()> closed)
{
    show(parent, Icon::Information, text, QMessageBox::Ok, [closed = std::move(closed)](Button) {
        if (closed)
            closed();
    });
}

void MessageBox::question(QWidget* parent, const QString& text, std::function<void(Button)> answered)
{
    show(parent, Icon::Information, text, QMessageBox::Yes | QMessageBox::No, std::move(answered));
}

void MessageBox::whenAllClosed(std::function<void()> then)
{
    g_whenAllClosed.append(std::move(then));
    runWhenAllClosed();
}

void MessageBox::setNextAnswer(Button answer)
{
    g_nextAnswer = answer;
}

void MessageBox::reset()
{
    g_nextAnswer.reset();
    g_shown.clear();
}

const QList<MessageBox::Shown>& MessageBox::shown()
{
    return g_shown;
}

void MessageBox::show(QWidget* parent, Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                      std::function<void(Button)> answered)
{
    if (g_nextAnswer) {
        QStringList onScreen;
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                onScreen.append(window->objectName());
        g_shown.append({icon, text, buttons, onScreen});
        answered(buttons == QMessageBox::Ok ? Ok : *g_nextAnswer);
        return;
    }
    auto* box = new QMessageBox(icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::Information,
                                title(), text, buttons, parent);
    box->setObjectName(QStringLiteral("messageBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    // Its size is fixed too: the same title bar and answers to maximize as the windows'.
    FixedSizeWindow::install(box);
    box->setFont(Look::desktopFont());
    nameButtons(*box);
    box->setDefaultButton(buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
    // Closed without an answer (Escape, the window's close), a question counts as No.
    QObject::connect(box, &QDialog::finished, box,
                     [box, buttons, answered = std::move(answered)](int result) {
                         const bool answeredYes = result == QMessageBox::Yes;
                         const Button answer = buttons == QMessageBox::Ok ? Ok : answeredYes ? Yes : No;
                         g_open.removeAll(box);
                         answered(answer);
                         runWhenAllClosed();
                     });
    g_open.append(box);
    box->show();
}
