#include "ui/MessageBox.h"

#include "shell/ProgramInfo.h"
#include "ui/Accessibility.h"
#include "ui/FixedSizeWindow.h"
#include "ui/Look.h"

#include <QAbstractButton>
#include <QApplication>

namespace {
std::optional<MessageBox::Button> g_nextAnswer;
QList<MessageBox::Shown> g_shown;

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

void MessageBox::critical(QWidget* parent, const QString& text)
{
    show(parent, Icon::Critical, text, QMessageBox::Ok);
}

void MessageBox::information(QWidget* parent, const QString& text)
{
    show(parent, Icon::Information, text, QMessageBox::Ok);
}

MessageBox::Button MessageBox::question(QWidget* parent, const QString& text)
{
    return show(parent, Icon::Information, text, QMessageBox::Yes | QMessageBox::No);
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

MessageBox::Button MessageBox::show(QWidget* parent, Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons)
{
    if (g_nextAnswer) {
        QStringList onScreen;
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                onScreen.append(window->objectName());
        g_shown.append({icon, text, buttons, onScreen});
        const Button answer = *g_nextAnswer;
        if (buttons == QMessageBox::Ok)
            return Ok;
        return answer;
    }
    QMessageBox box(icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::Information, title(), text,
                    buttons, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    // Its size is fixed too: the same title bar and answers to maximize as the windows'.
    FixedSizeWindow::install(&box);
    box.setFont(Look::desktopFont());
    nameButtons(box);
    box.setDefaultButton(buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
    return static_cast<Button>(box.exec());
}
